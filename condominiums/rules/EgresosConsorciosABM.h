#pragma once
// The expenses of a condominium: the list with its two switches (only the
// unsettled ones; a period), the totals of what is shown, and the writes,
// each one at once in its own short transaction. A settled expense (one a
// settlement took) is never changed or deleted here: every write checks it
// in its own statement, so an expense another user settles after this list
// was read is refused too.
#include "base/Currency.h"
#include "db/FilasEnCache.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The expenses window keeps the mode it was opened in and passes it on when
// it reloads; the mode changes nothing in what the window allows.
enum class TModoEgresosConsorciosABM { Modificacion, Detalle };
// The expense dialog: a new expense or the list's current one changed.
enum class TModoEgresoConsorcioABM { Alta, Modificacion };

namespace EgresosConsorciosABM {
struct TGasto {
    int idEgreso = 0;
    QDate fecha;
    QString concepto;
    Currency comunes, extra, fondo, otros;
    bool excluido = false;
    bool liquidado = false;
};

struct TFiltro {
    int idConsorcio = 0;
    bool soloNoLiquidados = true;
    // Both dates included; no period when unset.
    std::optional<std::pair<QDate, QDate>> periodo = std::nullopt;
};

struct TTotales {
    Currency comunes, extra, fondo, otros;
    Currency Total() const { return comunes + extra + fondo + otros; }
    Currency Egresos() const { return comunes + extra + otros; } // the reserve fund left out
};

// The condominium's name and address for the window's heading; EZupel when
// it is not one of the company's.
struct TEncabezado {
    QString nombre, direccion;
};
TEncabezado Encabezado(int idConsorcio);

// The list's rows ("Fecha", "Concepto", "Monto Comunes", "Monto Extra",
// "Monto Fondo", "Monto Otros"), newest first.
std::unique_ptr<TFilasEnCache> NuevaLista();
void Cargar(TFilasEnCache &lista, const TFiltro &filtro);
TGasto Gasto(const TFilasEnCache &lista, int fila);
// Every row shown counts, the excluded ones too.
TTotales Totales(const TFilasEnCache &lista);

QStringList Validar(const TGasto &g);
// A new expense of the condominium; returns its id.
int Agregar(int idConsorcio, const TGasto &g);
// Refused (EZupel) when the expense is settled.
void Modificar(const TGasto &g);
void Eliminar(int idEgreso);
// One transaction: the given expenses that are still unsettled; the settled
// ones stay. Returns how many were deleted.
int EliminarNoLiquidados(const QList<int> &idsEgresos);
// One new expense, dated today with amounts 0, per expense the condominium's
// latest settlement took (a concept repeated there is repeated here), in one
// transaction. Nothing when the condominium has no settlement.
std::optional<int> CargarConceptosUltimaLiquidacion(int idConsorcio);

QString MensajeNoModificable();
QString MensajeNoEliminable();
QString MensajeSinLiquidaciones();
QString Titulo(TModoEgresoConsorcioABM modo);
// The amount boxes' range.
inline const Currency MontoMinimo = Currency::FromInt(-999999);
inline const Currency MontoMaximo = Currency::FromInt(999999999);
}
