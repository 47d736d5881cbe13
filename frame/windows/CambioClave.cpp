/*
 * Changes the password of the user in UsuarioActual. Inicializar() shows who that is, and
 * SetClaveTemporal() may fill in and lock the current password. Accepting validates the three
 * fields, stores the new password and closes; on failure the dialog stays open with what was
 * typed.
 */
#include "windows/CambioClave.h"
#include "session/Cuentas.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TFCambioClave::TFCambioClave(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Cambio de Contraseña"));
    auto *form = new QFormLayout(Cuerpo());
    LUsuario = new QLabel(Cuerpo());
    LNombre = new QLabel(Cuerpo());
    const auto clave = [this] {
        auto *e = new QLineEdit(Cuerpo());
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    edPass = clave();
    edNuevoPass = clave();
    edNuevoPass2 = clave();
    form->addRow(QStringLiteral("Usuario:"), LUsuario);
    form->addRow(QStringLiteral("Nombre:"), LNombre);
    form->addRow(QStringLiteral("Contraseña Actual:"), edPass);
    form->addRow(QStringLiteral("Contraseña Nueva:"), edNuevoPass);
    form->addRow(QStringLiteral("Confirmar Contraseña:"), edNuevoPass2);
}

void TFCambioClave::Inicializar()
{
    LUsuario->setText(UsuarioActual.Alias);
    LNombre->setText(UsuarioActual.Nombre);
}

void TFCambioClave::SetClaveTemporal(const QString &clave)
{
    edPass->setText(clave);
    // Locked but still in its field, so Validar() checks a temporary password the same way as a
    // typed one.
    edPass->setReadOnly(true);
    edNuevoPass->setFocus();
}

QString TFCambioClave::ClaveNueva() const { return edNuevoPass->text(); }

bool TFCambioClave::Validar()
{
    return !MostrarErrores(Cuentas::ValidarCambio(edPass->text(), edNuevoPass->text(), edNuevoPass2->text()));
}

void TFCambioClave::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    if (!Validar()) return;
    try {
        // Only the new password is passed: the current one is checked in Validar(), which must
        // therefore run first.
        Cuentas::CambiarClave(edNuevoPass->text());
        accept();
    } catch (const EZupel &e) {
        Mensajes::Advertencia(QStringLiteral("No se pudo cambiar la Contraseña.\n") + e.Mensaje());
    }
}
