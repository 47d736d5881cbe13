#pragma once
// TFPersonaABM: the one dialog in which a person is created, viewed and
// changed, with its follow-ups. The follow-ups stay in memory until the
// person is saved; then the person and every pending follow-up change are
// written in one transaction (a new person's follow-ups get its new id).
//
//   TFPersonaABM d(this);
//   d.Inicializar('A', -1, "Propietario");   // 'A', 'M' or 'D'
//   d.exec();  // Accepted: saved (GetIdPersona); 4 (mrRetry): "Modificar" in 'D'
#include "base/CapaVentanas.h"
#include "clients/rules/Dialogos.h"
#include "widgets/DialogoBase.h"
#include "db/Registro.h"

class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QToolButton;
class QLabel;
class TDBZupelEdit;
class TDBZupelLookupComboBox;
class TDBZupelMemo;
class TFilasEnCache;

class TFPersonaABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    static constexpr int mrRetry = 4;

    explicit TFPersonaABM(QWidget *parent = nullptr);
    ~TFPersonaABM() override;

    // Loads the person (of the current company) and its follow-ups. Raises
    // EZupel when the person is not found.
    void Inicializar(QChar modo, int idPersona, const QString &rol);
    void Inicializar(TModoPersonaABM modo, int idPersona, const QString &rol);
    int GetIdPersona() const { return m_idGuardado; }
    void MostrarBotonModificar(bool visible);
    void SetSolapaInicial(int indice) { m_solapaInicial = indice; }
    QChar Modo() const { return m_modo; }

    TRegistro *Persona() const { return m_registro; }
    TFilasEnCache *Seguimientos() const { return m_seguimientos; }
    // The follow-up grid's row `fila` as the model's row.
    int FilaSeguimiento(int filaVista) const;

    QTabWidget *PCDatos;
    TDBZupelEdit *DBENombre, *DBEDireccion, *DBETelefonos, *DBECelular, *DBEEmail, *DBECuit, *DBEDNI, *DBECtaBanco, *DBECBU;
    TDBZupelLookupComboBox *DBLCPais, *DBLCProvincia, *DBLCLocalidad, *DBLCCondIva, *DBLCProfesion1, *DBLCProfesion2;
    TDBZupelMemo *DBMObs;
    QLabel *LCodInterno;
    QToolButton *BNuevoPais, *BNuevaProvincia, *BNuevaLocalidad;
    QTableView *DBGSeguimientos;
    QWidget *PBotonesSeguimiento;
    QToolBar *TBCerrar, *TBModificar, *TBMail;
    QAction *ANuevoPais, *ANuevaProvincia, *ANuevaLocalidad, *ANuevoSeguimiento, *AEliminarSeguimiento, *AModificar,
        *AModificarPersona, *AEnviarMail;

    // Actions (public so that callers and tests reach them).
    void AAceptarExecute() override;
    void ANuevoPaisExecute();
    void ANuevaProvinciaExecute();
    void ANuevaLocalidadExecute();
    void ANuevoSeguimientoExecute();
    void AEliminarSeguimientoExecute();
    void AModificarExecute();
    void AModificarPersonaExecute();
    void AEnviarMailExecute();
    // The dialog became active: the initial page again.
    void FormActivate();

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QWidget *CrearDatosGenerales();
    QWidget *CrearSeguimientos();
    QWidget *CrearOtrosDatos();
    void CrearBarras();
    void PaisElegido();
    void ProvinciaElegida();
    void SoloLectura();
    void AbrirListas();
    // Opens the follow-up dialog on a row; returns true on Accepted.
    bool EditarSeguimiento(QChar modo, int fila);

    TRegistro *m_registro;
    TFilasEnCache *m_seguimientos;
    QSortFilterProxyModel *m_orden;
    QChar m_modo = u'A';
    int m_idPersona = -1;
    int m_idGuardado = 0;
    int m_solapaInicial = 0;
    bool m_reabriendo = false;
};
