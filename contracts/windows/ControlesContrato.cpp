#include "contracts/windows/ControlesContrato.h"
#include "widgets/ZupelFloatEdit.h"
#include <QLocale>

TZupelFloatEdit *ControlesContrato::Importe(QWidget *padre, bool negativos)
{
    auto *e = new TZupelFloatEdit(padre);
    e->SetDigits(2);
    e->SetMin(negativos ? -1e12 : 0);
    e->SetMax(1e12);
    return e;
}

void ControlesContrato::PonerImporte(TZupelFloatEdit *e, Currency c)
{
    QString t = c.ToString();
    e->setText(t.replace(u'.', QLocale().decimalPoint()));
}
