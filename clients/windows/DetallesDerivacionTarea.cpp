/*
 * Fills a dialog with the answers stored for one derivation and offers no way to save changes. The
 * constructor builds the label, the grid and the empty-list text; Inicializar then asks the rules
 * layer for the rows and copies them in, so it has to run before the dialog has anything to show.
 */
#include "clients/windows/DetallesDerivacionTarea.h"
#include "widgets/GrillaDeLectura.h"
#include "clients/rules/DetallesDerivacionTarea.h"
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

TFDetallesDerivacionTarea::TFDetallesDerivacionTarea(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Historial de respuestas"));
    setWindowTitle(QStringLiteral("Historial de respuestas"));
    auto *v = new QVBoxLayout(Cuerpo());
    LEvento = new QLabel(QStringLiteral("Evento:"), Cuerpo());
    v->addWidget(LEvento);
    DBGHistorial = NuevaGrillaDeLectura(Cuerpo(),
                                        {QStringLiteral("Fecha"), QStringLiteral("Estado"), QStringLiteral("Usuario"),
                                         QStringLiteral("Respuesta")},
                                        {.numerosDeFila = false, .unaFila = false});
    v->addWidget(DBGHistorial);
    LVacio = new QLabel(QStringLiteral("No se encontraron registros"), Cuerpo());
    v->addWidget(LVacio);
    // Only a close button: nothing here is saved.
    TBBotones->hide();
    auto *cerrar = new QToolBar(this);
    cerrar->addAction(ACerrar);
    LayoutRaiz()->addWidget(cerrar);
    resize(600, 360);
}

void TFDetallesDerivacionTarea::Inicializar(int idDerivacion, const QString &descripcion)
{
    LEvento->setText(QStringLiteral("Evento: ") + descripcion);
    const QList<TRespuestaTarea> h = DetallesDerivacionTarea::Historial(idDerivacion);
    // The rows must exist before the cells are set, because QTableWidget ignores setItem on a row
    // out of range. If Inicializar runs again, this also drops surplus rows.
    DBGHistorial->setRowCount(int(h.size()));
    for (int i = 0; i < h.size(); ++i) {
        // The order of these cells has to match the four headings given in the constructor.
        const QStringList celdas = {h[i].fecha.toString(QStringLiteral("dd/MM/yyyy")), h[i].estado, h[i].usuario, h[i].respuesta};
        for (int c = 0; c < celdas.size(); ++c) DBGHistorial->setItem(i, c, new QTableWidgetItem(celdas[c]));
    }
    LVacio->setVisible(h.isEmpty());
}
