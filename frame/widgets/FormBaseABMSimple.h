#pragma once
// TFFormBaseABMSimple: a small catalogue edited inside its list window. Add
// and modify open an edit panel over the grid (Enter accepts, Esc cancels)
// that writes one row, RegistroEdicion, through the window's own statements
// (uTabla), in one transaction; the list is then reloaded. While the panel is
// open the grid and the buttons are disabled.
//
// A subclass, in AConfigurarABMExecute (besides what TFFormBaseABM asks):
// - sets NombreEntidad, binds dbeCodigo (dbeCodigo->SetCampo(RegistroEdicion,
//   "codigo")) and adds its own data-aware controls to CamposPanel, bound to
//   RegistroEdicion;
// - writes uTabla.insertar / modificar / eliminar with ":campo" for the
//   row's values and ":OLD_campo" for the values it had (the key);
// - sets CamposObligatorios: a field name or a QStringList of them.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABM.h"
#include "db/Registro.h"
#include "db/SentenciasActualizacion.h"

class QFormLayout;
class TDBZupelEdit;
class TZupelLabelButton;

class TFFormBaseABMSimple : public TFFormBaseABM {
    Q_OBJECT
public:
    explicit TFFormBaseABMSimple(QWidget *parent = nullptr);

    TSentenciasActualizacion uTabla;
    TRegistro *RegistroEdicion;
    QFrame *panelABM;
    QWidget *panelClient;
    QFrame *panelTitulo;
    QLabel *LTitulo;
    TZupelLabelButton *ICruz; // the close cross: cancels
    QWidget *TBBotonesABM;
    QToolButton *TB_Aceptar, *TB_Cancelar;
    TDBZupelEdit *dbeCodigo;
    QFormLayout *CamposPanel; // where the subclass puts its controls
    QAction *AAceptarPanelABM, *ACancelarPanelABM;

    // Required fields: empty (none), one field name, or a QStringList.
    QVariant CamposObligatorios = QString();
    QString NombreEntidad;

    bool PanelAbierto() const { return RegistroEdicion->EnEdicion(); }

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    virtual void ACancelarPanelABMExecute();
    // Checks, completes and writes the row; on a failure the panel stays
    // open with the row as the user left it.
    virtual void AAceptarPanelABMExecute();

protected:
    virtual void AbrirPanelABM();
    virtual void CerrarPanelABM();
    virtual void CompletarAuditoria(TRegistro &registro, QChar modo);
    virtual bool CamposObligatoriosCompletos();
    // The table of the list's SQL: the name after its first FROM.
    virtual QString GetNombreTabla();
    bool EnterEnGrillaModifica() const override { return false; }
    void FormClose(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // Runs one statement with the values of a row, in one transaction; raises EZupel.
    static void Aplicar(const QString &sql, const TRegistro &registro);

private:
    void CrearPanel();
    QPoint m_arrastre;
    bool m_arrastrando = false;
};

// The table name of a list SQL: after the first FROM (a whole word, any case)
// and one separator, up to the next blank or line break.
QString NombreTablaDeSQL(const QString &sql);
