/*
 * Hands amounts to edits as Currency, and hides a dialog's accept button while renaming its cancel
 * button.
 */
#include "contracts/windows/FormatoContratos.h"
#include "widgets/DialogoBase.h"
#include "widgets/ZupelFloatEdit.h"

void MostrarImporte(TFloatEdit *edit, Currency importe) { edit->SetImporte(importe); }

void SoloCerrar(TFDialogoBase *dialogo)
{
    dialogo->AAceptar->setVisible(false);
    dialogo->ACancelar->setText(QStringLiteral("Cerrar"));
}
