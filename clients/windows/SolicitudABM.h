#pragma once
// TFSolicitudABM: the editor of one client request in three modes ('A' new,
// 'M' modify, 'D' detail). The request row, its attribute values and its
// follow-ups stay in memory until "Guardar" writes them in one transaction
// (SolicitudABM rules); closing without saving discards them.
#include "base/CapaVentanas.h"
#include "clients/rules/Dialogos.h"
#include "db/FilasEnCache.h"
#include "widgets/DialogoBase.h"
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class TCampoPersona;
class TZupelFloatEdit;

class TFSolicitudABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    static constexpr int mrRetry = 4; // "Modificar" pressed in detail mode

    explicit TFSolicitudABM(QWidget *parent = nullptr);

    void Inicializar(QChar modo, int idSolicitud);
    void Inicializar(TModoSolicitudABM modo, int idSolicitud);
    void MostrarSeguimientos();
    // On the first activation: the follow-ups page and a new follow-up at once.
    void IniciarConNuevoSeguimiento() { m_nuevoSeguimiento = true; }
    // The row as the controls hold it now.
    QVariantMap Fila() const;
    int IdSolicitud() const { return m_id; }

    QDateEdit *DTPFecha;
    TCampoPersona *CampoSolicitante;
    QToolButton *BAgregarSolicitante, *BModificarSolicitante;
    QTabWidget *PCCaracteristicas;
    QComboBox *DBMLCBTipo, *DBMLCBTipo2, *DBMLCBTipo3, *CBPais, *CBProvincia, *CBLocalidad, *CBOperacion, *CBMoneda;
    QSpinBox *EDormitorios;
    QCheckBox *CBRangoDePrecios;
    QWidget *GBRangoDePrecios;
    TZupelFloatEdit *MFEPrecioDesde, *MFEPrecioHasta;
    QPlainTextEdit *MObs;
    QTableView *GAtributos, *GSeguimientos;
    QToolButton *BAgregarAtributo, *BEliminarAtributo, *BAgregarSeguimiento, *BModificarSeguimiento, *BEliminarSeguimiento;
    QCheckBox *CBActiva;
    QToolButton *BBuscarInmuebles;
    QToolBar *TBDetalle;
    QAction *AModificar, *AImprimir, *AEnviarMail;
    QCheckBox *CBImprimirSeguimientos;
    TFilasEnCache Atributos, Seguimientos;

    void AAceptarExecute() override;
    void AAgregarSolicitanteExecute();
    void AModificarSolicitanteExecute();
    void AAgregarAtributoExecute();
    void AEliminarAtributoExecute();
    void AAgregarSeguimientoExecute(const QString &codigoInmueble = {});
    void AModificarSeguimientoExecute();
    void AEliminarSeguimientoExecute();
    void AVerDetalleSeguimientoExecute();
    void ABuscarInmueblesExecute();
    void AImprimirExecute();
    void AEnviarMailExecute();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void CargarDatos();
    void ModoDetalle();
    void LlenarListas();
    void Seleccionar(QComboBox *c, const QVariant &id);
    int FilaSeguimiento() const;
    QVariantMap m_fila;
    QChar m_modo = u'A';
    int m_id = 0;
    bool m_nuevoSeguimiento = false;
};
