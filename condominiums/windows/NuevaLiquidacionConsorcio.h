#pragma once
// TFNuevaLiquidacionConsorcio: the data of a new settlement (condominium,
// date, expense period, month settled, due dates). "Generar Liquidación"
// builds it in the settlement window; once posted the dialog closes accepted
// and the posted settlement is shown for printing.
#include "base/CapaVentanas.h"
#include "condominiums/rules/NuevaLiquidacionConsorcio.h"
#include "widgets/FormBase.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;

class TFNuevaLiquidacionConsorcio : public TFFormBase {
    Q_OBJECT
public:
    explicit TFNuevaLiquidacionConsorcio(QWidget *parent = nullptr);
    // An id > 0 selects that condominium (its due dates are not set).
    void Inicializar(int idConsorcio, const QDate &hoy = QDate::currentDate());
    NuevaLiquidacionConsorcio::TDatos Datos() const;
    // The posted settlement's id (0 until one is posted).
    int IdLiquidacion() const { return m_idLiquidacion; }

    QComboBox *CBConsorcio, *CBMes;
    QSpinBox *SEAnio;
    QLabel *LDireccion, *LVto2;
    QDateEdit *DTPFecha, *DTPDesde, *DTPHasta, *DTPVto, *DTPVto2;
    QAction *AVerDetalles, *AGenerar;

    void AlElegirConsorcio();
    void AVerDetallesExecute();
    void AGenerarExecute();

private:
    int m_idLiquidacion = 0;
};
