#pragma once
// The notice shown at login while the servers are under maintenance: the
// user goes on (accepted) or prefers to wait (rejected: the program ends).
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QLabel;
class QPushButton;

class TFAvisoMantenimientoServer : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAvisoMantenimientoServer(QWidget *parent = nullptr);
    void Inicializar();

    QAction *ATrabajarReadOnly;
    QAction *AEsperar;
    QPushButton *BTrabajarReadOnly;
    QPushButton *BEsperar;
    QLabel *LAyudaPersonas;

protected:
    virtual void ATrabajarReadOnlyExecute();
    virtual void AEsperarExecute();
    virtual void LAyudaPersonasClick();
};
