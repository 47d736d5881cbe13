#pragma once
// A collected tenant payment as the owner writers read it: the row the owner
// payment and the settlement show, with what its amount starts from. The
// engines and the sources they read through (FuenteLiquidacion) share it.
#include "collections/rules/CondicionesComision.h"
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <vector>

// One row of the payment: a tenant payment paid out.
struct TFilaPagoProp : TCondicionesComision {
    int idPago = 0; // the tenant payment; negative: a guaranteed month not yet written
    int idAlquiler = 0;
    QDate fecha;
    int nroPago = 0, nroPagoHasta = 0, nroMesPagado = 0, anioPagado = 0;
    QString Inquilino, Inmueble;
    int idTipoInmueble = 0;
    int mesesPagados = 1;
    bool esGarantizadoImpago = false;
    Currency montoAlquiler, montoAlquilerConDesctos;
    int idMoneda = 0;
    Currency Mora, total, totalComisionFacturable;
};

namespace PagoAPropietario {
// A collected tenant payment read as a row, not yet figured, with what its
// amount starts from and the fields a settlement shows.
struct TPagoLeido {
    TFilaPagoProp fila;
    Currency total, saldoUsadoCtaCte;
    QDate fechaProxVto;
    int nroMesPagadoHasta = 0, anioPagadoHasta = 0;
    QString numRecibo, obs;
};
// Raises EZupel when there is no such tenant payment.
TPagoLeido LeerPagoAlquiler(int idPagoAlquiler, const QSqlDatabase &db);
// The same for every tenant payment (P) of a contract (A) a condition on
// them selects, bound with `parametros`, in one query.
std::vector<TPagoLeido> LeerPagosAlquiler(const QString &condicion, const QVariantMap &parametros, const QSqlDatabase &db);
// ":a0,:a1,..." for a statement's IN list, the ids bound under those names.
QString Lista(const QList<int> &ids, QVariantMap &parametros);
}
