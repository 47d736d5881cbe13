#include "widgets/ColumnasDeGrilla.h"
#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <typeinfo>
#include <limits>
#include <vector>

int AnchoDeTitulo(const QFontMetrics &fm, const QString &titulo)
{
    if (titulo.isEmpty()) return 0;
    int ancho = 0;
    for (const QString &linea : titulo.split(u'\n')) ancho = std::max(ancho, fm.horizontalAdvance(linea));
    return ancho + 2 * fm.averageCharWidth() + 16;
}

bool ColumnasDeGrilla::EsNumero(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^-?(?:\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,\\d+)?(?: ?%)?$"));
    const QString t = texto.trimmed();
    return !t.isEmpty() && (t[0].isDigit() || t[0] == u'-') && numero.match(t).hasMatch();
}

namespace {
bool EsFecha(const QString &texto)
{
    static const QRegularExpression fecha(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}(?: \\d{2}:\\d{2})?$"));
    return fecha.match(texto.trimmed()).hasMatch();
}

// The rows measured of a grid: its first page and more, never the whole of a
// long list.
constexpr int FilasMedidas = 1000;

class TColumnasAjustadas;
QHash<const QObject *, TColumnasAjustadas *> &Ajustadas()
{
    static QHash<const QObject *, TColumnasAjustadas *> h;
    return h;
}

// Takes from (or gives to) the columns that take part up to `cantidad`
// pixels, each down to (or up to) its limit, in proportion to what each can
// give (or take); answers what was moved.
int Repartir(std::vector<int> &anchos, const std::vector<int> &limites, const std::vector<bool> &parte, int cantidad, bool quitar)
{
    const size_t n = anchos.size();
    const auto margen = [&](size_t i) {
        if (!parte[i]) return 0;
        return std::max(0, quitar ? anchos[i] - limites[i] : limites[i] - anchos[i]);
    };
    long long total = 0;
    for (size_t i = 0; i < n; ++i) total += margen(i);
    if (total <= 0 || cantidad <= 0) return 0;
    const int signo = quitar ? -1 : 1;
    if (cantidad >= total) {
        for (size_t i = 0; i < n; ++i)
            if (margen(i) > 0) anchos[i] = limites[i];
        return int(total);
    }
    int movido = 0;
    for (size_t i = 0; i < n; ++i) {
        const int parteDe = int(margen(i) * cantidad / total);
        anchos[i] += signo * parteDe;
        movido += parteDe;
    }
    // What the rounding left, a pixel at a time.
    for (size_t i = 0; movido < cantidad; i = (i + 1) % n)
        if (margen(i) > 0) {
            anchos[i] += signo;
            ++movido;
        }
    return movido;
}

// Takes `cantidad` pixels from the widest columns that take part, none below
// its floor: they are cut to one common width, as wide as it can be, so the
// shorter ones stay whole.
void Topear(std::vector<int> &anchos, const std::vector<int> &pisos, const std::vector<bool> &parte, int cantidad)
{
    const auto quitado = [&](int tope) {
        long long q = 0;
        for (size_t i = 0; i < anchos.size(); ++i)
            if (parte[i]) q += std::max(0, anchos[i] - std::max(tope, pisos[i]));
        return q;
    };
    if (cantidad <= 0) return;
    int bajo = 0, alto = 0;
    for (size_t i = 0; i < anchos.size(); ++i)
        if (parte[i]) alto = std::max(alto, anchos[i]);
    if (quitado(0) <= cantidad) {
        for (size_t i = 0; i < anchos.size(); ++i)
            if (parte[i]) anchos[i] = std::min(anchos[i], pisos[i]);
        return;
    }
    while (bajo < alto) {
        const int medio = (bajo + alto + 1) / 2;
        if (quitado(medio) >= cantidad) bajo = medio;
        else alto = medio - 1;
    }
    // The common width takes a little more than asked: those cut to it get
    // a pixel back, one each, while there is one to give.
    long long sobra = quitado(bajo) - cantidad;
    for (size_t i = 0; i < anchos.size(); ++i) {
        if (!parte[i] || anchos[i] <= std::max(bajo, pisos[i])) continue;
        const bool alTope = bajo >= pisos[i];
        anchos[i] = std::max(bajo, pisos[i]);
        if (alTope && sobra > 0) {
            ++anchos[i];
            --sobra;
        }
    }
}

// Gives up to `cantidad` pixels to the columns that take part, each up to its
// limit, those that need least first, so as many as can be end whole;
// answers what was given.
int Completar(std::vector<int> &anchos, const std::vector<int> &limites, const std::vector<bool> &parte, int cantidad)
{
    std::vector<size_t> orden;
    for (size_t i = 0; i < anchos.size(); ++i)
        if (parte[i] && limites[i] > anchos[i]) orden.push_back(i);
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return limites[a] - anchos[a] < limites[b] - anchos[b]; });
    int dado = 0;
    for (size_t i : orden) {
        const int d = std::min(limites[i] - anchos[i], cantidad - dado);
        anchos[i] += d;
        dado += d;
    }
    return dado;
}

class TColumnasAjustadas : public QObject {
public:
    explicit TColumnasAjustadas(QTableView *grilla)
        : QObject(grilla), m_grilla(grilla), m_cabecera(grilla->horizontalHeader()), m_vista(grilla->viewport())
    {
        Ajustadas().insert(grilla, this);
        QHeaderView *h = m_cabecera;
        grilla->installEventFilter(this);
        grilla->viewport()->installEventFilter(this);
        h->installEventFilter(this);
        h->viewport()->installEventFilter(this);
        connect(h, &QHeaderView::sectionResized, this, [this](int c, int viejo, int nuevo) { Redimensionada(c, viejo, nuevo); });
        connect(h, &QHeaderView::sectionCountChanged, this, [this] {
            m_columnas.clear();
            Programar(true);
        });
        TomarEstiradas();
        // A grid already on screen (its window's first show) is laid out at
        // once: what the window reads of it right after is final. Once the
        // events settle its width, it is laid out again.
        if (grilla->isVisible()) AjustarAhora();
        Programar(false);
    }
    ~TColumnasAjustadas() override { Ajustadas().remove(m_grilla); }

    bool DeNumeros(int c) const
    {
        return c >= 0 && c < m_columnas.size() && m_columnas[c].numeros > 0 && m_columnas[c].textos == 0;
    }

    void AjustarAhora()
    {
        if (!Vivas()) return;
        Seguir(m_grilla->model());
        if (!m_grilla->model()) return;
        if (m_remedir || m_columnas.size() != m_cabecera->count()) Remedir();
        else if (m_medidas < std::min(m_grilla->model()->rowCount(), FilasMedidas)) Medir(m_medidas);
        Encajar();
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Resize:
            if (o == m_vista && !m_aplicando && !Vaiven()) Programar(false);
            break;
        case QEvent::Show:
            if (o == m_grilla) Programar(false);
            break;
        case QEvent::FontChange:
            if (o == m_grilla) Programar(true);
            else if (o == m_cabecera) Programar(false);
            break;
        case QEvent::StyleChange:
        case QEvent::Polish:
            if (o == m_cabecera) Programar(false);
            break;
        case QEvent::MouseButtonRelease:
            // A width the user dragged is laid out with the rest once let go.
            if (m_cabecera && o == m_cabecera->viewport()) Programar(false);
            break;
        case QEvent::Paint:
            // A model set on the grid after it was built.
            if (o == m_vista && m_grilla->model() != m_modelo) Programar(true);
            break;
        default: break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    struct TColumna {
        int disenio = -1;  // the width its window (or the user) gave it
        int contenido = 0; // the widest value measured, as painted
        int numeros = 0, textos = 0;
        int fechas = 0; // of the texts, those that are dates
        // A date is read whole as a number is (it is aligned as a text).
        bool SoloFechas() const { return fechas > 0 && fechas == textos; }
    };

    bool Vivas() const { return m_cabecera && m_vista; }

    // A grid whose width follows its own scroll bars (a horizontal bar that
    // brings a vertical one, gone again with it) is not laid out back and
    // forth: the width it was laid out for just before comes back at once.
    bool Vaiven() const
    {
        const int barra = m_grilla->verticalScrollBar()->sizeHint().width();
        return m_vista->width() == m_anchoAnterior && std::abs(std::abs(m_anchoActual - m_anchoAnterior) - barra) <= 2
               && m_desdeEncaje.isValid() && m_desdeEncaje.elapsed() < 500;
    }

    void Programar(bool remedir)
    {
        if (remedir) m_remedir = true;
        if (m_programado) return;
        m_programado = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_programado = false;
                if (Vivas() && m_grilla->isVisible()) AjustarAhora();
            },
            Qt::QueuedConnection);
    }

    // The model's signals, once per model the grid shows.
    void Seguir(QAbstractItemModel *m)
    {
        if (m == m_modelo) return;
        if (m_modelo) disconnect(m_modelo, nullptr, this, nullptr);
        m_modelo = m;
        m_remedir = true;
        if (!m) return;
        const auto todo = [this] { Programar(true); };
        connect(m, &QAbstractItemModel::modelReset, this, todo);
        connect(m, &QAbstractItemModel::layoutChanged, this, todo);
        connect(m, &QAbstractItemModel::rowsRemoved, this, todo);
        connect(m, &QAbstractItemModel::rowsMoved, this, todo);
        connect(m, &QAbstractItemModel::columnsInserted, this, todo);
        connect(m, &QAbstractItemModel::columnsRemoved, this, todo);
        connect(m, &QAbstractItemModel::columnsMoved, this, todo);
        connect(m, &QAbstractItemModel::dataChanged, this, todo);
        // Rows read as the grid scrolls add to what was measured.
        connect(m, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int primera, int) { Programar(primera < m_medidas); });
        connect(m, &QAbstractItemModel::headerDataChanged, this, [this] { Programar(false); });
    }

    void TomarEstiradas()
    {
        QHeaderView *h = m_cabecera;
        for (int c = 0; c < h->count(); ++c)
            if (h->sectionResizeMode(c) == QHeaderView::Stretch) {
                m_estiradas.insert(c);
                h->setSectionResizeMode(c, QHeaderView::Interactive);
            }
        if (h->stretchLastSection()) {
            m_ultimaEstirada = true;
            h->setStretchLastSection(false);
        }
    }

    void Redimensionada(int c, int viejo, int nuevo)
    {
        if (m_aplicando || !Vivas()) return;
        if (viejo == 0 || nuevo == 0) {
            // Shown or hidden: a column shown again is measured.
            Programar(viejo == 0);
            return;
        }
        if (c < m_columnas.size()) m_columnas[c].disenio = nuevo;
        if (QGuiApplication::mouseButtons() == Qt::NoButton) Programar(false);
    }

    QStyleOptionViewItem OpcionBase() const
    {
        QStyleOptionViewItem o;
        o.initFrom(m_grilla);
        // A cell's height (a window sizes its icons by it), not the grid's.
        o.rect = QRect(0, 0, m_grilla->horizontalHeader()->defaultSectionSize(), m_grilla->verticalHeader()->defaultSectionSize());
        o.state &= ~QStyle::State_MouseOver;
        o.font = m_grilla->font();
        o.fontMetrics = QFontMetrics(o.font);
        const int icono = m_grilla->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_grilla);
        o.decorationSize = m_grilla->iconSize().isValid() ? m_grilla->iconSize() : QSize(icono, icono);
        o.decorationPosition = QStyleOptionViewItem::Left;
        o.decorationAlignment = Qt::AlignCenter;
        o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        o.textElideMode = m_grilla->textElideMode();
        // The text's whole width, unwrapped: what the column needs to show it on one line.
        o.widget = m_grilla;
        return o;
    }

    void Remedir()
    {
        m_remedir = false;
        QVector<TColumna> antes = m_columnas;
        m_columnas = QVector<TColumna>(m_cabecera->count());
        for (int c = 0; c < std::min(antes.size(), m_columnas.size()); ++c) m_columnas[c].disenio = antes[c].disenio;
        m_medidas = 0;
        Medir(0);
    }

    // The rows from `desde` on, up to the limit, as each is painted.
    void Medir(int desde)
    {
        QAbstractItemModel *m = m_grilla->model();
        const int hasta = std::min(m->rowCount(), FilasMedidas);
        if (desde >= hasta) return;
        const QStyleOptionViewItem base = OpcionBase();
        QStyle *estilo = m_grilla->style();
        const int linea = m_grilla->showGrid() ? 1 : 0;
        const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grilla) + 1;
        QFont letra = base.font;
        QFontMetrics medidas(letra);
        for (int c = 0; c < std::min(int(m_columnas.size()), m->columnCount()); ++c) {
            if (m_cabecera->isSectionHidden(c)) continue;
            QAbstractItemDelegate *d = m_grilla->itemDelegateForColumn(c);
            if (!d) d = m_grilla->itemDelegate();
            const auto *propio = dynamic_cast<const TDelegadoDeLectura *>(d);
            const auto *estilado = qobject_cast<const QStyledItemDelegate *>(d);
            TColumna &col = m_columnas[c];
            for (int f = desde; f < hasta; ++f) {
                const QModelIndex i = m->index(f, c);
                QString texto;
                int ancho = 0;
                if (propio) {
                    const QStyleOptionViewItem o = propio->Opcion(base, i);
                    texto = o.text;
                    const bool icono = o.features & QStyleOptionViewItem::HasDecoration;
                    if (texto.isEmpty() && !icono) continue;
                    if (icono || texto.contains(u'\n')) {
                        ancho = estilo->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), m_grilla).width();
                    } else {
                        // A plain text, the most of a list, is measured as its
                        // delegate lays it: the text between the style's margins
                        // (and a pixel for its rounding).
                        if (o.font != letra) {
                            letra = o.font;
                            medidas = QFontMetrics(letra);
                        }
                        ancho = medidas.horizontalAdvance(texto) + 2 * margen + 1;
                    }
                } else {
                    const QVariant v = i.data(Qt::DisplayRole);
                    texto = estilado ? estilado->displayText(v, m_grilla->locale()) : v.toString();
                    if (texto.isEmpty() && !i.data(Qt::DecorationRole).isValid()) continue;
                    ancho = d->sizeHint(base, i).width();
                }
                if (!texto.trimmed().isEmpty()) {
                    ++(ColumnasDeGrilla::EsNumero(texto) ? col.numeros : col.textos);
                    if (EsFecha(texto)) ++col.fechas;
                }
                col.contenido = std::max(col.contenido, ancho + linea);
            }
        }
        m_medidas = hasta;
    }

    int Titulo(int c) const
    {
        return AnchoDeTitulo(QFontMetrics(m_cabecera->font()), m_grilla->model()->headerData(c, Qt::Horizontal).toString());
    }

    void Encajar()
    {
        QHeaderView *h = m_cabecera;
        TomarEstiradas();
        const int n = h->count();
        if (m_columnas.size() != n) m_columnas.resize(n);
        // The visible columns, in the order the user sees them.
        std::vector<int> logicas;
        for (int v = 0; v < n; ++v) {
            const int c = h->logicalIndex(v);
            if (!h->isSectionHidden(c)) logicas.push_back(c);
        }
        const size_t k = logicas.size();
        std::vector<int> anchos(k), techo(k), titulo(k);
        std::vector<bool> ajustable(k), texto(k), estirada(k);
        bool hayEstirada = false;
        for (size_t i = 0; i < k; ++i) {
            const int c = logicas[i];
            TColumna &col = m_columnas[c];
            const QHeaderView::ResizeMode modo = h->sectionResizeMode(c);
            if (col.disenio <= 0) col.disenio = std::max(1, h->sectionSize(c));
            // The header keeps every section at its minimum, an untitled empty one aside.
            titulo[i] = Titulo(c);
            if (titulo[i] > 0) titulo[i] = std::max(titulo[i], h->minimumSectionSize());
            techo[i] = std::max(titulo[i], col.contenido);
            if (techo[i] > 0) techo[i] = std::max(techo[i], h->minimumSectionSize());
            ajustable[i] = modo == QHeaderView::Interactive;
            // A column without a title (an icon's, a mark's) is as wide as
            // what it paints: with nothing to paint it leaves no gap.
            const bool sinTitulo = titulo[i] == 0;
            estirada[i] = ajustable[i] && !sinTitulo && (m_estiradas.contains(c) || (m_ultimaEstirada && i + 1 == k));
            texto[i] = ajustable[i] && !sinTitulo && !DeNumeros(c) && !col.SoloFechas();
            hayEstirada = hayEstirada || estirada[i];
            if (!ajustable[i]) anchos[i] = h->sectionSize(c);
            else if (sinTitulo) anchos[i] = techo[i];
            else if (estirada[i]) anchos[i] = texto[i] ? titulo[i] : techo[i];
            else if (texto[i]) anchos[i] = std::max(col.disenio, titulo[i]);
            else anchos[i] = std::max(col.disenio, techo[i]);
        }
        const auto suma = [](const std::vector<int> &v) {
            long long t = 0;
            for (int a : v) t += a;
            return t;
        };
        const int disponible = m_vista->width();
        if (disponible != m_anchoActual) {
            m_anchoAnterior = m_anchoActual;
            m_anchoActual = disponible;
        }
        m_desdeEncaje.start();
        if (suma(anchos) > disponible) {
            // Every column's spare width goes first.
            Repartir(anchos, techo, ajustable, int(suma(anchos) - disponible), true);
            std::vector<int> minimos = anchos;
            for (size_t i = 0; i < k; ++i)
                if (texto[i]) minimos[i] = titulo[i];
            if (suma(minimos) <= disponible) {
                // Then the texts, the longest first, down to their titles.
                Topear(anchos, titulo, texto, int(suma(anchos) - disponible));
            } else {
                // The grid scrolls whatever is cut: no text is, up to half the grid's width.
                for (size_t i = 0; i < k; ++i)
                    if (texto[i]) anchos[i] = std::max(anchos[i], std::min(techo[i], std::max(titulo[i], disponible / 2)));
            }
        } else {
            // A cut text first (the shortest to complete first), with the room
            // left and, when that is not enough, the spare width of the other
            // columns; then the stretched columns.
            int sobra = int(disponible - suma(anchos));
            long long falta = 0;
            for (size_t i = 0; i < k; ++i)
                if (texto[i]) falta += std::max(0, techo[i] - anchos[i]);
            if (falta > sobra) sobra += Repartir(anchos, techo, ajustable, int(falta - sobra), true);
            // The stretched columns come last: what is left is theirs anyway.
            std::vector<bool> fijas(k);
            for (size_t i = 0; i < k; ++i) fijas[i] = texto[i] && !estirada[i];
            sobra -= Completar(anchos, techo, fijas, sobra);
            sobra -= Completar(anchos, techo, texto, sobra);
            if (hayEstirada && sobra > 0) {
                std::vector<int> sinTecho(k, std::numeric_limits<int>::max() / 2);
                Repartir(anchos, sinTecho, estirada, sobra, false);
            }
        }
        m_aplicando = true;
        for (size_t i = 0; i < k; ++i)
            if (ajustable[i] && h->sectionSize(logicas[i]) != anchos[i]) h->resizeSection(logicas[i], anchos[i]);
        m_aplicando = false;
    }

    QTableView *m_grilla;
    QPointer<QHeaderView> m_cabecera;
    QPointer<QWidget> m_vista;
    QPointer<QAbstractItemModel> m_modelo;
    QVector<TColumna> m_columnas;
    QSet<int> m_estiradas;
    bool m_ultimaEstirada = false;
    int m_medidas = 0;
    int m_anchoActual = -1, m_anchoAnterior = -1;
    QElapsedTimer m_desdeEncaje;
    bool m_remedir = true;
    bool m_programado = false;
    bool m_aplicando = false;
};

TColumnasAjustadas *AjusteDe(const QAbstractItemView *grilla) { return Ajustadas().value(grilla, nullptr); }
}

void TitulosEnteros(QTableView *grilla)
{
    if (!grilla || AjusteDe(grilla)) return;
    // A grid painted by the stock delegate takes the program's, which aligns
    // its numbers; a window's own delegate is kept.
    if (QAbstractItemDelegate *d = grilla->itemDelegate(); d && typeid(*d) == typeid(QStyledItemDelegate)) {
        grilla->setItemDelegate(new TDelegadoDeLectura(grilla));
        if (d->parent() == grilla) d->deleteLater();
    }
    new TColumnasAjustadas(grilla);
}

bool ColumnasDeGrilla::DeNumeros(const QAbstractItemView *grilla, int columna)
{
    const TColumnasAjustadas *a = AjusteDe(grilla);
    return a && a->DeNumeros(columna);
}

bool ColumnasDeGrilla::Ajustada(const QAbstractItemView *grilla) { return AjusteDe(grilla) != nullptr; }

void ColumnasDeGrilla::AjustarAhora(QTableView *grilla)
{
    if (TColumnasAjustadas *a = AjusteDe(grilla)) a->AjustarAhora();
}

void ColumnasDeGrilla::Instalar(QWidget *ventana)
{
    for (QTableView *g : ventana->findChildren<QTableView *>()) {
        // A calendar's days are a table of its own.
        bool calendario = false;
        for (QObject *p = g->parent(); p && !calendario; p = p->parent()) calendario = qobject_cast<QCalendarWidget *>(p);
        if (!calendario) TitulosEnteros(g);
    }
}

QStyleOptionViewItem TDelegadoDeLectura::Opcion(const QStyleOptionViewItem &base, const QModelIndex &indice) const
{
    QStyleOptionViewItem o = base;
    initStyleOption(&o, indice);
    return o;
}

void TDelegadoDeLectura::initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcion, indice);
    const auto *grilla = qobject_cast<const QAbstractItemView *>(opcion->widget);
    if (!grilla) grilla = qobject_cast<const QAbstractItemView *>(parent());
    if (ColumnasDeGrilla::DeNumeros(grilla, indice.column()))
        opcion->displayAlignment = Qt::AlignRight | (opcion->displayAlignment & Qt::AlignVertical_Mask);
}
