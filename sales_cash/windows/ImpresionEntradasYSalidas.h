#pragma once
// TFImpresionEntradasYSalidas: the printed detail of the cash movements of a
// period, both kinds by date, the amount of an exit negative; under the
// title the collecting entity, and at the end the totals as the cash window
// shows them. The rows are read as the pages reach them: the listing holds
// the page it lays out, not the period.
#include "base/CapaVentanas.h"
#include "report/BaseImpInformes.h"
#include <memory>

class TModeloPorTandas;

class TFImpresionEntradasYSalidas : public TQBaseImpInformes {
public:
    TFImpresionEntradasYSalidas();
    ~TFImpresionEntradasYSalidas() override;

    // Rows handed to the layout at a time.
    static constexpr int PorTanda = 500;

    // Reads the company's movements of the period and entity (-1: every
    // movement, with or without entity) and lays out the rows, read as the
    // pages reach them; prepared once.
    void Abrir(int idRecaudadora, const QDate &desde, const QDate &hasta, int porTanda = PorTanda);
    // The period printed as the whole history instead of two dates.
    void SinPeriodo();
    void SetRecaudadora(const QString &nombre);
    void SetTotales(const QString &entradas, const QString &salidas, const QString &total);
    // The rows read so far (after Preparar: every row of the period).
    int Filas() const;

private:
    std::unique_ptr<TModeloPorTandas> m_modelo;
};
