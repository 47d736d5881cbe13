#pragma once
// TAlquileresLiquidacion: the rents an owner settlement pays, the part of the
// settlement engine (TFDMLiquidacionPropABM) that takes them: collected tenant
// payments and guaranteed months, only of the owner's properties, each once,
// with what the owner is paid for each figured when it is added. A guaranteed
// month is kept in memory under a negative key until the save writes it as a
// tenant payment. The rents change only before the invoices are generated
// (EZupel after): generating copies them into the invoices.
//
// The rents' payments, contracts, lines and concepts are read from a set read
// beforehand or from the connection, which every read and write of the
// settlement uses. The records are the engine's (MDLiquidacionPropABM.h);
// this unit is used through the engine.
#include "clients/rules/Persona.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "contracts/rules/Alquiler.h"
#include "owners/rules/FuenteLiquidacion.h"
#include <QList>
#include <QSqlDatabase>
#include <utility>
#include <vector>

struct TAlquilerLiquidacion;

class TAlquileresLiquidacion {
public:
    TAlquileresLiquidacion();
    ~TAlquileresLiquidacion();
    TAlquileresLiquidacion(const TAlquileresLiquidacion &) = delete;
    TAlquileresLiquidacion &operator=(const TAlquileresLiquidacion &) = delete;

    // The connection every read and write uses (the program's by default).
    void SetConexion(const QSqlDatabase &db)
    {
        m_db = db;
        m_directa = TFuenteDirecta(db);
    }
    // Where the rents' payments, contracts, lines and concepts are read from:
    // a set read beforehand (kept alive by the caller), or null: the
    // connection, each kind of data for the whole set asked at once (the
    // rents added together, the concepts of every rent when generating).
    void SetFuente(const TFuenteLiquidacion *fuente) { m_fuente = fuente; }
    const TPersona &GetPropietario() const { return m_propietario; }

    // A collected tenant payment; one already in the list is not added again.
    void AgregarPagoAlquiler(int idPagoAlquiler);
    // Each of them by the same rule, what they need read together beforehand.
    void AgregarPagosAlquiler(const QList<int> &idsPagoAlquiler);
    // A guaranteed month prepared by the tenant side; answers its key.
    int AgregarAlquilerGarantizado(const TPagoGarantizado &g);
    int AgregarPagoGarantizado(const TPagoGarantizado &g) { return AgregarAlquilerGarantizado(g); }
    void EliminarAlquiler(int fila);
    void VaciarAlquileres();
    // Puts the rents in the given order (row numbers of the current list),
    // as the window's grid sorts them; invoices follow the list's order.
    void OrdenarAlquileres(const std::vector<int> &filas);
    bool HayAlquileres() const { return !m_alquileres.empty(); }
    const std::vector<TAlquilerLiquidacion> &Alquileres() const { return m_alquileres; }
    // The rents copied into the invoices, each with its invoice.
    const std::vector<TAlquilerLiquidacion> &InmueblesDeFactura() const { return m_deFactura; }
    std::vector<TAlquilerLiquidacion> AlquileresDeFactura(int nroFactura) const;
    // A guaranteed month kept under that key (header and lines); the key must exist.
    const TPagoGarantizado &GetEncabezadoGarantizado(int clave) const;
    const TLineasPago &GetDetalleGarantizado(int clave) const { return GetEncabezadoGarantizado(clave).lineas; }
    bool Generada() const { return m_generada; }

protected:
    QSqlDatabase Db() const;
    const TFuenteLiquidacion &Fuente() const { return m_fuente ? *m_fuente : m_directa; }
    void ExigirSinGenerar() const;
    // Empties the list and its guaranteed months whatever the state (a new opening).
    void DescartarAlquileres();
    // Copies invoice k's rents into it: the k-th run of `porFactura` rents
    // in the list's order.
    void PasarAFactura(int k, int porFactura);
    // Writes the invoice's guaranteed months as tenant payments (their keys
    // and new ids added to `nuevos`) and marks its collected ones paid out.
    void GuardarAlquileresDeFactura(int nroFactura, int idPago, const QSqlDatabase &db,
                                    std::vector<std::pair<int, int>> &nuevos) const;
    // The save committed: the guaranteed months' keys become their new ids.
    void Asentados(const std::vector<std::pair<int, int>> &nuevos);

    const TFuenteLiquidacion *m_fuente = nullptr;
    TPersona m_propietario;
    bool m_generada = false;
    std::vector<TAlquilerLiquidacion> m_alquileres, m_deFactura;

private:
    bool Contiene(int idPagoAlquiler) const;
    void ExigirDelPropietario(const TAlquiler &alquiler) const;
    // `lineas`: a guaranteed month's lines in memory; `guardadas`: a stored payment's.
    void Agregar(TAlquilerLiquidacion fila, const TLineasPago *lineas, const TLineasPago *guardadas, const TAlquiler &alquiler);

    QSqlDatabase m_db;
    TFuenteDirecta m_directa;
    std::vector<std::pair<int, TPagoGarantizado>> m_garantizados; // key, month
    int m_proximaClave = -1;
};
