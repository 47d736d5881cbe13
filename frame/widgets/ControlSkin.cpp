/*
 * Reads the colour scheme and applies it to the widgets of a window. CargarEsquemaColores makes
 * the colours it read the current ones; AplicarEsquema, given to the root window as its hook,
 * passes a window's child widgets one by one to DecorarControl. That takes Colores() at the moment
 * of painting, so the scheme has to be loaded before the first window is painted. What a control
 * gets depends on its Qt class and, for some rules, on a Tag of 0.
 */
#include "widgets/ControlSkin.h"
#include "widgets/EsquemaColores.h"
#include "widgets/DBSortGrid.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include "base/Rutas.h"
#include "widgets/Teclado.h"
#include "widgets/ZupelControles.h"
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The scheme hook of the root window: this unit installs itself when linked.
const bool instalado = (ControlSkin::Instalar(), true);


// Data grids and string grids: background and title colour; data grids also
// the font colour and, with Tag 0, a bold font.
void PintarGrilla(QTableView *t, const ControlSkin::TEsquemaColores &k, bool deDatos)
{
    QPalette p = t->palette();
    p.setColor(QPalette::Base, k.DBGRID_FONDO);
    p.setColor(QPalette::Button, k.DBGRID_TITULOS);
    if (deDatos) p.setColor(QPalette::Text, k.DBGRID_FONT);
    t->setPalette(p);
    if (deDatos && Teclado::Tag(t) == 0) {
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
    }
}

bool EsControlDeTexto(QWidget *c)
{
    return qobject_cast<QLineEdit *>(c) || qobject_cast<QAbstractSpinBox *>(c) || qobject_cast<QPlainTextEdit *>(c)
        || qobject_cast<QTextEdit *>(c) || qobject_cast<QComboBox *>(c);
}

// Parts of another control (the line edit of a spin box or combo box, an
// editor inside a grid) take no rule of their own.
bool EsInterno(QWidget *c, QWidget *ventana)
{
    // The chain of parents is followed, not just the first one: an editor in a grid is a child of
    // the grid's viewport, and the grid comes one step further up.
    for (QWidget *p = c->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractItemView *>(p))
            return true;
    return false;
}
}

void ControlSkin::Instalar() { SetAplicador(&AplicarEsquema); }


bool ControlSkin::CargarEsquemaColores(const QString &archivo, const QString &seccion)
{
    Instalar();
    TEsquemaColores e;
    const bool ok = LeerEsquema(archivo, seccion, e);
    if (!ok) Mensajes::Informacion(QStringLiteral("No se pudo cargar el archivo de colores del sistema"));
    // Done on failure too, with what LeerEsquema left in e, so that the windows have a scheme
    // either way.
    EstablecerColores(e);
    return ok;
}

bool ControlSkin::CargarEsquemaColores() { return CargarEsquemaColores(Rutas::EnCarpeta(ArchivoColores), Sesion::SeccionSkin); }

// defaultOrder is compared whole with each field name: "Nombre" colours its title, while
// "Nombre,Fecha" matches no column and colours none.
void ControlSkin::ColorearTituloOrden(TDBSortGrid *grilla)
{
    TConsultaLista *c = grilla->Consulta();
    if (!c || grilla->defaultOrder.isEmpty()) return;
    for (int i = 0; i < c->columnCount(); ++i)
        if (c->CampoDeColumna(i).compare(grilla->defaultOrder, Qt::CaseInsensitive) == 0) {
            c->setHeaderData(i, Qt::Horizontal, QBrush(Colores().DBGRID_SELECTED_TIT), Qt::BackgroundRole);
            return;
        }
}

void ControlSkin::DecorarControl(QWidget *c, QWidget *ventana)
{
    const TEsquemaColores &k = Colores();
    if (auto *g = qobject_cast<TDBSortGrid *>(c)) {
        g->SelectedTitleColor = k.DBGRID_SELECTED_TIT;
        g->ColorTitulos = k.DBGRID_TITULOS;
        g->PintarTitulos();
        // Has to follow PintarTitulos, which sets the background of every title and would wipe out
        // this one.
        ColorearTituloOrden(g);
    }
    if (auto *t = qobject_cast<QTableView *>(c)) PintarGrilla(t, k, !qobject_cast<QTableWidget *>(c));
    if (qobject_cast<QPushButton *>(c) || qobject_cast<QToolButton *>(c)) c->setCursor(Qt::PointingHandCursor);
    auto *grupo = qobject_cast<QGroupBox *>(c);
    const bool esLista = qobject_cast<QListView *>(c) && !EsInterno(c, ventana);
    if ((grupo && grupo->findChild<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly)) || esLista) {
        QPalette p = c->palette();
        // A list shows its rows over Base, a group box its area over Window, hence the two roles.
        p.setColor(esLista ? QPalette::Base : QPalette::Window, esLista ? k.TLISTBOX : k.TRADIOGROUP);
        c->setPalette(p);
        c->setAutoFillBackground(true);
    }
    // A Tag other than 0, or a key handler of its own, keeps a control out of the Tab filter.
    if (EsControlDeTexto(c) && !EsInterno(c, ventana) && Teclado::Tag(c) == 0 && !Teclado::TieneManejadorPropio(c))
        Teclado::Instalar(c, Teclado::TFiltro::Tab);
    if (qobject_cast<QComboBox *>(c)) {
        QPalette p = c->palette();
        p.setColor(QPalette::Base, k.TEDIT);
        c->setPalette(p);
    }
    if (qobject_cast<TDBZupelMemo *>(c)) ColorControl::Pintar(c, ColorMemo);
}

void ControlSkin::AplicarEsquema(QWidget *ventana)
{
    const auto controles = ventana->findChildren<QWidget *>();
    // findChildren also returns dialogs parented to this window, with their contents; those belong
    // to another window and are skipped here.
    for (QWidget *c : controles)
        if (c->window() == ventana->window()) DecorarControl(c, ventana);
    // Design-time size limits do not bind at run time.
    ventana->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}
