#pragma once
// TFFormBaseABM: the base of every module list window. One grid (DBSG) over
// one query (QTabla), a bar with Agregar, Modificar, Eliminar and Imprimir, a
// context menu, the search dialog (Ctrl+F), zoom (Ctrl+K, Ctrl+L, Ctrl+M),
// refresh (F5), the spreadsheet export, a generic delete and a progress gauge.
// The editing entry points are enabled only when every rule allows them: the
// list is not empty (Modificar, Eliminar and Imprimir buttons), the user's
// group has the right to add, modify or delete, the program is not read-only.
//
// A subclass:
// - in AConfigurarABMExecute: sets the caption and TituloListado, the SQL of
//   QTabla (QTabla->Plantilla().SetSQL(...), with __FILTRO_DE_BUSQUEDA__ in
//   its WHERE clause and ":idEmpresa" when FiltraPorEmpresa), the columns
//   (DBSG->SetColumnas), CamposBusqueda/DescripcionesBusqueda and
//   CampoBusqueda, SQLEliminarGenerico;
// - overrides AAgregarExecute / AModificarExecute (open its record dialog),
//   AImprimirExecute, and, when needed, the delete texts and parameters.
// The window opens in two steps: construct, then Inicializar (which runs by
// itself when the window first shows).
#include "base/CapaVentanas.h"
#include "widgets/Acciones.h"
#include "widgets/BusquedaEnGrilla.h"
#include "widgets/DBSortGrid.h"
#include "widgets/FormBaseMDI.h"
#include "widgets/ListaEnGrilla.h"
#include <memory>

class QLabel;
class QMenu;
class QProgressBar;
class TConsulta;

class TFFormBaseABM : public TFFormBaseMDI, public IListaBuscable {
    Q_OBJECT
public:
    explicit TFFormBaseABM(QWidget *parent = nullptr);

    // Configures and opens the list (once).
    void Inicializar();
    bool Inicializada() const { return m_inicializada; }

    TConsultaLista *QTabla;
    TDBSortGrid *DBSG;
    QWidget *PContenedorGrilla;
    QLabel *LSinRegistros; // "No se encontraron registros", while the grid is hidden
    QWidget *TBBotones;
    TBotonAccion *TB_Agregar, *TB_Modificar, *TB_Eliminar, *TB_Imprimir;
    QLabel *IInformation; // a search is applied
    QWidget *PProcesando;
    QProgressBar *gProgreso;
    QMenu *PopupMenu;

    QAction *AAgregar, *AModificar, *AEliminar, *AImprimir, *AExportar, *AProcesar, *AShowBusqueda;
    QAction *AAumentarZoom, *AReducirZoom, *AZoomDefault, *AActualizar, *AConfigurarABM, *AAyuda;

    QString SQLOriginal;
    QString CampoBusqueda;
    QString PatronBusqueda;
    QStringList CamposBusqueda;
    QStringList DescripcionesBusqueda;
    // The group's rights govern Agregar, Modificar and Eliminar. On in every
    // list; a window whose entry points are not edits may turn it off.
    bool ControlarPermisos = true;
    // The statement of the generic delete (parameters: see SetParametrosEliminacion).
    QString SQLEliminarGenerico;

    // Puts the search (CampoBusqueda, PatronBusqueda) into the query and reopens it.
    void AplicarFiltro() override;
    void SetCampoBusqueda(const QString &campo) override { CampoBusqueda = campo; }
    void SetPatronBusqueda(const QString &patron) override { PatronBusqueda = patron; }
    // Reopens the query keeping the current row; shows a query error.
    void RefrescarGrilla();
    // The Modificar, Eliminar and Imprimir buttons (not their actions).
    void HabilitarBotones(bool habilitado);
    void AplicarPermisos();
    void MostrarAyuda(const QString &codigo);
    void IniciarProgreso(int total) { m_progreso.Iniciar(total); }
    void AvanzarProgreso() { m_progreso.Avanzar(); }
    void OcultarProgreso() { m_progreso.Ocultar(); }
    // The grid is disabled while an edit panel is open (code tables).
    bool GrillaHabilitada() const;
    int FilaActual() const { return DBSG->FilaActual(); }
    QVariant ValorActual(const QString &campo) const { return QTabla->Valor(FilaActual(), campo); }
    // Makes current the first row whose column `campo` holds `valor`
    // (reading more rows as needed); false when there is none.
    bool Ubicar(const QString &campo, const QVariant &valor);

    // Handlers of the actions (public so that menus and tests reach them).
    virtual void AAgregarExecute();
    virtual void AModificarExecute();
    virtual void AEliminarExecute();
    // Prints the list or the current record: nothing in the base; a window
    // that prints its grid as a listing calls ImprimirListado().
    virtual void AImprimirExecute();
    // Preview of the grid as a listing (print and PDF from the preview),
    // with totals for the given columns.
    void ImprimirListado(const QList<int> &columnasASumar = {});
    // The refresh hook the generic delete calls: reopens the list.
    virtual void AProcesarExecute();
    void AExportarExecute();
    void AShowBusquedaExecute();
    void AActualizarExecute();
    void AAumentarZoomExecute();
    void AReducirZoomExecute();
    void AZoomDefaultExecute();

protected:
    virtual void AConfigurarABMExecute();
    virtual QString GetTextoConfirmarEliminacion();
    virtual QString GetTextoEliminado();
    virtual bool FiltraPorEmpresa();
    // Binds the delete statement: by default each parameter it names takes
    // the value of the current row's column of that name.
    virtual void SetParametrosEliminacion(TConsulta &consulta);
    // While the program is read-only: Agregar, Modificar and Eliminar off.
    virtual void AplicarModoLectura();
    // Enter on the grid and a double click modify (code tables say no).
    virtual bool EnterEnGrillaModifica() const { return true; }
    // The rules after every open.
    virtual void QTablaAfterOpen();
    // Opens the query with the current search; raises EZupel.
    void AbrirTabla();

    void FormShowPrimeraVez() override;
    void FormClose(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void CrearAcciones();
    void CrearContenido();
    QWidget *CrearGrilla();
    QLayout *CrearPie();
    void CrearMenu();
    void ModificarDesdeGrilla();

    TProgreso m_progreso;
    std::unique_ptr<TListaEnGrilla> m_comun; // what the report base does alike
    bool m_inicializada = false;
};
