/*
 * Two dialogs over the advances rules. The entry dialog turns its controls into a TAdelanto,
 * stores it through m_grabacion and then offers the receipt. The list dialog shows m_lista in the
 * grid: removals change only that list until accepting applies them in one transaction, while
 * adding opens the entry dialog, which saves at once. Both need Inicializar before use, since
 * saving, loading and printing take the contract from m_contrato.
 */
#include "collections/windows/AdelantosAlquiler.h"
#include "base/Fallos.h"
#include "contracts/rules/Alquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include "widgets/Acciones.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "collections/windows/ComprobanteCobranzas.h"
#include "widgets/GrillaDeLectura.h"
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace A = AdelantosAlquiler;

namespace {
void MostrarFallo(const std::exception &e) { Mensajes::Error(FalloDeOperacion(e)); }

}

// The values follow the order of the struct's fields; three of them are QString, so a swap would
// compile and print the wrong text.
TContratoAdelantos TContratoAdelantos::De(const TAlquiler &a)
{
    return {a.idAlquiler, a.Inquilino.Nombre, a.Inquilino.Direccion, a.GetDescripcionInmueble()};
}

// ---------------------------------------------------------------- one advance

TFPagoAdelantoAlquiler::TFPagoAdelantoAlquiler(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
    SetTitulo(QStringLiteral("Adelanto a Cuenta"));
    setWindowTitle(Titulo());
    auto *f = new QFormLayout(Cuerpo());
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    EConcepto = new TZupelEdit(Cuerpo());
    EConcepto->setMaxLength(A::LargoDescripcion);
    f->addRow(QStringLiteral("Concepto:"), EConcepto);
    FEMonto = new TZupelFloatEdit(Cuerpo());
    FEMonto->SetDigits(2);
    // Negative amounts are accepted, down to -99999999.
    FEMonto->SetMin(-99999999);
    FEMonto->SetMax(999999999);
    f->addRow(QStringLiteral("Monto:"), FEMonto);
    auto *aplica = new QHBoxLayout;
    CBMes = ComboMeses(Cuerpo());
    SEAnio = new QSpinBox(Cuerpo());
    SEAnio->setRange(1900, 9999);
    aplica->addWidget(CBMes, 1);
    aplica->addWidget(SEAnio);
    f->addRow(QStringLiteral("Aplica en:"), aplica);
    resize(420, 220);
}

void TFPagoAdelantoAlquiler::Inicializar(const TAlquiler &alquiler) { Inicializar(TContratoAdelantos::De(alquiler)); }

void TFPagoAdelantoAlquiler::Inicializar(const TContratoAdelantos &contrato)
{
    m_contrato = contrato;
    const QDate hoy = QDate::currentDate();
    DTPFecha->setDate(hoy);
    // The combo counts months from 0: June is index 5, and Adelanto adds the 1 back.
    CBMes->setCurrentIndex(hoy.month() - 1);
    SEAnio->setValue(hoy.year());
    EConcepto->clear();
    FEMonto->SetValue(0);
}

void TFPagoAdelantoAlquiler::InicializarConDatos(const TAlquiler &alquiler, const QString &descripcion, int anio, int mes,
                                                 const Currency &monto)
{
    // This comes first because it resets every field, concept and amount included; run later it
    // would wipe the values given.
    Inicializar(alquiler);
    EConcepto->setText(descripcion);
    SEAnio->setValue(anio);
    // A month outside 0 to 11 is pulled to the nearest end: 12 becomes December, -1 January.
    CBMes->setCurrentIndex(std::clamp(mes, 0, 11));
    FEMonto->SetValue(monto.ToDouble());
}

A::TAdelanto TFPagoAdelantoAlquiler::Adelanto() const
{
    A::TAdelanto a;
    a.idAlquiler = m_contrato.idAlquiler;
    a.fecha = DTPFecha->date();
    a.descripcion = EConcepto->text();
    a.monto = FEMonto->Importe();
    a.mes = CBMes->currentIndex() + 1;
    a.anio = SEAnio->value();
    return a;
}

// Prints what the controls hold now, stored or not, and passes the form's own date where the list
// window passes today's.
void TFPagoAdelantoAlquiler::ImprimirComprobante()
{
    ComprobanteCobranzas::Mostrar(this, A::Comprobante(m_contrato.inquilino, m_contrato.direccion, Adelanto(), DTPFecha->date()));
}

void TFPagoAdelantoAlquiler::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // Read once, so the fingerprint, the stored advance and the receipt all carry the same values.
    const A::TAdelanto a = Adelanto();
    // Money taken in: stored once.
    m_grabacion.SetHuella(TGrabacionUnica::Huella(QStringLiteral("AdelantoAlquiler"),
                                                  {a.idAlquiler, a.fecha, a.descripcion, a.monto.ToVariant(), a.mes, a.anio}));
    bool guardado = false;
    // The advance counts as saved in two ways: GuardarUnaVez returns true, or it calls this
    // because the advance was already stored. Either one leads on to the receipt and closes the
    // dialog.
    const Guardado::TTrasGuardar tras{.yaGuardada = [&](const TConstancia &) { guardado = true; }};
    // Filled by the saving lambda and read by the next one for the TConstancia, so it is declared
    // outside both; if the saving lambda never runs it stays 0.
    int id = 0;
    if (Guardado::GuardarUnaVez(m_grabacion, [&] { id = A::Guardar(a); }, [&] { return TConstancia{id, {}}; }, tras)) guardado = true;
    // Not stored: the dialog stays open with everything typed.
    if (!guardado) return;
    ComprobanteCobranzas::Ofrecer(this, QStringLiteral("Se generó correctamente el pago, desea imprimirlo?"), [&] {
        return A::Comprobante(m_contrato.inquilino, m_contrato.direccion, a, a.fecha);
    });
    accept();
}

// ---------------------------------------------------------------- the list

TFAdelantosDeAlquiler::TFAdelantosDeAlquiler(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Adelantos del Alquiler"));
    setWindowTitle(Titulo());
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    LInquilino = new QLabel(Cuerpo());
    LInmueble = new QLabel(Cuerpo());
    f->addRow(QStringLiteral("Inquilino:"), LInquilino);
    f->addRow(QStringLiteral("Inmueble:"), LInmueble);
    raiz->addLayout(f);
    CBSoloPendientes = new QCheckBox(QStringLiteral("Ver solo los adelantos que aún no se aplicaron en el cobro del mes"), Cuerpo());
    CBSoloPendientes->setChecked(true);
    raiz->addWidget(CBSoloPendientes);
    auto *barra = new QToolBar(Cuerpo());
    AAgregar = CrearAccion(this, QStringLiteral("Agregar"), {}, [this] { AAgregarExecute(); });
    AEliminar = CrearAccion(this, QStringLiteral("Eliminar"), {}, [this] { AEliminarExecute(); });
    AImprimir = CrearAccion(this, QStringLiteral("Imprimir"), {}, [this] { AImprimirExecute(); });
    Escritura::Marcar({AAgregar, AEliminar});
    barra->addActions({AAgregar, AEliminar, AImprimir});
    raiz->addWidget(barra);
    Grilla = CrearGrillaDeLectura(Cuerpo(), {QStringLiteral("Fecha"), QStringLiteral("Descripción"), QStringLiteral("Mes"), QStringLiteral("Año"), QStringLiteral("Monto"), QStringLiteral("Estado")});
    raiz->addWidget(Grilla, 1);
    LVacio = new QLabel(QStringLiteral("No se encontraron registros"), Cuerpo());
    raiz->addWidget(LVacio);
    // The signal is clicked, not toggled: only the user's click reloads, so code that sets the box
    // must call Cargar itself.
    connect(CBSoloPendientes, &QCheckBox::clicked, this, [this] { Cargar(); });
    resize(680, 420);
}

void TFAdelantosDeAlquiler::Inicializar(const TAlquiler &alquiler) { Inicializar(TContratoAdelantos::De(alquiler)); }

void TFAdelantosDeAlquiler::Inicializar(const TContratoAdelantos &contrato)
{
    m_contrato = contrato;
    LInquilino->setText(contrato.inquilino);
    LInmueble->setText(contrato.inmueble);
    Cargar();
}

void TFAdelantosDeAlquiler::Cargar()
{
    try {
        m_lista.Cargar(m_contrato.idAlquiler, CBSoloPendientes->isChecked());
    } catch (const std::exception &e) {
        MostrarFallo(e);
    }
    // Outside the try, so after a failed read the grid is still redrawn from whatever m_lista
    // holds, and grid rows keep matching list positions.
    Mostrar();
}

void TFAdelantosDeAlquiler::Mostrar()
{
    const auto &filas = m_lista.Filas();
    Grilla->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        const A::TAdelanto &a = filas.at(r);
        const QStringList textos{a.fecha.toString(QStringLiteral("dd/MM/yyyy")), a.descripcion, MesEnLetras(a.mes),
                                 QString::number(a.anio), FormatearImporte(a.monto, 2), a.Estado()};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos.at(c));
            if (c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grilla->setItem(r, c, item);
        }
    }
    // Selecting the first row gives Eliminar and Imprimir a row to work on after each redraw.
    if (!filas.isEmpty()) Grilla->setCurrentCell(0, 0);
    LVacio->setVisible(filas.isEmpty());
    Grilla->setVisible(!filas.isEmpty());
}

void TFAdelantosDeAlquiler::AAgregarExecute()
{
    TFPagoAdelantoAlquiler d(this);
    d.Inicializar(m_contrato);
    // The new advance is already stored, so the list is read again; this also drops removals still
    // waiting to be accepted.
    if (d.exec() == QDialog::Accepted) Cargar();
}

void TFAdelantosDeAlquiler::AEliminarExecute()
{
    const int fila = Grilla->currentRow();
    if (m_lista.Filas().isEmpty() || fila < 0) return;
    try {
        // The grid row is the list position, since Mostrar fills the grid in list order. A refusal
        // arrives as EZupel and leaves the grid as it was.
        m_lista.Quitar(fila);
    } catch (const EZupel &e) {
        Mensajes::Informacion(e.Mensaje());
        return;
    }
    // Redrawn from memory: Cargar would bring the removed row back.
    Mostrar();
}

void TFAdelantosDeAlquiler::AImprimirExecute()
{
    const int fila = Grilla->currentRow();
    if (m_lista.Filas().isEmpty() || fila < 0) return;
    try {
        ComprobanteCobranzas::Mostrar(this, A::Comprobante(m_contrato.inquilino, m_contrato.direccion, m_lista.Filas().at(fila),
                                                           QDate::currentDate()));
    } catch (const std::exception &e) {
        MostrarFallo(e);
    }
}

void TFAdelantosDeAlquiler::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // Confirmado must wait until the transaction has succeeded; on failure the list is left
    // unconfirmed and the dialog stays open.
    if (!GuardarEnTransaccion([this] { m_lista.Aplicar(); })) return;
    m_lista.Confirmado();
    accept();
}
