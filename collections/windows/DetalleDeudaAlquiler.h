#pragma once
// TFDetalleDeudaAlquiler ("Detalle de deuda del inquilino"): what the tenant
// of one contract owes at a date (the cancellation date for a cancelled
// contract, else today): the months owed with their late interest, the paid
// months with a balance and the contract expenses still owed, with their
// totals and the printout. Interest runs to today.
#include "base/CapaVentanas.h"
#include "collections/rules/DeudaAlquiler.h"
#include "report/Reporte.h"
#include "widgets/DialogoBase.h"
#include <QImage>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

class TFDetalleDeudaAlquiler : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFDetalleDeudaAlquiler(QWidget *parent = nullptr);

    // Computes and shows the contract's debt; `hoy` is today.
    void Inicializar(int idAlquiler, const QDate &hoy = QDate::currentDate());
    Currency GetDeudaTotal() const;
    Currency GetMontoAlquiler() const { return m_montoAlquiler; }
    const TDeuda &Deuda() const { return m_deuda; }
    QDate Fecha() const { return m_fecha; }
    // The printout of what is shown, ready for the preview; the company's
    // logo is fetched the first time and kept while the window lives.
    TDocumentoImp Documento();

    QLabel *LFecha, *LInmueble, *LInquilino, *LPropietario, *LMontoAlquiler, *LDiaMora, *LDiaVto, *LGastosContrato, *LMora,
        *LTotalMeses, *LTotalSaldos, *LDeudaTotal, *LSinMeses, *LSinSaldos;
    QTableWidget *GMeses, *GSaldos;
    QPushButton *BVerGastos, *BImprimir;

private:
    TAlquiler m_alquiler;
    TDeuda m_deuda;
    Currency m_montoAlquiler;
    QDate m_fecha;
    std::optional<QImage> m_logo;
};
