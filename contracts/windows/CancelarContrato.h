#pragma once
// TFCancelarContrato: the date and reason of an early termination. It only
// asks; the caller writes (CancelarContrato::Cancelar for a contract, the
// sales their own cancellation under their own title).
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QDateEdit;
class TZupelMemo;

class TFCancelarContrato : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFCancelarContrato(QWidget *parent = nullptr);

    // Replaces the contract's title (a sale's cancellation).
    void SetTitulo(const QString &texto);
    QDate Fecha() const;
    QString Motivo() const;

    QDateEdit *DTPFecha;
    TZupelMemo *MMotivo;

    void AAceptarExecute() override;
};
