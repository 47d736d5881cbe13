#pragma once
// Banded report layouts. A layout (TReporte) is described once: bands
// (title, page header, column header, group header, detail, sub-detail,
// group footer, summary, page footer) holding texts, fields, lines, boxes and
// images placed in millimetres. Preparar() lays it out into pages
// (TDocumentoImp): plain lists of positioned items that the preview window
// shows, the printer prints and the PDF writer writes, all from the same
// pages. Text stays text in every output.
//
// A layout of many pages holds one page at a time: its rows come from the
// layout's callbacks (a listing's source reads them a chunk at a time), and
// each finished page is written in a compact form, kept on a temporary file
// once the document grows, and read back when it is shown, printed or
// written. The preview, the printer and the PDF writer take one page at a time.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

// The font every layout prints with unless told otherwise: a family with
// the Spanish letters, so PDFs carry them as real text.
QFont FuenteReporte(double puntos, bool negrita = false);
// The size in mm of a text in a font, measured as the layouts measure it
// (the same on the screen, the printer and the PDF): on one line per line
// break, or wrapped between words in `anchoMm` when it is given.
QSizeF MedidaTexto(const QFont &fuente, const QString &texto, double anchoMm = 0);
// The short date of printed layouts: "dd/MM/yyyy" (empty for a null date).
QString FechaCortaImp(const QDate &fecha);
// Texts measured as the layer lays them out (millimetres, at the resolution
// PDFs are written at): the width of one line, and the area a text covers
// when drawn in `rect` with those Qt alignment and wrap flags (it may reach
// out of rect when it does not fit).
double AnchoTexto(const QFont &fuente, const QString &texto);
QRectF AreaDeTexto(const QFont &fuente, const QRectF &rect, int flags, const QString &texto);

// Which sides of a rectangle are drawn.
enum TBorde { SinBordes = 0, BordeArriba = 1, BordeAbajo = 2, BordeIzquierda = 4, BordeDerecha = 8, TodosLosBordes = 15 };

// The row a band is printed for: the detail row, or for a sub-detail its own
// row and the detail row it hangs from. -1 where there is none (title,
// page bands, summary).
struct TFila {
    int fila = -1;
    int filaMaestra = -1;
};

// Texts the layout itself knows, printed after the element's text.
enum class TDatoSistema { Ninguno, Pagina, PaginaDeTotal, FechaHora, Fecha };

struct TElemento {
    enum class TTipo { Texto, Campo, Linea, Recuadro, Imagen };
    TTipo tipo = TTipo::Texto;
    QString nombre;            // to find it and fill it before preparing
    QRectF rect;               // mm from the band's top-left corner; a line goes from topLeft to bottomRight
    QString texto;             // Texto: the text; Campo: printed in front of the value
    std::function<QString(const TFila &)> valor; // Campo
    TDatoSistema dato = TDatoSistema::Ninguno;
    QFont fuente = FuenteReporte(10);
    int alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    bool multilinea = false;   // wraps words and keeps line breaks; a word wider than the line is split
    bool ajustarAlto = false;  // the band grows so every line shows (implies multilinea)
    bool elidir = false;       // one line that does not fit ends in "…" instead of being cut
    // Printed whole inside its rectangle: a text too wide for it (or, with
    // multilinea, whose wrapped lines are too tall for it) prints in a
    // smaller size, just small enough, never cut nor elided. For what must
    // be read whole where the box cannot grow: amounts, amounts in words.
    // Wins over elidir; ajustarAlto, which grows the box, wins over it.
    bool encoger = false;
    int bordes = SinBordes;    // frame around a text or field
    double grosor = 0.2;       // mm: lines, boxes and frames
    QColor color = Qt::black;
    QColor relleno;            // boxes: fill; invalid = none
    QImage imagen;
    bool visible = true;
};

enum class TTipoBanda { Titulo, EncabezadoPagina, EncabezadoColumnas, EncabezadoGrupo, Detalle, SubDetalle, PieGrupo, Resumen, PiePagina };

struct TBanda {
    TTipoBanda tipo = TTipoBanda::Detalle;
    QString nombre;
    double alto = 10;          // mm; grows with elements that ajustarAlto
    std::deque<TElemento> elementos; // a deque: references stay valid as elements are added
    int bordes = SinBordes;    // frame of the whole band, across the printable width
    double grosor = 0.2;
    // A text that grows (ajustarAlto) pushes down what lies under it, and a
    // box around it grows with it: a block of captions and values keeps its
    // lines apart however many lines each value takes.
    bool empujarDebajo = false;
    bool visible = true;
    bool nuevaPaginaAntes = false;    // detail, group header or summary: always on a fresh page
    // Printed only when it answers true (nullptr: always).
    std::function<bool(const TFila &)> imprimir;
    // Group header: a change of this value starts a group; its footer is the
    // PieGrupo band of the same `grupo` level (0 = outermost).
    std::function<QVariant(const TFila &)> clave;
    int grupo = 0;
    bool repetirEnCadaPagina = false; // group header printed again on each new page of the group
    // Sub-detail: its number of rows under a detail row.
    std::function<int(int filaMaestra)> filas;
    bool enPrimeraPagina = true;      // page header and footer
    bool enUltimaPagina = true;

    TElemento &Texto(const QString &nombre, const QRectF &rect, const QString &texto, const QFont &fuente = FuenteReporte(10),
                     int alineacion = Qt::AlignLeft | Qt::AlignVCenter);
    TElemento &Campo(const QString &nombre, const QRectF &rect, std::function<QString(const TFila &)> valor,
                     const QFont &fuente = FuenteReporte(10), int alineacion = Qt::AlignLeft | Qt::AlignVCenter);
    TElemento &Dato(const QString &nombre, const QRectF &rect, TDatoSistema dato, const QString &prefijo,
                    const QFont &fuente = FuenteReporte(10), int alineacion = Qt::AlignLeft | Qt::AlignVCenter);
    TElemento &Linea(const QPointF &desde, const QPointF &hasta, double grosor = 0.2);
    TElemento &Recuadro(const QRectF &rect, double grosor = 0.2, const QColor &relleno = QColor());
    TElemento &Imagen(const QString &nombre, const QRectF &rect, const QImage &imagen = QImage());
};

// One positioned item of a prepared page (mm from the page's corner).
struct TItemImp {
    enum class TTipo { Texto, Linea, Recuadro, Imagen };
    TTipo tipo = TTipo::Texto;
    QString nombre;            // the element it came from
    QRectF rect;
    QString texto;
    int fuente = 0;            // index in TDocumentoImp::fuentes
    int alineacion = 0;        // Qt alignment and text flags
    int bordes = TodosLosBordes;
    double grosor = 0.2;
    QColor color = Qt::black;
    QColor relleno;
    QImage imagen;
    bool conTotal = false;     // "Página N de ": the page count follows, once every page is laid out
};

// Moved, not copied, when a page's list grows.
Q_DECLARE_TYPEINFO(TItemImp, Q_RELOCATABLE_TYPE);

struct TPaginaImp {
    QList<TItemImp> items;
};

class TPaginasGuardadas;

// The laid-out pages of a layout, ready to show, print or write. Copies
// share their pages: a document is laid out once and only read afterwards.
class TDocumentoImp {
public:
    TDocumentoImp();

    QPageSize tamano = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    QString titulo;
    QString nombreArchivo;
    QList<QFont> fuentes;

    int CantidadPaginas() const;
    // One page, read back from where it is kept, with the page count in place.
    TPaginaImp Pagina(int pagina) const;
    // Adds a finished page at the end.
    void AgregarPagina(const TPaginaImp &pagina);
    // Width and height of a page in mm, with the orientation applied.
    QSizeF TamanoMm() const;
    QPageLayout Diseno() const;
    // Every text of a page, in the order it was laid out.
    QStringList Textos(int pagina) const;
    // The items of one page whose element bears that name.
    QList<TItemImp> Items(int pagina, const QString &nombre) const;
    // The first text item of any page showing exactly this text (none if none).
    std::optional<TItemImp> BuscarTexto(const QString &texto, int *pagina = nullptr) const;

private:
    std::shared_ptr<TPaginasGuardadas> m_paginas;
};

class TReporte {
public:
    TReporte();
    virtual ~TReporte();
    TReporte(const TReporte &) = delete;
    TReporte &operator=(const TReporte &) = delete;

    QPageSize tamano = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    QMarginsF margenes = QMarginsF(10, 10, 10, 10); // mm
    QString titulo;            // the document's title (PDF, preview caption)
    QString nombreArchivo;     // the proposed PDF file name
    int cantidadFilas = 0;     // detail rows
    // Rows read as the layout goes, instead of a count: asked for row 0, 1,
    // 2... in turn, it answers whether that row exists (reading ahead as it
    // needs). The row before the one asked stays readable: a group's footer
    // prints with the group's last row.
    std::function<bool(int fila)> hayFila;
    QDateTime fechaEmision;    // printed by FechaHora and Fecha; now when left null

    TBanda &AgregarBanda(TTipoBanda tipo, double alto, const QString &nombre = QString());
    TBanda *Banda(const QString &nombre);
    // The first element with that name in any band; nullptr when none.
    TElemento *Elemento(const QString &nombre);
    // As Elemento, raising EZupel when the layout has no such element.
    TElemento &E(const QString &nombre);
    void SetTexto(const QString &elemento, const QString &texto) { E(elemento).texto = texto; }
    void SetVisible(const QString &elemento, bool visible) { E(elemento).visible = visible; }

    QSizeF TamanoPagina() const;  // mm, with the orientation
    double AnchoUtil() const;     // mm between the side margins

    // Lays the layout out into pages.
    TDocumentoImp Preparar() const;

protected:
    // Every text right-aligned in its box (the figures of a receipt or a
    // form) prints whole in it: in a smaller size when too long for the box.
    void ImportesEnteros();

    std::deque<TBanda> m_bandas;
};

// Draws one prepared page on any paint device (screen image, printer, PDF),
// pxPorMm device pixels to a millimetre, the page's corner at `origen`.
void DibujarPagina(QPainter &p, const TDocumentoImp &doc, int pagina, double pxPorMm, const QPointF &origen = QPointF());
// One page as an image (the preview), white background.
QImage ImagenDePagina(const TDocumentoImp &doc, int pagina, double pxPorMm);
