#pragma once
// What the three condominium report windows read.
// - LiquidacionesConsorcios: the company's posted settlements of a year, of
//   one condominium or all (-1), latest first.
// - DetallePagosConsorcios: the collections of a date range: the unit
//   payments and the owners' current-account credits tied to a condominium.
// - DeudasDeConsorcios: every unit of each condominium's latest settlement
//   whose latest charge still owes at a date, its debt by the one charge
//   rule (so it equals the balance of the unit's account), from one query.
#include "base/Currency.h"
#include "db/PlantillaSQL.h"
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace InformesConsorcios {
inline constexpr int Todos = -1;
// "-- TODOS LOS CONSORCIOS --" (-1) after a blank entry, then the company's
// condominiums by name.
struct TOpcionConsorcio {
    QString nombre;
    int id = 0;
};
QList<TOpcionConsorcio> OpcionesConsorcio();
}

namespace LiquidacionesConsorcios {
// Parameters :idEmpresa, :anio and, for one condominium, :idConsorcio.
QString SQL(int idConsorcio);
QStringList CamposBusqueda();
QStringList DescripcionesBusqueda();
}

namespace DetallePagosConsorcios {
// Parameters :idEmpresa, :FechaDesde, :FechaHasta and, for one condominium,
// :idConsorcio. A current-account row has idUnidadFuncional -1.
QString SQL(int idConsorcio);
QStringList CamposBusqueda();
QStringList DescripcionesBusqueda();
// Σ total of the rows the template gives (its search included).
Currency Total(const TPlantillaSQL &plantilla, QSqlDatabase db = {});
}

namespace DeudasDeConsorcios {
struct TFila {
    int idConsorcio = 0;
    QString consorcio;
    int mes = 0, anio = 0;
    QString nombreMes;
    QString ubicacion, propietario;
    int idUnidadFuncional = 0;
    Currency deuda; // negative
};
struct TInforme {
    QList<TFila> filas;
    int analizadas = 0; // settlement lines looked at
    Currency total;
};
// The units owing at `hoy`, ordered year and month descending, then
// condominium; idConsorcio -1 for all the company's.
TInforme Calcular(int idConsorcio, const QDate &hoy, QSqlDatabase db = {});
// Its statement (parameters :e, the company, and :c, the condominium when
// one is chosen): each line of each condominium's latest settlement with its
// unit's latest charge.
QString Consulta(int idConsorcio);
QString Pregunta();
}
