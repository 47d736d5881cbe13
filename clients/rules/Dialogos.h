#pragma once
// The dialogs of this subsystem that other subsystems open through the
// window registry (windows/RegistroVentanas.h): each id names the window,
// its start values and its answer. Inside this subsystem windows construct
// each other directly through RegistroClientes' openers.
//
// This subsystem also opens a few dialogs of later subsystems (a new
// contract or reservation for a property, the payments of its contract).
// Their ids live here, the first place both sides can include; the later
// subsystem registers them and re-exports them from its own Dialogos.h.
#include "base/IdDialogo.h"
#include "clients/rules/FiltrosInmuebles.h"
#include "clients/rules/InmueblesToXml.h"
#include "clients/rules/ValorAtributoDinamico.h"
#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The modes of the editors: what the one-letter modes of their forms meant.
enum class TModoInmuebleABM { Alta, Modificacion, Detalle, ModificacionDesdeContrato };
enum class TModoPersonaABM { Alta, Modificacion, Detalle };
enum class TModoSolicitudABM { Alta, Modificacion, Detalle };
// The contract editor: ModificacionGastos and ModificacionAjustes open a
// contract for its expenses or its rent steps alone.
enum class TModoAlquilerABM { Alta, Modificacion, Detalle, ModificacionGastos, ModificacionAjustes };
enum class TModoReservaDeAlquilerABM { Alta, Modificacion, Detalle };

// The property picker. A code found directly answers without showing the
// picker; with soloDisponibles the code must name an available property.
struct TInicioBuscarInmueble {
    std::optional<TFiltrosInmuebles> criterios{}; // the defaults when absent
    std::optional<int> idEstado{};
    std::optional<int> idOperacion{};
    bool soloVenta = false; // only the sale operations' rows
    QString codigo{};
    bool soloDisponibles = false;
};
struct TRespuestaBuscarInmueble {
    int idInmueble = -1;
    int idOperacion = -1; // -1 for a row without one
    QString codigoInmueble{};
};

// The property editor. operaciones: whether the property's operations may be
// changed or removed (the opener's say; the editor's own rule when absent);
// solapa: the tab shown first.
struct TInicioInmuebleABM {
    TModoInmuebleABM modo = TModoInmuebleABM::Alta;
    int idInmueble = -1;
    std::optional<bool> operaciones{};
    std::optional<int> solapa{};
};
// modificar: "Modificar" pressed in the detail view; the opener reopens it to change.
struct TRespuestaInmuebleABM {
    bool modificar = false;
    int idInmueble = -1;
    QString codigoInmueble{};
};

// The property list's outputs: the ads file and the printed list (the PDF
// file instead of the preview with pdf).
struct TInicioListadoInmuebles {
    TFiltroListadoInmuebles filtro{};
    bool pdf = false;
};

struct TInicioPersonaABM {
    TModoPersonaABM modo = TModoPersonaABM::Alta;
    int idPersona = -1;
    QString titulo{};
};
struct TRespuestaPersonaABM {
    bool modificar = false;
    int idPersona = -1;
};

// The person picker on a role ("ALL" every person); a person given by id
// answers at once without showing the picker.
struct TInicioBuscarPersona {
    QString tipoPersona = QStringLiteral("ALL");
    QString titulo{};
    int idPersona = 0;
};
struct TRespuestaBuscarPersona {
    int idPersona = -1;
};

struct TInicioSolicitudABM {
    TModoSolicitudABM modo = TModoSolicitudABM::Alta;
    int idSolicitud = 0;
};
struct TRespuestaSolicitudABM {
    int idSolicitud = 0;
};

// The requests that match a property (its criteria and code).
struct TInicioBuscarSolicitudes {
    TFiltrosInmuebles criterios{};
    QString codigoInmueble{};
};

// The contract editor (contracts): a mode and a contract, and for a new one
// the property, the tenant and the reservation it comes from; with
// bloquearPartes (a contract with payments) the property and tenant stay.
struct TInicioAlquilerABM {
    TModoAlquilerABM modo = TModoAlquilerABM::Alta;
    int idAlquiler = 0;
    QString codigoInmueble{};
    int idInquilino = 0;
    int idReserva = 0;
    bool bloquearPartes = false;
};
struct TRespuestaAlquilerABM {
    int idAlquiler = 0;
};

// A rental reservation (contracts): a new one for a property, or one by id.
struct TInicioReservaDeAlquilerABM {
    TModoReservaDeAlquilerABM modo = TModoReservaDeAlquilerABM::Alta;
    int idReserva = 0;
    QString codigoInmueble{};
};
struct TRespuestaReservaDeAlquilerABM {
    int idReserva = 0;
};

// The payments of a contract (collections, not built yet); mostrarAlarmas
// shows the contract's active alarms first.
struct TInicioPagosAlquiler {
    int idAlquiler = 0;
    bool mostrarAlarmas = false;
};
struct TRespuestaPagosAlquiler {
    bool huboCambios = false;
};

// The property filter dialog on a filter record, answering the edited record
// (the sales list filters its sales by their properties with it).
struct TInicioFiltrosInmuebles {
    TFiltrosInmuebles criterios{};
};
struct TRespuestaFiltrosInmuebles {
    TFiltrosInmuebles criterios{};
};

// A person's current account: the whole account of a person, or with
// idConsorcio that condominium's part (encabezado: the vouchers' heading);
// agregarSaldoAFavor opens only the new credit of the condominium. The
// answer is the balance at today (money as text).
struct TInicioCtaCteInquilino {
    int idPersona = 0;
    int idConsorcio = 0;
    QString encabezado{};
    bool agregarSaldoAFavor = false;
};
struct TRespuestaCtaCteInquilino {
    QString saldoActual{};
};

namespace DialogosClientes {
inline constexpr TIdDialogo<TInicioBuscarInmueble, TRespuestaBuscarInmueble> BuscarInmueble{"TFBuscarInmueble"};
inline constexpr TIdDialogo<TInicioInmuebleABM, TRespuestaInmuebleABM> InmuebleABM{"TFInmuebleABM"};
inline constexpr TIdDialogo<TInicioListadoInmuebles, TSinDatos> InmueblesToXml{"TFInmueblesToXml"};
inline constexpr TIdDialogo<TInicioListadoInmuebles, TSinDatos> ListaInmueblesPdf{"TFListaInmueblesInmToPDF"};
inline constexpr TIdDialogo<TInicioPersonaABM, TRespuestaPersonaABM> PersonaABM{"TFPersonaABM"};
inline constexpr TIdDialogo<TInicioBuscarPersona, TRespuestaBuscarPersona> BuscarPersona{"TFBuscarPersona"};
inline constexpr TIdDialogo<TInicioSolicitudABM, TRespuestaSolicitudABM> SolicitudABM{"TFSolicitudABM"};
inline constexpr TIdDialogo<TInicioBuscarSolicitudes, TSinDatos> BuscarSolicitudes{"TFBuscarSolicitudes"};
// A new value a request asks for: the value the request editor keeps.
inline constexpr TIdDialogo<TSinDatos, TValorAtributoDinamico> AtributoDinamicoDeSolicitudABM{"TFAtributoDinamicoDeSolicitudABM"};
inline constexpr TIdDialogo<TInicioFiltrosInmuebles, TRespuestaFiltrosInmuebles> FiltrosInmuebles{"TFFiltrosInmuebles"};

// Every id above, by name: the registry's test checks each is registered.
inline constexpr std::array Ids{BuscarInmueble.clase, InmuebleABM.clase, InmueblesToXml.clase, ListaInmueblesPdf.clase,
                                PersonaABM.clase, BuscarPersona.clase, SolicitudABM.clase, BuscarSolicitudes.clase,
                                AtributoDinamicoDeSolicitudABM.clase, FiltrosInmuebles.clase};
}

// Ids of later subsystems' dialogs (see the top of this file).
namespace DialogosPosteriores {
inline constexpr TIdDialogo<TInicioAlquilerABM, TRespuestaAlquilerABM> AlquilerABM{"TFAlquilerABM"};
inline constexpr TIdDialogo<TInicioReservaDeAlquilerABM, TRespuestaReservaDeAlquilerABM> ReservaDeAlquilerABM{"TFReservaDeAlquilerABM"};
inline constexpr TIdDialogo<TInicioPagosAlquiler, TRespuestaPagosAlquiler> PagosAlquiler{"TFPagosAlquiler"};
inline constexpr TIdDialogo<TInicioCtaCteInquilino, TRespuestaCtaCteInquilino> CtaCteInquilino{"TFCtaCteInquilino"};

inline constexpr std::array Ids{AlquilerABM.clase, ReservaDeAlquilerABM.clase, PagosAlquiler.clase, CtaCteInquilino.clase};
}
