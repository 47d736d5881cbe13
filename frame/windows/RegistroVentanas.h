#pragma once
// The windows of other parts of the program that the main window opens, by
// class name (MenuPrincipal::Destinos lists every name the main window asks
// for and how it expects the window opened). Each part registers its
// windows when the program starts, before the main window is created:
//
//   RegistroVentanas::RegistrarMDI<TFListadoPersonasABM>(QStringLiteral("TFListadoPersonasABM"));
//   RegistroVentanas::Registrar(QStringLiteral("TFPersonaABM"), [](TFModuleMain &principal) {
//       TFPersonaABM d(&principal);
//       d.Inicializar('A', -1, QStringLiteral("Persona"));
//       return d.exec() == QDialog::Accepted;
//   });
//
// An entry whose window is not registered shows its caption, disabled.
//
// Windows that one subsystem opens in another with start values and an
// answer (a picker returning the chosen row, an editor opened on a record)
// are registered as dialogs: their start values and their answer travel as
// named values, never through globals set beforehand.
//
//   RegistroVentanas::RegistrarDialogo(QStringLiteral("TFBuscarInmueble"),
//       [](QWidget *padre, const QVariantMap &inicio) -> std::optional<QVariantMap> {
//           TFBuscarInmueble d(padre);
//           ...
//           if (d.exec() != QDialog::Accepted) return std::nullopt;
//           return QVariantMap{{QStringLiteral("idInmueble"), d.Inmueble().idInmueble}};
//       });
//   const auto elegido = RegistroVentanas::AbrirDialogo(QStringLiteral("TFBuscarInmueble"), this,
//                                                       {{QStringLiteral("modo"), QStringLiteral("A")}});
#include "windows/ModuleMain.h"
#include <QVariantMap>
#include <functional>
#include <optional>

namespace RegistroVentanas {
// Opens the window; true when a modal dialog saved (the main window then
// refreshes and tells the user), false otherwise.
using TAbridor = std::function<bool(TFModuleMain &principal)>;

void Registrar(const QString &clase, TAbridor abridor);
void Quitar(const QString &clase);
bool Registrada(const QString &clase);
// Every name registered, sorted: the windows, and the dialogs with start values.
QStringList Clases();
QStringList ClasesDeDialogo();
// false when nothing is registered under the name.
bool Abrir(const QString &clase, TFModuleMain &principal);

// Dialogs with start values and an answer: the answer when the user
// accepted, nothing when cancelled or when no such dialog is registered.
using TAbridorDialogo = std::function<std::optional<QVariantMap>(QWidget *padre, const QVariantMap &inicio)>;
void RegistrarDialogo(const QString &clase, TAbridorDialogo abridor);
bool DialogoRegistrado(const QString &clase);
std::optional<QVariantMap> AbrirDialogo(const QString &clase, QWidget *padre, const QVariantMap &inicio = {});

// A module window opened as an MDI child.
template <class T> void RegistrarMDI(const QString &clase)
{
    Registrar(clase, [](TFModuleMain &principal) {
        principal.AbrirVentana<T>();
        return false;
    });
}
}
