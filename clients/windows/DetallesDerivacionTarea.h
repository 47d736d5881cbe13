/*
 * Declares the dialog that shows a derivation's answers in a grid; its widgets exist from
 * construction but hold data only after Inicializar.
 */
#pragma once
// TFDetallesDerivacionTarea: the answers of one derivation, newest first.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QLabel;
class QTableWidget;

class TFDetallesDerivacionTarea : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFDetallesDerivacionTarea(QWidget *parent = nullptr);
    void Inicializar(int idDerivacion, const QString &descripcion);

    QLabel *LEvento;
    QTableWidget *DBGHistorial;
    QLabel *LVacio;
};
