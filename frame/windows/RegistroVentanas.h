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
//   if (!elegido) return; // cancelled, not registered or failed: elegido.Desenlace() says which
//
// The opener lets its failures out: AbrirDialogo catches them, shows the
// reason once ("No se pudo realizar la operación." and the reason, the one
// error box of the program) and answers TDesenlace::Fallo with the reason, so
// no failure leaves through the window that asked, none passes for a cancel,
// and no caller shows it a second time. A caller that must tell a failure
// from a cancel asks Desenlace().
//
// A rules service with no window is not registered here: the subsystem
// above offers it to the one below as a plain function (a contribution), so
// its failure is raised to the caller, whose transaction rolls back.
//
// Windows of the same subsystem construct each other directly.
#include "base/CapaVentanas.h"
#include "base/IdDialogo.h"
#include "base/Veredicto.h"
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
// false when nothing is registered under the name, and when the window
// failed (the failure shown as AbrirDialogo shows it).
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
// What the opener did: the answer, nothing when cancelled; a window's
// failure is shown once and its reason kept in `fallo`.
struct TApertura {
    std::optional<std::any> respuesta;
    std::optional<QString> fallo;
};
TApertura Abrir(const TDialogo &d, QWidget *padre, const std::any &inicio);

template <class TInicio, class TRespuesta>
TDialogo Entrada(std::function<std::optional<TRespuesta>(QWidget *padre, const TInicio &inicio)> abridor)
{
    TDialogo d;
    d.inicio = typeid(TInicio);
    d.respuesta = typeid(TRespuesta);
    d.abrir = [abridor = std::move(abridor)](QWidget *padre, const std::any &inicio) -> std::optional<std::any> {
        std::optional<TRespuesta> r = abridor(padre, std::any_cast<const TInicio &>(inicio));
        if (!r) return std::nullopt;
        return std::any(std::move(*r));
    };
    d.inicioVacio = [] { return std::any(TInicio{}); };
    return d;
}
}

bool DialogoRegistrado(const QString &clase);

template <class TInicio, class TRespuesta> bool DialogoRegistrado(const TIdDialogo<TInicio, TRespuesta> &id)
{
    return Detalle::Dialogo(id.Clase(), typeid(TInicio), typeid(TRespuesta)) != nullptr;
}

// Registers the dialog's opener: the answer when the user accepted, nothing
// when cancelled; a failure it lets out is caught and shown by AbrirDialogo.
// A registered id is replaced; an empty opener removes it.
template <class TInicio, class TRespuesta>
void RegistrarDialogo(const TIdDialogo<TInicio, TRespuesta> &id,
                      std::type_identity_t<std::function<std::optional<TRespuesta>(QWidget *padre, const TInicio &inicio)>> abridor)
{
    if (!abridor) {
        Quitar(id.Clase());
        return;
    }
    Detalle::RegistrarDialogo(id.Clase(), Detalle::Entrada<TInicio, TRespuesta>(std::move(abridor)));
}

// The answer when the user accepted; otherwise why not: cancelled, no such
// dialog registered (or registered under other types), or failed (already
// shown to the user once; Motivo() is the reason).
template <class TInicio, class TRespuesta>
TVeredicto<TRespuesta> AbrirDialogo(const TIdDialogo<TInicio, TRespuesta> &id, QWidget *padre, const TInicio &inicio = {})
{
    const Detalle::TDialogo *d = Detalle::Dialogo(id.Clase(), typeid(TInicio), typeid(TRespuesta));
    if (!d) return TVeredicto<TRespuesta>::NoRegistrado();
    const Detalle::TDialogo copia = *d; // the dialog may register or remove others while open
    Detalle::TApertura a = Detalle::Abrir(copia, padre, std::any(inicio));
    if (a.fallo) return TVeredicto<TRespuesta>::Fallo(*a.fallo);
    if (!a.respuesta) return TVeredicto<TRespuesta>::Cancelado();
    return TVeredicto<TRespuesta>::Aceptado(std::any_cast<TRespuesta>(std::move(*a.respuesta)));
}

// Opens a registered dialog by name with its default start values (the
// registry's own tests walk every dialog so); false when none is registered.
// A failure is shown as AbrirDialogo shows it.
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
