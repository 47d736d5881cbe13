#pragma once
// TFSeguimientoDeSolicitudABM: one follow-up of a request (date, detail,
// the property offered, the agent, its state, the client's answer and an
// optional reminder). It gathers and validates only: the request editor
// keeps the row with its other pending changes.
#include "base/CapaVentanas.h"
#include "clients/rules/SeguimientoDeSolicitudABM.h"
#include "clients/windows/ElegirInmueble.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TCampoInmueble;
class QSpinBox;
class QToolButton;

class TFSeguimientoDeSolicitudABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFSeguimientoDeSolicitudABM(QWidget *parent = nullptr);

    // 'A' new (today, the current user, state 1), 'M' modify, 'D' read-only;
    // `fila` holds the follow-up's values for 'M' and 'D'.
    void Inicializar(QChar modo, const QVariantMap &fila = {});
    // Writes the code and looks it up.
    void SetCodigoInmueble(const QString &codigo);
    int GetIdInmueble() const;
    bool TieneInmueble() const;
    int GetDiasRecordatorio() const;
    // What the request editor keeps for this follow-up.
    SeguimientoDeSolicitudABM::TSeguimiento Seguimiento() const;

    QDateEdit *DTPFecha;
    QLineEdit *MEDetalle;
    TCampoInmueble *CInmueble;
    // The property field's own code box, button and label.
    QLineEdit *ECodigoInm;
    QToolButton *BBuscarInmueble;
    QLabel *LDescInmueble;
    QToolButton *BVerDetalleInmueble;
    QComboBox *DBLUsuarios;
    QComboBox *DBLEstados;
    QPlainTextEdit *MRespuesta;
    QCheckBox *CB_Activar;
    QWidget *GBRecordatorio;
    QSpinBox *MSEDias;

    void ECodigoInmExit();
    void ABuscarInmuebleExecute();
    // The property editor, read-only, opened by class name.
    void AVerDetalleInmuebleExecute();
    void AAceptarExecute() override;

private:
    QChar m_modo = u'A';
};
