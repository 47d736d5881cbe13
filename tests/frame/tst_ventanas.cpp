// Root window classes: module windows in the work area (activation and close
// signals, Esc), the centring of record dialogs, help pages, and the lookup
// dialog base.
#include "Prueba.h"
#include "widgets/Colocacion.h"
#include "widgets/AyudaEscritorio.h"
#include "BaseDePrueba.h"
#include "widgets/FormBaseBuscar.h"
#include "widgets/FormBaseMDI.h"
#include "MensajesGuionados.h"
#include "widgets/TFMensajes.h"
#include "VentanasDePrueba.h"
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// Receives the addresses the program asks the desktop to open.
class TNavegador : public QObject {
    Q_OBJECT
public:
    TNavegador()
    {
        // The handler is called by slot name, so Abrir must remain a slot taking a QUrl. The file
        // scheme is caught as well, so an attempt to open a local file would be recorded in
        // abiertas instead of starting a program.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Abrir");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Abrir");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Abrir");
    }
    ~TNavegador() override
    {
        // URL handlers are registered for the whole process; removing them gives the later tests
        // the normal desktop behaviour back.
        for (const char *e : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(e));
    }
    QList<QUrl> abiertas;
public slots:
    void Abrir(const QUrl &u) { abiertas << u; }
};

class TFPruebaBuscar : public TFFormBaseBuscar {
public:
    using TFFormBaseBuscar::TFFormBaseBuscar;

protected:
    void AConfigurarBusquedaExecute() override
    {
        SetTitulo(QStringLiteral("Buscar prueba"));
        // The marker stands after AND, so whatever replaces it has to be a complete condition,
        // also when no pattern has been typed. The company condition stays outside the marker and
        // holds for every search.
        qDatos->Plantilla().SetSQL(QStringLiteral("SELECT id, codigo, nombre FROM PruebaLista WHERE idEmpresa = :idEmpresa "
                                                  "AND __FILTRO_DE_BUSQUEDA__ ORDER BY codigo"));
        AgregarCampoBusqueda(QStringLiteral("nombre"), QStringLiteral("Nombre"));
        AgregarCampoBusqueda(QStringLiteral("codigo"), QStringLiteral("Código"));
        SetCampoBusqueda(QStringLiteral("nombre"));
    }
};

class TstVentanas : public QObject {
    Q_OBJECT

private slots:
    void ventanaDelAreaDeTrabajo()
    {
        TGuion sinCajas;
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        QPointer<TFFormBaseMDI> a = new TFFormBaseMDI;
        a->setWindowTitle(QStringLiteral("Personas"));
        QCOMPARE(a->TituloListado, QStringLiteral("Listado de "));
        // Both spies are attached before the window enters the area, because the first activation
        // can come as soon as it is shown.
        QSignalSpy activada(a.data(), &TFFormBaseMDI::Activada);
        QSignalSpy cerrada(a.data(), &TFFormBaseMDI::Cerrada);
        area.addSubWindow(a)->show();
        QTRY_VERIFY(!activada.isEmpty());
        QCOMPARE(activada.last().at(0).toString(), QStringLiteral("Personas"));
        QVERIFY(a->SubVentana()->isMaximized());
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Escape); // Esc closes the module windows that are not lists
        // The close signal is checked at once, so it has to be emitted while the key is handled.
        // Deletion may wait for the event loop, hence the polling below: the QPointer turns null
        // when the form is gone, and the list shows that no frame stays behind in the area.
        QCOMPARE(cerrada.count(), 1);
        QTRY_VERIFY(!a);
        QTRY_VERIFY(area.subWindowList().isEmpty());
    }

    // A dialog's title bar names the dialog: one that set no title of its
    // own (still the company's name) takes its heading at the first show;
    // one that named itself keeps its name.
    void tituloDelDialogo_data()
    {
        QTest::addColumn<QString>("propio");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sin título propio") << "" << "Nueva Persona";
        QTest::newRow("con título propio") << "Personas" << "Personas";
    }
    void tituloDelDialogo()
    {
        QFETCH(QString, propio);
        TBaseDePrueba base;
        TGuion sinCajas;
        TFDialogoBaseMDI d;
        d.SetTitulo(QStringLiteral("Nueva Persona"));
        // The window title has to be set before show(), since the choice between it and the
        // heading is made at the first show.
        if (!propio.isEmpty()) d.setWindowTitle(propio);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTEST(d.windowTitle(), "esperado");
    }

    void centrado_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("tamanio");
        QTest::addColumn<QRect>("esperado");
        const QRect pantalla(0, 0, 1366, 768);
        // Centring gives x = 100 + (800 - 200) / 2 = 400 and y = 50 + (600 - 100) / 2 = 300, which
        // needs no correction.
        QTest::newRow("centrado sobre el area") << QRect(100, 50, 800, 600) << QSize(200, 100) << QRect(400, 300, 200, 100);
        // Both centred coordinates come out at about -50, for example 100 + (300 - 601) / 2, and
        // are moved to 0. The size is kept because it fits the screen.
        QTest::newRow("mas grande que el area, dentro de la pantalla")
            << QRect(100, 50, 300, 200) << QSize(601, 401) << QRect(0, 0, 601, 401);
        // Centring gives (1050, 500), which would end at 1450 x 800. The dialog is pushed back to
        // 1366 - 400 = 966 and 768 - 300 = 468.
        QTest::newRow("area cerca del borde derecho") << QRect(1200, 600, 100, 100) << QSize(400, 300) << QRect(966, 468, 400, 300);
        QTest::newRow("area fuera de la pantalla") << QRect(-900, -900, 100, 100) << QSize(400, 300) << QRect(0, 0, 400, 300);
        // Only the height exceeds the screen, so it is cut from 806 to 768 and y becomes 0; x is
        // still centred, (1366 - 800) / 2 = 283.
        QTest::newRow("mas alto que la pantalla se achica") << QRect(pantalla) << QSize(800, 806) << QRect(283, 0, 800, 768);
    }
    void centrado()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, tamanio);
        QFETCH(QRect, esperado);
        QCOMPARE(Colocacion::Ubicar(area, tamanio, QRect(0, 0, 1366, 768)), esperado);
    }

    void ayuda()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("INSERT INTO Ayuda (codigo, Descripcion, link) VALUES "
                                   "('PER01', 'Personas', 'https://ayuda.ejemplo/personas'), "
                                   "('MAL01', 'Archivo', 'file:///etc/passwd'), ('MAL02', 'Programa', 'C:\\Windows\\System32\\calc.exe')"));
        // It has to exist before the first MostrarAyuda, or the address would go to the real
        // desktop.
        TNavegador navegador;
        TFDialogoBaseMDI d;
        {
            TGuion g; // no row: said so
            // One message is scripted for two calls: the unknown code produces it, and PER01 must
            // open its page without any.
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Todavía no hay una página de ayuda para este tema (código «NADA»)."));
            d.MostrarAyuda(QStringLiteral("NADA"));
            d.MostrarAyuda(QStringLiteral("PER01"));
        }
        QCOMPARE(navegador.abiertas, QList<QUrl>{QUrl(QStringLiteral("https://ayuda.ejemplo/personas"))});
        {
            TGuion g;
            const QString fallo = QStringLiteral("No fue posible acceder a la ayuda, la dirección web del fabricante no está configurada");
            // One expectation for each of the two calls below: a link that is not a web address
            // gives this message and opens nothing, so the count stays at the one page from PER01.
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, fallo).Esperar(IServicioMensajes::TTipo::Informacion, fallo);
            d.MostrarAyuda(QStringLiteral("MAL01"));
            d.MostrarAyuda(QStringLiteral("MAL02"));
        }
        QCOMPARE(navegador.abiertas.size(), 1);

        // The message form applies the same rule to its own link: the file address leaves the
        // count at 1, and the http one raises it to 2.
        TFMensajes m;
        m.SetLinkSolucion(QStringLiteral("file:///etc/passwd"));
        m.AVerVideoAyuda->trigger();
        QCOMPARE(navegador.abiertas.size(), 1);
        m.SetLinkSolucion(QStringLiteral("http://ayuda.ejemplo/video"));
        m.AVerVideoAyuda->trigger();
        QCOMPARE(navegador.abiertas.size(), 2);
    }

    void dialogoDeBusqueda()
    {
        TBaseDePrueba base;
        TGuion sinCajas;
        Prueba::CrearTablas();
        Prueba::Agregar(1, QStringLiteral("Ana"));
        Prueba::Agregar(2, QStringLiteral("D'Angelo"));
        Prueba::Agregar(3, QStringLiteral("Bruno"));
        // This row, added with 2 as its last argument, is the one that must not be among the three
        // rows read below.
        Prueba::Agregar(4, QStringLiteral("Otra"), {}, {}, 2);
        TFPruebaBuscar d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.qDatos->FilasLeidas(), 3);
        QVERIFY(d.MEpatron->hasFocus());
        // The quote is part of the text sought and must not end the SQL string. The match ignores
        // case and may start inside the name: 'a finds D'Angelo.
        QTest::keyClicks(d.MEpatron, QStringLiteral("'a"));
        QCOMPARE(d.qDatos->FilasLeidas(), 1);
        QCOMPARE(d.ValorElegido(QStringLiteral("nombre")).toString(), QStringLiteral("D'Angelo"));
        // These keys are added to the pattern already there, making 'azz, which matches no row;
        // the grid is then hidden.
        QTest::keyClicks(d.MEpatron, QStringLiteral("zz"));
        QVERIFY(d.qDatos->EstaVacia());
        QVERIFY(!d.DBSG->isVisible());
        QTest::keyClick(d.MEpatron, Qt::Key_Return); // nothing to choose: stays open
        QVERIFY(d.isVisible());
        // setText replaces the whole pattern. Return then takes the matching row without a click
        // in the grid, and the row can still be read after the dialog has closed.
        d.MEpatron->setText(QStringLiteral("bru"));
        QTest::keyClick(d.MEpatron, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.FilaElegida().value(QStringLiteral("codigo")).toInt(), 3);
    }
};

HALVORIN_PRUEBA(TstVentanas)
#include "tst_ventanas.moc"
