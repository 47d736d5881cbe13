#pragma once
// What a subsystem built on tenant collections adds to collections' windows,
// the way a plug-in adds a page to a dialog: row and contract actions of the
// contract's payments window, the row actions of the debts report, and the
// services those windows call without a window of their own (the owner
// side's debt of a chunk of contracts, the settlement of a month the owner
// was already paid). The owners' subsystem registers its contributions at
// start, beside its windows; while nothing is registered an entry is simply
// absent. Collections names no window of the subsystems above it.
#include "base/CapaVentanas.h"
#include "collections/rules/DeudaPorAlquiler.h"
#include "collections/rules/PagosAlquiler.h"
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class TAlquiler;

namespace AportesCobranzas {

// The places the payments window keeps in its menus for contributed
// actions. An action with any other place goes at the end of the rows' menu.
namespace Lugar {
inline const QString Liquidar = QStringLiteral("liquidar");                        // rows' menu
inline const QString VerPagoPropietario = QStringLiteral("verPagoPropietario");    // rows' menu
inline const QString VerLiquidacion = QStringLiteral("verLiquidacion");            // rows' menu
inline const QString Facturar = QStringLiteral("facturar");                        // rows' menu
inline const QString NuevaLiquidacion = QStringLiteral("nuevaLiquidacion");        // contract menu
inline const QString DeudaPropietario = QStringLiteral("deudaPropietario");        // contract menu
inline const QString Comision = QStringLiteral("comision");                        // contract menu
inline const QString ConceptosPropietario = QStringLiteral("conceptosPropietario"); // contract menu, extra-line dialog
inline const QString AlarmasLiquidacion = QStringLiteral("alarmasLiquidacion");    // contract menu
}

// What an action of the payments window runs on.
struct TContextoPagos {
    QWidget *padre = nullptr;
    int idAlquiler = 0;
    const TAlquiler *alquiler = nullptr;     // the contract as the window holds it (null: the caller has its id alone)
    QList<TFilaPagoAlquiler> filas{};        // the selected row (none for a contract action)
    bool agregar = false;                    // opened to add at once (the extra-line dialog's concepts)
    // Reloads the contract and its payments on the same row; answers that row.
    std::function<const TFilaPagoAlquiler *()> recargar{};
};

struct TAccionPagos {
    QString lugar{};
    QString titulo{};
    bool escribe = false; // held off on the read-only secondary
    // Whether it is offered for the selected row (null: always).
    std::function<bool(const TFilaPagoAlquiler *fila)> habilitada{};
    std::function<void(const TContextoPagos &contexto)> ejecutar{};
};

// A row action of the debts report.
struct TAccionDeuda {
    QString titulo{};
    std::function<void(QWidget *padre, const DeudaPorAlquiler::TFila &fila)> ejecutar{};
};

struct TAportes {
    std::vector<TAccionPagos> pagos;
    std::vector<TAccionDeuda> deuda;
    // The debts report's owner column: the owner side's debt of a chunk of contracts.
    DeudaPorAlquiler::TDeudasPropietarios deudasPropietarios;
    // The settlement of one row of the payments window, saved without a
    // window; joins the caller's open transaction and raises on failure.
    std::function<TRespuestaLiquidacionPrevia(const TInicioLiquidacionPrevia &inicio)> liquidacionPrevia;
};

// The contributions registered (empty until a subsystem adds its own).
TAportes &Registrados();
// Adds an action of the payments window, replacing one in the same place.
void AgregarPagos(TAccionPagos accion);
void QuitarPagos(const QString &lugar);
// The action in that place, or null.
const TAccionPagos *Pagos(const QString &lugar);
}
