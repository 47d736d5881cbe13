#pragma once
// TFAlquileresImp: the printed contract list, landscape A4: one line per
// contract as the list reads it and, when asked, the contract's payments
// under it (their heading printed even for a contract without payments).
// The rows and payments are handed in already read, so the layout runs no
// query of its own.
#include "report/BaseImpInformes.h"
#include <QHash>
#include <QVariantMap>

class TFAlquileresImp : public TQBaseImpInformes {
public:
    TFAlquileresImp(QList<QVariantMap> contratos, QHash<int, QList<QVariantMap>> pagos, const QDate &hoy);

    // The payments heading and lines print only when asked.
    void SetDetalleDePagos(bool incluir);
    // The company's name, phones and e-mail in the footer.
    void SetEmpresa(const QString &nombre, const QString &telefonos, const QString &email);

private:
    void ArmarContratos();
    void ArmarPagos();
    void ArmarPie();
    const QList<QVariantMap> &PagosDe(int fila) const;

    QList<QVariantMap> m_contratos;
    QHash<int, QList<QVariantMap>> m_pagos;
    QDate m_hoy;
};
