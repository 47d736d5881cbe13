/*
 * A table view that sorts by its titles, with the delegate that paints its cells and a slot that
 * remembers a row across a reload. The event filter notes Ctrl when a title is pressed,
 * ClicEnTitulo turns the click into a list of fields, and AplicarOrden switches the direction,
 * reopens the query or sorts the model, and has the titles repainted. The sort lives in
 * defaultOrder, m_ordenados and m_direccion, which must agree with each other and with the query.
 * GuardarPosicion goes before the reload and RestaurarPosicion after it, on the same grid.
 */
#include "widgets/DBSortGrid.h"
#include "widgets/EsquemaColores.h"
#include "base/Error.h"
#include "widgets/Mensajes.h"
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {
// Also the starting size. Steps of 2 from 8 land exactly on 26 after nine, so the checks in
// AumentarLetra and ReducirLetra stop at the limits.
constexpr int LetraMinima = 8;
constexpr int LetraMaxima = 26;
const QString MensajeOrden = QStringLiteral(
    "No se pueden mostrar los datos con el orden seleccionado. Por favor haga clic en otra columna.");

// Sorts a model that is not a query: the keys from the last to the first, so
// that a stable sort leaves the first key as the main one.
void OrdenarModelo(QAbstractItemModel *m, const QStringList &campos, bool descendente)
{
    for (qsizetype i = campos.size() - 1; i >= 0; --i) {
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString().compare(campos[i], Qt::CaseInsensitive) != 0) continue;
            // Just the last field can be descending: for {Nombre, Fecha} with descendente, Fecha
            // is sorted descending first, then Nombre ascending, which leaves equal names with
            // their latest date on top.
            const bool desc = i == campos.size() - 1 && descendente;
            m->sort(c, desc ? Qt::DescendingOrder : Qt::AscendingOrder);
        }
    }
}
}

TDBSortGrid::TDBSortGrid(QWidget *parent) : QTableView(parent)
{
    SelectedTitleColor = palette().color(QPalette::Mid);
    ColorTitulos = ControlSkin::Colores().DBGRID_TITULOS;
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    // Mouse presses on the titles arrive at the header's viewport, not at the header itself.
    horizontalHeader()->viewport()->installEventFilter(this);
    setItemDelegate(new TDelegadoGrilla(this));
    QFont f = font();
    f.setPointSize(LetraMinima);
    setFont(f);
    // sectionClicked comes without the keyboard modifiers, so the Ctrl state noted by eventFilter
    // at the press is used.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (ShortActivate) ClicEnTitulo(c, m_ctrlAlPresionar);
    });
    // A list's titles are never cut, whatever model, widths or font it gets.
    TitulosEnteros(this);
}

bool TDBSortGrid::eventFilter(QObject *o, QEvent *e)
{
    if (o == horizontalHeader()->viewport() && e->type() == QEvent::MouseButtonPress)
        m_ctrlAlPresionar = static_cast<QMouseEvent *>(e)->modifiers() & Qt::ControlModifier;
    // The press is only observed; it still goes on to the header, which needs it to produce the
    // click.
    return QTableView::eventFilter(o, e);
}

void TDBSortGrid::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        emit EnterPresionado();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TDBSortGrid::SetColumnas(const QList<TColumnaGrilla> &columnas)
{
    // The query gets its columns before the loop, because the header ignores widths for sections
    // it does not have.
    if (TConsultaLista *c = Consulta()) c->SetColumnas(columnas);
    // A title is never cut: a column is at least as wide as its title
    // (with the sort mark's room) in the header's font.
    const QFontMetrics fm(horizontalHeader()->font());
    for (int i = 0; i < columnas.size(); ++i) {
        setColumnHidden(i, !columnas[i].visible);
        // A width of 0 or less leaves the column as wide as it is. A width of 40 under a title
        // that needs 75 becomes 75.
        if (columnas[i].ancho > 0)
            setColumnWidth(i, std::max(columnas[i].ancho, AnchoDeTitulo(fm, columnas[i].titulo)));
    }
    PintarTitulos();
}

QList<int> TDBSortGrid::ColumnasEnOrden() const
{
    QList<int> r;
    if (!model()) return r;
    // Goes by visual position: with three columns and the last dragged to the front, the result is
    // 2, 0, 1. Hidden columns are included.
    for (int v = 0; v < model()->columnCount(); ++v) r << horizontalHeader()->logicalIndex(v);
    return r;
}

// Needs a model. After a click on Nombre, Ctrl+click on Fecha makes the sort "Nombre,Fecha";
// Ctrl+click on a field already in the sort leaves the fields alone and just switches the
// direction.
void TDBSortGrid::ClicEnTitulo(int columna, bool conCtrl)
{
    const QString campo = Consulta() ? Consulta()->CampoDeColumna(columna)
                                     : model()->headerData(columna, Qt::Horizontal).toString();
    if (campo.isEmpty()) return;
    if (conCtrl && defaultOrder.size() > 1) {
        if (!m_ordenados.contains(campo, Qt::CaseInsensitive)) {
            defaultOrder += u',' + campo;
            m_ordenados << campo;
        }
    } else {
        m_ordenados = {campo};
        defaultOrder = campo;
    }
    AplicarOrden();
}

void TDBSortGrid::AplicarOrden()
{
    // The switch comes before the sort and m_direccion starts as ASC, so the first call sorts
    // descending and the second ascending. Calling this merely to refresh the list would also
    // reverse it.
    m_direccion = m_direccion == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (m_ordenados.isEmpty() && !defaultOrder.isEmpty()) m_ordenados = defaultOrder.split(u',', Qt::SkipEmptyParts);
    const bool desc = m_direccion == QLatin1String("DESC");
    if (TConsultaLista *c = Consulta()) {
        // Copies taken before SetOrden replaces them; the catch below needs them to go back.
        const QStringList previo = c->Plantilla().Orden();
        const bool previoDesc = c->Plantilla().Descendente();
        try {
            c->Plantilla().SetOrden(m_ordenados, desc);
            c->Abrir();
        } catch (const EZupel &) {
            Mensajes::Informacion(MensajeOrden);
            // The list stays as it was (with its rows and order) rather than closed.
            c->Plantilla().SetOrden(previo, previoDesc);
            // The grid's own sort goes back together with the query's, so that the titles match
            // the rows shown and the next click switches from the direction really in force.
            m_ordenados = previo;
            defaultOrder = previo.join(u',');
            m_direccion = previoDesc ? QStringLiteral("DESC") : QStringLiteral("ASC");
        }
    } else if (model()) {
        OrdenarModelo(model(), m_ordenados, desc);
    }
    PintarTitulos();
}

void TDBSortGrid::PintarTitulos()
{
    if (!model()) return;
    for (int c = 0; c < model()->columnCount(); ++c) {
        // The name is obtained as in ClicEnTitulo, which stored it in m_ordenados; the two must
        // stay alike or sorted titles lose their colour.
        const QString campo = Consulta() ? Consulta()->CampoDeColumna(c) : model()->headerData(c, Qt::Horizontal).toString();
        const bool ordenada = m_ordenados.contains(campo, Qt::CaseInsensitive);
        model()->setHeaderData(c, Qt::Horizontal, QBrush(ordenada ? SelectedTitleColor : ColorTitulos), Qt::BackgroundRole);
    }
}

int TDBSortGrid::TamanioLetra() const { return font().pointSize(); }

void TDBSortGrid::AumentarLetra()
{
    if (TamanioLetra() >= LetraMaxima) return;
    QFont f = font();
    f.setPointSize(TamanioLetra() + 2);
    setFont(f);
    // The row height does not follow the font by itself; the 6 extra pixels are the constructor's.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
}

void TDBSortGrid::ReducirLetra()
{
    if (TamanioLetra() <= LetraMinima) return;
    QFont f = font();
    f.setPointSize(TamanioLetra() - 2);
    setFont(f);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
}

void TDBSortGrid::LetraNormal()
{
    QFont f = font();
    f.setPointSize(LetraMinima);
    setFont(f);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
}

void TDBSortGrid::IrAFila(int fila)
{
    if (!model() || fila < 0 || fila >= model()->rowCount()) return;
    // The first visible column is used because scrollTo does nothing for a hidden cell.
    int columna = 0;
    while (columna < model()->columnCount() - 1 && isColumnHidden(columna)) ++columna;
    const QModelIndex i = model()->index(fila, columna);
    setCurrentIndex(i);
    scrollTo(i);
}

void PintarFilaActual(const TDBSortGrid *grilla, QStyleOptionViewItem &opcion, const QModelIndex &indice)
{
    if (!grilla || indice.row() != grilla->FilaActual()) return;
    opcion.backgroundBrush = QBrush(QColor(0xC0, 0xC0, 0xC0));
    opcion.font.setBold(true);
    opcion.palette.setColor(QPalette::Text, Qt::black);
    // Both text roles, and Highlight as well as the background, are set so that the current row
    // looks the same whether or not it is selected.
    opcion.palette.setColor(QPalette::HighlightedText, Qt::black);
    opcion.palette.setColor(QPalette::Highlight, QColor(0xC0, 0xC0, 0xC0));
}

TDelegadoGrilla::TDelegadoGrilla(TDBSortGrid *grilla) : TDelegadoDeLectura(grilla), m_grilla(grilla) {}

QStyleOptionViewItem TDelegadoGrilla::Opcion(const QStyleOptionViewItem &base, const QModelIndex &indice) const
{
    QStyleOptionViewItem o = base;
    o.font.setBold(true);
    o.fontMetrics = QFontMetrics(o.font);
    initStyleOption(&o, indice);
    return o;
}

void TDelegadoGrilla::initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const
{
    TDelegadoDeLectura::initStyleOption(opcion, indice);
    // The order decides who wins: a row the window colours red still turns silver while it is the
    // current one.
    if (m_grilla->ColorearCelda) m_grilla->ColorearCelda(indice, *opcion);
    PintarFilaActual(m_grilla, *opcion, indice);
}

void TDelegadoGrilla::paint(QPainter *pintor, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const
{
    QStyleOptionViewItem o = opcion;
    initStyleOption(&o, indice);
    const QWidget *w = o.widget;
    QStyle *estilo = w ? w->style() : QApplication::style();
    const bool simple = !(o.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator
                                        | QStyleOptionViewItem::WrapText))
        && !(o.state & (QStyle::State_HasFocus | QStyle::State_Editing)) && !o.text.contains(u'\n')
        && !estilo->inherits("QStyleSheetStyle");
    if (!simple) {
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, pintor, w);
        return;
    }
    pintor->save();
    pintor->setClipRect(o.rect);
    estilo->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, pintor, w);
    if (!o.text.isEmpty()) {
        QPalette::ColorGroup grupo = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (grupo == QPalette::Normal && !(o.state & QStyle::State_Active)) grupo = QPalette::Inactive;
        pintor->setPen(o.palette.color(grupo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        pintor->setFont(o.font);
        // The style's own text margins, so the text sits where it did.
        const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect r = o.rect.adjusted(margen, 0, -margen, 0);
        const QFontMetrics fm(o.font);
        // The reference points into the cache, which a later call may clear, so it must not be
        // kept beyond this cell.
        const QStaticText &preparado = TextoPreparado(o.text, o.font);
        // Rounded up, so that a text 99.2 wide counts as 100 and does not spill over the edge.
        const int ancho = qCeil(preparado.size().width());
        const bool entra = ancho <= r.width();
        // A text that does not fit is cut with the style's ellipsis.
        const QString cortado = entra ? QString() : fm.elidedText(o.text, o.textElideMode, r.width());
        const int visible = entra ? ancho : fm.horizontalAdvance(cortado);
        const Qt::Alignment a = QStyle::visualAlignment(o.direction, o.displayAlignment);
        int x = r.left();
        // QRect::right() is one less than the true edge. With left 10 and width 100 it gives 109,
        // so a text 30 wide starts at 80 and ends at 110.
        if (a & Qt::AlignRight) x = r.right() + 1 - visible;
        else if (a & Qt::AlignHCenter) x = r.left() + (r.width() - visible) / 2;
        int y = r.top() + (r.height() - fm.height()) / 2;
        if (a & Qt::AlignTop) y = r.top();
        else if (a & Qt::AlignBottom) y = r.bottom() + 1 - fm.height();
        // drawStaticText takes the top left corner, drawText the baseline, hence the ascent added
        // for the cut text.
        if (entra) pintor->drawStaticText(QPoint(x, y), preparado);
        else pintor->drawText(QPoint(x, y + fm.ascent()), cortado);
    }
    pintor->restore();
}

const QStaticText &TDelegadoGrilla::TextoPreparado(const QString &texto, const QFont &letra) const
{
    // A grid paints in one or two fonts; a thousand texts are kept per
    // font, then the keeping starts over.
    constexpr int MaximoPorLetra = 1024;
    auto it = std::find_if(m_textos.begin(), m_textos.end(), [&](const TTextosDeLetra &t) { return t.letra == letra; });
    if (it == m_textos.end()) {
        // Each zoom step brings new fonts, so a fifth one empties the cache instead of letting it
        // grow.
        if (m_textos.size() >= 4) m_textos.clear();
        m_textos.append({letra, {}});
        it = m_textos.end() - 1;
    }
    auto &textos = it->textos;
    if (auto t = textos.constFind(texto); t != textos.constEnd()) return *t;
    if (textos.size() >= MaximoPorLetra) textos.clear();
    QStaticText nuevo(texto);
    // Without this, a value that looks like HTML would be laid out as rich text.
    nuevo.setTextFormat(Qt::PlainText);
    nuevo.prepare(QTransform(), letra);
    return *textos.insert(texto, nuevo);
}

namespace {
struct TMarcador {
    // Becomes null if the grid is destroyed, so a new grid at the same address is not taken for
    // the saved one.
    QPointer<TDBSortGrid> grilla;
    int fila = -1;
    QString campo;
    QVariant clave;
};
TMarcador &MarcadorGuardado()
{
    static TMarcador m;
    return m;
}

// Tries the saved row first, then the rows read from the top. With key 120 saved at row 7 and a
// row above it deleted, it finds 120 at row 6; if 120 itself is gone it returns 7, or -1 when the
// list is now too short, which IrAFila ignores.
int BuscarClave(TConsultaLista *c, const TMarcador &m)
{
    if (m.fila < c->FilasLeidas() && c->Valor(m.fila, m.campo) == m.clave) return m.fila;
    for (int f = 0; f < c->FilasLeidas(); ++f)
        if (c->Valor(f, m.campo) == m.clave) return f;
    return m.fila < c->FilasLeidas() ? m.fila : -1;
}
}

void GuardarPosicion(TDBSortGrid *grilla)
{
    TMarcador &m = MarcadorGuardado();
    // Emptied before the checks, so that saving a grid without a current row does not leave an
    // older position behind.
    m = {};
    if (!grilla || grilla->FilaActual() < 0) return;
    m.grilla = grilla;
    m.fila = grilla->FilaActual();
    if (TConsultaLista *c = grilla->Consulta(); c && c->Registro().count() > 0) {
        // The first result column is the row's key in every list.
        m.campo = c->Registro().fieldName(0);
        m.clave = c->Valor(m.fila, m.campo);
    }
}

void RestaurarPosicion(TDBSortGrid *grilla)
{
    TMarcador m = MarcadorGuardado();
    // The slot is freed before any return, which is why m is a copy and not a reference.
    MarcadorGuardado() = {};
    if (!grilla || m.grilla != grilla || m.fila < 0) return;
    TConsultaLista *c = grilla->Consulta();
    if (!c) {
        grilla->IrAFila(m.fila);
        return;
    }
    // Comes before the search because BuscarClave looks only at rows already read; a record that
    // now lies beyond them is not found, and the old position is used.
    c->LeerHasta(m.fila);
    grilla->IrAFila(m.campo.isEmpty() ? m.fila : BuscarClave(c, m));
}
