#pragma once
// TFImpresionDeudaAlquiler: the printout of a tenant's debt on one contract
// ("Detalle de deuda al " and the date): the months owed with their late
// interest, the paid months still owing (only when there are any) and the
// five totals the debt detail shows, under the company's logo.
#include "collections/rules/DeudaAlquiler.h"
#include "report/BaseImp.h"
#include <QStringList>

class TFImpresionDeudaAlquiler : public TQBaseImp {
public:
    TFImpresionDeudaAlquiler();
    void SetEncabezado(const QString &fecha, const QString &inquilino, const QString &montoAlquiler, const QString &inmueble,
                       const QString &propietario);
    // The company's logo (a null image prints none).
    void SetLogo(const QImage &logo);
    // The rows of both sections.
    void SetDeuda(const TDeuda &deuda);
    void MostrarMesesConSaldo(bool visible);
    void SetTotales(const QString &gastosContrato, const QString &mora, const QString &totalMeses, const QString &totalSaldos,
                    const QString &total);

    // The texts of each month owed and each month with balance, as the
    // detail window shows them and the printout prints them.
    static QList<QStringList> TextosMeses(const TDeuda &deuda);
    static QList<QStringList> TextosSaldos(const TDeuda &deuda);
    // The printed rows: the months owed, then (when shown) the section's
    // caption, its headings and the months with balance.
    QList<QStringList> Filas() const;

private:
    QList<QStringList> m_meses, m_saldos;
    bool m_mesesConSaldo = true;
    QList<QStringList> m_filas; // what Preparar prints
    void Armar();
};
