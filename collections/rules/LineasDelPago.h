#pragma once
// TLineasDelPago: the lines of the payment being entered, kept in memory with
// their state (new, changed, deleted) until the save writes them; the lines
// the clerk adds, changes or removes; their sums; and the marks that tie the
// lines' contract expenses, scheduled concepts and advances to the payment
// once it is written. The payment engine inherits it (through TCargosDelMes,
// which adds the lines the contract's rules propose).
//
// It sees the payment's header and connection only through the accessors
// below, which the engine implements (its own Encabezado, Db and
// GetMontoAlquiler).
#include "collections/rules/FuncionesCobranzas.h"
#include "db/FilasEnCache.h"
#include <QDate>
#include <QSqlDatabase>
#include <memory>

struct TEncabezadoPago;

class TLineasDelPago {
public:
    TFilasEnCache &Detalle() { return *m_det; }
    // The current lines as values (for the sums and the owner side).
    TLineasPago Lineas() const;
    bool TieneLineas() const { return m_det->Filas() > 0; }

    void AgregarLinea(const QString &descripcion, int idGastoFijoGenerico, bool excluir, bool incluirEnComision,
                      bool trasladaMontoAFactura, bool entregaPagoAlProp, Currency monto);
    void AgregarLineaSimple(const QString &descripcion, bool excluir, Currency monto);
    void ModificarLinea(int fila, const QString &descripcion, bool entregaPagoAlProp, bool excluir, bool incluirEnComision,
                        bool trasladaMontoAFactura, Currency monto);
    void EliminarLinea(int fila, TModoPagoAlquilerABM modo);
    void EliminarLineas();

    Currency GetTotalCargos() const;
    Currency GetTotalDescuentosNoProporcionales() const;
    Currency GetTotalAdelantos() const;
    Currency GetTotalBonificaciones() const;
    bool EsPagoCompleto() const;
    Currency CalcularMontoAlquilerCobrado() const;

    // The marks that tie the lines' contract expenses, scheduled concepts and
    // advances to the payment. Each is set only on a row no other payment
    // marked (a row this payment marked already is marked again): a row
    // another user's payment took meanwhile fails the save with EZupel.
    void MarcarGastosContratoPagados(const QDate &fecha, const QSqlDatabase &db);
    void MarcarConceptosAplicados(const QSqlDatabase &db);
    void MarcarAdelantosAplicados(const QSqlDatabase &db);
    // The same three marks for any payment's lines (the guaranteed months').
    static void MarcarAplicados(const TLineasPago &lineas, int idPago, const QDate &fecha, const QSqlDatabase &db);

protected:
    TLineasDelPago();
    ~TLineasDelPago();
    // Every new line of a payment passes here. Returns its row.
    int AgregarFilaLinea(const TLineaPago &linea, const QString &trasladable);

    virtual TEncabezadoPago &Encabezado() = 0;
    virtual const TEncabezadoPago &Encabezado() const = 0;
    virtual QSqlDatabase Db() const = 0;
    virtual Currency GetMontoAlquiler(TModoPagoAlquilerABM modo) const = 0;

private:
    std::unique_ptr<TFilasEnCache> m_det;
};
