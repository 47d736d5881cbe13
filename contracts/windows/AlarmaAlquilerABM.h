#pragma once
// TFAlarmaAlquilerABM: one alarm of a contract (its type, detail and whether
// it is active). It gathers and checks only; the alarms window keeps the row
// with its other pending changes.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QComboBox;
class TZupelMemo;

class TFAlarmaAlquilerABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAlarmaAlquilerABM(QWidget *parent = nullptr);

    // 'A' new (no type chosen, empty detail), 'M' modify, 'D' read-only.
    void Inicializar(QChar modo, int idAlarmaGenerica, const QString &detalle, bool activa);
    int IdAlarmaGenerica() const;
    QString DescAlarmaGenerica() const;
    QString Detalle() const;
    bool Activa() const;

    QComboBox *CBTipo;
    TZupelMemo *MDetalle;
    QCheckBox *CHActiva;

    void AAceptarExecute() override;
};
