/*
 * Drives a window's query and grid through their life: the search goes into the query's template,
 * the query opens, the grid or the no-records widget is shown, and the query closes with the
 * window. Actions on the grid do nothing while it is disabled, and zoom also needs rows. The
 * export instead looks at the query, and reports its failures after the progress bar and the
 * cursor are back to normal.
 */
#include "widgets/ListaEnGrilla.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "widgets/Acciones.h"
#include "widgets/BusquedaEnGrilla.h"
#include "widgets/DBSortGrid.h"
#include "widgets/FormBase.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDir>

// Keeps plain pointers and deletes none of them, so the window, query and grid must outlive this
// object.
TListaEnGrilla::TListaEnGrilla(QWidget *ventana, TConsultaLista *consulta, TDBSortGrid *grilla,
                               ExportarPlanilla::TVariante variante)
    : m_ventana(ventana), m_consulta(consulta), m_grilla(grilla), m_variante(variante)
{
}

void TListaEnGrilla::Abrir(const QString &campo, const QString &patron, bool porEmpresa)
{
    // The search and the company go into the template before Abrir, so that the query opens with
    // them.
    m_consulta->Plantilla().SetBusqueda(campo, patron);
    if (porEmpresa) m_consulta->Plantilla().SetParametro(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    m_consulta->Abrir();
}

bool TListaEnGrilla::GrillaHabilitada() const { return m_grilla->isEnabled(); }

bool TListaEnGrilla::MostrarFilas(QWidget *sinRegistros)
{
    const bool hay = !m_consulta->EstaVacia();
    m_grilla->setVisible(hay);
    sinRegistros->setVisible(!hay);
    // Goes to the first row only when there is no current one, so a row already current stays so.
    if (hay && m_grilla->FilaActual() < 0) m_grilla->IrAFila(0);
    return hay;
}

bool TListaEnGrilla::HayFilasYGrilla() const { return !m_consulta->EstaVacia() && GrillaHabilitada(); }

void TListaEnGrilla::MostrarBusqueda(TFBusquedaEnGrilla &dialogo, IListaBuscable *lista, const QStringList &campos,
                                     const QStringList &descripciones, const QString &campo, const QString &patron)
{
    if (!GrillaHabilitada()) return;
    dialogo.SetListado(lista);
    dialogo.CargarCamposBusqueda(campos, descripciones);
    dialogo.SetPatronBusqueda(patron);
    dialogo.SetCampoBusqueda(campo);
    dialogo.exec();
}

void TListaEnGrilla::Actualizar(const std::function<void()> &refrescar)
{
    if (GrillaHabilitada()) refrescar();
}

void TListaEnGrilla::AumentarZoom()
{
    if (HayFilasYGrilla()) m_grilla->AumentarLetra();
}

void TListaEnGrilla::ReducirZoom()
{
    if (HayFilasYGrilla()) m_grilla->ReducirLetra();
}

void TListaEnGrilla::ZoomNormal()
{
    if (HayFilasYGrilla()) m_grilla->LetraNormal();
}

void TListaEnGrilla::Exportar(const QString &titulo, TProgreso *progreso)
{
    if (!m_consulta->Activa() || m_consulta->EstaVacia()) return;
    const QString propuesto = QDir(Impresion::CarpetaDocumentos()).filePath(NombreDeArchivoLimpio(titulo) + QStringLiteral(".xls"));
    const QString elegido = Mensajes::GuardarComo(QStringLiteral("Exportar datos a Excel"), propuesto,
                                                  QStringLiteral("Planillas Excel (*.xls)"), QStringLiteral("xls"));
    if (elegido.trimmed().isEmpty()) return;
    // Paints the window at once, where the file dialog was, because the export that follows holds
    // up the event loop.
    m_ventana->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<TColumnaExportada> columnas;
    // `c` is the model's column, not its place on screen, so it serves to ask both the grid and
    // the query.
    for (int c : m_grilla->ColumnasEnOrden()) {
        const QString tituloColumna = m_consulta->headerData(c, Qt::Horizontal).toString();
        if (m_grilla->isColumnHidden(c) || tituloColumna.trimmed().isEmpty()) continue;
        columnas.append({m_consulta->CampoDeColumna(c), tituloColumna, m_consulta->TipoEfectivo(c)});
    }
    if (progreso) progreso->Iniciar(0);
    QString aviso, advertencia;
    // Messages are kept in strings and shown after the bar is hidden and the cursor restored; a
    // box opened inside the catch would appear under the wait cursor. A rejected export is told as
    // information, another EZupel as a warning with its text after the fixed message.
    try {
        ExportarPlanilla::Exportar(*m_consulta, columnas, m_variante, titulo, ExportarPlanilla::NombreConExtension(elegido),
                                   [progreso](int fila, int total) {
                                       if (!progreso) return;
                                       progreso->Fijar(TProgreso::Porcentaje(fila, total));
                                       // Lets the window repaint on rows 256, 512 and so on. User
                                       // input is held back so that no click or key can act on the
                                       // window or its query halfway through the export.
                                       if (fila % 256 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                   });
    } catch (const EExportacionRechazada &e) {
        aviso = e.Mensaje();
    } catch (const EZupel &e) {
        advertencia = ExportarPlanilla::MensajeErrorGrabar + e.Mensaje();
    }
    if (progreso) progreso->Ocultar();
    QApplication::restoreOverrideCursor();
    if (!aviso.isEmpty()) TFFormBase::MensajeInformacion(aviso);
    if (!advertencia.isEmpty()) TFFormBase::MensajeAdvertencia(advertencia);
}

void TListaEnGrilla::AlCerrar(const QCloseEvent *e)
{
    // Call it once the window has decided: an ignored close event leaves the window open, and its
    // query must stay open too.
    if (e->isAccepted()) m_consulta->Cerrar();
}
