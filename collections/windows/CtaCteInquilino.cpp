/*
 * Shows a person's account between two dates and edits its movements. The account window keeps its
 * selection in m_filtro; the Inicializar variants and the filter controls change it, and Procesar
 * reads balances and rows again from it. Adding and modifying run the movement dialog, which
 * carries a record in m_datos, lays the controls over it in Datos and saves the result on accept;
 * the account then reloads. An Inicializar variant comes first in both windows: the dialog's
 * replaces m_datos, and the account's gives the person without whom Procesar does nothing.
 */
#include "collections/windows/CtaCteInquilino.h"
#include "base/Fallos.h"
#include "clients/rules/Persona.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "widgets/Escritura.h"
#include "widgets/Acciones.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "collections/windows/ComprobanteCobranzas.h"
#include "widgets/GrillaDeLectura.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QString Importe(const Currency &c) { return FormatearImporte(c, 2); }
}

// ---------------------------------------------------------------- movement

TFMovimientoABM::TFMovimientoABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
    SetTitulo(QStringLiteral("Nuevo Movimiento"));
    setWindowTitle(Titulo());
    auto *f = new QFormLayout(Cuerpo());
    LPersona = new QLabel(QStringLiteral("Inquilino"), Cuerpo());
    f->addRow(LPersona);
    CBAlquiler = new QComboBox(Cuerpo());
    f->addRow(QStringLiteral("Alquiler:"), CBAlquiler);
    LNotaMoneda = new QLabel(QStringLiteral("Importante: La moneda del monto ingresado será la misma con la que se firmo el contrato. "
                               "Queda bajo su responsabilidad la conversión de las mismas"), Cuerpo());
    LNotaMoneda->setWordWrap(true);
    f->addRow(LNotaMoneda);
    CBTipo = new QComboBox(Cuerpo());
    // The item data is the type saved with the movement, read back by Datos. The order is fixed:
    // Inicializar and SetDatosMovimiento pick index 1 for Debito and 0 for anything else.
    CBTipo->addItem(QStringLiteral("Haber"), QString(MovimientoABM::Credito));
    CBTipo->addItem(QStringLiteral("Debe"), QString(MovimientoABM::Debito));
    f->addRow(QStringLiteral("Tipo:"), CBTipo);
    EConcepto = new TZupelEdit(Cuerpo());
    EConcepto->setMaxLength(MovimientoABM::LargoConcepto);
    f->addRow(QStringLiteral("Concepto:"), EConcepto);
    EMonto = new TFloatEdit(Cuerpo());
    EMonto->SetDigits(2);
    f->addRow(QStringLiteral("Monto:"), EMonto);
    DTPFecha = new QDateEdit(Cuerpo());
    DTPFecha->setCalendarPopup(true);
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    resize(480, 260);
}

void TFMovimientoABM::Inicializar(TModoMovimientoABM modo, int idMovimiento)
{
    if (modo == TModoMovimientoABM::Alta) {
        // Starts from an empty record, so anything set earlier, such as the person or a linked id,
        // is lost; those setters go after this call.
        m_datos = {};
        m_datos.fecha = QDate::currentDate();
    } else {
        m_datos = MovimientoABM::Cargar(idMovimiento);
        SetTitulo(QStringLiteral("Modificación del Movimiento"));
        setWindowTitle(Titulo());
    }
    CBTipo->setCurrentIndex(m_datos.tipo == MovimientoABM::Debito ? 1 : 0);
    EConcepto->setText(m_datos.concepto);
    EMonto->SetValue(m_datos.monto.ToDouble());
    DTPFecha->setDate(m_datos.fecha);
    // Comes last because SetPersona rebuilds the contract combo and selects m_datos.idAlquiler,
    // which must be loaded by then. A record without a person waits for the caller's SetPersona.
    if (m_datos.idPersona > 0) SetPersona(m_datos.idPersona);
}

void TFMovimientoABM::InicializarPersona(TModoMovimientoABM modo, int idMovimiento)
{
    Inicializar(modo, idMovimiento);
    LPersona->setText(QStringLiteral("Persona"));
    // The hidden combo also changes what is saved: Datos stops reading it and keeps the contract
    // id of m_datos.
    CBAlquiler->setVisible(false);
    LNotaMoneda->setVisible(false);
}

void TFMovimientoABM::InicializarConsorcio(TModoMovimientoABM modo, int idMovimiento, int idConsorcio, int idPersona)
{
    InicializarPersona(modo, idMovimiento);
    // Set after InicializarPersona, which replaces m_datos and would wipe the consorcio.
    // SetPersona then puts the caller's person over the one loaded with the movement.
    m_datos.idConsorcio = idConsorcio;
    SetPersona(idPersona);
}

void TFMovimientoABM::SetPersona(int idPersona)
{
    m_datos.idPersona = idPersona;
    TPersona p;
    p.Cargar(idPersona);
    m_nombre = p.Nombre;
    m_direccion = p.Direccion;
    // Keeps the caption before the first colon and replaces what follows: "Inquilino: X" is cut to
    // "Inquilino" before the new name is added, so repeated calls do not pile up names.
    LPersona->setText(LPersona->text().section(u':', 0, 0) + QStringLiteral(": ") + p.Nombre);
    CBAlquiler->clear();
    // The blank entry holds index 0, which Datos takes as no choice and SetIdAlquiler falls back
    // to.
    CBAlquiler->addItem(QString(), -1);
    for (const auto &a : CtaCteInquilino::AlquileresActivos(idPersona)) CBAlquiler->addItem(a.descripcion, a.idAlquiler);
    SetIdAlquiler(m_datos.idAlquiler);
}

void TFMovimientoABM::SetDatosMovimiento(QChar tipo, const QString &concepto, bool imprimirComprobante, const Currency &monto,
                                         const QDate &fecha)
{
    m_imprimirComprobante = imprimirComprobante;
    CBTipo->setCurrentIndex(tipo == MovimientoABM::Debito ? 1 : 0);
    EConcepto->setText(concepto);
    EMonto->SetValue(monto.ToDouble());
    DTPFecha->setDate(fecha);
}

void TFMovimientoABM::SetIdAlquiler(int idAlquiler)
{
    m_datos.idAlquiler = idAlquiler;
    const int i = CBAlquiler->findData(idAlquiler);
    // A contract that is not among the active ones shows as blank, but its id stays in m_datos and
    // Datos still returns it.
    CBAlquiler->setCurrentIndex(i < 0 ? 0 : i);
}

// These linked ids have no control: they sit in m_datos and reach the save through the copy made
// in Datos.
void TFMovimientoABM::SetIdPagoAlquiler(int idPagoAlquiler) { m_datos.idPagoAlquiler = idPagoAlquiler; }
void TFMovimientoABM::SetIdLiquidacionCO(int idLiquidacionCO) { m_datos.idLiquidacionCO = idLiquidacionCO; }

TDatosComprobante TFMovimientoABM::Comprobante() const
{
    return MovimientoABM::Comprobante(m_nombre, m_direccion, Datos(), m_encabezado);
}

void TFMovimientoABM::ImprimirComprobante()
{
    ComprobanteCobranzas::Mostrar(this, Comprobante(), MovimientoABM::NombreArchivoComprobante(m_nombre));
}

MovimientoABM::TDatosMovimiento TFMovimientoABM::Datos() const
{
    MovimientoABM::TDatosMovimiento d = m_datos;
    d.tipo = CBTipo->currentData().toString().at(0);
    d.concepto = EConcepto->text();
    d.monto = EMonto->Importe();
    d.fecha = DTPFecha->date();
    // isVisibleTo asks whether the combo itself was hidden, so it also answers rightly while the
    // dialog is not on screen, when isVisible would be false.
    if (CBAlquiler->isVisibleTo(this) && CBAlquiler->currentIndex() > 0) d.idAlquiler = CBAlquiler->currentData().toInt();
    return d;
}

void TFMovimientoABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    const MovimientoABM::TDatosMovimiento d = Datos();
    const QStringList faltan = MovimientoABM::Validar(d);
    if (!faltan.isEmpty()) {
        Mensajes::ListaErrores(faltan);
        return;
    }
    int id = 0;
    // An existing movement goes through a plain transaction; only a new one takes the single-save
    // path below, where a repeat could add a second row.
    if (d.idMovimiento > 0) {
        if (!GuardarEnTransaccion([&] { id = MovimientoABM::Guardar(d); })) return;
        Guardada(id);
        return;
    }
    // A movement stored by an attempt whose answer was lost: the stored one
    // is shown and its voucher offered.
    const Guardado::TTrasGuardar tras{.yaGuardada = [this](const TConstancia &c) {
        // The controls get the stored values first because Guardada builds the voucher from them.
        // If the movement cannot be read, the error is shown and this step ends without a voucher
        // or an accept.
        try {
            const MovimientoABM::TDatosMovimiento g = MovimientoABM::Cargar(int(c.id));
            SetDatosMovimiento(g.tipo, g.concepto, m_imprimirComprobante, g.monto, g.fecha);
        } catch (const std::exception &e) {
            Guardado::InformarError(e);
            return;
        }
        Guardada(int(c.id));
    }};
    // The fingerprint covers the user's fields and the linked ids, but not idMovimiento, which a
    // new movement does not have yet. It has to be in m_grabacion before GuardarUnaVez receives
    // it.
    m_grabacion.SetHuella(TGrabacionUnica::Huella(QStringLiteral("MovimientoCtaCte"),
                                                  {d.idPersona, QString(d.tipo), d.concepto, d.monto.ToVariant(), d.fecha, d.idAlquiler,
                                                   d.idConsorcio, d.idPagoAlquiler, d.idLiquidacionCO}));
    if (!Guardado::GuardarUnaVez(m_grabacion, [&] { id = MovimientoABM::Guardar(d); }, [&] { return TConstancia{id, {}}; }, tras))
        return;
    Guardada(id);
}

void TFMovimientoABM::Guardada(int idMovimiento)
{
    m_datos.idMovimiento = idMovimiento;
    // Offered before the accept, while the controls still hold the data. Ofrecer shows its own
    // failures, so a voucher that cannot be printed still leaves the movement accepted.
    if (m_imprimirComprobante)
        ComprobanteCobranzas::Ofrecer(this, QStringLiteral("Se generó correctamente el movimiento, desea imprimir un comprobante?"),
                                      [this] { return Comprobante(); }, MovimientoABM::NombreArchivoComprobante(m_nombre));
    accept();
}

// ---------------------------------------------------------------- account

TFCtaCteInquilino::TFCtaCteInquilino(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Detalle de movimientos extra de dinero"));
    setWindowTitle(Titulo());
    // Each change is saved by its own dialog or action, so there is nothing to accept here, only
    // to close.
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("&Cerrar"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    LNombre = new QLabel(Cuerpo());
    raiz->addWidget(LNombre);
    auto *filtros = new QHBoxLayout;
    DTPDesde = new QDateEdit(QDate::currentDate().addDays(-90), Cuerpo());
    DTPHasta = new QDateEdit(QDate::currentDate(), Cuerpo());
    for (QDateEdit *d : {DTPDesde, DTPHasta}) d->setCalendarPopup(true);
    CBAlquiler = new QComboBox(Cuerpo());
    filtros->addWidget(new QLabel(QStringLiteral("Desde:"), Cuerpo()));
    filtros->addWidget(DTPDesde);
    filtros->addWidget(new QLabel(QStringLiteral("Hasta:"), Cuerpo()));
    filtros->addWidget(DTPHasta);
    filtros->addWidget(CBAlquiler, 1);
    raiz->addLayout(filtros);
    auto *barra = new QToolBar(Cuerpo());
    ANuevo = CrearAccion(this, QStringLiteral("Nuevo"), {}, [this] { ANuevoExecute(); });
    AModificar = CrearAccion(this, QStringLiteral("Modificar"), {}, [this] { AModificarExecute(); });
    AEliminar = CrearAccion(this, QStringLiteral("Eliminar"), {}, [this] { AEliminarExecute(); });
    Escritura::Marcar({ANuevo, AModificar, AEliminar});
    barra->addActions({ANuevo, AModificar, AEliminar});
    raiz->addWidget(barra);
    LSaldoAnterior = new QLabel(Cuerpo());
    raiz->addWidget(LSaldoAnterior);
    Grilla = CrearGrillaDeLectura(Cuerpo(), {QStringLiteral("Fecha"), QStringLiteral("Concepto"), QStringLiteral("Pago"), QStringLiteral("Importe")});
    raiz->addWidget(Grilla, 1);
    LVacio = new QLabel(QStringLiteral("No se encontraron registros"), Cuerpo());
    raiz->addWidget(LVacio);
    auto *pie = new QHBoxLayout;
    LSaldoAFecha = new QLabel(Cuerpo());
    LMoneda = new QLabel(Cuerpo());
    pie->addWidget(LSaldoAFecha);
    pie->addWidget(LMoneda);
    pie->addStretch();
    raiz->addLayout(pie);
    // The dates can change before there is a person; Procesar returns at once in that case.
    connect(DTPDesde, &QDateEdit::dateChanged, this, [this] { Procesar(); });
    connect(DTPHasta, &QDateEdit::dateChanged, this, [this] { Procesar(); });
    connect(CBAlquiler, &QComboBox::currentIndexChanged, this, [this] {
        if (CBAlquiler->currentIndex() >= 0) SeleccionarAlquiler(CBAlquiler->currentData().toInt());
    });
    resize(720, 480);
}

void TFCtaCteInquilino::CargarPersona(int idPersona)
{
    TPersona p;
    p.Cargar(idPersona);
    m_filtro.idPersona = idPersona;
    // The arg with three values fills the marks in one pass, so a name containing %2 is shown as
    // written.
    LNombre->setText(QStringLiteral("Nombre: %1    Dirección: %2    Telefono: %3").arg(p.Nombre, p.Direccion, p.Telefonos));
}

void TFCtaCteInquilino::Inicializar(int idInquilino)
{
    CargarPersona(idInquilino);
    // Without the blocker the first addItem would select index 0 and run Procesar halfway through
    // the filling. It lasts to the end of the method, so the list is read once, by the call below.
    const QSignalBlocker b(CBAlquiler);
    CBAlquiler->clear();
    const auto alquileres = CtaCteInquilino::AlquileresActivos(idInquilino);
    for (const auto &a : alquileres) CBAlquiler->addItem(a.descripcion, a.idAlquiler);
    if (alquileres.isEmpty()) CBAlquiler->addItem(QStringLiteral("......"), -1);
    // Set by hand, since the blocked combo does not report its selection. -1 is the id for no
    // contract, the same one the dotted entry carries.
    m_filtro.idAlquiler = alquileres.isEmpty() ? -1 : alquileres.first().idAlquiler;
    Procesar();
}

void TFCtaCteInquilino::InicializarPersona(int idPersona)
{
    CargarPersona(idPersona);
    m_filtro.idAlquiler = -1;
    CBAlquiler->setVisible(false);
    Procesar();
}

void TFCtaCteInquilino::InicializarConsorcio(int idPersona, int idConsorcio)
{
    InicializarPersona(idPersona);
    m_consorcio = true;
    m_filtro.idConsorcio = idConsorcio;
    // InicializarPersona has already listed the account without this consorcio; the second pass
    // replaces that list. m_consorcio also makes the new and modify actions open the dialog with
    // the consorcio set.
    Procesar();
}

void TFCtaCteInquilino::SeleccionarAlquiler(int idAlquiler)
{
    m_filtro.idAlquiler = idAlquiler;
    Procesar();
}

Currency TFCtaCteInquilino::GetSaldoAFecha(const QDate &fecha) const { return CtaCteInquilino::GetSaldoAFecha(m_filtro, fecha); }
Currency TFCtaCteInquilino::GetSaldoAnterior(const QDate &fecha) const { return CtaCteInquilino::GetSaldoAnterior(m_filtro, fecha); }

void TFCtaCteInquilino::Procesar()
{
    if (m_filtro.idPersona <= 0) return;
    try {
        LSaldoAnterior->setText(QStringLiteral("SALDO ANTERIOR: %1").arg(Importe(GetSaldoAnterior(DTPDesde->date()))));
        const auto filas = CtaCteInquilino::Movimientos(m_filtro, DTPDesde->date(), DTPHasta->date());
        // Cleared only once the new rows have been read, so a failed query keeps the previous ones
        // on the grid.
        Grilla->setRowCount(0);
        for (const auto &m : filas) {
            const int r = Grilla->rowCount();
            Grilla->insertRow(r);
            auto *fecha = new QTableWidgetItem(m.fecha.toString(QStringLiteral("dd/MM/yyyy")));
            // The movement's id travels in the date cell; IdSeleccionado reads it from there.
            fecha->setData(Qt::UserRole, m.idMovimiento);
            Grilla->setItem(r, 0, fecha);
            Grilla->setItem(r, 1, new QTableWidgetItem(m.concepto));
            Grilla->setItem(r, 2, new QTableWidgetItem(m.idPagoAlquiler.isNull() ? QString() : m.idPagoAlquiler.toString()));
            auto *importe = new QTableWidgetItem(Importe(m.importe));
            importe->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grilla->setItem(r, 3, importe);
        }
        LVacio->setVisible(filas.isEmpty());
        LSaldoAFecha->setText(QStringLiteral("SALDO A LA FECHA: %1").arg(Importe(GetSaldoAFecha(DTPHasta->date()))));
        LMoneda->setText(CtaCteInquilino::NombreMoneda(m_filtro.idAlquiler));
    } catch (const std::exception &e) {
        Mensajes::Error(FalloDeOperacion(e));
    }
}

int TFCtaCteInquilino::IdSeleccionado() const
{
    const int r = Grilla->currentRow();
    // 0 stands for no movement, and the modify and delete actions stop on it.
    if (r < 0 || !Grilla->item(r, 0)) return 0;
    return Grilla->item(r, 0)->data(Qt::UserRole).toInt();
}

void TFCtaCteInquilino::ANuevoExecute()
{
    try {
        TFMovimientoABM d(this);
        if (m_consorcio) {
            d.InicializarConsorcio(TModoMovimientoABM::Alta, 0, m_filtro.idConsorcio.toInt(), m_filtro.idPersona);
            d.SetEncabezadoComprobante(m_encabezado);
        } else {
            d.InicializarPersona(TModoMovimientoABM::Alta, 0);
            // Follows InicializarPersona, which empties the record: the other way round the person
            // would be lost and the caption would end without a name.
            d.SetPersona(m_filtro.idPersona);
        }
        if (d.exec() == QDialog::Accepted) Procesar();
    } catch (const std::exception &e) {
        Mensajes::Error(FalloDeOperacion(e));
    }
}

bool TFCtaCteInquilino::AgregarSaldoAFavorConsorcio(int idConsorcio)
{
    try {
        TFMovimientoABM d(this);
        d.InicializarConsorcio(TModoMovimientoABM::Alta, 0, idConsorcio, m_filtro.idPersona);
        d.SetDatosMovimiento(MovimientoABM::Credito, QStringLiteral("saldo a favor por pago consorcio"), true, Currency(), QDate::currentDate());
        d.SetEncabezadoComprobante(m_encabezado);
        // The amount is what the user came to type.
        QWidget::setTabOrder(d.EMonto, d.CBTipo);
        d.EMonto->setFocus();
        if (d.exec() != QDialog::Accepted) return false;
        // Procesar shows its own std::exception failures, so the result stays true for a saved
        // movement even if the list cannot be read again. Cancelling, or failing before this
        // point, gives false.
        Procesar();
        return true;
    } catch (const std::exception &e) {
        Mensajes::Error(FalloDeOperacion(e));
        return false;
    }
}

void TFCtaCteInquilino::AModificarExecute()
{
    const int id = IdSeleccionado();
    if (id <= 0) return;
    try {
        // The movement is read again by its id, since the grid may be showing an older state.
        if (!MovimientoABM::PuedeModificar(MovimientoABM::Cargar(id))) {
            Mensajes::Advertencia(MovimientoABM::NoSePuedeModificar);
            return;
        }
        TFMovimientoABM d(this);
        if (m_consorcio) {
            d.InicializarConsorcio(TModoMovimientoABM::Modificacion, id, m_filtro.idConsorcio.toInt(), m_filtro.idPersona);
            d.SetEncabezadoComprobante(m_encabezado);
        } else {
            d.InicializarPersona(TModoMovimientoABM::Modificacion, id);
        }
        if (d.exec() == QDialog::Accepted) Procesar();
    } catch (const std::exception &e) {
        Mensajes::Error(FalloDeOperacion(e));
    }
}

void TFCtaCteInquilino::AEliminarExecute()
{
    const int id = IdSeleccionado();
    if (id <= 0) return;
    try {
        // Checked ahead of the confirmation, so the user is not questioned about a movement that
        // cannot be deleted.
        if (!MovimientoABM::PuedeEliminar(MovimientoABM::Cargar(id))) {
            Mensajes::Advertencia(MovimientoABM::NoSePuedeEliminar);
            return;
        }
    } catch (const std::exception &e) {
        return Mensajes::Error(FalloDeOperacion(e)); // the movement could not be read
    }
    if (!Mensajes::Confirmar(QStringLiteral("¿Realmente desea ELIMINAR el movimiento?"))) return;
    // The reload is handed to Guardar instead of being called here, so the grid is read again when
    // Guardar runs it.
    Guardado::Guardar([id] { MovimientoABM::Eliminar(id); }, {.recargar = [this] { Procesar(); }});
}
