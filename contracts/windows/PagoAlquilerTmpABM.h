#pragma once
// TFPagoAlquilerTmpABM: one payment of a temporary rental ('A' new, 'M'
// changed) or one additional service ('E' changed; ComoServicioAdicional
// after 'A' or 'E'). It only gathers and checks; the caller keeps the line.
#include "base/CapaVentanas.h"
#include "base/Currency.h"
#include "widgets/DialogoBase.h"
#include <QVariantMap>

class QCheckBox;
class QDateEdit;
class QLabel;
class TZupelEdit;
class TZupelFloatEdit;

class TFPagoAlquilerTmpABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFPagoAlquilerTmpABM(QWidget *parent = nullptr);

    void Inicializar(QChar modo, const QVariantMap &fila = {});
    void ComoServicioAdicional();

    QDate Fecha() const;
    QString Descripcion() const;
    Currency Monto() const;
    bool Liquidar() const;

    QDateEdit *DTPFecha;
    QLabel *LFecha;
    TZupelEdit *EDescripcion;
    TZupelFloatEdit *EMonto;
    QCheckBox *CBLiquidar;

    void AAceptarExecute() override;
};
