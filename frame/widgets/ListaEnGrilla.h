#pragma once
// What the list base (TFFormBaseABM) and the report base (TFFormBaseInforme)
// do alike over their query and grid, written once: opening with the
// company and the search, the search dialog, zoom, refresh, the
// spreadsheet export and letting the query go when the window closes.
#include "base/CapaVentanas.h"
#include "report/ExportarPlanilla.h"
#include <QStringList>
#include <functional>

class IListaBuscable;
class QCloseEvent;
class QWidget;
class TDBSortGrid;
class TFBusquedaEnGrilla;
class TProgreso;

class TListaEnGrilla {
public:
    TListaEnGrilla(QWidget *ventana, TConsultaLista *consulta, TDBSortGrid *grilla, ExportarPlanilla::TVariante variante);

    // Puts the search (and, with porEmpresa, ":idEmpresa" of the current
    // user) into the query and opens it. Raises EZupel.
    void Abrir(const QString &campo, const QString &patron, bool porEmpresa);
    bool GrillaHabilitada() const;
    // After every open: the grid while there are rows, `sinRegistros` ("No
    // se encontraron registros") otherwise, and a current row. Answers
    // whether there are rows.
    bool MostrarFilas(QWidget *sinRegistros);

    // The search dialog over `lista`, showing its fields, field and text.
    void MostrarBusqueda(TFBusquedaEnGrilla &dialogo, IListaBuscable *lista, const QStringList &campos,
                         const QStringList &descripciones, const QString &campo, const QString &patron);
    // F5: `refrescar` runs while the grid is enabled (not during an edit).
    void Actualizar(const std::function<void()> &refrescar);
    void AumentarZoom();
    void ReducirZoom();
    void ZoomNormal();
    // The rows as a spreadsheet: the columns the user sees that have a
    // title, in the grid's order. Asks for the file (proposing the title),
    // writes it whole or not at all, and tells the user what went wrong.
    void Exportar(const QString &titulo, TProgreso *progreso = nullptr);
    // The query is let go once the window really closes.
    void AlCerrar(const QCloseEvent *e);

private:
    bool HayFilasYGrilla() const;

    QWidget *m_ventana;
    TConsultaLista *m_consulta;
    TDBSortGrid *m_grilla;
    ExportarPlanilla::TVariante m_variante;
};
