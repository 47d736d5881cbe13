#pragma once
// TFReIngresoInmueble: puts a property back into the available portfolio
// and records the re-entry. The property is named by its code; leaving the
// code field looks it up in the company's properties and shows its
// description.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class TZupelEdit;
class TZupelMemo;

class TFReIngresoInmueble : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFReIngresoInmueble(QWidget *parent = nullptr);

    // Presets the code and looks it up.
    void SetCodigoInmueble(const QString &codigo);
    int IdInmueble() const { return m_idInmueble; }

    TZupelEdit *ECodigoInm;
    QLabel *LDescripcion;
    QDateEdit *DTPFecha;
    TZupelMemo *MObs;
    QCheckBox *CBEliminarOperaciones;

    void ECodigoInmExit();
    void AAceptarExecute() override;

private:
    void Limpiar();
    int m_idInmueble = 0;
};
