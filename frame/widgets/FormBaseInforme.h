#pragma once
// TFFormBaseInforme: the base of the module report windows. A date range
// (the last 30 days when it opens), one query (qInforme) with its grid, a
// totals strip, Procesar, print, "Descargar como PDF", spreadsheet export,
// search (Ctrl+F), refresh (F5) and zoom.
//
// A subclass:
// - in AConfigurarInformeExecute: sets the caption, TituloListado, the SQL of
//   qInforme (qInforme->Plantilla().SetSQL(...), with __FILTRO_DE_BUSQUEDA__
//   and the parameters :FechaDesde and :FechaHasta where it uses them), the
//   columns (DBSGInforme->SetColumnas) and the search fields;
// - overrides AProcesarExecute when it binds more parameters (calling the
//   base to open) and fills lbTotal; AImprimirExecute to print its layout.
// Parameters set on the template stay across every search and refresh;
// ":idEmpresa" is bound to the current user's company.
#include "base/CapaVentanas.h"
#include "widgets/Acciones.h"
#include "widgets/BusquedaEnGrilla.h"
#include "widgets/DBSortGrid.h"
#include "widgets/FormBaseMDI.h"
#include "widgets/ListaEnGrilla.h"
#include <memory>

class QDateEdit;
class QLabel;
class QMenu;
class QProgressBar;

class TFFormBaseInforme : public TFFormBaseMDI, public IListaBuscable {
    Q_OBJECT
public:
    explicit TFFormBaseInforme(QWidget *parent = nullptr);

    // Configures and runs the report (once); runs by itself on first show.
    void Inicializar();

    QDateEdit *dtpFechaDesde, *dtpFechaHasta;
    TConsultaLista *qInforme;
    TDBSortGrid *DBSGInforme;
    QLabel *LSinRegistros;
    QFrame *PTotales;
    QLabel *lbTotal;
    QWidget *pnProgres; // the export's bar
    QProgressBar *bProgres;
    QWidget *PProcesando; // the subclasses' gauge
    QProgressBar *gProgresoInforme;
    QWidget *TBBotones;
    TBotonAccion *TB_Procesar, *TB_Exportar, *TB_Imprimir;
    QMenu *PMGrilla;

    QAction *AProcesar, *AExportar, *AImprimir, *AShowBusqueda, *AActualizar, *AAumentarZoom, *AReducirZoom,
        *AZoomDefault, *AConfigurarInforme, *AAyuda, *AGuardarPDF;

    QString SQLOriginal;
    QString CampoBusqueda;
    QString PatronBusqueda;
    QStringList CamposBusqueda;
    QStringList DescripcionesBusqueda;

    void AplicarFiltro() override;
    void SetCampoBusqueda(const QString &campo) override { CampoBusqueda = campo; }
    void SetPatronBusqueda(const QString &patron) override { PatronBusqueda = patron; }
    void MostrarAyuda(const QString &codigo);
    void IniciarProgreso(int total) { m_progreso.Iniciar(total); }
    void AvanzarProgreso() { m_progreso.Avanzar(); }
    void OcultarProgreso() { m_progreso.Ocultar(); }
    bool GrillaHabilitada() const;

    // Reopens the report with the date range (the dates without time).
    virtual void AProcesarExecute();
    // Prints the report: nothing in the base; a report that prints its grid
    // as a listing with the period calls ImprimirListado().
    virtual void AImprimirExecute();
    void ImprimirListado(const QList<int> &columnasASumar = {});
    virtual void AExportarExecute();
    void AGuardarPDFExecute();
    void AShowBusquedaExecute();
    void AActualizarExecute();
    void AAumentarZoomExecute();
    void AReducirZoomExecute();
    void AZoomDefaultExecute();

protected:
    virtual void AConfigurarInformeExecute();
    virtual void qInformeAfterOpen();
    // Opens qInforme with the current search; shows a query error.
    void Abrir();

    void FormShowPrimeraVez() override;
    void FormClose(QCloseEvent *e) override;

private:
    void CrearAcciones();
    void CrearContenido();
    QLayout *CrearRango();
    QWidget *CrearGrilla();
    QWidget *CrearTotales();
    QLayout *CrearPie();
    void CrearMenu();

    TProgreso m_progreso;
    TProgreso m_progresoExportacion;
    std::unique_ptr<TListaEnGrilla> m_comun; // what the list base does alike
    bool m_inicializada = false;
};
