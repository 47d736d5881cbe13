// The banded report layer: pagination, groups, growing bands, grid
// listings, PDF output checked with poppler, the save-as-PDF question and
// the preview window.
#include "Prueba.h"
#include "widgets/ListadoDeVista.h"
#include "ApoyoInformes.h"
#include "ImpresoLeido.h"
#include "report/BaseImp.h"
#include "report/BaseImpInformes.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Idioma.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
// Rows are counted from 0 inside the report and printed from 1.
QString FilaTexto(const TFila &f) { return QStringLiteral("Fila %1").arg(f.fila + 1); }

// Title, column header, one detail line per row, summary and "Página N de M".
std::unique_ptr<TReporte> Listado(int filas)
{
    // The band heights given here (20, 6, 5, 7 and 6 mm) are what the page counts in the tests are
    // worked out from; changing one moves those numbers.
    auto r = std::make_unique<TReporte>();
    r->cantidadFilas = filas;
    r->titulo = QStringLiteral("Prueba");
    r->AgregarBanda(TTipoBanda::Titulo, 20).Texto(QStringLiteral("titulo"), QRectF(0, 0, 100, 8), QStringLiteral("Título del listado"));
    r->AgregarBanda(TTipoBanda::EncabezadoColumnas, 6).Texto(QStringLiteral("cabecera"), QRectF(0, 0, 100, 6), QStringLiteral("Cabecera"));
    r->AgregarBanda(TTipoBanda::Detalle, 5).Campo(QStringLiteral("fila"), QRectF(0, 0, 100, 5), FilaTexto);
    r->AgregarBanda(TTipoBanda::Resumen, 7).Texto(QStringLiteral("fin"), QRectF(0, 0, 100, 7), QStringLiteral("Fin"));
    // The page total is not known until the last page is laid out, so this element is what shows
    // whether the "de M" part is right on the earlier pages too.
    r->AgregarBanda(TTipoBanda::PiePagina, 6)
        .Dato(QStringLiteral("pagina"), QRectF(0, 0, 100, 6), TDatoSistema::PaginaDeTotal, QStringLiteral("Página "));
    return r;
}

// The texts of the items with that name on one page (counted from 0), in the order the document
// gives them. Comparing the whole list also catches an item printed twice or one too many.
QStringList TextosDe(const TDocumentoImp &d, int pagina, const QString &nombre)
{
    QStringList t;
    for (const TItemImp &i : d.Items(pagina, nombre)) t << i.texto;
    return t;
}

// Plays the user at the desktop's own dialogs: each file dialog that opens
// gets the next name typed and Enter (after opening and closing with Esc
// its list of file types, when asked); each message box is read and
// answered with its default button. A file dialog still open long after
// its name was typed is cancelled.
class TUsuarioDeDialogos : public QObject {
public:
    // A modal dialog holds its caller in an event loop of its own, so the user is played from a
    // timer that fires inside that loop. The object has to be created before the call that opens
    // the dialog and live until it returns.
    explicit TUsuarioDeDialogos(QStringList nombres, bool escEnLaLista = false)
        : m_nombres(std::move(nombres)), m_escEnLaLista(escEnLaLista)
    {
        connect(&m_reloj, &QTimer::timeout, this, [this] { Revisar(); });
        m_reloj.start(30);
    }
    // Counts the file dialogs seen, and so also picks the name to type: the first dialog gets the
    // first name, the second dialog the second.
    int dialogos = 0;
    QStringList avisos;

private:
    void Revisar()
    {
        // A message box opened over a file dialog becomes the active modal widget, so it is
        // answered first and the dialog waits for a later tick.
        QWidget *w = QApplication::activeModalWidget();
        if (auto *f = qobject_cast<QFileDialog *>(w)) {
            // The same dialog as on an earlier tick: its name is already typed. With a tick each
            // 30 ms, Enter is pressed again every 10 ticks (300 ms) and the dialog is given up
            // after 200 (about 6 s), so a test fails instead of hanging.
            if (f == m_ultimo) {
                // The name's completion list opens as its folder is read and
                // keeps an Enter for itself: closed, Enter is pressed again,
                // as a user would.
                if (++m_esperas > 200) f->reject();
                else if (m_esperas % 10 == 0) Confirmar(f);
                return;
            }
            // Noted before anything is shown or typed: a tick arriving while the dialog is being
            // worked on would otherwise take it for a new one, count it twice and type the next
            // name.
            m_ultimo = f;
            m_esperas = 0;
            ++dialogos;
            if (m_escEnLaLista)
                if (auto *tipos = f->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
                    // Esc is sent to the open list and not to the dialog, which would take it as
                    // Cancel.
                    tipos->showPopup();
                    if (QWidget *lista = QApplication::activePopupWidget()) QTest::keyClick(lista, Qt::Key_Escape);
                }
            // These object names belong to Qt's own file dialog; a native dialog of the platform
            // has no such children, so this class works only with Qt's.
            auto *nombre = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            nombre->clear();
            // "dialogos" was already increased, hence the −1. When more dialogs open than there
            // are names, value() gives an empty text.
            QTest::keyClicks(nombre, m_nombres.value(dialogos - 1));
            Confirmar(f);
        } else if (auto *m = qobject_cast<QMessageBox *>(w)) {
            // The text is read before the click, since the click closes the box.
            avisos << m->text();
            if (QAbstractButton *b = m->defaultButton()) b->click();
            else m->accept();
        }
    }
    static void Confirmar(QFileDialog *f)
    {
        auto *nombre = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // While the completion list is visible it takes the Enter for itself and the dialog stays
        // open, so it is hidden first.
        if (QCompleter *c = nombre->completer(); c && c->popup() && c->popup()->isVisible()) c->popup()->hide();
        QTest::keyClick(nombre, Qt::Key_Return);
    }
    QStringList m_nombres;
    bool m_escEnLaLista;
    QTimer m_reloj;
    // A QPointer turns null when the dialog is destroyed, so a second dialog that happens to get
    // the same address is still seen as a new one.
    QPointer<QFileDialog> m_ultimo;
    int m_esperas = 0;
};
}

// A query-like model: its rows handed over a batch at a time (fetchMore),
// noting how far ahead of the row asked for it had been read.
class TModeloPorLotes : public QAbstractTableModel {
public:
    static constexpr int Lote = 50;
    explicit TModeloPorLotes(int filas) : m_filas(filas) {}
    // Reports the rows handed over so far, 0 at the start, and not the total. A reader that trusts
    // rowCount() without calling fetchMore() would find the model empty.
    int rowCount(const QModelIndex &padre = {}) const override { return padre.isValid() ? 0 : m_leidas; }
    int columnCount(const QModelIndex & = {}) const override { return 3; }
    bool canFetchMore(const QModelIndex &padre) const override { return !padre.isValid() && m_leidas < m_filas; }
    // Adds the next batch, or what is left of it: with 120 rows the calls give rows 0-49, 50-99
    // and 100-119. The first check also keeps an empty range away from beginInsertRows, whose last
    // index is inclusive.
    void fetchMore(const QModelIndex &padre) override
    {
        if (!canFetchMore(padre)) return;
        const int hasta = std::min(m_filas, m_leidas + Lote);
        beginInsertRows({}, m_leidas, hasta - 1);
        m_leidas = hasta;
        endInsertRows();
    }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (rol != Qt::DisplayRole && rol != Qt::EditRole) return {};
        // Keeps the largest distance between the rows read and the row asked for. Asking for row 0
        // after one batch gives 50; reading all 3001 rows first and then asking for row 0 would
        // give 3001.
        adelanto = std::max(adelanto, m_leidas - i.row());
        const int f = i.row();
        switch (i.column()) {
        case 0: return f + 1;
        case 1: return QStringLiteral("Inquilino %1").arg(f + 1);
        // The quarter is exact in binary and the whole part repeats every 97 rows, so the amounts
        // vary and yet convert to Currency without loss.
        default: return 1000.25 + f % 97;
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int rol = Qt::DisplayRole) const override
    {
        return o == Qt::Horizontal && rol == Qt::DisplayRole ? QVariant(QStringLiteral("Columna %1").arg(s)) : QVariant();
    }
    // Mutable because data() is const and has to note it.
    mutable int adelanto = 0;

private:
    int m_filas;
    int m_leidas = 0;
};

// The same rows all in memory.
std::unique_ptr<QStandardItemModel> Copia(TModeloPorLotes &&m)
{
    while (m.canFetchMore({})) m.fetchMore({});
    // Taken after the loop has drained the model; before it, rowCount() would be 0. Draining is
    // why the function wants a temporary and not the model under test.
    const int filas = m.rowCount();
    auto r = std::make_unique<QStandardItemModel>(filas, m.columnCount());
    // The headings are copied as well, because the listing takes its column titles from them and
    // the two documents are compared text by text.
    for (int c = 0; c < m.columnCount(); ++c) r->setHeaderData(c, Qt::Horizontal, m.headerData(c, Qt::Horizontal));
    for (int f = 0; f < filas; ++f)
        for (int c = 0; c < m.columnCount(); ++c) r->setData(r->index(f, c), m.data(m.index(f, c), Qt::EditRole));
    return r;
}

// The tests lay out a report with Preparar() and look into the document it returns: items by page
// and name, with rectangles in millimetres from the corner of the sheet. The margins are 10 mm, so
// a point (x, y) of the first band lands at (x + 10, y + 10). Several tests also write the
// document as a PDF and read it back.
class TstReporte : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        // The user's folders live in the test's own folder.
        qputenv("HOME", dir.path().toUtf8());
        // The folder of documents may be redirected in a file of the user's configuration.
        // Pointing this variable at a folder with no such file makes Qt fall back to "Documents"
        // under HOME.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Documents")));
    }

    void paginasDeUnListado()
    {
        // 277 mm between the margins, 6 of them the page footer: page 1 holds
        // title (20) and header (6) and 49 rows of 5 mm; the others 53 rows.
        const TDocumentoImp d = Listado(200)->Preparar();
        // 49 + 53 + 53 rows leave 45 for page 4, where they take 225 mm and the summary 7 of the
        // 265 mm free under the column header.
        QCOMPARE(d.CantidadPaginas(), 4);
        QStringList filas;
        for (int p = 0; p < d.CantidadPaginas(); ++p) {
            QCOMPARE(TextosDe(d, p, QStringLiteral("cabecera")), QStringList{QStringLiteral("Cabecera")});
            QCOMPARE(TextosDe(d, p, QStringLiteral("pagina")), QStringList{QStringLiteral("Página %1 de 4").arg(p + 1)});
            QCOMPARE(d.Items(p, QStringLiteral("titulo")).size(), p == 0 ? 1 : 0);
            QCOMPARE(d.Items(p, QStringLiteral("fin")).size(), p == 3 ? 1 : 0);
            const QList<TItemImp> detalle = d.Items(p, QStringLiteral("fila"));
            for (const TItemImp &i : detalle) {
                // 297 mm of sheet less the margin and the footer leaves 281 mm; the small
                // allowance covers the error of adding up heights in floating point.
                QVERIFY2(i.rect.bottom() <= 297 - 10 - 6 + 1e-6, qPrintable(i.texto));
                filas << i.texto;
            }
            QCOMPARE(detalle.size(), p == 0 ? 49 : p < 3 ? 53 : 45);
            // The footer sits at the foot of the page.
            QCOMPARE(d.Items(p, QStringLiteral("pagina")).first().rect.top(), 297.0 - 10 - 6);
        }
        // The rows gathered from all the pages: the count and the order show that none was lost or
        // printed twice at a page break.
        QCOMPARE(filas.size(), 200);
        for (int i = 0; i < 200; ++i) QCOMPARE(filas[i], QStringLiteral("Fila %1").arg(i + 1));
        // Without rows: the headings and the summary on one page.
        const TDocumentoImp vacio = Listado(0)->Preparar();
        QCOMPARE(vacio.CantidadPaginas(), 1);
        QCOMPARE(vacio.Textos(0), (QStringList{QStringLiteral("Título del listado"), QStringLiteral("Cabecera"), QStringLiteral("Fin"),
                                               QStringLiteral("Página 1 de 1")}));
    }

    // Rows read as the layout goes: asked once each, in order, and read only
    // while they are the row asked or the one before (a group's footer
    // prints with the group's last row). A listing of many pages is kept
    // compact (past a few megabytes on a temporary file) and every page
    // reads back as it was laid out, with the right "Página N de M".
    void filasLeidasAlArmar()
    {
        // Enough rows to pass a thousand pages: with a header and a footer per group of 100 there
        // are 61,200 lines of 5 mm, at 53 to a page.
        const int n = 60000;
        auto r = Listado(0);
        QList<int> fueraDeOrden;
        int pedida = -1;
        // Replaces the fixed row count of Listado(0): the report finds the end by asking, so the
        // last question is for row 60000 and gets false. Wrong questions are gathered in a list,
        // because the Qt Test checks return without a value and cannot stand in a lambda that
        // returns one.
        r->hayFila = [&](int f) {
            if (f != pedida + 1) fueraDeOrden << f;
            pedida = f;
            return f < n;
        };
        // Used by each element and key that reads a row, so a late or early reading is noted
        // wherever it comes from. Row 99 may still be read once row 100 was asked: that is how its
        // group is found to have ended.
        const auto leer = [&](const TFila &f) {
            if (f.fila < pedida - 1 || f.fila > pedida) fueraDeOrden << f.fila;
            return f.fila;
        };
        // Puts a new source under the detail element that Listado already made, found by its name,
        // in place of its FilaTexto.
        r->E(QStringLiteral("fila")).valor = [leer](const TFila &f) { return QStringLiteral("Fila %1").arg(leer(f) + 1); };
        TBanda &grupo = r->AgregarBanda(TTipoBanda::EncabezadoGrupo, 5);
        grupo.clave = [leer](const TFila &f) { return leer(f) / 100; };
        r->AgregarBanda(TTipoBanda::PieGrupo, 5).Campo(QStringLiteral("pie"), QRectF(0, 0, 100, 5), [leer](const TFila &f) {
            return QStringLiteral("Hasta la fila %1").arg(leer(f) + 1);
        });
        const TDocumentoImp d = r->Preparar();
        QCOMPARE(fueraDeOrden, QList<int>());
        const int paginas = d.CantidadPaginas();
        QVERIFY(paginas > 1000);
        QStringList filas, pies;
        for (int p = 0; p < paginas; ++p) {
            QCOMPARE(TextosDe(d, p, QStringLiteral("pagina")), QStringList{QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas)});
            filas += TextosDe(d, p, QStringLiteral("fila"));
            pies += TextosDe(d, p, QStringLiteral("pie"));
        }
        QCOMPARE(filas.size(), n);
        // A sample every 997 rows; together with the count above and the last row below it would
        // show a shift without 60,000 comparisons.
        for (int i = 0; i < n; i += 997) QCOMPARE(filas[i], QStringLiteral("Fila %1").arg(i + 1));
        QCOMPARE(filas.last(), QStringLiteral("Fila %1").arg(n));
        // 60,000 / 100 = 600 footers. The last group has no following row to close it, so its
        // footer depends on the end of the data.
        QCOMPARE(pies.size(), n / 100);
        QCOMPARE(pies.last(), QStringLiteral("Hasta la fila %1").arg(n));
        QCOMPARE(TextosDe(d, paginas - 1, QStringLiteral("fin")), QStringList{QStringLiteral("Fin")});
        // A copy shows the same pages.
        const TDocumentoImp copia = d;
        // A page from the middle, read out of order and after the last one, from both documents.
        QCOMPARE(copia.Textos(paginas / 2), d.Textos(paginas / 2));
    }

    void gruposYSubdetalle()
    {
        TReporte r;
        r.cantidadFilas = 5; // groups: rows 0-2 and 3-4
        // The references g, s and impar are changed after more bands were added, so a band must
        // not move in memory when another is appended.
        TBanda &g = r.AgregarBanda(TTipoBanda::EncabezadoGrupo, 6);
        // A group ends when this value changes from one row to the next: rows 0 to 4 give 0, 0, 0,
        // 1, 1.
        g.clave = [](const TFila &f) { return f.fila / 3; };
        g.Campo(QStringLiteral("g"), QRectF(0, 0, 50, 6), [](const TFila &f) { return QStringLiteral("Grupo %1").arg(f.fila / 3); });
        r.AgregarBanda(TTipoBanda::Detalle, 5).Campo(QStringLiteral("d"), QRectF(0, 0, 50, 5), FilaTexto);
        TBanda &s = r.AgregarBanda(TTipoBanda::SubDetalle, 4);
        // Takes the detail row and gives its number of sub-rows: two for rows 0, 2 and 4, none for
        // rows 1 and 3. Inside the band f.fila counts the sub-rows and f.filaMaestra is the detail
        // row.
        s.filas = [](int maestra) { return maestra % 2 == 0 ? 2 : 0; };
        s.Campo(QStringLiteral("s"), QRectF(0, 0, 50, 4), [](const TFila &f) { return QStringLiteral("Sub %1.%2").arg(f.filaMaestra + 1).arg(f.fila + 1); });
        TBanda &pie = r.AgregarBanda(TTipoBanda::PieGrupo, 6);
        // The footer is given the last row of its own group and not the first of the next: group 0
        // says "en fila 3".
        pie.Campo(QStringLiteral("p"), QRectF(0, 0, 50, 6), [](const TFila &f) { return QStringLiteral("Fin grupo %1 en fila %2").arg(f.fila / 3).arg(f.fila + 1); });
        // Added after the sub-detail and yet printed before it: the expected order has "Solo la
        // fila 5" between "Fila 5" and "Sub 5.1", so the detail bands of a row go together, then
        // its sub-rows.
        TBanda &impar = r.AgregarBanda(TTipoBanda::Detalle, 5);
        impar.imprimir = [](const TFila &f) { return f.fila == 4; };
        impar.Texto(QStringLiteral("x"), QRectF(0, 0, 50, 5), QStringLiteral("Solo la fila 5"));
        const TDocumentoImp d = r.Preparar();
        QCOMPARE(d.Textos(0), (QStringList{"Grupo 0", "Fila 1", "Sub 1.1", "Sub 1.2", "Fila 2", "Fila 3", "Sub 3.1", "Sub 3.2",
                                           "Fin grupo 0 en fila 3", "Grupo 1", "Fila 4", "Fila 5", "Solo la fila 5", "Sub 5.1", "Sub 5.2",
                                           "Fin grupo 1 en fila 5"}));
        // Each group on its page, its header repeated when a group runs over.
        g.nuevaPaginaAntes = true;
        // Has no effect while each group starts its own page, since a group of three rows fits
        // with room to spare; it is put to the test by the tall band further down.
        g.repetirEnCadaPagina = true;
        r.cantidadFilas = 200; // groups of three; page 1 is full after 14 groups' worth
        s.filas = nullptr;
        impar.visible = false;
        const TDocumentoImp porGrupo = r.Preparar();
        // 200 rows make 66 groups of three and one of two, so 67 pages. A blank page before the
        // first group would make it 68.
        QCOMPARE(porGrupo.CantidadPaginas(), 67);
        for (int p = 0; p < porGrupo.CantidadPaginas(); ++p)
            QCOMPARE(TextosDe(porGrupo, p, QStringLiteral("g")), QStringList{QStringLiteral("Grupo %1").arg(p)});
        g.nuevaPaginaAntes = false;
        // Page 1: Grupo 0 (6 mm), rows 1 and 2 (5 each) and a 258 mm band end
        // at 284 of 287; row 3 goes over, under a repeated "Grupo 0".
        TBanda &alto = r.AgregarBanda(TTipoBanda::Detalle, 258);
        // Prints only after row index 1, "Fila 2", so that the page fills up in the middle of
        // group 0.
        alto.imprimir = [](const TFila &f) { return f.fila == 1; };
        const TDocumentoImp repetido = r.Preparar();
        QCOMPARE(TextosDe(repetido, 0, QStringLiteral("d")), (QStringList{"Fila 1", "Fila 2"}));
        // The first group header on page 2 must be the repeated one, with the text of the group
        // that goes on and not of the one that follows.
        QCOMPARE(TextosDe(repetido, 1, QStringLiteral("g")).first(), QStringLiteral("Grupo 0"));
        QCOMPARE(TextosDe(repetido, 1, QStringLiteral("d")).first(), QStringLiteral("Fila 3"));
        // Repeated once at the top of the page, not again before each of the rows left in the
        // group.
        QCOMPARE(TextosDe(repetido, 1, QStringLiteral("g")).count(QStringLiteral("Grupo 0")), 1);
    }

    void bandaQueCrece()
    {
        TReporte r;
        r.cantidadFilas = 2;
        TBanda &b = r.AgregarBanda(TTipoBanda::Detalle, 6);
        // The box starts 5 mm high. The first row's text has three lines by its own breaks, and
        // the third has to wrap again in 40 mm, so it needs at least four.
        TElemento &memo = b.Campo(QStringLiteral("memo"), QRectF(0, 1, 40, 5), [](const TFila &f) {
            return f.fila == 0 ? QStringLiteral("Primera línea\nSegunda línea\nTercera línea con un texto largo que no cabe en cuarenta milímetros")
                               : QStringLiteral("corto");
        });
        memo.ajustarAlto = true;
        const TDocumentoImp d = r.Preparar();
        const QList<TItemImp> items = d.Items(0, QStringLiteral("memo"));
        QCOMPARE(items.size(), 2);
        QVERIFY2(items[0].rect.height() > 15, qPrintable(QString::number(items[0].rect.height())));
        // Nobody asked this element to wrap: ajustarAlto turns wrapping on by itself.
        QVERIFY(items[0].alineacion & Qt::TextWordWrap);
        // The next row starts below every line of the first.
        QVERIFY(items[1].rect.top() >= items[0].rect.bottom());
        // The height drawn is a minimum, and the growth belongs to one row: the short text goes
        // back to 5 mm after the tall one.
        QCOMPARE(items[1].rect.height(), 5.0);
    }

    // What must be read whole (an amount, an amount in words) prints in a
    // smaller size where its box cannot hold it, never cut or elided; a
    // text that fits keeps its size, and one that does not shrinks only as
    // far as it must.
    void encogerHastaCaber_data()
    {
        // Long enough to need several lines, with the double blank and the underscores kept as
        // they are; the item's text is compared to it in full below.
        const QString palabras = QStringLiteral("Pesos novecientos noventa y nueve millones novecientos noventa y nueve mil "
                                                "novecientos noventa y nueve  con 99/100 . _____");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("ancho");
        QTest::addColumn<double>("alto");
        QTest::addColumn<bool>("multilinea");
        QTest::addColumn<bool>("encoge");
        QTest::newRow("importe que cabe") << "12.345,67" << 40.0 << 5.0 << false << false;
        QTest::newRow("importe en una caja angosta") << "999.999.999,99" << 15.0 << 5.0 << false << true;
        // The same words are tried in two boxes: 120 × 14 mm holds them at 10 points, 60 × 9 mm
        // does not, so the box and not the text decides.
        QTest::newRow("palabras con lugar para sus líneas") << palabras << 120.0 << 14.0 << true << false;
        QTest::newRow("palabras en una caja baja") << palabras << 60.0 << 9.0 << true << true;
    }
    void encogerHastaCaber()
    {
        QFETCH(QString, texto);
        QFETCH(double, ancho);
        QFETCH(double, alto);
        QFETCH(bool, multilinea);
        QFETCH(bool, encoge);
        TReporte r;
        TElemento &e = r.AgregarBanda(TTipoBanda::Titulo, 30).Texto(QStringLiteral("t"), QRectF(20, 2, ancho, alto), texto, FuenteReporte(10),
                                                                    multilinea ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignVCenter);
        e.multilinea = multilinea;
        e.elidir = !multilinea; // shrinking wins over eliding
        e.encoger = true;
        const TDocumentoImp d = r.Preparar();
        const TItemImp i = d.Items(0, QStringLiteral("t")).value(0);
        QCOMPARE(i.texto, texto);
        // Moved by the two 10 mm margins and nothing else: it is the letter that shrinks, while
        // the box keeps its place and size.
        QCOMPARE(i.rect, e.rect.translated(10, 10));
        // Items carry an index into the document's table of fonts, so the size in use is read from
        // there.
        const QFont f = d.fuentes.at(i.fuente);
        QCOMPARE(f.pointSizeF() < 10, encoge);
        // A text on one line is judged by its width alone; one on several lines must also fit in
        // height.
        const auto Cabe = [&](const QFont &fuente) {
            const QRectF a = AreaDeTexto(fuente, i.rect, i.alineacion, i.texto);
            return a.width() <= i.rect.width() && (!multilinea || a.height() <= i.rect.height());
        };
        QVERIFY(Cabe(f));
        if (encoge) {
            // A letter 5% larger must no longer fit, which bounds how much smaller than needed the
            // chosen size can be.
            QFont mayor = f;
            mayor.setPointSizeF(f.pointSizeF() * 1.05);
            QVERIFY2(!Cabe(mayor), qPrintable(QString::number(f.pointSizeF())));
        }
        QCOMPARE(ImpresoEnPdf::ItemsDesbordados(d, {QStringLiteral("t")}), QString());
        const QString ruta = dir.filePath(QStringLiteral("encoger.pdf"));
        // The last word is the PDF's: a text can fit by the measures above and still be lost when
        // it is drawn, so the words are looked for in the file that was written.
        const QString leido = ImpresoEnPdf::Leer(d, ruta).texto;
        QCOMPARE(ImpresoEnPdf::FaltanPalabras(leido, texto), QString());
    }

    // A band that pushes: a value that wraps moves down what lies under it
    // (not what lies beside it) and grows the box around both; without
    // pushing the band still grows but nothing moves.
    void bandaQueEmpuja_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("empujar");
        QTest::addColumn<bool>("baja");
        // Wraps in the 40 mm of its box; the other value, "Mitre 50", stays on its single line.
        const QString largo = QStringLiteral("Avenida del Libertador General San Martín 12345 Piso 14 Dto B - Barrio Parque");
        QTest::newRow("cabe en su línea") << "Mitre 50" << true << false;
        QTest::newRow("tres líneas") << largo << true << true;
        QTest::newRow("sin empujar") << largo << false << false;
    }
    void bandaQueEmpuja()
    {
        QFETCH(QString, valor);
        QFETCH(bool, empujar);
        QFETCH(bool, baja);
        TReporte r;
        r.cantidadFilas = 1;
        TBanda &b = r.AgregarBanda(TTipoBanda::Detalle, 20);
        b.empujarDebajo = empujar;
        // The frame covers 0 to 18 mm and holds the value, what is beside it and what is under it,
        // so it has to grow with them; the line at 19 mm lies outside and has to go down.
        b.Recuadro(QRectF(0, 0, 100, 18));
        b.Texto(QStringLiteral("valor"), QRectF(24, 2, 40, 5), valor).ajustarAlto = true;
        // Starts at 70 mm, to the right of the value's box (24 to 64), so it is beside it and must
        // not move.
        b.Texto(QStringLiteral("costado"), QRectF(70, 2, 28, 12), QStringLiteral("Foto"));
        // Starts at 9 mm, under the value's bottom at 7, and overlaps it from 24 to 62 mm across:
        // this is what gets pushed.
        b.Texto(QStringLiteral("debajo"), QRectF(2, 9, 60, 5), QStringLiteral("Localidad:"));
        b.Linea(QPointF(0, 19), QPointF(100, 19));
        r.AgregarBanda(TTipoBanda::Detalle, 5).Texto(QStringLiteral("siguiente"), QRectF(0, 0, 50, 5), QStringLiteral("Siguiente"));
        const TDocumentoImp d = r.Preparar();
        const double crecio = d.Items(0, QStringLiteral("valor")).first().rect.height() - 5;
        // The length tells the long value from the short one. The value grows with or without
        // pushing, so "empujar" plays no part in this check.
        QCOMPARE(crecio > 5, valor.size() > 20);
        // What the rest should move by: the whole growth of the value when the band pushes,
        // nothing otherwise.
        const double bajada = baja ? crecio : 0;
        // Margin 10 plus its own 2, the same in the three rows.
        QCOMPARE(d.Items(0, QStringLiteral("costado")).first().rect.top(), 12.0);
        QCOMPARE(d.Items(0, QStringLiteral("debajo")).first().rect.top(), 19 + bajada);
        // Frames and lines were added without a name, so they are picked out by their type.
        QList<TItemImp> caja, linea;
        for (const TItemImp &i : d.Pagina(0).items) {
            if (i.tipo == TItemImp::TTipo::Recuadro) caja << i;
            if (i.tipo == TItemImp::TTipo::Linea) linea << i;
        }
        // The top of the frame stays and its bottom goes down, so the growth shows in the height;
        // the line below shows it in its position.
        QCOMPARE(caja.first().rect.height(), 18 + bajada);
        QCOMPARE(linea.first().rect.top(), 29 + bajada);
        // The next band starts under the grown one, pushed or not.
        QCOMPARE(d.Items(0, QStringLiteral("siguiente")).first().rect.top(), 10 + 20 + crecio);
    }

    // A word wider than a wrapping cell's line is split where the line
    // ends; a cell that does not wrap keeps its text as it is.
    void palabraMasLargaQueSuLinea()
    {
        // Has no blank to break at, so in 20 mm the wrapping has to cut inside the word.
        const QString telefonos = QStringLiteral("(0351)4555-1234/(0351)15-5555-6666");
        TReporte r;
        r.cantidadFilas = 1;
        TBanda &b = r.AgregarBanda(TTipoBanda::Detalle, 5);
        b.Texto(QStringLiteral("envuelve"), QRectF(0, 0, 20, 5), telefonos).ajustarAlto = true;
        b.Texto(QStringLiteral("linea"), QRectF(30, 0, 20, 5), telefonos);
        const TDocumentoImp d = r.Preparar();
        const TItemImp partida = d.Items(0, QStringLiteral("envuelve")).first();
        QVERIFY(partida.texto.contains(u'\n'));
        // Taking the breaks out gives the text back: no character was lost and no hyphen or blank
        // was put in at the cut.
        QCOMPARE(QString(partida.texto).remove(u'\n'), telefonos);
        // Measured with the font the item is printed in; one piece still too wide would make this
        // larger than 20.
        QVERIFY(MedidaTexto(d.fuentes.at(partida.fuente), partida.texto, 20).width() <= 20);
        QCOMPARE(d.Items(0, QStringLiteral("linea")).first().texto, telefonos);
    }

    // A grid's listing with names and addresses longer than their columns
    // and amounts up to the hundreds of millions in a narrow one: texts and
    // headings wrap whole, amounts keep one line in a column made for them,
    // and the PDF reads every value whole and apart.
    void listadoConTextosEImportesLargos()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // The default locale belongs to the whole process. The guard puts it back also when a
        // check fails, since a failed check returns from the function at that point.
        const auto alFinal = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        const QStringList importes = {QStringLiteral("999.99"), QStringLiteral("100000"), QStringLiteral("1777777.77"),
                                      QStringLiteral("12345678.90"), QStringLiteral("123456789")};
        const QString nombre = QStringLiteral("María de los Ángeles Fernández de la Torre Zubiría");
        const QString direccion = QStringLiteral("Avenida del Libertador General San Martín 12345 Piso 14 Dto B - Barrio Parque");
        QStandardItemModel m(int(importes.size()), 3);
        m.setHorizontalHeaderLabels({QStringLiteral("Nombre y apellido del inquilino"), QStringLiteral("Dirección"),
                                     QStringLiteral("Saldo adeudado")});
        for (int f = 0; f < importes.size(); ++f) {
            m.setData(m.index(f, 0), nombre);
            m.setData(m.index(f, 1), direccion);
            m.setData(m.index(f, 2), QVariant::fromValue(Currency::Parse(importes[f])));
        }
        QList<TColumnaImp> columnas = TQBaseImp::TodasLasColumnas(&m);
        columnas[0].ancho = 300;
        columnas[1].ancho = 300;
        // As narrow as a grid may leave it, a tenth of the other two. The listing has to widen it
        // for the largest amount and for the sum, which is longer still in value.
        columnas[2].ancho = 30;
        // Adds the summary band, whose total has to fit in the same column as the amounts.
        columnas[2].sumar = true;
        const TDocumentoImp d = TQBaseImp::DesdeModelo(&m, QStringLiteral("Deudas"), columnas)->Preparar();
        QStringList faltas;
        // "faltas" is filled by the reading itself with what it could not match, so it is checked
        // before the words are used.
        const QList<ImpresoLeido::TPalabra> palabras = ImpresoLeido::LeerPdf(d, faltas);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
        for (const QString &t : {nombre, direccion, QStringLiteral("Nombre y apellido del inquilino"), QStringLiteral("Saldo adeudado")})
            QVERIFY2(ImpresoLeido::Impreso(d, t), qPrintable(t));
        // 999.99 + 100,000 + 1,777,777.77 + 12,345,678.90 + 123,456,789 = 137,681,245.66
        for (const QString &i : {QStringLiteral("999,99"), QStringLiteral("100.000,00"), QStringLiteral("1.777.777,77"),
                                 QStringLiteral("12.345.678,90"), QStringLiteral("123.456.789,00"), QStringLiteral("137.681.245,66")})
            QVERIFY2(ImpresoLeido::ImporteEnPdf(palabras, i), qPrintable(i));
    }

    void listadoDesdeModelo()
    {
        // The heading prints the name of the current company, which the session holds globally, so
        // it is set before the report is made and cleared at the end of the test.
        Sesion::EmpresaActual = std::make_unique<TEmpresa>();
        Sesion::EmpresaActual->Nombre = QStringLiteral("Inmobiliaria Ñandú");
        QStandardItemModel m(120, 3);
        m.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Importe")});
        for (int f = 0; f < 120; ++f) {
            m.setData(m.index(f, 0), f + 1);
            m.setData(m.index(f, 1), QStringLiteral("Señor %1").arg(f + 1));
            m.setData(m.index(f, 2), 1000.5 + f);
        }
        QList<TColumnaImp> columnas = TQBaseImp::TodasLasColumnas(&m);
        // Indexes here count from 0, while the names of the printed items count from 1: this
        // column prints as "Columna3" and its sum as "Total3".
        columnas[2].sumar = true;
        auto r = TQBaseImp::DesdeModelo(&m, QStringLiteral("Listado de Personas"), columnas);
        QCOMPARE(r->orientacion, QPageLayout::Portrait);
        const TDocumentoImp d = r->Preparar();
        QCOMPARE(d.titulo, QStringLiteral("Listado de Personas"));
        QCOMPARE(d.nombreArchivo, QStringLiteral("Listado de Personas"));
        QVERIFY(d.CantidadPaginas() >= 3);
        const QStringList primera = d.Textos(0);
        QVERIFY(primera.contains(QStringLiteral("Inmobiliaria Ñandú")));
        QVERIFY(primera.contains(QStringLiteral("Listado de Personas")));
        QCOMPARE(TextosDe(d, 0, QStringLiteral("qrlFechaEmision")).size(), 1);
        QVERIFY(TextosDe(d, 0, QStringLiteral("qrlFechaEmision")).first().startsWith(QStringLiteral("Fecha de Emisión: ")));
        // The date of issue belongs to the first page alone, while the column headings and the
        // page number are checked on all of them.
        QVERIFY(TextosDe(d, 1, QStringLiteral("qrlFechaEmision")).isEmpty());
        for (int p = 0; p < d.CantidadPaginas(); ++p) {
            QCOMPARE(TextosDe(d, p, QStringLiteral("Encabezado2")), QStringList{QStringLiteral("Nombre")});
            QCOMPARE(TextosDe(d, p, QStringLiteral("qrlPagina")).first(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(d.CantidadPaginas()));
        }
        // Numbers to the right with two decimals; texts to the left.
        const TItemImp importe = d.Items(0, QStringLiteral("Columna3")).first();
        // The model holds a plain double; the listing must recognise it as an amount and give it
        // the format that Currency values get.
        QCOMPARE(importe.texto, FormatearImporteTexto(1000.5));
        QVERIFY(importe.alineacion & Qt::AlignRight);
        QVERIFY(d.Items(0, QStringLiteral("Columna2")).first().alineacion & Qt::AlignLeft);
        // The columns share the printable width.
        const TItemImp codigo = d.Items(0, QStringLiteral("Columna1")).first();
        // The sheet is 210 mm wide with margins of 10, so the columns have to lie between 10 and
        // 200.
        QVERIFY(codigo.rect.left() >= 10 && importe.rect.right() <= 200 + 1e-6);
        // The summary under the summed column, and its label.
        const int ult = d.CantidadPaginas() - 1;
        QCOMPARE(TextosDe(d, ult, QStringLiteral("TotalesEtiqueta")), QStringList{QStringLiteral("Totales:")});
        // 120 × 1000.5 + (0 + ... + 119) = 120,060 + 7,140
        QCOMPARE(TextosDe(d, ult, QStringLiteral("Total3")), QStringList{FormatearImporteTexto(127200)});
        // Many columns do not fit a portrait page.
        QStandardItemModel ancho(3, 12);
        // The model has neither headings nor data: the number of columns is enough to turn the
        // page.
        QCOMPARE(TQBaseImp::DesdeModelo(&ancho, QStringLiteral("Ancho"))->orientacion, QPageLayout::Landscape);
        Sesion::EmpresaActual.reset();
    }

    // A listing's amount columns print every figure and their sums whole,
    // whatever the widths the grid gave them; the text columns give way
    // (a text that does not fit its cell ends in "…").
    void listadoConImportesLargos_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("texto");
        // The amounts come from a table kept with the PDF helpers, each with its value and the
        // text it should print as.
        for (const ImpresoEnPdf::TImporteLargo &i : ImpresoEnPdf::ImportesLargos())
            QTest::newRow(i.nombre) << QString::fromLatin1(i.valor) << QString::fromLatin1(i.texto);
    }
    void listadoConImportesLargos()
    {
        QFETCH(QString, valor);
        QFETCH(QString, texto);
        Idioma::Preparar();
        const Currency importe = Currency::Parse(valor);
        QStandardItemModel m(3, 5);
        m.setHorizontalHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Comunes"), QStringLiteral("Extra."), QStringLiteral("Fondo"),
                                     QStringLiteral("Importe como texto")});
        for (int f = 0; f < 3; ++f) {
            m.setData(m.index(f, 0), QStringLiteral("Un propietario %1 con un nombre tan largo que no entra en su columna ni aunque "
                                                    "la columna le deje casi todo el ancho de la hoja").arg(f + 1));
            // The same amount arrives in four ways: as a Currency, as a double, negative, and as a
            // text already formatted. The listing has to keep them all whole.
            m.setData(m.index(f, 1), QVariant::fromValue(importe));
            m.setData(m.index(f, 2), importe.ToDouble());
            m.setData(m.index(f, 3), QVariant::fromValue(-importe));
            m.setData(m.index(f, 4), FormatearImporte(importe, 2));
        }
        // The widths of a grid whose amount columns are narrow.
        QList<TColumnaImp> columnas = TQBaseImp::TodasLasColumnas(&m);
        columnas[0].ancho = 300;
        // Too narrow on purpose: the widths of the grid are a wish that the amounts override,
        // taking the room from column 0.
        for (int c = 1; c <= 4; ++c) columnas[c].ancho = 40;
        // The last column holds text, so it has figures to print but no sum.
        columnas[1].sumar = columnas[2].sumar = columnas[3].sumar = true;
        const TDocumentoImp d = TQBaseImp::DesdeModelo(&m, QStringLiteral("Importes"), columnas)->Preparar();
        const ImpresoEnPdf::TLeido leido = ImpresoEnPdf::Leer(d, dir.filePath(QStringLiteral("importes.pdf")));
        // The three rows are equal, so the sum is three times the amount. It can be a digit longer
        // than the amounts, and the column must have room for it.
        const QString suma = FormatearImporte(importe * 3, 2);
        // Checked in two readings of the same PDF text, since figures that run into each other may
        // show in one and not in the other.
        for (const QString &t : {leido.texto, leido.disposicion}) {
            QCOMPARE(ImpresoEnPdf::CifrasPegadas(t), QString());
            QCOMPARE(ImpresoEnPdf::FaltaImporte(t, texto), QString());
            QCOMPARE(ImpresoEnPdf::FaltaImporte(t, suma), QString());
        }
        QCOMPARE(ImpresoEnPdf::ItemsDesbordados(d), QString());
        // Columns 2 to 5 by the printed numbering are the four with amounts. The end of the text
        // is compared because the negative ones carry a sign in front.
        for (int c = 2; c <= 5; ++c)
            for (const TItemImp &i : d.Items(0, QStringLiteral("Columna%1").arg(c))) QVERIFY2(i.texto.endsWith(texto), qPrintable(i.texto));
        QCOMPARE(TextosDe(d, 0, QStringLiteral("Total2")), QStringList{suma});
        // The sum of the negative column keeps its sign and is as wide as a sum in this listing
        // gets.
        QCOMPARE(TextosDe(d, 0, QStringLiteral("Total4")), QStringList{FormatearImporte(-importe * 3, 2)});
        // The text column gives way to the amounts and wraps its name, whole.
        QCOMPARE(TextosDe(d, 0, QStringLiteral("Columna1")).first(), m.index(0, 0).data().toString());
    }

    void listadoDeUnaGrilla()
    {
        QStandardItemModel m(4, 4);
        // A heading of one blank counts as no heading, as for a column of icons or check boxes,
        // and leaves the column out of the listing.
        m.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Oculta"), QStringLiteral(" "), QStringLiteral("Dirección")});
        // Each cell carries its model column and row, so the printed text tells where it came from
        // after columns are hidden and moved.
        for (int f = 0; f < 4; ++f)
            for (int c = 0; c < 4; ++c) m.setData(m.index(f, c), QStringLiteral("c%1f%2").arg(c).arg(f));
        QTableView v;
        v.setModel(&m);
        v.setColumnHidden(1, true);
        // Changes the order on screen and not in the model, so reading the columns by model index
        // would give the wrong order.
        v.horizontalHeader()->moveSection(3, 0); // Dirección first on screen
        // 50 against 150 for the other column, a ratio of 1 to 3 that the print must keep. A
        // printed cell is 2 mm narrower than its column, hence the 2 added to both widths when
        // they are compared.
        v.setColumnWidth(0, 50);
        v.setColumnWidth(3, 150);
        const QList<TColumnaImp> columnas = ColumnasDeVista(&v);
        QCOMPARE(columnas.size(), 2); // the hidden one and the one without heading are left out
        QCOMPARE(columnas[0].titulo, QStringLiteral("Dirección"));
        QCOMPARE(columnas[1].titulo, QStringLiteral("Código"));
        auto r = InformeDeVista(&v, QStringLiteral("Informe"), QDate(2024, 1, 1), QDate(2024, 1, 31));
        const TDocumentoImp d = r->Preparar();
        QCOMPARE(TextosDe(d, 0, QStringLiteral("qrlFechaDesde")), QStringList{QStringLiteral("01/01/2024")});
        QCOMPARE(TextosDe(d, 0, QStringLiteral("qrlFechaHasta")), QStringList{QStringLiteral("31/01/2024")});
        QVERIFY(d.Textos(0).contains(QStringLiteral("Período:")));
        // Printed names follow the printed order: "Columna1" is the model's column 3 and
        // "Columna2" its column 0.
        const TItemImp direccion = d.Items(0, QStringLiteral("Columna1")).first();
        const TItemImp codigo = d.Items(0, QStringLiteral("Columna2")).first();
        QCOMPARE(direccion.texto, QStringLiteral("c3f0"));
        QCOMPARE(codigo.texto, QStringLiteral("c0f0"));
        // Widths in the proportion shown on screen: 150 to 50.
        QVERIFY(qAbs(direccion.rect.width() + 2 - 3 * (codigo.rect.width() + 2)) < 0.01);
        // No sums asked: no summary.
        QVERIFY(d.Items(0, QStringLiteral("BandaResumen")).isEmpty());
    }

    void listadoDeUnaConsultaConMuchasFilas()
    {
        // A query model hands rows over in batches; the listing prints them all.
        {
            // The connection, the query and the model live in an inner block, because
            // removeDatabase() has to come after the last object using the connection is gone.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("memoria"));
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (n INTEGER)")));
            db.transaction();
            // More rows than Qt's query model reads at once (255) when the driver, as with SQLite,
            // cannot tell the size of the result.
            for (int i = 1; i <= 600; ++i) QVERIFY(q.exec(QStringLiteral("INSERT INTO t VALUES (%1)").arg(i)));
            db.commit();
            QSqlQueryModel m;
            m.setQuery(QStringLiteral("SELECT n FROM t ORDER BY n"), db);
            // Makes sure that the test tests something: rows are still waiting to be read when the
            // listing starts.
            QVERIFY(m.canFetchMore());
            const TDocumentoImp d = TQBaseImp::DesdeModelo(&m, QStringLiteral("Números"))->Preparar();
            const int ultima = d.CantidadPaginas() - 1;
            QCOMPARE(TextosDe(d, ultima, QStringLiteral("Columna1")).last(), QStringLiteral("600"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("memoria"));
    }

    // A grid's listing reads its model's batches as the pages reach them
    // (never the whole model first), and prints what it printed from the
    // same rows all in memory: every row once and in order, the sum, the
    // page numbers; prepared twice, the same sum.
    void listadoLeidoPorLotes_data()
    {
        QTest::addColumn<bool>("informe");
        QTest::addColumn<int>("filas");
        // 60 batches of 50 and one row more, so the last batch holds a single row, the one a wrong
        // end condition would lose.
        QTest::newRow("listado") << false << 3001;
        QTest::newRow("informe") << true << 3001;
        // The model ends exactly where the batch does: the report has to ask for more at row 50
        // and accept that there is none.
        QTest::newRow("un lote justo") << false << TModeloPorLotes::Lote;
        // No batch at all: the document still has its headings, and a sum of zero.
        QTest::newRow("sin filas") << true << 0;
    }

    void listadoLeidoPorLotes()
    {
        QFETCH(bool, informe);
        QFETCH(int, filas);
        // Builds the same report over either model, so that the way the rows arrive is the one
        // difference between the two documents.
        const auto armar = [informe](const QAbstractItemModel &m) -> std::unique_ptr<TQBaseImp> {
            QList<TColumnaImp> columnas = TQBaseImp::TodasLasColumnas(&m);
            columnas[2].sumar = true;
            // The first branch is converted by hand because the two functions return pointers to
            // different classes and ?: needs one type.
            std::unique_ptr<TQBaseImp> r = informe ? std::unique_ptr<TQBaseImp>(TQBaseImpInformes::DesdeModelo(
                                                         &m, QStringLiteral("Deudas"), QDate(2024, 1, 1), QDate(2024, 12, 31), columnas))
                                                   : TQBaseImp::DesdeModelo(&m, QStringLiteral("Deudas"), columnas);
            // Fixed, because it is printed: with the clock's time the two documents could differ
            // when a minute passes between them.
            r->fechaEmision = QDateTime(QDate(2024, 5, 2), QTime(10, 30));
            return r;
        };
        TModeloPorLotes porLotes(filas);
        const auto enMemoria = Copia(TModeloPorLotes(filas));
        const auto r = armar(porLotes);
        const TDocumentoImp d = r->Preparar();
        // On asking for row 50, 100 rows have been read and the distance is 50, one batch.
        // Anything larger means that rows were fetched before the layout needed them. Checked
        // before anything else reads this model.
        QVERIFY2(porLotes.adelanto <= TModeloPorLotes::Lote, qPrintable(QString::number(porLotes.adelanto)));
        // The other half of the same rule: by the end no row was left unread.
        QCOMPARE(porLotes.rowCount(), filas);
        const TDocumentoImp esperado = armar(*enMemoria)->Preparar();
        QCOMPARE(d.CantidadPaginas(), esperado.CantidadPaginas());
        QStringList codigos;
        for (int p = 0; p < d.CantidadPaginas(); ++p) {
            // Whole pages are compared, so the page breaks have to fall on the same rows as well.
            QCOMPARE(d.Textos(p), esperado.Textos(p));
            codigos += TextosDe(d, p, QStringLiteral("Columna1"));
        }
        QCOMPARE(codigos.size(), filas);
        for (int f = 0; f < filas; ++f) QCOMPARE(codigos[f], QString::number(f + 1));
        Currency suma;
        // Added up in Currency, row by row, so the expected sum carries no error of floating
        // point.
        for (int f = 0; f < filas; ++f) suma += Currency::FromDouble(1000.25 + f % 97);
        const int ultima = d.CantidadPaginas() - 1;
        QCOMPARE(TextosDe(d, ultima, QStringLiteral("Total3")), QStringList{FormatearImporte(suma, 2)});
        // Preparing again must start the sum from zero, or it would print double. This time the
        // model is already read to its end.
        QCOMPARE(TextosDe(r->Preparar(), ultima, QStringLiteral("Total3")), QStringList{FormatearImporte(suma, 2)});
    }

    void pdfConTextoReal()
    {
        auto r = Listado(120);
        r->orientacion = QPageLayout::Landscape;
        // A second title band, printed along with the one Listado made. Its text has the Spanish
        // letters and signs that a font without a proper table of characters would lose when the
        // PDF is read back.
        r->AgregarBanda(TTipoBanda::Titulo, 8).Texto(QStringLiteral("acentos"), QRectF(0, 0, 180, 8),
                                                     QStringLiteral("Período: año, señor Ñandú, acción, pingüino, ¿cuánto? ¡sí!"));
        const QString ruta = dir.filePath(QStringLiteral("listado.pdf"));
        GuardarPDF(*r, ruta);
        const QString texto = TextoDePdf(ruta);
        QVERIFY2(texto.contains(QStringLiteral("Período: año, señor Ñandú, acción, pingüino, ¿cuánto? ¡sí!")), qPrintable(texto.left(300)));
        // With the line break, so that "Fila 10" or "Fila 100" cannot pass for it.
        QVERIFY(texto.contains(QStringLiteral("Fila 1\n")));
        QVERIFY(texto.contains(QStringLiteral("Fila 120")));
        const QString info = InfoDePdf(ruta);
        // The expected number comes from laying the report out again, so the file must have the
        // pages the layout says, whatever they are.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(r->Preparar().CantidadPaginas()))), qPrintable(info));
        // A4 on its side in points: 297 mm / 25.4 × 72 = 841.9 by 210 mm = 595.3. The pattern
        // admits the rounding of either.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Prueba\\n"))), qPrintable(info));
        // A folder that does not exist: a clear error, no file.
        try {
            // The folders are missing and are not created: the failure has to come out as an
            // EZupel with a message that can be shown.
            GuardarPDF(*r, dir.filePath(QStringLiteral("no/existe/listado.pdf")));
            QFAIL("debía fallar");
        } catch (const EZupel &e) {
            QVERIFY2(e.Mensaje().startsWith(QStringLiteral("No se pudo crear el archivo")), qPrintable(e.Mensaje()));
        }
    }

    void extensionPdf_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sin extension") << "recibo" << "recibo.pdf";
        QTest::newRow("ya la tiene") << "recibo.pdf" << "recibo.pdf";
        // The comparison ignores case and the name is left as typed, capitals included.
        QTest::newRow("en mayusculas") << "Recibo.PDF" << "Recibo.PDF";
        // The extension is added and not swapped, so what the user typed is kept whole.
        QTest::newRow("otra extension") << "recibo.txt" << "recibo.txt.pdf";
        QTest::newRow("parecida") << "informe.pdfx" << "informe.pdfx.pdf";
        // Only the end of the name counts; ".pdf" further in does not.
        QTest::newRow("pdf en el medio") << "a.pdf.bak" << "a.pdf.bak.pdf";
    }
    void extensionPdf()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, esperado);
        QCOMPARE(Impresion::ConExtensionPdf(nombre), esperado);
    }

    void guardarComoPdfEmpiezaEnDocumentos()
    {
        const QString documentos = dir.filePath(QStringLiteral("Documents"));
        // Follows from the environment that initTestCase prepared; without it this would be the
        // folder of whoever runs the tests.
        QCOMPARE(Impresion::CarpetaDocumentos(), documentos);
        TDocumentoImp d = Listado(3)->Preparar();
        // The name to propose travels in the document, apart from its title, and is changed below
        // without laying out again.
        d.nombreArchivo = QStringLiteral("Listado de Personas");
        const QString elegido = dir.filePath(QStringLiteral("personas.PDF"));
        {
            TGuionConCarpeta g;
            // The answers to three questions, in order: a name with its extension in capitals, one
            // without extension, and none, which is how a cancelled dialog answers.
            g.m->Esperar(IServicioMensajes::TTipo::GuardarArchivo, QStringLiteral("Guardar como PDF"), 0, elegido)
                .Esperar(IServicioMensajes::TTipo::GuardarArchivo, QStringLiteral("Guardar como PDF"), 0, dir.filePath(QStringLiteral("otro")))
                .Esperar(IServicioMensajes::TTipo::GuardarArchivo, QStringLiteral("Guardar como PDF"), 0, QString());
            QVERIFY(Impresion::GuardarComoPdf(d));
            // The slash, the colon and the quotes cannot go in a file name on every system; each
            // becomes a hyphen in the proposed name: "Ventas 01-2024- -Centro-.pdf".
            d.nombreArchivo = QStringLiteral("Ventas 01/2024: \"Centro\"");
            QVERIFY(Impresion::GuardarComoPdf(d));
            QVERIFY(!Impresion::GuardarComoPdf(d)); // cancelled
            // The paths proposed, not the ones chosen. The second and third still start in
            // Documents though the first file was saved elsewhere, and cancelling was asked with
            // the same proposal.
            QCOMPARE(g.m->carpetas, (QStringList{documentos + QStringLiteral("/Listado de Personas.pdf"),
                                                 documentos + QStringLiteral("/Ventas 01-2024- -Centro-.pdf"),
                                                 documentos + QStringLiteral("/Ventas 01-2024- -Centro-.pdf")}));
        }
        QVERIFY(QFileInfo::exists(elegido));
        // The capital extension was accepted as it was; a second one after it would have made
        // another file.
        QVERIFY(!QFileInfo::exists(elegido + QStringLiteral(".pdf")));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("otro.pdf"))));
        QVERIFY(TextoDePdf(elegido).contains(QStringLiteral("Fila 3")));
    }

    void vistaPrevia()
    {
        const TDocumentoImp d = Listado(200)->Preparar();
        TFVistaPrevia v(d);
        v.resize(800, 600);
        v.show();
        v.activateWindow();
        // Page Down below is a key of the window, so the window has to be active before it is
        // pressed.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        // Pages are counted from 0, so the four pages go from 0 to 3, and the actions that lead
        // nowhere are disabled at both ends.
        QCOMPARE(v.PaginaActual(), 0);
        QVERIFY(!v.AAnterior->isEnabled());
        v.ASiguiente->trigger();
        QCOMPARE(v.PaginaActual(), 1);
        QTest::keyClick(&v, Qt::Key_PageDown);
        QCOMPARE(v.PaginaActual(), 2);
        v.AUltima->trigger();
        QCOMPARE(v.PaginaActual(), 3);
        QVERIFY(!v.ASiguiente->isEnabled());
        // A page past the end is not an error: the preview stays on the last one.
        v.IrAPagina(99);
        QCOMPARE(v.PaginaActual(), 3);
        v.APrimera->trigger();
        QCOMPARE(v.PaginaActual(), 0);
        // Zoom in steps, within bounds; the page is drawn at that scale.
        v.SetZoom(TFVistaPrevia::TAjuste::Porcentaje, 100);
        v.AAumentarZoom->trigger();
        // One step up from 100 is 125; two steps down from there pass through 100 and end at 75.
        QCOMPARE(v.Porcentaje(), 125);
        v.AReducirZoom->trigger();
        v.AReducirZoom->trigger();
        QCOMPARE(v.Porcentaje(), 75);
        auto *hoja = v.findChild<QScrollArea *>()->widget();
        const QPixmap p = static_cast<QLabel *>(hoja)->pixmap();
        // The sheet's 210 mm at 75% in logical pixels: at 96 dpi, 157.5 / 25.4 × 96 = 595. The
        // pixmap is measured in device pixels, so it is divided by the ratio of the screen; one
        // pixel is left for rounding.
        QVERIFY(qAbs(p.width() / p.devicePixelRatio() - 210 * 0.75 * v.logicalDpiX() / 25.4) <= 1);
        // The window is 600 pixels high and a whole A4 page at 100% is over 1100 at 96 dpi, so
        // fitting it has to reduce it.
        v.SetZoom(TFVistaPrevia::TAjuste::PaginaCompleta);
        QVERIFY(v.Porcentaje() < 100);
        // Save as PDF from the preview.
        const QString ruta = dir.filePath(QStringLiteral("desde la vista"));
        {
            TGuionConCarpeta g;
            g.m->Esperar(IServicioMensajes::TTipo::GuardarArchivo, QString(), 0, ruta);
            v.AGuardarPDF->trigger();
        }
        QVERIFY(TextoDePdf(ruta + QStringLiteral(".pdf")).contains(QStringLiteral("Fila 200")));
        // A file that cannot be written is reported and the preview stays.
        {
            // The script expects the file question and then the error message, in that order: the
            // action catches the failure itself and nothing is thrown out of trigger().
            TGuionConCarpeta g;
            g.m->Esperar(IServicioMensajes::TTipo::GuardarArchivo, QString(), 0, dir.filePath(QStringLiteral("no/existe/x")))
                .Esperar(IServicioMensajes::TTipo::Error, QStringLiteral("No se pudo crear el archivo"));
            v.AGuardarPDF->trigger();
        }
        QVERIFY(v.isVisible());
    }

    // In the desktop's save dialog a name no file can have ("*") is
    // explained and the dialog asks again, on the same folder; the next
    // name is the one saved.
    void nombreRechazadoSePreguntaDeNuevo()
    {
        // Takes away the installed message service, so the questions open real dialogs, and keeps
        // it to put it back.
        const auto previo = Mensajes::Instalar(nullptr);
        QString elegido;
        QStringList avisos;
        int dialogos = 0;
        {
            // In its own block, so its timer stops as soon as the question is answered. What it
            // saw is copied out first, because the checks come after.
            TUsuarioDeDialogos usuario({QStringLiteral("*"), QStringLiteral("bien")});
            // Does not return until a name is accepted or the dialog is cancelled; meanwhile
            // "usuario" answers from its timer.
            elegido = Mensajes::GuardarComo(QStringLiteral("Guardar como PDF"), dir.filePath(QStringLiteral("propuesto.pdf")),
                                            QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
            dialogos = usuario.dialogos;
            avisos = usuario.avisos;
        }
        // Put back before the checks: a failed one leaves the function, and the following tests
        // would be left with real dialogs.
        Mensajes::Instalar(previo);
        // One dialog for the rejected name and a new one for the good name, with a single message
        // box between them.
        QCOMPARE(dialogos, 2);
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos.first().contains(QStringLiteral("no sirve para un archivo")), qPrintable(avisos.first()));
        // "bien" was typed without extension; the one passed to GuardarComo was added.
        QCOMPARE(QFileInfo(elegido).fileName(), QStringLiteral("bien.pdf"));
    }

    // Saved from its preview through the desktop's dialog, where a list was
    // opened and closed with Esc, the preview closes at the first click on
    // "Cerrar".
    void cerrarLaVistaDespuesDeGuardar()
    {
        const auto previo = Mensajes::Instalar(nullptr);
        const TDocumentoImp d = Listado(3)->Preparar();
        TFVistaPrevia v(d);
        v.resize(800, 600);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        {
            // The first name is refused and the second is a full path, so the file goes there
            // whatever folder the dialog shows. The last argument asks for the list of file types
            // to be opened and closed with Esc in both dialogs.
            TUsuarioDeDialogos usuario({QStringLiteral("*"), dir.filePath(QStringLiteral("guardado desde la vista"))}, true);
            v.AGuardarPDF->trigger();
            QCOMPARE(usuario.dialogos, 2);
            QCOMPARE(usuario.avisos.size(), 1);
        }
        Mensajes::Instalar(previo);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("guardado desde la vista.pdf"))));
        // The button itself is needed, not the action: trigger() would close the window even if a
        // popup left behind were swallowing the first click of the mouse.
        auto *cerrar = qobject_cast<QToolButton *>(v.findChild<QToolBar *>()->widgetForAction(v.ACerrar));
        QVERIFY(cerrar);
        QTest::mouseClick(cerrar, Qt::LeftButton);
        QVERIFY(!v.isVisible());
    }

private:
    // Goes through Currency and the program's own formatter, so the expected texts follow the
    // number format in use instead of fixing one.
    static QString FormatearImporteTexto(double v) { return FormatearImporte(Currency::FromDouble(v), 2); }
};

HALVORIN_PRUEBA(TstReporte)
#include "tst_reporte.moc"
