#pragma once
// TFDevolverTarea: the receiver returns a task with a dated answer (state
// 5), or whoever passed it reopens it (state 1).
//
//   TFDevolverTarea d(this);
//   d.Inicializar(idDerivacion, EstadoDerivacion::Devuelta);
//   d.SetRespuestaObligatoria(recibirRta);
//   d.exec();  // Accepted: written
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QDateEdit;
class QPlainTextEdit;

class TFDevolverTarea : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFDevolverTarea(QWidget *parent = nullptr);
    void Inicializar(int idDerivacion, int nuevoEstado);
    void SetRespuestaObligatoria(bool obligatoria) { m_obligatoria = obligatoria; }
    void AAceptarExecute() override;

    QDateEdit *DTPFecha;
    QPlainTextEdit *MRespuesta;

private:
    int m_idDerivacion = 0;
    int m_nuevoEstado = 0;
    bool m_obligatoria = false;
};
