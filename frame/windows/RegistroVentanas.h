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

// A record dialog of another subsystem opened on one record, its mode and id
// being its start values (a contract shown read-only from a report: 'D' and
// the contract's id). True when the dialog saved.
using TAbridorRegistro = std::function<bool(QWidget *padre, QChar modo, int id)>;
void RegistrarDialogo(const QString &clase, TAbridorRegistro abridor);
bool DialogoRegistrado(const QString &clase);
// false when nothing is registered under the name.
bool AbrirDialogo(const QString &clase, QWidget *padre, QChar modo, int id);

// A module window opened as an MDI child.
template <class T> void RegistrarMDI(const QString &clase)
{
    Registrar(clase, [](TFModuleMain &principal) {
        principal.AbrirVentana<T>();
        return false;
    });
}
}
