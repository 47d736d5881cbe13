#include "contracts/windows/FormatoContratos.h"
#include "widgets/DialogoBase.h"
#include "widgets/ZupelFloatEdit.h"

void MostrarImporte(TFloatEdit *edit, Currency importe)
{
    // Trailing zeros beyond the cents go; a finer amount is kept whole.
    QString texto = importe.ToString();
    while (texto.endsWith(u'0') && texto.indexOf(u'.') < texto.size() - 3) texto.chop(1);
    edit->setText(texto);
}

void SoloCerrar(TFDialogoBase *dialogo)
{
    dialogo->AAceptar->setVisible(false);
    dialogo->ACancelar->setText(QStringLiteral("Cerrar"));
}
