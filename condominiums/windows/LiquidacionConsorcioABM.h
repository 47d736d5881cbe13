#pragma once
// TFLiquidacionConsorcioABM: a condominium's settlement. New, it shows the
// settlement built from the period's expenses (lines per unit, the expenses
// taken, the notes), lets the user adjust the amounts of one line or of all,
// and posts it; in detail it shows a posted one with every unit's balance at the
// settlement date, its notes editable, and opens a unit's account.
#include "base/CapaVentanas.h"
#include "condominiums/rules/ImpresionLiqConsorcio.h"
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "widgets/FormBase.h"
#include <QHash>

class QCheckBox;
class QSpinBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;
class TZupelFloatEdit;

class TFLiquidacionConsorcioABM : public TFFormBase {
    Q_OBJECT
public:
    explicit TFLiquidacionConsorcioABM(QWidget *parent = nullptr);

    // New: builds the settlement (EZupel when it cannot).
    void InicializarAlta(const LiquidacionConsorcioABM::TParametros &p);
    // Detail: a posted settlement (EZupel when it does not exist).
    void InicializarDetalle(int idLiquidacion);
    TModoLiquidacionConsorcioABM Modo() const { return m_modo; }
    const LiquidacionConsorcioABM::TLiquidacion &Liquidacion() const { return m_liq; }
    int FilaActual() const;

    QLabel *LConsorcio, *LPeriodoGastos, *LPeriodoLiquidacion, *LSaldoAnterior;
    QTabWidget *TCDetalle;
    QTableWidget *TWLineas, *TWEgresos;
    QLabel *LTotales, *LTotalesEgresos;
    QWidget *PLeyenda; // "Al día" / "Unidad con saldo", a posted settlement only
    QPlainTextEdit *MNotas;
    QAction *AAsentar, *AAjustar, *AAjusteMasivo, *AModificarNotas, *AAplicarNotas, *AVerUnidad, *AVerSaldoAnterior;
    QAction *AExportar, *AImportar, *AVerCtaCte;
    QAction *AImprimirResumen, *AImprimirDetalles, *AImprimirRecibos, *AImprimirPersonalizados;

    // The printouts of the posted settlement, laid out (EZupel when it is gone).
    enum class TImpresion { Resumen, Detalles, Recibos };
    TDocumentoImp PrepararImpresion(TImpresion cual, const ImpresionLiqConsorcio::TOpcionesCupon &opciones = {}) const;
    // Each shown in the preview; the custom coupons after their options.
    void AImprimirExecute(TImpresion cual);
    void AImprimirPersonalizadosExecute();

    // Posting; true when posted (the window then closes accepted).
    bool AAsentarExecute();
    void AAjustarExecute(bool masivo);
    void AVerUnidadExecute();
    // "Ver cuenta corriente del propietario": the line's owner's account for
    // this condominium.
    void AVerCtaCteExecute();
    void AAplicarNotasExecute();
    void AExportarExecute();
    void AImportarExecute();

private:
    void Mostrar();
    void LeerSaldos();
    LiquidacionConsorcioABM::TLiquidacion m_liq;
    QHash<int, Currency> m_saldos;
    TModoLiquidacionConsorcioABM m_modo = TModoLiquidacionConsorcioABM::Detalle;
};

// The "Ajustar Importes" panel: the six amounts of one line, or with the
// classes to apply to every line.
class TFAjusteImportes : public TFFormBase {
    Q_OBJECT
public:
    TFAjusteImportes(QWidget *parent, bool masivo);
    void Inicializar(const QString &propietario, const LiquidacionConsorcioABM::TLinea &l);
    std::array<Currency, 6> Importes() const;
    std::array<bool, 6> Clases() const;
    QLabel *LPropietario, *LTotal;
    std::array<TZupelFloatEdit *, 6> FEImportes{};
    std::array<QCheckBox *, 6> CBClases{};

private:
    bool m_masivo;
};

// TFImpresionRecibosConsorcioCustom: which concepts the coupons print and
// how long each coupon is.
class TFImpresionRecibosConsorcioCustom : public TFFormBase {
    Q_OBJECT
public:
    explicit TFImpresionRecibosConsorcioCustom(QWidget *parent = nullptr);
    ImpresionLiqConsorcio::TOpcionesCupon Opciones() const;
    std::array<QCheckBox *, 8> CBConceptos{};
    QSpinBox *SELargo;
};

// TFSaldoAnteriorLiqConsorcio ("Saldo mes anterior"): the previous month's
// settlement balance with its parts.
class TFSaldoAnteriorLiqConsorcio : public TFFormBase {
    Q_OBJECT
public:
    explicit TFSaldoAnteriorLiqConsorcio(QWidget *parent = nullptr);
    void Inicializar(int idConsorcio, int mes, int anio);
    QLabel *LMes, *LAnio, *LPeriodo, *LSaldoAnterior, *LEgresos, *LIngresos, *LSaldo;
};
