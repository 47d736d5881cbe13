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
#include "windows/ModuleMain.h"
#include <QVariantMap>
#include <functional>

namespace RegistroVentanas {
// Opens the window; true when a modal dialog saved (the main window then
// refreshes and tells the user), false otherwise.
using TAbridor = std::function<bool(TFModuleMain &principal)>;

void Registrar(const QString &clase, TAbridor abridor);
void Quitar(const QString &clase);
bool Registrada(const QString &clase);
// false when nothing is registered under the name.
bool Abrir(const QString &clase, TFModuleMain &principal);

// Record dialogs that other windows open by class name with their start
// values, e.g. {"modo": 'M', "id": 12} for an editor, {"codigoInmueble": "CA1"}
// for a contract. The opener creates the dialog over `padre`, shows it
// modally and answers its result code (QDialog::Accepted when it saved, or
// the dialog's own code); it may leave values for the caller in `salida`
// (the new record's "id" or "codigo").
using TAbridorDialogo = std::function<int(QWidget *padre, const QVariantMap &entrada, QVariantMap &salida)>;
void RegistrarDialogo(const QString &clase, TAbridorDialogo abridor);
bool DialogoRegistrado(const QString &clase);
// -1 when nothing is registered under the name.
int AbrirDialogo(const QString &clase, QWidget *padre, const QVariantMap &entrada, QVariantMap *salida = nullptr);

// A module window opened as an MDI child.
template <class T> void RegistrarMDI(const QString &clase)
{
    Registrar(clase, [](TFModuleMain &principal) {
        principal.AbrirVentana<T>();
        return false;
    });
}
}
