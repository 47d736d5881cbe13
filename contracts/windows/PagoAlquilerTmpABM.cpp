/*
 * Gathers the date, description, amount and owner-settlement flag of one line of a temporary
 * rental and stores nothing itself. The caller runs Inicializar with a mode and a row, shows the
 * dialog, and reads the answer through the getters once it is accepted. ComoServicioAdicional
 * reduces the same form to description and amount.
 */
#include "contracts/windows/PagoAlquilerTmpABM.h"
#include "contracts/rules/AlquilerTemporalABM.h"
#include "base/Funciones.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>

TFPagoAlquilerTmpABM::TFPagoAlquilerTmpABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *f = new QFormLayout(Cuerpo());
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    LFecha = new QLabel(QStringLiteral("Fecha:"), Cuerpo());
    f->addRow(LFecha, DTPFecha);
    EDescripcion = new TZupelEdit(Cuerpo());
    LimitarTexto(EDescripcion, QStringLiteral("AlquilerTemporalExtras"), QStringLiteral("descripcion"));
    EDescripcion->SetPermiteNulo(false);
    f->addRow(QString::fromUtf8("Descripción:"), EDescripcion);
    EMonto = CajaDeImporte(Cuerpo(), true);
    f->addRow(QStringLiteral("Monto:"), EMonto);
    CBLiquidar = new QCheckBox(QStringLiteral("Este concepto se debe liquidar al propietario"), Cuerpo());
    f->addRow(CBLiquidar);
}

void TFPagoAlquilerTmpABM::Inicializar(QChar modo, const QVariantMap &fila)
{
    QVariantMap v;
    // Keys are lowered so that the lookups below find a column whatever case the row spells it in:
    // "Monto" and "MONTO" both become "monto".
    for (auto it = fila.cbegin(); it != fila.cend(); ++it) v.insert(it.key().toLower(), it.value());
    const QString titulo = modo == u'A' ? QStringLiteral("Nuevo pago") : QString::fromUtf8("Modificación del pago");
    setWindowTitle(titulo);
    SetTitulo(titulo);
    if (modo == u'A') {
        DTPFecha->setDate(QDate::currentDate());
        CBLiquidar->setChecked(true);
        return;
    }
    // Only 'M' takes the date and the flag from the row; 'E' skips them and goes on to the
    // description and amount, which both modes share.
    if (modo == u'M') {
        DTPFecha->setDate(ComoFecha(v.value(QStringLiteral("fecha"))));
        CBLiquidar->setChecked(ComoBool(NVL(v.value(QStringLiteral("liquidar")), false)));
    }
    EDescripcion->setText(ComoTexto(v.value(QStringLiteral("descripcion"))));
    EMonto->SetImporte(Currency::FromVariant(v.value(QStringLiteral("monto"))));
}

// Must follow Inicializar, which would otherwise put the payment title back.
void TFPagoAlquilerTmpABM::ComoServicioAdicional()
{
    setWindowTitle(QStringLiteral("Servicio adicional"));
    SetTitulo(QStringLiteral("Servicio adicional"));
    for (QWidget *w : {static_cast<QWidget *>(DTPFecha), static_cast<QWidget *>(LFecha), static_cast<QWidget *>(CBLiquidar)})
        w->hide();
}

QDate TFPagoAlquilerTmpABM::Fecha() const { return DTPFecha->date(); }
QString TFPagoAlquilerTmpABM::Descripcion() const { return EDescripcion->text().trimmed(); }
Currency TFPagoAlquilerTmpABM::Monto() const
{
    // Empty or rejected text gives a default Currency, so Importe is read only for text the field
    // accepts.
    return EMonto->text().trimmed().isEmpty() || !EMonto->MotivoRechazo().isEmpty() ? Currency() : EMonto->Importe();
}
bool TFPagoAlquilerTmpABM::Liquidar() const { return CBLiquidar->isChecked(); }

void TFPagoAlquilerTmpABM::AAceptarExecute()
{
    // An empty amount passes; only text the field refuses is reported, and that before the
    // description is checked.
    if (!EMonto->text().trimmed().isEmpty() && !EMonto->MotivoRechazo().isEmpty()) {
        MensajeAdvertencia(EMonto->MotivoRechazo());
        return;
    }
    if (MostrarErrores(AlquilerTemporalABM::ValidarLinea(EDescripcion->text()))) return;
    accept();
}
