#pragma once
// TGeneracionDePagos: the batch generator's part of the payment engine: the
// months a contract paid before it was kept here, figured as paid in full
// (the rent, the month's fixed expenses and the contract expenses due, less
// the proportional days of the first month or of a price adjustment), and
// written each as a payment with its lines. The caller checks the months and
// holds the transaction. A generated month's rent after discounts is the
// amounts' rule, so the generator builds on TImportesDelAlquiler, and sees
// the contract through its GetAlquiler.
#include "collections/rules/ImportesDelAlquiler.h"
#include <QSqlDatabase>
#include <vector>

struct TPagoGenerado; // DMPagoAlquiler.h

class TGeneracionDePagos : public TImportesDelAlquiler {
public:
    const std::vector<TPagoGenerado> &GenerarPagos(int nroDesde, int nroHasta, int anio, int mes);
    void GrabarPagosGenerados(const QSqlDatabase &db);
    const std::vector<TPagoGenerado> &Generados() const { return m_generados; }

protected:
    TGeneracionDePagos();
    ~TGeneracionDePagos();

private:
    std::vector<TPagoGenerado> m_generados;
};
