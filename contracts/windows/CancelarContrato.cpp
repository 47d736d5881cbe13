#include "contracts/windows/CancelarContrato.h"
#include "contracts/rules/CancelarContrato.h"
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
    // The reason goes into a column of 50 characters: the memo takes no more,
    // so a long text is not refused by one server and cut by another.
    connect(MMotivo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = MMotivo->toPlainText();
        if (t.size() <= CancelarContrato::LargoMaximoMotivo) return;
        MMotivo->setPlainText(t.left(CancelarContrato::LargoMaximoMotivo));
        MMotivo->moveCursor(QTextCursor::End);
    });
    resize(420, 220);
}

void TFCancelarContrato::SetTitulo(const QString &texto)
{
    TFDialogoBaseMDI::SetTitulo(texto);
    setWindowTitle(texto);
}

QDate TFCancelarContrato::Fecha() const { return DTPFecha->date(); }
QString TFCancelarContrato::Motivo() const { return MMotivo->toPlainText(); }

void TFCancelarContrato::AAceptarExecute()
{
    if (!Confirmar(CancelarContrato::PreguntaConfirmacion())) return;
    accept();
}
