/*
 * Asks for the date and reason of a contract's cancellation and closes as accepted only after a
 * confirmation. It does not change the contract itself: the values are read through Fecha and
 * Motivo.
 */
#include "contracts/windows/CancelarContrato.h"
#include "contracts/rules/CancelarContrato.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include <QDateEdit>
#include <QFormLayout>

TFCancelarContrato::TFCancelarContrato(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(CancelarContrato::TituloPorDefecto());
    auto *f = new QFormLayout(Cuerpo());
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    MMotivo = new TZupelMemo(Cuerpo());
    f->addRow(QStringLiteral("Motivo:"), MMotivo);
    // The limit is tied to a table and column by name, so both must follow any renaming in the
    // database.
    LimitarTexto(MMotivo, QStringLiteral("Alquileres"), QStringLiteral("motivoCancelacion"));
    resize(420, 220);
}

void TFCancelarContrato::SetTitulo(const QString &texto)
{
    // Keeps the heading inside the dialog and the window's title bar the same.
    TFDialogoBaseMDI::SetTitulo(texto);
    setWindowTitle(texto);
}

QDate TFCancelarContrato::Fecha() const { return DTPFecha->date(); }
QString TFCancelarContrato::Motivo() const { return MMotivo->toPlainText(); }

void TFCancelarContrato::AAceptarExecute()
{
    // Declining leaves the dialog open with the date and reason as entered.
    if (!Confirmar(CancelarContrato::PreguntaConfirmacion())) return;
    accept();
}
