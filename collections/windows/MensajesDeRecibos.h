#pragma once
// TFMensajesDeRecibos: the free messages receipts print, edited inside their
// list. A message shows on tenants' receipts, owners' receipts or both
// (every person or one), for every property type or one; an inactive one is
// kept but never printed. The engine numbers a new message.
#include "base/CapaVentanas.h"
#include "collections/rules/MensajesDeRecibos.h"
#include "widgets/FormBaseABMSimpleMaxId.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TZupelMemo;

class TFMensajesDeRecibos : public TFFormBaseABMSimpleMaxId {
    Q_OBJECT
public:
    explicit TFMensajesDeRecibos(QWidget *parent = nullptr);

    static inline const QString Hint = QString::fromUtf8(
        "Desde aquí podrá definir mensajes que luego se visualizarán en los recibos de cobro a inquilinos y pagos a propietarios.");

    TZupelMemo *MEMensaje;
    QCheckBox *CBInquilinos, *CBPropietarios, *DBCActivo;
    QComboBox *CBInquilino, *CBPropietario, *CBTipoInmueble;
    QLabel *LInquilino, *LPropietario;

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AAceptarPanelABMExecute() override;

    // The message as the panel holds it.
    MensajesDeRecibos::TMensaje Mensaje() const;

protected:
    void AConfigurarABMExecute() override;
    QVariant GetProximoCodigo() override { return {}; }
    bool CodigoExistente() override { return false; }

private:
    void CargarOpciones();
    void MostrarMensaje(const MensajesDeRecibos::TMensaje &m);
    void MostrarLado(QCheckBox *marca, QComboBox *eleccion, QLabel *etiqueta);
    int m_idEditado = 0;
};
