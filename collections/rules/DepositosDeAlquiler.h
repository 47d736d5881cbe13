#pragma once
// The report of deposits to return: the company's contract expenses of the
// deposit type with their contract, property, owner and tenant. A deposit
// to return is recorded with a negative amount, so one still pending has
// monto - montoPagado (null as 0) below 0.
#include "base/Currency.h"
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TPlantillaSQL;

namespace DepositosDeAlquiler {

// Who keeps the deposit; a null retieneInmobiliaria reads as the agency.
enum class TRetenido { Todos, Inmobiliaria, Propietario };

struct TFiltro {
    bool rangoFechas = true;
    QDate desde, hasta; // FechaVto, both included
    bool soloPendientes = true;
    TRetenido retenido = TRetenido::Todos;
};

// This month, from its first to its last day, pending deposits of anyone.
TFiltro FiltroInicial(const QDate &hoy);

// The query (with __FILTRO_DE_BUSQUEDA__) ordered by FechaVto, and its values.
QString SQLInforme();
QVariantMap ParametrosInforme(const TFiltro &filtro);
QStringList CamposBusqueda();
QStringList DescripcionesBusqueda();

inline const QString Devuelto = QStringLiteral("Devuelto");
inline const QString Pendiente = QString::fromUtf8("Pendiente de devolución");

struct TTotales {
    Currency aDevolver, devuelto, saldo;
};
// Over the rows the template lists as it stands (filter and search).
TTotales Totales(const TPlantillaSQL &plantilla, QSqlDatabase db = {});
}
