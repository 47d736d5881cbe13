#pragma once
// The debt of every contract a contract filter selects, for the report of
// debts per contract: the contracts of the contract list's query (its filter
// record, the collecting entity left out), each with the tenant's debt
// (months owed, months with a balance and contract expenses owed) and its
// current rent, computed by the one debt rule over snapshots loaded with a
// fixed number of set-based queries, never one query per contract.
#include "base/Currency.h"
#include "collections/rules/DeudaAlquiler.h"
#include "contracts/rules/Alquileres.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace DeudaPorAlquiler {

struct TFila {
    int idAlquiler = 0, idInquilino = 0, idPropietario = 0;
    QDate fechaInicio;
    QString fechaFin; // "Sin Limite", the rescission date, or the end date
    QString inmueble, inquilino, propietario;
    Currency deudaInquilino, montoAlquiler, deudaPropietario;
};

struct TOpciones {
    bool inquilinos = true;    // "Incluir deudas inquilinos"
    bool propietarios = false; // "Incluir deudas propietarios"
};

// The owner debt of a contract; nullopt leaves it at 0.
using TDeudaPropietario = std::function<std::optional<Currency>(int idAlquiler)>;
// A chunk of the owner side: its contracts, and the condition on a contract
// id (written `%1`, bound with `parametros`) that selects them: the chunk's
// range of ids among the report's contracts by its plain criteria. The owner
// side reads by it, an index range and a join, instead of binding a list of
// ids (what else it selects is read, not valued).
struct TTramo {
    QList<int> ids;
    QString criterio;
    QVariantMap parametros;
};
// The owner debt of a chunk of contracts, computed together: each answered
// contract with its debt (one left out stays at 0; nullopt leaves the chunk
// at 0).
using TDeudasPropietarios = std::function<std::optional<QHash<int, Currency>>(const TTramo &tramo)>;
// Told after each chunk: the contracts done and how many there are.
using TAvance = std::function<void(int hechos, int total)>;
// Contracts per chunk of the owner side: few statements each, and a progress
// step a person sees move.
inline constexpr int ContratosPorTramo = 1000;

// The report's start filter: active contracts only, archived ones left out.
Alquileres::TFiltrosAlquileres FiltroInicial();

// The owner side's chunks of the contracts `ids` the filter lists: by id,
// ContratosPorTramo a chunk, each criterion the filter's plain criteria
// within the chunk's range of ids.
std::vector<TTramo> Tramos(const Alquileres::TFiltrosAlquileres &filtro, QList<int> ids);

// The contracts, latest start first, with their figures (0 where the
// options leave a side out). `hoy` is today: the date of the debt, except
// for a cancelled contract (its cancellation date), and of the interest.
std::vector<TFila> Calcular(const Alquileres::TFiltrosAlquileres &filtro, const TOpciones &opciones, const QDate &hoy,
                            const TDeudaPropietario &deudaPropietario = {});
// The same with the owner side asked a chunk of contracts at a time
// (Tramos), `avance` told after each chunk.
std::vector<TFila> Calcular(const Alquileres::TFiltrosAlquileres &filtro, const TOpciones &opciones, const QDate &hoy,
                            const TDeudasPropietarios &deudasPropietarios, const TAvance &avance);

// One contract's debt total: months owed + months with a balance + the
// contract expenses owed, at the cancellation date of a cancelled contract
// or at `hoy`; interest runs to `hoy`.
Currency DeudaTotal(const TDatosDeuda &datos, const QDate &hoy);
// The rent of the next instalment of any payment (the contract's last
// month once past its duration), as TAlquiler::GetMontoAlquilerActual.
Currency MontoAlquilerActual(const TDatosDeuda &datos);

struct TTotales {
    Currency inquilinos, propietarios;
};
TTotales Totales(const std::vector<TFila> &filas);
}
