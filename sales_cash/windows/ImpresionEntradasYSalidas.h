#pragma once
// TFImpresionEntradasYSalidas: the printed detail of the cash movements of a
// period, both kinds by date, the amount of an exit negative; under the
// title the collecting entity, and at the end the totals as the cash window
// shows them.
#include "base/CapaVentanas.h"
#include "report/BaseImpInformes.h"
#include <QStandardItemModel>

class TFImpresionEntradasYSalidas : public TQBaseImpInformes {
public:
    TFImpresionEntradasYSalidas();

    // Reads the company's movements of the period and entity (-1: every
    // movement, with or without entity) and lays out the rows.
    void Abrir(int idRecaudadora, const QDate &desde, const QDate &hasta);
    // The period printed as the whole history instead of two dates.
    void SinPeriodo();
    void SetRecaudadora(const QString &nombre);
    void SetTotales(const QString &entradas, const QString &salidas, const QString &total);
    int Filas() const { return m_modelo.rowCount(); }

private:
    QStandardItemModel m_modelo;
};
