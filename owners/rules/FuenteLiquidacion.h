#pragma once
// What the owner settlement engine reads about the rents it settles: the
// collected tenant payment, its contract, the payment's stored lines, the
// contract's owner concepts not yet applied and whether a property type
// applies the billable cap.
//
// TFuenteDirecta reads each of them when asked (one settlement on screen).
// TFuenteLote reads them for a whole set of contracts up front, a fixed
// number of statements whatever the number of contracts, so many one-rent
// settlements (the owner debt of every contract of a report) run the same
// rule code as one settlement, over memory. Both read the same columns with
// the same defaults: what one settlement pays never depends on the source.
#include "base/Currency.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "contracts/rules/Alquiler.h"
#include "owners/rules/PagoLeido.h"
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <unordered_map>
#include <vector>

// An owner concept of a contract not yet applied to an owner payment.
struct TConceptoPendienteProp {
    int idConcepto = 0;
    QString descripcion;
    Currency monto;
    int mes = 0, anio = 0;
};

// A tenant payment of a contract, as the owner debt's month table reads it
// (DeudaPropietario).
struct TPagoDeudaProp {
    int idPago = 0;
    int nroPago = 0, nroPagoHasta = 0;                     // nroPagoHasta 0: one instalment
    int mes = 0, anio = 0, mesHasta = 0, anioHasta = 0;    // mesHasta 0: one month
    bool pagado = false;                                   // paid by the tenant
    bool pagadoAlPropietario = false;
    int Desde() const { return anio * 12 + mes; }
    int Hasta() const;
    bool Cubre(int clave) const { return clave >= Desde() && clave <= Hasta(); }
};

class TFuenteLiquidacion {
public:
    virtual ~TFuenteLiquidacion() = default;
    // A tenant payment; EZupel when there is none.
    virtual PagoAPropietario::TPagoLeido Pago(int idPago) const = 0;
    // A contract of the current company with its property (owner, type) and
    // tenant; EZupel when there is none.
    virtual TAlquiler Alquiler(int idAlquiler) const = 0;
    virtual TLineasPago Lineas(int idPago) const = 0;
    // The contract's owner concepts no owner payment applied, by year, month and id.
    virtual std::vector<TConceptoPendienteProp> ConceptosPendientes(int idAlquiler) const = 0;
    virtual bool AplicaTope(int idTipoInmueble) const = 0;
    // Every payment of the contract, by instalment and id.
    virtual std::vector<TPagoDeudaProp> PagosDeuda(int idAlquiler) const = 0;
};

class TFuenteDirecta : public TFuenteLiquidacion {
public:
    explicit TFuenteDirecta(const QSqlDatabase &db = {}) : m_db(db) {}
    PagoAPropietario::TPagoLeido Pago(int idPago) const override;
    TAlquiler Alquiler(int idAlquiler) const override;
    TLineasPago Lineas(int idPago) const override;
    std::vector<TConceptoPendienteProp> ConceptosPendientes(int idAlquiler) const override;
    bool AplicaTope(int idTipoInmueble) const override;
    std::vector<TPagoDeudaProp> PagosDeuda(int idAlquiler) const override;

private:
    QSqlDatabase Db() const;
    QSqlDatabase m_db;
};

class TFuenteLote : public TFuenteLiquidacion {
public:
    // Reads the contracts of the current company among the ids, their steps,
    // every payment (for the month table), the payments not paid out to the
    // owner with their lines, the concepts not yet applied and the property
    // types' cap flag. What it did not read (another contract, a payment
    // already paid out) it reads directly when asked.
    explicit TFuenteLote(const QList<int> &idsAlquiler, const QSqlDatabase &db = {});
    // The same for the contracts a condition on a contract id selects: `%1`
    // in `condicion` stands for the id column each statement reads by, the
    // condition bound with `parametros`. A report's own criterion (a range of
    // ids and a subquery of its contracts) reads its contracts without a list
    // of ids, and each statement can take them by an index range or a join.
    TFuenteLote(const QString &condicion, const QVariantMap &parametros, const QSqlDatabase &db = {});
    // The tenant payments a settlement or an owner payment picks, with their
    // lines, their contracts with their steps, and the property types' cap
    // flag: one statement each. Nothing else is read beforehand (the
    // concepts, the month table and any other payment are read when asked).
    static TFuenteLote DePagos(const QList<int> &idsPago, const QSqlDatabase &db = {});
    // Only the concepts not yet applied of the contracts, in one statement
    // (what generating a settlement reads, as it stands then).
    static TFuenteLote DeConceptos(const QList<int> &idsAlquiler, const QSqlDatabase &db = {});
    PagoAPropietario::TPagoLeido Pago(int idPago) const override;
    TAlquiler Alquiler(int idAlquiler) const override;
    TLineasPago Lineas(int idPago) const override;
    std::vector<TConceptoPendienteProp> ConceptosPendientes(int idAlquiler) const override;
    bool AplicaTope(int idTipoInmueble) const override;
    std::vector<TPagoDeudaProp> PagosDeuda(int idAlquiler) const override;
    bool Contiene(int idAlquiler) const { return m_alquileres.count(idAlquiler) > 0; }

private:
    explicit TFuenteLote(const QSqlDatabase &db) : m_directa(db) {}
    // Each part for what a condition selects (see the constructors).
    void LeerContratos(const QString &condicion, const QVariantMap &p, const QSqlDatabase &db);
    void LeerMesesDeuda(const QString &condicion, const QVariantMap &p, const QSqlDatabase &db);
    // `condicionPagos` on the payment P, `idsPagos` the same payments' ids (a list or a subquery).
    void LeerPagos(const QString &condicionPagos, const QString &idsPagos, const QVariantMap &p, const QSqlDatabase &db);
    void LeerConceptos(const QString &condicion, const QVariantMap &p, const QSqlDatabase &db);
    void LeerTipos(const QSqlDatabase &db);

    TFuenteDirecta m_directa; // what the set did not read
    bool m_conMeses = false, m_conConceptos = false, m_conTipos = false; // which parts were read
    std::unordered_map<int, TAlquiler> m_alquileres;
    std::unordered_map<int, std::vector<TPagoDeudaProp>> m_pagosDeuda;
    std::unordered_map<int, PagoAPropietario::TPagoLeido> m_pagos;
    std::unordered_map<int, TLineasPago> m_lineas;
    // By contract; with only the concepts read, every contract asked for has an entry.
    std::unordered_map<int, std::vector<TConceptoPendienteProp>> m_conceptos;
    std::unordered_map<int, bool> m_aplicaTope;
};
