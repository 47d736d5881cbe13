#pragma once
// TFSeguimientoDePersonaABM: one follow-up of a person (date, state,
// detail). It gathers and validates only: the person editor keeps the row
// with its other pending changes and writes it when the person is saved.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include <QVariantMap>

class QComboBox;
class QDateEdit;
class QLabel;
class TZupelMemo;

class TFSeguimientoDePersonaABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFSeguimientoDePersonaABM(QWidget *parent = nullptr);

    // 'A' new (today, "Activo"), 'M' modify, 'D' read-only; `fila` holds the
    // follow-up's values for 'M' and 'D'.
    void Inicializar(QChar modo, const QString &nombrePersona, const QVariantMap &fila = {});
    QStringList Validar() const;

    QDate Fecha() const;
    QString Detalle() const;
    int IdEstado() const;

    QDateEdit *DTPFecha;
    QLabel *LPersona;
    QComboBox *CBEstado;
    TZupelMemo *MDetalle;
    QLabel *LContador;

    void AAceptarExecute() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ActualizarContador(int caracteres);
};
