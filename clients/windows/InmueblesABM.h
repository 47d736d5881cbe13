#pragma once
// TFInmueblesABM: the module list of the company's properties, one row per
// property and operation, under the property filter; with the actions that
// start a property's next step according to its state (rent, reserve, go to
// its contract, mark sold, archive, re-entry), the printouts and the
// classified ads. The property editor and the contract windows belong to
// other parts of the program and are opened by class name; their entries
// stay disabled until those windows are registered.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABM.h"
#include "clients/rules/FiltrosInmuebles.h"
#include "clients/rules/Dialogos.h"
#include <optional>

class TEtiquetaEnlace;

class TFInmueblesABM : public TFFormBaseABM {
    Q_OBJECT
public:
    explicit TFInmueblesABM(QWidget *parent = nullptr);

    TFiltrosInmuebles Criterios;
    QLabel *LTitulo;
    TEtiquetaEnlace *LQuieroMiWeb;
    QAction *AVerDetalles, *AAlquilar, *AReservar, *AIrAlContrato, *AReIngreso, *AMarcarVendido, *AArchivar, *AExportarXML,
        *ADescargarPDF, *AImprimirDescripciones, *AGenerarClasificados, *AFiltrar;

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    void AImprimirExecute() override;
    void AProcesarExecute() override;
    void AVerDetallesExecute();
    void AFiltrarExecute();
    void AAlquilarExecute();
    void AReservarExecute();
    void AIrAlContratoExecute();
    void AReIngresoExecute();
    void AMarcarVendidoExecute();
    void AArchivarExecute();
    void AGenerarClasificadosExecute();
    void AQuieroMiWebExecute();
    // Enables the context entries for the current row (state and operation).
    void HabilitarMenu();

    // Writes the classified ads in the format the file name says (".xls" a
    // spreadsheet, ".pdf" a PDF, otherwise a document word processors open).
    static void EscribirClasificados(const QString &ruta, const QStringList &avisos);

protected:
    void AConfigurarABMExecute() override;
    QString GetTextoConfirmarEliminacion() override;
    void QTablaAfterOpen() override;
    bool EnterEnGrillaModifica() const override { return true; }

private:
    int IdActual() const;
    QString CodigoActual() const;
    void ActualizarTitulo();
    void AplicarColumnas();
    std::optional<TRespuestaInmuebleABM> Editor(TModoInmuebleABM modo, int id);
    int m_estadoInicial = -1;
    bool m_columnasAplicadas = false;
};
