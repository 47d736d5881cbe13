#pragma once
// The windows of other parts of the program that the main window opens, by
// class name (MenuPrincipal::Destinos lists every name the main window asks
// for and how it expects the window opened). Each part registers its
// windows when the program starts, before the main window is created:
//
//   RegistroVentanas::RegistrarMDI<TFListadoPersonasABM>(QStringLiteral("TFListadoPersonasABM"));
//   RegistroVentanas::Registrar(QStringLiteral("TFPersonaABM"), [](TFModuleMain &principal) {
//       TFPersonaABM d(&principal);
//       d.Inicializar(TModoPersonaABM::Alta, -1, QStringLiteral("Persona"));
//       return d.exec() == QDialog::Accepted;
//   });
//
// An entry whose window is not registered shows its caption, disabled.
//
// Windows that one subsystem opens in another with start values and an
// answer (a picker returning the chosen row, an editor opened on a record)
// are registered as dialogs under a typed id (base/IdDialogo.h) that the
// owning subsystem declares on its rules side: the start values and the
// answer are plain structs, never globals set beforehand.
//
//   RegistroVentanas::RegistrarDialogo(DialogosClientes::BuscarInmueble,
//       [](QWidget *padre, const TInicioBuscarInmueble &inicio) -> std::optional<TRespuestaBuscarInmueble> {
//           TFBuscarInmueble d(padre);
//           ...
//           if (d.exec() != QDialog::Accepted) return std::nullopt;
//           return TRespuestaBuscarInmueble{d.Inmueble().idInmueble, ...};
//       });
//   const auto elegido = RegistroVentanas::AbrirDialogo(DialogosClientes::BuscarInmueble, this, {.codigo = codigo});
//
// Windows of the same subsystem construct each other directly.
#include "base/CapaVentanas.h"
#include "base/IdDialogo.h"
#include "windows/ModuleMain.h"
#include <any>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeindex>

namespace RegistroVentanas {
// Opens the window; true when a modal dialog saved (the main window then
// refreshes and tells the user), false otherwise.
using TAbridor = std::function<bool(TFModuleMain &principal)>;

void Registrar(const QString &clase, TAbridor abridor);
// Removes the window and the dialog registered under the name.
void Quitar(const QString &clase);
bool Registrada(const QString &clase);
// Every name registered, sorted: the windows, and the dialogs with start values.
QStringList Clases();
QStringList ClasesDeDialogo();
// false when nothing is registered under the name.
bool Abrir(const QString &clase, TFModuleMain &principal);

// The type-erased entry behind a typed dialog id; use the templates below.
namespace Detalle {
struct TDialogo {
    std::type_index inicio = typeid(void);
    std::type_index respuesta = typeid(void);
    std::function<std::optional<std::any>(QWidget *padre, const std::any &inicio)> abrir;
    std::function<std::any()> inicioVacio;
};
void RegistrarDialogo(const QString &clase, TDialogo dialogo);
// Nothing when not registered or registered under other start/answer types.
const TDialogo *Dialogo(const QString &clase, std::type_index inicio, std::type_index respuesta);
}

bool DialogoRegistrado(const QString &clase);

template <class TInicio, class TRespuesta> bool DialogoRegistrado(const TIdDialogo<TInicio, TRespuesta> &id)
{
    return Detalle::Dialogo(id.Clase(), typeid(TInicio), typeid(TRespuesta)) != nullptr;
}

// Registers the dialog's opener: the answer when the user accepted, nothing
// when cancelled. A registered id is replaced.
template <class TInicio, class TRespuesta>
void RegistrarDialogo(const TIdDialogo<TInicio, TRespuesta> &id,
                      std::type_identity_t<std::function<std::optional<TRespuesta>(QWidget *padre, const TInicio &inicio)>> abridor)
{
    if (!abridor) {
        Quitar(id.Clase());
        return;
    }
    Detalle::TDialogo d;
    d.inicio = typeid(TInicio);
    d.respuesta = typeid(TRespuesta);
    d.abrir = [abridor = std::move(abridor)](QWidget *padre, const std::any &inicio) -> std::optional<std::any> {
        std::optional<TRespuesta> r = abridor(padre, std::any_cast<const TInicio &>(inicio));
        if (!r) return std::nullopt;
        return std::any(std::move(*r));
    };
    d.inicioVacio = [] { return std::any(TInicio{}); };
    Detalle::RegistrarDialogo(id.Clase(), std::move(d));
}

// The answer when the user accepted; nothing when cancelled or when no such
// dialog is registered.
template <class TInicio, class TRespuesta>
std::optional<TRespuesta> AbrirDialogo(const TIdDialogo<TInicio, TRespuesta> &id, QWidget *padre, const TInicio &inicio = {})
{
    const Detalle::TDialogo *d = Detalle::Dialogo(id.Clase(), typeid(TInicio), typeid(TRespuesta));
    if (!d) return std::nullopt;
    const auto abrir = d->abrir; // the dialog may register or remove others while open
    std::optional<std::any> r = abrir(padre, std::any(inicio));
    if (!r) return std::nullopt;
    return std::any_cast<TRespuesta>(std::move(*r));
}

// Opens a registered dialog by name with its default start values (the
// registry's own tests walk every dialog so); false when none is registered.
bool AbrirDialogoSinInicio(const QString &clase, QWidget *padre);

// A module window opened as an MDI child.
template <class T> void RegistrarMDI(const QString &clase)
{
    Registrar(clase, [](TFModuleMain &principal) {
        principal.AbrirVentana<T>();
        return false;
    });
}
}
