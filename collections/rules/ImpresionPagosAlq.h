#pragma once
// TFImpresionPagosAlq: the printout of a contract's tenant payments ("Pagos
// del Alquiler"), newest instalment first, each with what it charged, the
// owner payment's date and its balance with the interest accrued to the
// given day. The window that prints it hands it the contract's header texts.
#include "report/BaseImp.h"
#include <QDate>
#include <QStandardItemModel>

class TFImpresionPagosAlq : public TQBaseImp {
public:
    TFImpresionPagosAlq();
    // Reads the contract's payments; interest runs to `hoy`.
    void Abrir(int idAlquiler, const QDate &hoy);
    void SetEncabezado(const QString &fechaInicio, const QString &fechaFin, const QString &duracion, const QString &propietario,
                       const QString &inquilino, const QString &inmueble);
    int Filas() const { return m_modelo.rowCount(); }

private:
    QStandardItemModel m_modelo;
};
