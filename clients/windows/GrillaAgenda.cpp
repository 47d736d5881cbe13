/*
 * Shows a list of prepared rows, or a centred text when there are none. Llenar replaces the whole
 * content and swaps the two widgets, which share one layout. Rows are addressed by position and
 * columns by heading, looked up in m_columnas. Double clicks and selection changes of the inner
 * table go out as the widget's own signals, so a caller need not connect to the table.
 */
#include "clients/windows/GrillaAgenda.h"
#include "widgets/GrillaDeLectura.h"
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// A square as tall as a row, one colour per kind of state.
QIcon Icono(TGrillaAgenda::TIcono icono)
{
    // Each icon is painted once and kept for the life of the program. The colours follow the order
    // of TIcono: Vencido is 0 and takes the red, Defecto is 4 and takes the near white. A new
    // state needs its colour at the same position.
    static QHash<int, QIcon> iconos;
    const int k = int(icono);
    if (!iconos.contains(k)) {
        static const QColor colores[] = {QColor(0xD0, 0x30, 0x30), QColor(0xF0, 0xC0, 0x20), QColor(0x30, 0xA0, 0x40),
                                         QColor(0x80, 0x80, 0x80), QColor(0xF0, 0xF0, 0xF0)};
        QPixmap p(14, 14);
        p.fill(colores[k]);
        // The temporary painter ends with this statement, before the pixmap is copied into the
        // icon. A one-pixel outline of 13 by 13 from the origin covers pixels 0 to 13, the edge of
        // the 14-pixel square.
        QPainter(&p).drawRect(0, 0, 13, 13);
        iconos.insert(k, QIcon(p));
    }
    return iconos.value(k);
}
const QColor VerdeDinero(0xC0, 0xDC, 0xC0);
}

TGrillaAgenda::TGrillaAgenda(const QStringList &columnas, const QString &textoVacio, QWidget *parent)
    : QWidget(parent), m_columnas(columnas)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Tabla = NuevaGrillaDeLectura(this, columnas, {.numerosDeFila = false});
    Tabla->setContextMenuPolicy(Qt::ActionsContextMenu);
    LVacio = new QLabel(textoVacio, this);
    LVacio->setAlignment(Qt::AlignCenter);
    v->addWidget(Tabla, 1);
    v->addWidget(LVacio, 1);
    Tabla->hide();
    connect(Tabla, &QTableWidget::cellDoubleClicked, this, [this] { emit DobleClic(); });
    connect(Tabla, &QTableWidget::itemSelectionChanged, this, [this] { emit SeleccionCambiada(); });
}

void TGrillaAgenda::Llenar(const QList<TFila> &filas)
{
    Tabla->setUpdatesEnabled(false);
    Tabla->clearContents();
    Tabla->setRowCount(int(filas.size()));
    // Without an "Estado" column this is -1, which matches no cell, and no icon is set.
    const int estado = int(m_columnas.indexOf(QStringLiteral("Estado")));
    for (int i = 0; i < filas.size(); ++i) {
        const TFila &f = filas[i];
        // Stops at the shorter of the two lists: surplus texts are ignored, and missing ones leave
        // cells without an item, which Texto reads as empty.
        for (int c = 0; c < f.celdas.size() && c < m_columnas.size(); ++c) {
            auto *item = new QTableWidgetItem(f.celdas[c]);
            if (c == estado && !f.marcador) item->setIcon(Icono(f.icono));
            if (f.marcador) {
                item->setBackground(VerdeDinero);
                item->setForeground(Qt::black);
            }
            Tabla->setItem(i, c, item);
        }
    }
    Tabla->setUpdatesEnabled(true);
    Tabla->setVisible(!filas.isEmpty());
    LVacio->setVisible(filas.isEmpty());
    if (!filas.isEmpty()) Tabla->selectRow(0);
    // Emitted even if selectRow changed nothing or the list is empty, so listeners always refresh
    // after a fill. They may hear it more than once.
    emit SeleccionCambiada();
}

void TGrillaAgenda::SetTextoVacio(const QString &texto) { LVacio->setText(texto); }

void TGrillaAgenda::SetColumnaVisible(const QString &columna, bool visible)
{
    const int c = int(m_columnas.indexOf(columna));
    if (c >= 0) Tabla->setColumnHidden(c, !visible);
}

int TGrillaAgenda::FilaActual() const
{
    if (Tabla->rowCount() == 0) return -1;
    const int f = Tabla->currentRow();
    return f >= 0 && f < Tabla->rowCount() ? f : -1;
}

void TGrillaAgenda::SetFilaActual(int fila)
{
    if (fila >= 0 && fila < Tabla->rowCount()) Tabla->selectRow(fila);
}

QString TGrillaAgenda::Texto(int fila, const QString &columna) const
{
    // An unknown column gives -1 and a row out of range finds no item; both return an empty text.
    const QTableWidgetItem *i = Tabla->item(fila, int(m_columnas.indexOf(columna)));
    return i ? i->text() : QString();
}
