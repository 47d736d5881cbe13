/*
 * Lays out a report made of bands into finished pages of drawing items measured in millimetres,
 * keeps those pages, and paints them at any scale. Preparar() runs a TPreparador, which walks the
 * rows, measures each band into a TMedida and turns it into items on the current page. A closed
 * page goes to the TDocumentoImp, which stores it as bytes through TPaginasGuardadas and decodes
 * it again when asked. Items refer to fonts by their index in the document, so a page is painted
 * only together with its document. Texts are measured at one fixed reference resolution, so a
 * layout does not depend on the device that DibujarPagina later paints on.
 */
#include "report/Reporte.h"
#include "base/Error.h"
#include <QFontMetricsF>
#include <QDataStream>
#include <QHash>
#include <QTemporaryFile>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

QFont FuenteReporte(double puntos, bool negrita)
{
    // The style hint lets Qt choose another sans serif family where this one is not installed.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    // Unhinted glyphs scale linearly, so a text measured once fits the same
    // on the screen, the printer and the PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString FechaCortaImp(const QDate &fecha) { return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// ---- Bands -----------------------------------------------------------------

TElemento &TBanda::Texto(const QString &nombre, const QRectF &rect, const QString &texto, const QFont &fuente, int alineacion)
{
    TElemento &e = elementos.emplace_back();
    e.tipo = TElemento::TTipo::Texto;
    e.nombre = nombre;
    e.rect = rect;
    e.texto = texto;
    e.fuente = fuente;
    e.alineacion = alineacion;
    return e;
}

TElemento &TBanda::Campo(const QString &nombre, const QRectF &rect, std::function<QString(const TFila &)> valor,
                         const QFont &fuente, int alineacion)
{
    // Built as a text with nothing in it and then changed to a field. TextoDe puts the value after
    // whatever `texto` holds, so a text set later on the returned element prints as a prefix.
    TElemento &e = Texto(nombre, rect, QString(), fuente, alineacion);
    e.tipo = TElemento::TTipo::Campo;
    e.valor = std::move(valor);
    return e;
}

TElemento &TBanda::Dato(const QString &nombre, const QRectF &rect, TDatoSistema dato, const QString &prefijo,
                        const QFont &fuente, int alineacion)
{
    // The element stays of kind Texto, with the prefix as its text; TextoDe appends the page
    // number or date when the band is measured.
    TElemento &e = Texto(nombre, rect, prefijo, fuente, alineacion);
    e.dato = dato;
    return e;
}

TElemento &TBanda::Linea(const QPointF &desde, const QPointF &hasta, double grosor)
{
    TElemento &e = elementos.emplace_back();
    e.tipo = TElemento::TTipo::Linea;
    // The rectangle only carries the two ends. A line going up or to the left gives it a negative
    // height or width, which is kept, since drawing goes from topLeft() to bottomRight().
    e.rect = QRectF(desde, hasta);
    e.grosor = grosor;
    return e;
}

TElemento &TBanda::Recuadro(const QRectF &rect, double grosor, const QColor &relleno)
{
    TElemento &e = elementos.emplace_back();
    e.tipo = TElemento::TTipo::Recuadro;
    e.rect = rect;
    e.grosor = grosor;
    e.relleno = relleno;
    e.bordes = TodosLosBordes;
    return e;
}

TElemento &TBanda::Imagen(const QString &nombre, const QRectF &rect, const QImage &imagen)
{
    TElemento &e = elementos.emplace_back();
    e.tipo = TElemento::TTipo::Imagen;
    e.nombre = nombre;
    e.rect = rect;
    e.imagen = imagen;
    return e;
}

// ---- Prepared document -------------------------------------------------------

// The finished pages of a document, each written compactly (names and
// images once per document, each item only the fields its kind draws).
// Pages stay in memory while the document is small and move to a temporary
// file once it grows, so a long listing holds an index and one page.
class TPaginasGuardadas {
public:
    void Agregar(const TPaginaImp &pagina)
    {
        QByteArray datos;
        QDataStream s(&datos, QIODevice::WriteOnly);
        s << qint32(pagina.items.size());
        for (const TItemImp &i : pagina.items) Escribir(s, i);
        // The page about to be added counts towards the limit of 4,194,304 bytes: with 4,190,000
        // held, a page of 5,000 moves everything to the file first. From then on the file stays in
        // use for the rest of the document.
        if (!m_archivo && m_bytesEnMemoria + datos.size() > MaximoEnMemoria) Volcar();
        if (m_archivo) {
            m_posiciones << TPosicion{m_archivo->size(), qint32(datos.size())};
            // DelArchivo moves the file's position when a page is read, so a write must go back to
            // the end or it would land on top of a stored page.
            m_archivo->seek(m_archivo->size());
            if (m_archivo->write(datos) != datos.size())
                throw EZupel(QStringLiteral("No se pudo guardar una página en un archivo temporal: %1").arg(m_archivo->errorString()));
        } else {
            m_bytesEnMemoria += datos.size();
            m_enMemoria << datos;
        }
    }

    // Volcar empties m_enMemoria and gives every moved page a position, so the list in use holds
    // the count for the whole document.
    int Cantidad() const { return int(m_archivo ? m_posiciones.size() : m_enMemoria.size()); }

    TPaginaImp Leer(int pagina) const
    {
        QByteArray datos = m_archivo ? DelArchivo(m_posiciones.at(pagina)) : m_enMemoria.at(pagina);
        QDataStream s(&datos, QIODevice::ReadOnly);
        qint32 n = 0;
        s >> n;
        TPaginaImp p;
        p.items.reserve(n);
        // The total is joined to the text on reading, not on writing, because it is not known
        // while pages are still being added: "3 de " comes back as "3 de 12" from a document of 12
        // pages. A page read before the last one is added shows the count so far.
        const QString total = QString::number(Cantidad());
        for (qint32 k = 0; k < n; ++k) {
            TItemImp &i = p.items.emplace_back(Leer(s));
            if (i.conTotal) i.texto += total;
        }
        return p;
    }

private:
    static constexpr qint64 MaximoEnMemoria = 4 << 20;
    struct TPosicion {
        qint64 desde;
        qint32 largo;
    };

    // Gives a text its place in the table, adding it the first time it is seen: the names "a",
    // "b", "a" get 0, 1, 0. Entries are never removed or moved, because pages already written
    // refer to them by this number.
    qint32 Indice(QStringList &tabla, QHash<QString, qint32> &indices, const QString &texto)
    {
        auto it = indices.constFind(texto);
        if (it != indices.constEnd()) return *it;
        tabla << texto;
        return *indices.insert(texto, qint32(tabla.size() - 1));
    }

    qint32 IndiceImagen(const QImage &imagen)
    {
        // Copies of a QImage that share their pixels have the same cacheKey, so a picture repeated
        // on each page is kept once. The pictures stay in memory even when the pages are in the
        // file; a page holds just the index.
        auto it = m_indiceImagen.constFind(imagen.cacheKey());
        if (it != m_indiceImagen.constEnd()) return *it;
        m_imagenes << imagen;
        return *m_indiceImagen.insert(imagen.cacheKey(), qint32(m_imagenes.size() - 1));
    }

    // The order and the integer widths here must match Leer(QDataStream &) exactly, since the
    // bytes carry no field names or lengths. A field added to TItemImp is lost between layout and
    // drawing unless both methods handle it.
    void Escribir(QDataStream &s, const TItemImp &i)
    {
        s << quint8(i.tipo) << Indice(m_nombres, m_indiceNombre, i.nombre) << i.rect << i.color << i.grosor;
        switch (i.tipo) {
        case TItemImp::TTipo::Texto: s << i.texto << qint32(i.fuente) << qint32(i.alineacion) << i.conTotal; break;
        case TItemImp::TTipo::Linea: break;
        case TItemImp::TTipo::Recuadro: s << qint32(i.bordes) << i.relleno; break;
        case TItemImp::TTipo::Imagen: s << IndiceImagen(i.imagen); break;
        }
    }

    TItemImp Leer(QDataStream &s) const
    {
        // Fields that were not written for this kind of item keep the defaults of TItemImp.
        TItemImp i;
        quint8 tipo = 0;
        qint32 nombre = 0, a = 0, b = 0;
        s >> tipo >> nombre >> i.rect >> i.color >> i.grosor;
        i.tipo = TItemImp::TTipo(tipo);
        i.nombre = m_nombres.at(nombre);
        switch (i.tipo) {
        case TItemImp::TTipo::Texto:
            s >> i.texto >> a >> b >> i.conTotal;
            i.fuente = a;
            i.alineacion = b;
            break;
        case TItemImp::TTipo::Linea: break;
        case TItemImp::TTipo::Recuadro:
            s >> a >> i.relleno;
            i.bordes = a;
            break;
        case TItemImp::TTipo::Imagen:
            s >> a;
            i.imagen = m_imagenes.at(a);
            break;
        }
        return i;
    }

    // The pages so far go to the temporary file; the ones to come follow them.
    void Volcar()
    {
        // Each page's offset is taken before its bytes are written, and the pages go in order, so
        // the index in m_posiciones is the page number.
        auto archivo = std::make_unique<QTemporaryFile>();
        if (!archivo->open())
            throw EZupel(QStringLiteral("No se pudo crear un archivo temporal para las páginas: %1").arg(archivo->errorString()));
        for (const QByteArray &d : std::as_const(m_enMemoria)) {
            m_posiciones << TPosicion{archivo->pos(), qint32(d.size())};
            if (archivo->write(d) != d.size())
                throw EZupel(QStringLiteral("No se pudo guardar una página en un archivo temporal: %1").arg(archivo->errorString()));
        }
        m_enMemoria.clear();
        m_bytesEnMemoria = 0;
        // Set last, since the other methods take a set m_archivo to mean that the pages are in the
        // file.
        m_archivo = std::move(archivo);
    }

    QByteArray DelArchivo(const TPosicion &p) const
    {
        // A const read still moves the file's position, which is shared with Agregar. A read
        // shorter than the stored length raises an error, so a truncated page is not decoded.
        if (!m_archivo->seek(p.desde)) throw EZupel(QStringLiteral("No se pudo leer una página del archivo temporal."));
        QByteArray d = m_archivo->read(p.largo);
        if (d.size() != p.largo) throw EZupel(QStringLiteral("No se pudo leer una página del archivo temporal."));
        return d;
    }

    // The encoded pages until the move to the file; empty afterwards.
    QList<QByteArray> m_enMemoria;
    qint64 m_bytesEnMemoria = 0;
    // Null while the pages fit in memory. QTemporaryFile deletes its file when it is destroyed, so
    // the pages last as long as this object.
    std::unique_ptr<QTemporaryFile> m_archivo;
    // Where each page starts in the file and how many bytes it takes, by page number; filled only
    // once there is a file.
    QList<TPosicion> m_posiciones;
    QStringList m_nombres;
    QHash<QString, qint32> m_indiceNombre;
    QList<QImage> m_imagenes;
    QHash<qint64, qint32> m_indiceImagen;
};

TDocumentoImp::TDocumentoImp() : m_paginas(std::make_shared<TPaginasGuardadas>()) {}

int TDocumentoImp::CantidadPaginas() const { return m_paginas->Cantidad(); }

TPaginaImp TDocumentoImp::Pagina(int pagina) const
{
    // A page out of range gives an empty page, not an error. Each call decodes the page anew, so
    // keep the result when going over it more than once.
    if (pagina < 0 || pagina >= CantidadPaginas()) return {};
    return m_paginas->Leer(pagina);
}

void TDocumentoImp::AgregarPagina(const TPaginaImp &pagina) { m_paginas->Agregar(pagina); }

QSizeF TDocumentoImp::TamanoMm() const
{
    const QSizeF s = tamano.size(QPageSize::Millimeter);
    // The size of the paper is given upright, so landscape swaps its sides: A4, 210 x 297 mm,
    // becomes 297 x 210.
    return orientacion == QPageLayout::Landscape ? s.transposed() : s;
}

QPageLayout TDocumentoImp::Diseno() const
{
    // No margins here, because the items' coordinates already include them: Emitir adds the left
    // margin and AbrirPagina starts below the top one. A margin here as well would shift the page
    // twice.
    return QPageLayout(tamano, orientacion, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QStringList TDocumentoImp::Textos(int pagina) const
{
    QStringList t;
    // The page returned is a temporary; the loop keeps it alive because it binds to a member of
    // it. Calling a function on the page instead of naming its member would lose that.
    for (const TItemImp &i : Pagina(pagina).items)
        if (i.tipo == TItemImp::TTipo::Texto) t << i.texto;
    return t;
}

// One name may give several items on a page: one for each row printed, and for a text with borders
// its frame too, which carries the same name.
QList<TItemImp> TDocumentoImp::Items(int pagina, const QString &nombre) const
{
    QList<TItemImp> r;
    for (const TItemImp &i : Pagina(pagina).items)
        if (i.nombre == nombre) r << i;
    return r;
}

std::optional<TItemImp> TDocumentoImp::BuscarTexto(const QString &texto, int *pagina) const
{
    // Matches the whole text, not a part, and decodes page after page until the first match.
    // `pagina` is written only when there is one.
    for (int p = 0; p < CantidadPaginas(); ++p)
        for (const TItemImp &i : Pagina(p).items)
            if (i.tipo == TItemImp::TTipo::Texto && i.texto == texto) {
                if (pagina) *pagina = p;
                return i;
            }
    return std::nullopt;
}

// ---- Layout ------------------------------------------------------------------

TReporte::TReporte() = default;
TReporte::~TReporte() = default;

TBanda &TReporte::AgregarBanda(TTipoBanda tipo, double alto, const QString &nombre)
{
    // The bands are in a deque, so a band returned earlier stays valid while more are added at the
    // end.
    TBanda &b = m_bandas.emplace_back();
    b.tipo = tipo;
    b.alto = alto;
    b.nombre = nombre;
    return b;
}

// The first band with that name, in the order they were added; null when there is none.
TBanda *TReporte::Banda(const QString &nombre)
{
    for (TBanda &b : m_bandas)
        if (b.nombre == nombre) return &b;
    return nullptr;
}

TElemento *TReporte::Elemento(const QString &nombre)
{
    for (TBanda &b : m_bandas)
        for (TElemento &e : b.elementos)
            if (e.nombre == nombre) return &e;
    return nullptr;
}

// For elements the design must have: a missing one raises an error with its name, where Elemento
// gives null.
TElemento &TReporte::E(const QString &nombre)
{
    if (TElemento *e = Elemento(nombre)) return *e;
    throw EZupel(QStringLiteral("El diseño de impresión no tiene el elemento «%1».").arg(nombre));
}

// Makes right-aligned texts print whole in a smaller size instead of ending in "…". It marks the
// elements present at the time, so it must run after the bands are filled. An element with
// ajustarAlto is marked too, but Medir lets it grow rather than shrink.
void TReporte::ImportesEnteros()
{
    for (TBanda &b : m_bandas)
        for (TElemento &e : b.elementos)
            if ((e.tipo == TElemento::TTipo::Texto || e.tipo == TElemento::TTipo::Campo) && (e.alineacion & Qt::AlignRight)) e.encoger = true;
}

QSizeF TReporte::TamanoPagina() const
{
    const QSizeF s = tamano.size(QPageSize::Millimeter);
    return orientacion == QPageLayout::Landscape ? s.transposed() : s;
}

double TReporte::AnchoUtil() const { return TamanoPagina().width() - margenes.left() - margenes.right(); }

namespace {
// Texts are measured on a 1200 dpi reference, the resolution the PDFs are
// written at; unhinted fonts give the same proportions on every device.
constexpr double DpiReferencia = 1200;
// About 47.24 reference pixels to the millimetre, so a cell 50 mm wide has some 2362.
constexpr double PxPorMmReferencia = DpiReferencia / 25.4;

// One pixel is enough, since nothing is painted on it: it only gives QFontMetricsF the resolution,
// 47244 dots per metre, at which points become pixels. It is made on first use and shared.
const QImage &Referencia()
{
    static const QImage referencia = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(DpiReferencia / 0.0254));
        i.setDotsPerMeterY(qRound(DpiReferencia / 0.0254));
        return i;
    }();
    return referencia;
}

double AltoTexto(const QFont &fuente, double anchoMm, const QString &texto, int flags)
{
    const QFontMetricsF fm(fuente, &Referencia());
    // The height offered is so large that it sets no limit, which leaves the width alone to decide
    // where the lines wrap.
    const QRectF r = fm.boundingRect(QRectF(0, 0, anchoMm * PxPorMmReferencia, 1e7), flags, texto);
    return r.height() / PxPorMmReferencia;
}

QFont Escalada(const QFont &fuente, double escala)
{
    QFont f = fuente;
    // The font must be sized in points: pointSizeF() gives -1 for a font set in pixels.
    f.setPointSizeF(fuente.pointSizeF() * escala);
    return f;
}

QString Elidido(const QFont &fuente, double anchoMm, const QString &texto)
{
    const QFontMetricsF fm(fuente, &Referencia());
    return fm.elidedText(texto, Qt::ElideRight, anchoMm * PxPorMmReferencia);
}

}

QSizeF MedidaTexto(const QFont &fuente, const QString &texto, double anchoMm)
{
    const QFontMetricsF fm(fuente, &Referencia());
    // With a width of 0 or less the text is not wrapped and only its own line breaks start new
    // lines.
    const int flags = anchoMm > 0 ? int(Qt::TextWordWrap) : 0;
    const double ancho = anchoMm > 0 ? anchoMm * PxPorMmReferencia : 1e7;
    return fm.boundingRect(QRectF(0, 0, ancho, 1e7), flags, texto).size() / PxPorMmReferencia;
}

namespace {
bool EsTexto(const TElemento &e) { return e.tipo == TElemento::TTipo::Texto || e.tipo == TElemento::TTipo::Campo; }
bool Envuelve(const TElemento &e) { return e.multilinea || e.ajustarAlto; }
// Measuring and drawing use these same flags (Emitir stores them in the item), so a text wraps on
// the page as it did when its height was worked out.
int Flags(const TElemento &e) { return e.alineacion | (Envuelve(e) ? int(Qt::TextWordWrap) : 0); }

// The size (a fraction of the element's) a text prints at to fit its
// rectangle whole: its width on one line, its wrapped height as well when it
// wraps. 1 when it fits as it is; halving the step, the largest size found
// that fits (a hundredth of the size is below what the eye tells apart).
constexpr double EscalaMinima = 0.3;
double EscalaQueCabe(const TElemento &e, const QString &t)
{
    const int flags = Flags(e);
    const QRectF caja(QPointF(), e.rect.size());
    const auto Cabe = [&](double escala, double holgura) {
        const QRectF r = AreaDeTexto(Escalada(e.fuente, escala), caja, flags, t);
        // The width counts even for a wrapped text, because a word longer than the line cannot
        // wrap and sticks out.
        return r.width() <= caja.width() * holgura && (!(flags & Qt::TextWordWrap) || r.height() <= caja.height() * holgura);
    };
    if (Cabe(1, 1)) return 1;
    // A little room is left on a shrunk text, so no rounding of a device
    // puts its last character on the edge; sizes go in hundredths, so the
    // cells of a long listing share a few fonts.
    constexpr double Holgura = 0.98;
    // Sizes from `noCabe` up are taken not to fit. From 0.3 and 1 the first try is 0.65; if it
    // fits the next is 0.82, otherwise 0.47. When no try fits the answer is EscalaMinima, which is
    // not itself tested, so a very long text can still be wider than its cell.
    double cabe = EscalaMinima, noCabe = 1;
    while (noCabe - cabe > 0.01) {
        const double medio = std::floor((cabe + noCabe) * 50) / 100;
        // Rounding down can give the lower end again: between 0.82 and 0.83 the middle comes out
        // as 0.82, and the loop would go on for ever if the difference stayed a hair above 0.01.
        if (medio <= cabe) break;
        (Cabe(medio, Holgura) ? cabe : noCabe) = medio;
    }
    return cabe;
}

// A band measured for one row: its texts and its height.
struct TMedida {
    // Points into the report's bands, which must outlive the measure. The lists below go by the
    // position of each element in this band.
    const TBanda *banda = nullptr;
    TFila fila;
    double alto = 0;
    QList<QString> textos;     // one per element (empty for non-texts)
    QList<double> altos;       // element heights after growing
    QList<double> escalas;     // element font sizes after shrinking to fit (1: as designed)
    QList<double> bajadas;     // how far each element moved down (a band that pushes), else empty
};

// Where the elements of a band that pushes land: each goes down as far as
// the lowest growth above it (a text that grew, or what that pushed), and a
// box grows as far as what it holds went down.
void Empujar(const TBanda &b, TMedida &m)
{
    const qsizetype n = qsizetype(b.elementos.size());
    // Going from top to bottom means that the shift of everything above an element is final before
    // it is used. The indices are sorted, not the elements, since the lists of the measure and the
    // drawing order follow the design.
    QList<qsizetype> orden(n);
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&](qsizetype a, qsizetype c) { return b.elementos[a].rect.top() < b.elementos[c].rect.top(); });
    m.bajadas = QList<double>(n, 0.0);
    constexpr double Tolerancia = 1e-6;
    const auto Crecio = [&](qsizetype i) { return m.altos[i] - b.elementos[i].rect.height(); };
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype j = orden[k];
        const QRectF &r = b.elementos[j].rect;
        for (qsizetype h = 0; h < k; ++h) {
            const qsizetype i = orden[h];
            const TElemento &arriba = b.elementos[i];
            // Boxes do not push, as their growth is worked out below from what they hold. An
            // element beside this one, ending lower than this one's top, does not push either; the
            // tolerance lets two edges meant to touch count as one above the other. The horizontal
            // position is not looked at, so a text that grows in one column also moves what lies
            // lower in another.
            if (arriba.tipo == TElemento::TTipo::Recuadro || arriba.rect.bottom() > r.top() + Tolerancia) continue;
            // The largest push wins and they are not added up, except along a chain. A text that
            // grew 7 mm moves the next one down 7; if that one grew 3 itself, what lies under it
            // goes down 10.
            m.bajadas[j] = std::max(m.bajadas[j], m.bajadas[i] + Crecio(i));
        }
    }
    for (qsizetype j = 0; j < n; ++j) {
        const TElemento &caja = b.elementos[j];
        if (caja.tipo != TElemento::TTipo::Recuadro) continue;
        double fondo = 0;
        // What a box holds is decided by the design's rectangles, before any shift.
        for (qsizetype i = 0; i < n; ++i)
            if (i != j && caja.rect.adjusted(-Tolerancia, -Tolerancia, Tolerancia, Tolerancia).contains(b.elementos[i].rect))
                fondo = std::max(fondo, m.bajadas[i] + Crecio(i));
        // The box's own shift is taken off, since moving down already covers that part: if its
        // lowest content ends 10 mm further down and the box moved 7, it grows 3.
        m.altos[j] += std::max(0.0, fondo - m.bajadas[j]);
    }
    for (qsizetype i = 0; i < n; ++i) {
        const TElemento &e = b.elementos[i];
        // Elements that neither moved nor grew are passed over, so one designed to reach past the
        // bottom of its band does not stretch it.
        if (!e.visible || (m.bajadas[i] <= 0 && Crecio(i) <= 0)) continue;
        // Keeps the designed space under the element: in a band of 20 mm with a text ending at 15,
        // a push of 7 gives 27 and leaves the same 5 below.
        m.alto = std::max(m.alto, e.rect.top() + m.bajadas[i] + m.altos[i] + std::max(0.0, b.alto - e.rect.bottom()));
    }
}

// Lays out one report once: Ejecutar gives its document away, so each layout needs a new object.
// It keeps a reference to the report and pointers to its bands and elements, also as cache keys,
// so the report must stay alive and unchanged meanwhile.
class TPreparador {
public:
    explicit TPreparador(const TReporte &r, const std::deque<TBanda> &bandas) : m_r(r)
    {
        for (const TBanda &b : bandas) {
            switch (b.tipo) {
            case TTipoBanda::Titulo: m_titulo << &b; break;
            case TTipoBanda::EncabezadoPagina: m_encPagina << &b; break;
            case TTipoBanda::EncabezadoColumnas: m_encColumnas << &b; break;
            case TTipoBanda::EncabezadoGrupo: m_encGrupo << &b; break;
            case TTipoBanda::Detalle: m_detalle << &b; break;
            case TTipoBanda::SubDetalle: m_subDetalle << &b; break;
            case TTipoBanda::PieGrupo: m_pieGrupo << &b; break;
            case TTipoBanda::Resumen: m_resumen << &b; break;
            case TTipoBanda::PiePagina: m_piePagina << &b; break;
            }
        }
        // The lowest group number is the outermost group. Afterwards a group's position in
        // m_encGrupo is its nesting depth, and m_abierto and the keys in Ejecutar use that
        // position, not the number.
        std::stable_sort(m_encGrupo.begin(), m_encGrupo.end(), [](auto *a, auto *b) { return a->grupo < b->grupo; });
        m_abierto.assign(m_encGrupo.size(), false);
        // Taken once, so every page shows the same time however long the layout takes.
        m_fecha = r.fechaEmision.isValid() ? r.fechaEmision : QDateTime::currentDateTime();
        m_doc.tamano = r.tamano;
        m_doc.orientacion = r.orientacion;
        m_doc.titulo = r.titulo;
        m_doc.nombreArchivo = r.nombreArchivo;
        m_alto = r.TamanoPagina().height();
        // This room is kept at the bottom of every page, also where a footer is not printed on the
        // first or last one.
        for (const TBanda *b : std::as_const(m_piePagina))
            if (b->visible) m_altoPies += b->alto;
    }

    TDocumentoImp Ejecutar()
    {
        AbrirPagina();
        // When hayFila is given it decides alone and cantidadFilas is ignored, so the number of
        // rows need not be known beforehand. It is asked once for each row, in order.
        const auto hay = [this](int f) { return m_r.hayFila ? m_r.hayFila(f) : f < m_r.cantidadFilas; };
        QList<QVariant> claves(m_encGrupo.size());
        int n = 0;
        // `n` outlives the loop as the number of rows: after 5 rows it is 5, and the last groups
        // close with row 4.
        for (int f = 0; hay(f); n = ++f) {
            // Set before anything of the row is placed, because a page break while placing it
            // repeats the open groups' headings with this row.
            m_filaActual = f;
            Grupos(f, claves);
            for (const TBanda *d : std::as_const(m_detalle)) Colocar(*d, {f, -1});
            // Sub-details hang from the row, after its detail bands.
            for (const TBanda *s : std::as_const(m_subDetalle)) {
                const int hijas = s->filas ? s->filas(f) : 0;
                for (int h = 0; h < hijas; ++h) Colocar(*s, {h, f});
            }
        }
        // With no rows there is no group to close, but the title, the summary and one page still
        // come out.
        if (n > 0) CerrarGrupos(0, n - 1);
        m_filaActual = -1;
        for (const TBanda *b : std::as_const(m_resumen)) Colocar(*b, {});
        CerrarPagina(true);
        // The move is needed because a member, unlike a local variable, would be copied on return.
        return std::move(m_doc);
    }

private:
    void Grupos(int f, QList<QVariant> &claves)
    {
        if (m_encGrupo.isEmpty()) return;
        int cambio = int(m_encGrupo.size());
        for (int g = 0; g < m_encGrupo.size(); ++g) {
            const QVariant k = m_encGrupo[g]->clave ? m_encGrupo[g]->clave({f, -1}) : QVariant();
            // The outermost change wins, since a new outer group restarts those inside it. From
            // (Norte, Enero) to (Sur, Enero) the result is 0, and the month closes and opens again
            // though its key is the same. A group without `clave` has an invalid key for every
            // row, so it opens once and lasts to the end.
            if (f == 0 || k != claves[g]) cambio = std::min(cambio, g);
            claves[g] = k;
        }
        if (cambio == m_encGrupo.size()) return;
        // The footers get the previous row, the last one of the groups that end, and must be
        // placed before the new headings.
        if (f > 0) CerrarGrupos(cambio, f - 1);
        for (int g = cambio; g < m_encGrupo.size(); ++g) {
            Colocar(*m_encGrupo[g], {f, -1});
            // Marked open only after its heading is placed; otherwise a page break caused by that
            // heading would print it twice, once as repeated and once as placed.
            m_abierto[g] = true;
        }
    }

    // Footers of the groups from the innermost down to `desde`, for the last row of the group.
    void CerrarGrupos(int desde, int ultimaFila)
    {
        for (int g = int(m_encGrupo.size()) - 1; g >= desde; --g) {
            // Closed before its footer is placed, so that a footer that falls on a new page does
            // not bring back the heading of the group it ends.
            m_abierto[g] = false;
            const int nivel = m_encGrupo[g]->grupo;
            for (const TBanda *p : std::as_const(m_pieGrupo))
                if (p->grupo == nivel) Colocar(*p, {ultimaFila, -1});
        }
        // Without group headings Grupos does nothing, so this is reached once, after the last row,
        // and the group footers print there.
        if (m_encGrupo.isEmpty())
            for (const TBanda *p : std::as_const(m_pieGrupo)) Colocar(*p, {ultimaFila, -1});
    }

    void AbrirPagina()
    {
        m_items.clear();
        // The pages already stored are the ones before this one, so their count is its index from
        // 0. CerrarPagina must therefore have stored the previous page first.
        m_pagina = m_doc.CantidadPaginas();
        m_y = m_r.margenes.top();
        m_limite = m_alto - m_r.margenes.bottom() - m_altoPies;
        for (const TBanda *b : std::as_const(m_encPagina))
            if (m_pagina > 0 || b->enPrimeraPagina) Fijo(*b, {});
        if (m_pagina == 0)
            for (const TBanda *b : std::as_const(m_titulo)) Fijo(*b, {});
        for (const TBanda *b : std::as_const(m_encColumnas)) Fijo(*b, {});
        // Only groups already open are repeated. On the first page there is none yet, and in the
        // summary all are closed.
        for (int g = 0; g < m_encGrupo.size(); ++g)
            if (m_abierto[g] && m_encGrupo[g]->repetirEnCadaPagina) Fijo(*m_encGrupo[g], {m_filaActual, -1});
        // Marks where the headings end; Colocar compares with it to know whether the page has any
        // content yet.
        m_inicioContenido = m_y;
    }

    void CerrarPagina(bool ultima)
    {
        double y = m_alto - m_r.margenes.bottom() - m_altoPies;
        for (const TBanda *b : std::as_const(m_piePagina)) {
            if (!b->visible) continue;
            if ((m_pagina > 0 || b->enPrimeraPagina) && (!ultima || b->enUltimaPagina)) Emitir(Medir(*b, {}), y);
            // A footer left out on the first or last page still takes its space, so the others
            // print at the same height on every page.
            y += b->alto;
        }
        m_doc.AgregarPagina(TPaginaImp{m_items});
    }

    bool SeImprime(const TBanda &b, const TFila &f) const { return b.visible && (!b.imprimir || b.imprimir(f)); }

    // Header bands: placed where the page is, without a page break.
    void Fijo(const TBanda &b, const TFila &f)
    {
        if (!SeImprime(b, f)) return;
        const TMedida m = Medir(b, f);
        Emitir(m, m_y);
        m_y += m.alto;
    }

    void Colocar(const TBanda &b, const TFila &f)
    {
        // A band that is not printed takes no space and cannot cause a page break.
        if (!SeImprime(b, f)) return;
        const TMedida m = Medir(b, f);
        // On a page without content there is no break, even for a band higher than the page or one
        // with nuevaPaginaAntes. This keeps a high band from opening pages for ever and the first
        // group from leaving a blank page.
        const bool vacia = m_y <= m_inicioContenido + 1e-9;
        // A band is not split: at 280 mm with a limit of 285, one of 8 mm goes whole to the next
        // page. The margin of 1e-6 keeps rounding in the added heights from pushing out a band
        // that fits exactly.
        if (!vacia && (b.nuevaPaginaAntes || m_y + m.alto > m_limite + 1e-6)) {
            CerrarPagina(false);
            AbrirPagina();
        }
        Emitir(m, m_y);
        m_y += m.alto;
    }

    QString TextoDe(const TElemento &e, const TFila &f) const
    {
        QString t = e.texto;
        if (e.tipo == TElemento::TTipo::Campo && e.valor) t += e.valor(f);
        switch (e.dato) {
        case TDatoSistema::Ninguno: break;
        case TDatoSistema::Pagina: t += QString::number(m_pagina + 1); break;
        // Left open after "de"; Emitir marks the item with conTotal and the total is added when
        // the page is read.
        case TDatoSistema::PaginaDeTotal: t += QString::number(m_pagina + 1) + QStringLiteral(" de "); break;
        case TDatoSistema::FechaHora: t += m_fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm")); break;
        case TDatoSistema::Fecha: t += FechaCortaImp(m_fecha.date()); break;
        }
        return t;
    }

    static constexpr char16_t Elipsis = 0x2026;

    // The advance of a character in an element's font, kept per element (so
    // a text need not be shaped for every cell): the characters below
    // U+0250 and "…" in a table, the rest measured each time.
    double Avance(const TElemento &e, char16_t u) const
    {
        std::vector<float> &tabla = m_avances[&e];
        // Positions 0 to 0x24F are the characters themselves and 0x250 is the one for "…". The
        // value -1 means not measured yet. The table belongs to the element, so its font must not
        // change during the layout.
        if (tabla.empty()) tabla.assign(0x251, -1);
        if (u >= 0x250 && u != Elipsis) return QFontMetricsF(e.fuente, &Referencia()).horizontalAdvance(QChar(u));
        const size_t i = u == Elipsis ? 0x250 : u;
        if (tabla[i] < 0) tabla[i] = float(QFontMetricsF(e.fuente, &Referencia()).horizontalAdvance(QChar(u)));
        return double(tabla[i]);
    }

    // The room of an element's line at the reference; a little is left for kerning.
    static double AnchoLinea(const TElemento &e) { return e.rect.width() * PxPorMmReferencia * 0.97; }

    // A listing cell that does not fit ends in "…". The width comes from the
    // advance of each character; texts beyond U+024F are measured exactly.
    QString Elidir(const TElemento &e, const QString &t) const
    {
        const std::optional<double> ancho = AnchoPorAvances(e, t);
        if (!ancho) return Elidido(e.fuente, e.rect.width(), t);
        if (*ancho <= AnchoLinea(e)) return t;
        // The room for "…" is set aside first. With 100 of room, 10 for "…" and characters of 12,
        // a text of 9 (108) does not fit; 7 characters take 84 of the 90 left and the eighth would
        // reach 96.
        const double disponible = AnchoLinea(e) - Avance(e, Elipsis);
        double suma = 0;
        qsizetype n = 0;
        while (n < t.size() && suma + Avance(e, t[n].unicode()) <= disponible) suma += Avance(e, t[n++].unicode());
        // Trimming avoids a space before "…" when the cut falls between words.
        return QStringView(t).left(n).trimmed().toString() + QChar(Elipsis);
    }

    // A wrapped text wraps between words; a word wider than the whole line
    // (a long phone list, a mail address) is split where the line ends, so
    // it stays inside its cell instead of running into the next. Tells
    // whether the whole text fits on one line, which spares measuring it.
    QString PartirPalabras(const TElemento &e, const QString &t, bool &unaLinea) const
    {
        const double ancho = AnchoLinea(e);
        QString r;
        r.reserve(t.size());
        double palabra = 0, total = 0; // the widths of the word so far and of the whole text
        bool partida = false, saltos = false;
        for (QChar c : t) {
            const double a = Avance(e, c.unicode());
            total += a;
            if (c.isSpace()) {
                saltos = saltos || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
                palabra = 0;
                r += c;
                continue;
            }
            // With 100 of room and characters of 12, eight make 96 and the ninth starts a new
            // line. Asking for a word already begun leaves at least one character on each line,
            // even where a single character is wider than the cell.
            if (palabra > 0 && palabra + a > ancho) {
                r += u'\n';
                palabra = 0;
                partida = true;
            }
            palabra += a;
            r += c;
        }
        // Line breaks in the text itself count too: a short text with one is not a single line,
        // and its height must be measured.
        unaLinea = !partida && !saltos && total <= ancho;
        return partida ? r : t;
    }

    // The height of one line of an element's text, measured once per element.
    double AltoDeUnaLinea(const TElemento &e) const
    {
        auto it = m_altosDeLinea.constFind(&e);
        // The "X" stands for any text that PartirPalabras found to fit on one line, the only case
        // in which Medir asks for this.
        if (it == m_altosDeLinea.constEnd()) it = m_altosDeLinea.insert(&e, AltoTexto(e.fuente, e.rect.width(), QStringLiteral("X"), Flags(e)));
        return *it;
    }

    // A one-line text's width from those advances; none for a text beyond U+024F.
    std::optional<double> AnchoPorAvances(const TElemento &e, const QString &t) const
    {
        double suma = 0;
        for (QChar c : t) {
            // One such character is enough to give up the sum for the whole text; the callers then
            // measure it exactly.
            if (c.unicode() >= 0x250) return std::nullopt;
            suma += Avance(e, c.unicode());
        }
        return suma;
    }

    // The size a text that must print whole takes (see EscalaQueCabe). A
    // one-line text that plainly fits (with the same room for kerning) is
    // not shaped: a listing's amount cells stay as quick as its text cells.
    double Escala(const TElemento &e, const QString &t) const
    {
        // A text that may wrap skips this shortcut, because the sum of its widths does not tell
        // whether its lines fit in the height.
        if (!e.multilinea) {
            const std::optional<double> ancho = AnchoPorAvances(e, t);
            if (ancho && *ancho <= AnchoLinea(e)) return 1;
        }
        return EscalaQueCabe(e, t);
    }

    TMedida Medir(const TBanda &b, const TFila &f) const
    {
        TMedida m;
        m.banda = &b;
        m.fila = f;
        m.alto = b.alto;
        m.textos.reserve(qsizetype(b.elementos.size()));
        m.altos.reserve(qsizetype(b.elementos.size()));
        m.escalas.reserve(qsizetype(b.elementos.size()));
        // Every element adds an entry to each list, also hidden ones and lines, since Emitir finds
        // them by position.
        for (const TElemento &e : b.elementos) {
            QString t;
            double alto = e.rect.height(), escala = 1;
            if (e.visible && EsTexto(e)) {
                t = TextoDe(e, f);
                // An element takes one way of fitting: it shrinks, is cut with "…", or wraps.
                // Growing in height rules out shrinking, and wrapping rules out the cut.
                if (e.encoger && !e.ajustarAlto && !t.isEmpty()) escala = Escala(e, t);
                else if (e.elidir && !Envuelve(e) && !t.isEmpty()) t = Elidir(e, t);
                bool unaLinea = false;
                // A text that shrinks to fit keeps its words whole.
                if (Envuelve(e) && !e.encoger && !t.isEmpty()) t = PartirPalabras(e, t, unaLinea);
                if (e.ajustarAlto && !t.isEmpty()) {
                    // The height does not go below the designed one, so a short text leaves its
                    // cell as drawn.
                    alto = std::max(alto, unaLinea ? AltoDeUnaLinea(e) : AltoTexto(e.fuente, e.rect.width(), t, Flags(e)));
                    // The space under the element is kept: in a band of 6 mm, a text at 1 with 4
                    // of height that needs 12 makes the band 1 + 12 + 1 = 14.
                    m.alto = std::max(m.alto, e.rect.top() + alto + std::max(0.0, b.alto - e.rect.bottom()));
                }
            }
            m.textos << t;
            m.altos << alto;
            m.escalas << escala;
        }
        // Last, because it starts from the final heights of the texts.
        if (b.empujarDebajo) Empujar(b, m);
        return m;
    }

    int IndiceFuente(const TElemento &e)
    {
        // Remembered for each element, which saves comparing fonts for every cell of a listing.
        auto it = m_fuentes.constFind(&e);
        if (it != m_fuentes.constEnd()) return *it;
        const int i = IndiceFuente(e.fuente);
        m_fuentes.insert(&e, i);
        return i;
    }

    int IndiceFuente(const QFont &fuente)
    {
        // Equal fonts share one entry. Entries are only added at the end, so the indices in pages
        // already stored stay valid.
        int i = int(m_doc.fuentes.indexOf(fuente));
        if (i < 0) {
            i = int(m_doc.fuentes.size());
            m_doc.fuentes << fuente;
        }
        return i;
    }

    void Emitir(const TMedida &m, double y)
    {
        const TBanda &b = *m.banda;
        const double x = m_r.margenes.left();
        QList<TItemImp> &items = m_items;
        // The band's frame goes in first, so its elements are painted over it. It takes the full
        // width between margins and the band's height after growing.
        if (b.bordes != SinBordes) {
            TItemImp i;
            i.tipo = TItemImp::TTipo::Recuadro;
            i.nombre = b.nombre;
            i.rect = QRectF(x, y, m_r.AnchoUtil(), m.alto);
            i.bordes = b.bordes;
            i.grosor = b.grosor;
            items << i;
        }
        int k = 0;
        for (const TElemento &e : b.elementos) {
            const int indice = k++;
            if (!e.visible) continue;
            TItemImp i;
            i.nombre = e.nombre;
            i.color = e.color;
            i.grosor = e.grosor;
            i.rect = e.rect.translated(x, y + (m.bajadas.isEmpty() ? 0.0 : m.bajadas[indice]));
            switch (e.tipo) {
            case TElemento::TTipo::Texto:
            case TElemento::TTipo::Campo: {
                i.rect.setHeight(m.altos[indice]);
                // The frame is an item of its own, added before the text is looked at, so an empty
                // cell keeps its borders.
                if (e.bordes != SinBordes) {
                    TItemImp marco = i;
                    marco.tipo = TItemImp::TTipo::Recuadro;
                    marco.bordes = e.bordes;
                    items << marco;
                }
                const QString &t = m.textos[indice];
                if (t.isEmpty()) continue;
                i.tipo = TItemImp::TTipo::Texto;
                i.texto = t;
                // A shrunk text looks its font up directly, since its size depends on the value
                // and not only on the element.
                i.fuente = m.escalas[indice] < 1 ? IndiceFuente(Escalada(e.fuente, m.escalas[indice])) : IndiceFuente(e);
                i.alineacion = Flags(e);
                // The page count is appended once every page is laid out.
                i.conTotal = e.dato == TDatoSistema::PaginaDeTotal;
                break;
            }
            case TElemento::TTipo::Linea: i.tipo = TItemImp::TTipo::Linea; break;
            case TElemento::TTipo::Recuadro:
                i.tipo = TItemImp::TTipo::Recuadro;
                // The height after Empujar, so the box still surrounds what it holds. Lines and
                // images move but keep their size.
                i.rect.setHeight(m.altos[indice]);
                i.bordes = e.bordes;
                i.relleno = e.relleno;
                break;
            case TElemento::TTipo::Imagen:
                if (e.imagen.isNull()) continue;
                i.tipo = TItemImp::TTipo::Imagen;
                i.imagen = e.imagen;
                break;
            }
            items << i;
        }
    }

    const TReporte &m_r;
    TDocumentoImp m_doc;
    QList<const TBanda *> m_titulo, m_encPagina, m_encColumnas, m_encGrupo, m_detalle, m_subDetalle, m_pieGrupo, m_resumen, m_piePagina;
    // Whether each group's heading is in force, by position in m_encGrupo; AbrirPagina repeats
    // those that are.
    std::vector<bool> m_abierto;
    QHash<const TElemento *, int> m_fuentes;
    mutable QHash<const TElemento *, std::vector<float>> m_avances; // per element's font: advances of the characters below U+0250, and of "…"
    mutable QHash<const TElemento *, double> m_altosDeLinea;
    QList<TItemImp> m_items; // the page being laid out
    QDateTime m_fecha;
    // All in millimetres from the top of the page: m_y is where the next band goes and m_limite
    // the lowest point that content may reach before the footers.
    double m_alto = 0, m_altoPies = 0, m_y = 0, m_limite = 0, m_inicioContenido = 0;
    int m_pagina = -1;
    int m_filaActual = -1;
};
}

// Each call lays out the whole report again, starting from row 0.
TDocumentoImp TReporte::Preparar() const { return TPreparador(*this, m_bandas).Ejecutar(); }

double AnchoTexto(const QFont &fuente, const QString &texto)
{
    // The advance, which is where a following text would start, and not the box around the drawn
    // glyphs.
    return QFontMetricsF(fuente, &Referencia()).horizontalAdvance(texto) / PxPorMmReferencia;
}

QRectF AreaDeTexto(const QFont &fuente, const QRectF &rect, int flags, const QString &texto)
{
    const QFontMetricsF fm(fuente, &Referencia());
    const double k = PxPorMmReferencia;
    // The area is placed inside `rect` according to the flags and may be larger than it;
    // EscalaQueCabe relies on that to see that a text does not fit.
    const QRectF r = fm.boundingRect(QRectF(rect.x() * k, rect.y() * k, rect.width() * k, rect.height() * k), flags, texto);
    return QRectF(r.x() / k, r.y() / k, r.width() / k, r.height() / k);
}

// ---- Drawing -------------------------------------------------------------------

void DibujarPagina(QPainter &p, const TDocumentoImp &doc, int pagina, double k, const QPointF &o)
{
    // Millimetres become device units: `k` is units per millimetre and `o` where the page's corner
    // falls. Fonts are not scaled by `k`, so the device's resolution must agree with it.
    auto R = [&](const QRectF &r) { return QRectF(o.x() + r.x() * k, o.y() + r.y() * k, r.width() * k, r.height() * k); };
    // At least one device unit wide, so a thin line does not fade on a coarse screen; the square
    // ends close the corners where separate borders meet.
    auto Pluma = [&](const TItemImp &i) { return QPen(i.color, std::max(i.grosor * k, 1.0), Qt::SolidLine, Qt::SquareCap); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The font and the pen are set only when they change, as most neighbouring texts share them;
    // -1 is no font's index, so the first text sets its own.
    int fuente = -1;
    QColor colorTexto;
    for (const TItemImp &i : doc.Pagina(pagina).items) {
        switch (i.tipo) {
        case TItemImp::TTipo::Texto:
            if (i.fuente != fuente) {
                fuente = i.fuente;
                p.setFont(doc.fuentes.at(fuente));
            }
            if (i.color != colorTexto) {
                colorTexto = i.color;
                p.setPen(QPen(colorTexto));
            }
            p.drawText(R(i.rect), i.alineacion, i.texto);
            break;
        case TItemImp::TTipo::Linea: {
            const QRectF r = R(i.rect);
            p.setPen(Pluma(i));
            p.drawLine(r.topLeft(), r.bottomRight());
            // The line's pen replaced the text's, so the remembered colour is forgotten; otherwise
            // a following text of the same colour would be drawn with the line's pen.
            colorTexto = QColor();
            break;
        }
        case TItemImp::TTipo::Recuadro: {
            const QRectF r = R(i.rect);
            // Filled before the borders, which would otherwise be half covered.
            if (i.relleno.isValid()) p.fillRect(r, i.relleno);
            p.setPen(Pluma(i));
            colorTexto = QColor();
            if (i.bordes == TodosLosBordes) {
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
                break;
            }
            if (i.bordes & BordeArriba) p.drawLine(r.topLeft(), r.topRight());
            if (i.bordes & BordeAbajo) p.drawLine(r.bottomLeft(), r.bottomRight());
            if (i.bordes & BordeIzquierda) p.drawLine(r.topLeft(), r.bottomLeft());
            if (i.bordes & BordeDerecha) p.drawLine(r.topRight(), r.bottomRight());
            break;
        }
        case TItemImp::TTipo::Imagen: {
            const QRectF r = R(i.rect);
            // The image keeps its proportions and is centred: one of 200 x 100 in a square of 60
            // is drawn at 60 x 30, with 15 free above and below.
            const QSizeF s = QSizeF(i.imagen.size()).scaled(r.size(), Qt::KeepAspectRatio);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), i.imagen);
            break;
        }
        }
    }
    p.restore();
}

QImage ImagenDePagina(const TDocumentoImp &doc, int pagina, double pxPorMm)
{
    const QSizeF mm = doc.TamanoMm();
    // A side of 0 would give a null image, which cannot be painted on, so each is at least 1. At 4
    // pixels per millimetre an A4 page is 840 x 1188.
    QImage img(std::max(1, qRound(mm.width() * pxPorMm)), std::max(1, qRound(mm.height() * pxPorMm)), QImage::Format_RGB32);
    // Gives the image the resolution that matches the scale, so fonts in points keep their
    // proportion to the rectangles: 4 pixels per millimetre are 4000 per metre, or 101.6 dpi, and
    // 10 points come to about 14 pixels.
    img.setDotsPerMeterX(qRound(pxPorMm * 1000));
    img.setDotsPerMeterY(qRound(pxPorMm * 1000));
    // A new QImage has undefined contents, so the paper is painted before the items.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    DibujarPagina(p, doc, pagina, pxPorMm);
    return img;
}
