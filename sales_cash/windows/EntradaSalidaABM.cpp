/*
 * Edits one cash movement and saves it. Abrir runs the whole path: it builds the dialog, calls
 * Inicializar, applies any preset values, shows it and returns m_id once accepted. Inicializar has
 * to come before the presets, since it fixes mode and kind and, for a change, fills the fields
 * from the stored row. On accepting, the fields are checked, read once through Datos and verified
 * by the rules; then a change is written over its row, while a new movement goes through
 * m_grabacion.
 */
#include "sales_cash/windows/EntradaSalidaABM.h"
#include "base/Error.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTime>

namespace Reglas = EntradaSalida;

TFEntradaSalidaABM::TFEntradaSalidaABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    // Gives the base class a way to ask, at any later moment, whether the outcome of a save is
    // still unknown.
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
    setWindowTitle(QStringLiteral("Entrada/Salida"));
    SetTitulo(QStringLiteral("Entrada/Salida"));
    QWidget *p = Cuerpo();
    auto *f = new QFormLayout(p);
    auto *tipo = new QHBoxLayout;
    RBEntrada = new QRadioButton(QStringLiteral("Entrada"), p);
    RBSalida = new QRadioButton(QStringLiteral("Salida"), p);
    auto *grupo = new QButtonGroup(p);
    grupo->addButton(RBEntrada);
    grupo->addButton(RBSalida);
    // The kind is the caller's: shown, never edited.
    RBEntrada->setEnabled(false);
    RBSalida->setEnabled(false);
    tipo->addWidget(RBEntrada);
    tipo->addWidget(RBSalida);
    tipo->addStretch();
    f->addRow(QStringLiteral("Movimiento:"), tipo);
    DTPFecha = new QDateEdit(QDate::currentDate(), p);
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    MEHora = new QLineEdit(p);
    // Under this mask an empty box reads as ":" and not as an empty string, and Datos passes that
    // text on as it is.
    MEHora->setInputMask(QStringLiteral("99:99"));
    f->addRow(QStringLiteral("Hora:"), MEHora);
    EConcepto = new QLineEdit(p);
    EConcepto->setMaxLength(Reglas::LargoConcepto);
    f->addRow(QStringLiteral("Concepto:"), EConcepto);
    EMonto = new TZupelFloatEdit(p);
    EMonto->SetDigits(2);
    EMonto->SetMin(0);
    EMonto->SetMax(999999999);
    f->addRow(QStringLiteral("Monto:"), EMonto);
    auto *fila = new QHBoxLayout;
    CBRecaudadora = new QComboBox(p);
    // Row 0 is the blank entity with -1; the "Borrar" link and the searches by id both rely on its
    // being first.
    LlenarCombo(CBRecaudadora, Catalogos::Recaudadoras(false), {{-1, QString()}});
    LBorrar = new QLabel(QStringLiteral("<a href=\"#\"> Borrar </a>"), p);
    connect(LBorrar, &QLabel::linkActivated, this, [this] { CBRecaudadora->setCurrentIndex(0); });
    fila->addWidget(CBRecaudadora, 1);
    fila->addWidget(LBorrar);
    f->addRow(QStringLiteral("Recaudadora:"), fila);
}

// Sets the fields for a new movement first and overwrites them only in Modificacion. The entity is
// the exception: it comes from idRecaudadora in both modes, so a caller changing a movement must
// pass the one it has, or saving would replace it.
void TFEntradaSalidaABM::Inicializar(TModoEntradaSalidaABM modo, QChar tipo, int idRecaudadora, int idEntradaSalida)
{
    m_modo = modo;
    m_tipo = tipo;
    // The id counts only for a change; a new movement holds 0 until it is saved.
    m_id = modo == TModoEntradaSalidaABM::Modificacion ? idEntradaSalida : 0;
    (tipo == Reglas::Salida ? RBSalida : RBEntrada)->setChecked(true);
    DTPFecha->setDate(QDate::currentDate());
    MEHora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    // findData gives -1 for an id the combo lacks, and max turns that into row 0, the blank
    // entity.
    CBRecaudadora->setCurrentIndex(std::max(0, CBRecaudadora->findData(idRecaudadora)));
    if (modo != TModoEntradaSalidaABM::Modificacion) return;
    const Reglas::TFilaCaja f = Reglas::Cargar(idEntradaSalida);
    // The movement is looked for among the rows of the kind asked.
    if (f.datos.movimiento != tipo) throw EZupel(QStringLiteral("No se pudieron encontrar los datos requeridos!"));
    DTPFecha->setDate(f.datos.fecha);
    // The stored mark for "no time" is shown as an empty box.
    MEHora->setText(f.datos.hora == Reglas::HoraVacia ? QString() : f.datos.hora);
    EConcepto->setText(f.datos.concepto);
    PonerMonto(f.datos.monto);
    // No control shows this link; it is kept so that Datos hands it back on saving and the change
    // does not drop it.
    m_idGastoFijoEmpresa = f.datos.idGastoFijoEmpresa;
}

// Call it after Inicializar, which also sets the combo.
void TFEntradaSalidaABM::SetRetiroDeFondo(int idRecaudadora, Currency monto)
{
    CBRecaudadora->setCurrentIndex(std::max(0, CBRecaudadora->findData(idRecaudadora)));
    EConcepto->setText(QStringLiteral("Retiro de Fondo"));
    PonerMonto(monto);
}

void TFEntradaSalidaABM::SetDatos(const QString &concepto, int idGastoFijoEmpresa, Currency monto)
{
    // A preset text may be longer than the field accepts, so it is cut at the same limit as typed
    // text.
    EConcepto->setText(concepto.left(Reglas::LargoConcepto));
    m_idGastoFijoEmpresa = idGastoFijoEmpresa;
    PonerMonto(monto);
}

void TFEntradaSalidaABM::PonerMonto(Currency monto) { EMonto->SetImporte(monto); }

Reglas::TMovimientoCaja TFEntradaSalidaABM::Datos() const
{
    Reglas::TMovimientoCaja m;
    m.fecha = DTPFecha->date();
    m.hora = MEHora->text();
    m.movimiento = m_tipo;
    m.concepto = EConcepto->text().trimmed();
    // A blank amount is read as zero without asking the control to convert empty text.
    m.monto = EMonto->text().trimmed().isEmpty() ? Currency() : EMonto->Importe();
    m.idRecaudadora = CBRecaudadora->currentData().isValid() ? CBRecaudadora->currentData().toInt() : -1;
    m.idGastoFijoEmpresa = m_idGastoFijoEmpresa;
    return m;
}

// Each failed check returns without accept(), so the dialog stays open with what was typed.
void TFEntradaSalidaABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    if (EConcepto->text().trimmed().isEmpty()) {
        MensajeInformacion(QStringLiteral("Por favor indique el concepto del movimiento."));
        EConcepto->setFocus();
        return;
    }
    // A blank amount passes this test and reaches Verificar as zero; only typed text the control
    // rejects stops here.
    if (!EMonto->text().trimmed().isEmpty() && !EMonto->MotivoRechazo().isEmpty()) {
        MensajeAdvertencia(EMonto->MotivoRechazo());
        EMonto->setFocus();
        return;
    }
    // One snapshot serves the check, the fingerprint and the save, so what is stored is exactly
    // what was verified.
    const Reglas::TMovimientoCaja m = Datos();
    // Data the movement cannot take is named as such; any other failure
    // (the database, the connection) is told as what it is.
    try {
        Reglas::Verificar(m);
    } catch (const EZupel &e) {
        MensajeAdvertencia(QStringLiteral("No se pudo realizar la operación. Verifique que los datos sean correctos.\r\r") + e.Mensaje());
        return;
    }
    // A change writes over the row m_id and does not use m_grabacion, which guards new movements
    // only.
    if (m_modo == TModoEntradaSalidaABM::Modificacion) {
        if (!Guardado::Guardar([&] { Reglas::Modificar(m_id, m); })) return;
        accept();
        return;
    }
    int id = 0;
    // Used when the movement turns out to be stored already: the id comes from the record of that
    // save, and the dialog closes as after a normal one.
    const Guardado::TTrasGuardar tras{.yaGuardada = [this](const TConstancia &c) {
        m_id = int(c.id);
        accept();
    }};
    // The same entry typed again in another window, while this one's
    // outcome is unknown, is found by it.
    m_grabacion.SetHuella(TGrabacionUnica::Huella(QStringLiteral("EntradaSalida"),
                                                  {QString(m.movimiento), m.fecha, m.concepto.trimmed(), m.monto.ToVariant(),
                                                   m.idRecaudadora > 0 ? m.idRecaudadora : -1, m.idGastoFijoEmpresa}));
    // The second lambda reads id by reference, so it gives the number Insertar has just assigned
    // and not the initial 0.
    if (!Guardado::GuardarUnaVez(m_grabacion, [&] { id = Reglas::Insertar(m); }, [&] { return TConstancia{id, {}}; }, tras)) return;
    m_id = id;
    accept();
}

std::optional<TRespuestaEntradaSalidaABM> TFEntradaSalidaABM::Abrir(QWidget *padre, const TInicioEntradaSalidaABM &inicio)
{
    TFEntradaSalidaABM d(padre);
    // A withdrawal is always a new exit: the mode and kind in inicio are not looked at.
    if (inicio.retiroDeFondo) {
        d.Inicializar(TModoEntradaSalidaABM::Alta, Reglas::Salida, inicio.idRecaudadora);
        d.SetRetiroDeFondo(inicio.idRecaudadora, inicio.monto);
    } else {
        d.Inicializar(inicio.modo, inicio.tipo, inicio.idRecaudadora, inicio.idEntradaSalida);
        // SetDatos replaces concept, amount and expense together, so it is skipped when no preset
        // came. A change opened with an empty concept, amount 0 and expense -1 keeps the values
        // Inicializar loaded.
        if (!inicio.concepto.isEmpty() || inicio.monto != Currency() || inicio.idGastoFijoEmpresa > 0)
            d.SetDatos(inicio.concepto, inicio.idGastoFijoEmpresa, inicio.monto);
    }
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return TRespuestaEntradaSalidaABM{d.IdEntradaSalida()};
}
