// The list query: template text, search and order built without splicing
// outside text, rows read page by page, the sortable grid and the kept row.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "widgets/DBSortGrid.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "base/FormatoGrilla.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/FilasEnCache.h"
#include <QHeaderView>
#include "MensajesGuionados.h"
#include "VentanasDePrueba.h"
#include <QSet>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {
void LlenarFilas(int cantidad)
{
    EjecutarSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO PruebaLista (codigo, nombre, idEmpresa) SELECT i, 'Fila ' || i, 1 FROM n")
                    .arg(cantidad));
}

QStringList Columna(TConsultaLista &c, const QString &campo)
{
    QStringList r;
    for (int f = 0; f < c.FilasLeidas(); ++f) r << c.Valor(f, campo).toString();
    return r;
}
}

class TstConsultaLista : public QObject {
    Q_OBJECT

private slots:
    // The parameters' names, and the text the server's client library is
    // sent (a name used twice is one numbered parameter).
    void nombresDeParametros_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QString>("numerado");
        QTest::newRow("repetido") << "SELECT * FROM T WHERE a = :a AND b = :b OR c = :a" << QStringList{"a", "b"}
                                  << "SELECT * FROM T WHERE a = $1 AND b = $2 OR c = $1";
        QTest::newRow("texto entre comillas") << "SELECT ':x', \"c:y\" FROM T WHERE d = :d" << QStringList{"d"}
                                              << "SELECT ':x', \"c:y\" FROM T WHERE d = $1";
        QTest::newRow("conversion y comentario") << "SELECT x::text FROM T WHERE e = :e -- :nota\n AND f = :f"
                                                 << QStringList{"e", "f"} << "SELECT x::text FROM T WHERE e = $1 -- :nota\n AND f = $2";
        QTest::newRow("sin parametros") << "SELECT 1" << QStringList{} << "SELECT 1";
    }
    void nombresDeParametros()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, nombres);
        QFETCH(QString, numerado);
        QCOMPARE(TPlantillaSQL::NombresDeParametros(sql), nombres);
        QCOMPARE(TPlantillaSQL::Numerado(sql), numerado);
    }

    // The typed text never enters the SQL; the order only names result
    // columns, quoted, by wrapping the text, which stays whole.
    void textoSinTextoDeAfuera()
    {
        TBaseDePrueba base(false);
        const QSqlDatabase db = base.Db();
        TPlantillaSQL p;
        p.SetSQL(QStringLiteral("SELECT nombre, (SELECT MAX(x) FROM Y ORDER BY x) AS ordenes FROM T "
                                "WHERE __filtro_de_busqueda__ ORDER BY nombre;"));
        p.SetBusqueda(QStringLiteral("T.nombre"), QStringLiteral("  x' OR '1'='1  "));
        p.SetOrden({QStringLiteral("ordenes")}, true);
        const QString t = p.TextoFinal(db, {QStringLiteral("nombre"), QStringLiteral("ordenes")});
        QVERIFY(!t.contains(QStringLiteral("'1'='1")));
        QVERIFY(t.contains(QStringLiteral(":patronBusqueda")));
        QVERIFY(t.startsWith(QStringLiteral("SELECT * FROM (SELECT nombre, (SELECT MAX(x) FROM Y ORDER BY x) AS ordenes FROM T WHERE (")));
        QVERIFY(t.endsWith(QStringLiteral(") ORDER BY nombre) q ORDER BY \"ordenes\" DESC NULLS LAST")));
        QCOMPARE(p.Patron(), QStringLiteral("x' OR '1'='1"));

        p.SetOrden({QStringLiteral("nombre; DROP TABLE T")}, false);
        QVERIFY_THROWS_EXCEPTION(EZupel, p.TextoFinal(db, {QStringLiteral("nombre")}));
        p.SetOrden({QStringLiteral("Fecha Alta")}, false); // a result column that is not a plain name
        QVERIFY_THROWS_EXCEPTION(EZupel, p.TextoFinal(db, {QStringLiteral("Fecha Alta")}));

        p.SetBusqueda(QStringLiteral("T.nombre"), QStringLiteral("   "));
        QVERIFY(!p.HayBusqueda());
        QVERIFY(p.TextoFiltrado().contains(QStringLiteral("WHERE (0=0) ORDER BY nombre")));
    }

    void paginasBusquedaYOrden()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        LlenarFilas(1000);
        Prueba::Agregar(5000, QStringLiteral("Otra empresa"), {}, {}, 2);
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral("SELECT id, codigo, nombre FROM PruebaLista WHERE idEmpresa = :idEmpresa "
                                            "AND codigo <> :excluido AND __FILTRO_DE_BUSQUEDA__ ORDER BY codigo"));
        c.Plantilla().SetParametro(QStringLiteral("idEmpresa"), 1);
        c.Plantilla().SetParametro(QStringLiteral(":EXCLUIDO"), 3);
        c.Abrir();
        QCOMPARE(c.FilasLeidas(), TConsultaLista::PaginaInicial);
        QVERIFY(c.canFetchMore());
        c.fetchMore();
        QCOMPARE(c.FilasLeidas(), TConsultaLista::PaginaInicial * 3);
        c.LeerHasta(5000);
        QCOMPARE(c.FilasLeidas(), 999);
        QVERIFY(!c.canFetchMore());
        QCOMPARE(c.ContarFilas(), 999);

        // Search and sort together; the parameters set once still apply.
        c.Plantilla().SetOrden({QStringLiteral("nombre")}, true);
        c.Plantilla().SetBusqueda(QStringLiteral("nombre"), QStringLiteral("FILA 99"));
        c.Abrir();
        QCOMPARE(Columna(c, QStringLiteral("nombre")),
                 (QStringList{"Fila 999", "Fila 998", "Fila 997", "Fila 996", "Fila 995", "Fila 994", "Fila 993", "Fila 992",
                              "Fila 991", "Fila 990", "Fila 99"}));
        c.Plantilla().SetBusqueda(QStringLiteral("codigo"), QStringLiteral("3"));
        c.Abrir(); // a new search keeps the order
        QCOMPARE(c.Valor(0, QStringLiteral("nombre")).toString(), QStringLiteral("Fila 993"));
        QVERIFY(!Columna(c, QStringLiteral("codigo")).contains(QStringLiteral("3")));
    }

    // The count worked out in the list's thread comes later and once, and
    // only the last one asked comes: an opening drops the one under way.
    // Inside a transaction it comes at once and sees the transaction's own
    // rows; a count that fails comes as -1.
    void cuentaAparte()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        LlenarFilas(3000);
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral("SELECT codigo, nombre FROM PruebaLista WHERE codigo > :desde "
                                            "AND __FILTRO_DE_BUSQUEDA__ ORDER BY codigo"));
        c.Plantilla().SetParametro(QStringLiteral("desde"), 0);
        c.Abrir();
        QSignalSpy contadas(&c, &TConsultaLista::Contadas);
        c.ContarAparte();
        QCOMPARE(contadas.count(), 0);
        QTRY_COMPARE(contadas.count(), 1);
        QCOMPARE(contadas.takeFirst().at(0).toInt(), 3000);

        c.ContarAparte();
        c.Plantilla().SetParametro(QStringLiteral("desde"), 1000);
        c.Abrir();
        c.ContarAparte();
        // The thread counts in order: a dropped count that came would come first.
        QTRY_COMPARE(contadas.count(), 1);
        QCOMPARE(contadas.takeFirst().at(0).toInt(), 2000);

        {
            TTransaccion t;
            Prueba::Agregar(5000, QStringLiteral("Nueva"));
            c.ContarAparte();
            QCOMPARE(contadas.count(), 1);
            QCOMPARE(contadas.takeFirst().at(0).toInt(), 2001);
        }

        QSqlQuery quitar(TDM::Conexion());
        QVERIFY2(quitar.exec(QStringLiteral("ALTER TABLE PruebaLista RENAME TO PruebaListaQuitada")), qPrintable(quitar.lastError().text()));
        c.ContarAparte();
        QTRY_COMPARE(contadas.count(), 1);
        QCOMPARE(contadas.takeFirst().at(0).toInt(), -1);
    }

    // Once the grid reads past the first page, the rest comes from one read:
    // the list reads on while the program's connection writes, commits and
    // runs other statements, and gets every row of that read once, in order
    // (a row added ahead of the rows already shown shifts nothing). The next
    // opening sees the new row.
    void lecturaAbiertaYConexionLibre()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        LlenarFilas(3000);
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral("SELECT codigo, nombre FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY codigo"));
        c.Abrir();
        c.fetchMore();
        QVERIFY(c.canFetchMore());
        {
            TTransaccion t;
            Prueba::Agregar(0, QStringLiteral("Primera"));
            t.Confirmar();
        }
        QCOMPARE(TConsulta(QStringLiteral("SELECT nombre FROM PruebaLista WHERE codigo = 0")).Escalar().toString(),
                 QStringLiteral("Primera"));
        c.LeerHasta(100000);
        QStringList esperados;
        for (int i = 1; i <= 3000; ++i) esperados << QString::number(i);
        QCOMPARE(Columna(c, QStringLiteral("codigo")), esperados);
        c.Abrir();
        QCOMPARE(c.Valor(0, QStringLiteral("nombre")).toString(), QStringLiteral("Primera"));
    }

    // Past its first page the list reads on from one read of the whole
    // statement: rows that tie on the order, or a row added after the
    // opening ahead of the rows shown, still leave every row of that read
    // exactly once, in order, where the first page ends too. Where the
    // engine sorts every row for the first page (an order no index gives),
    // that read begins at the opening, with the opening's snapshot, so a row
    // added afterwards waits for the next opening; an order an index gives
    // reads the first page alone and the rest from a read started when the
    // grid asks. The server's index on activo keeps nulls last, so the
    // list's order (nulls first) sorts every row there too.
    void cadaFilaUnaVez_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<bool>("agregarAntes");
        QTest::newRow("empates, orden calculado") << "grupo" << false;
        QTest::newRow("fila agregada, orden calculado") << "grupo" << true;
        QTest::newRow("empates, orden con índice") << "activo" << false;
        QTest::newRow("fila agregada, orden con índice") << "activo" << true;
    }
    void cadaFilaUnaVez()
    {
        QFETCH(QString, orden);
        QFETCH(bool, agregarAntes);
        TBaseDePrueba base;
        Prueba::CrearTablas();
        Prueba::Ejecutar(QStringLiteral("CREATE INDEX IX_PruebaLista_Activo ON PruebaLista (activo);\n"));
        LlenarFilas(3000);
        EjecutarSQL(QStringLiteral("UPDATE PruebaLista SET activo = codigo % 2"));
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral(
            "SELECT codigo, nombre, activo, codigo % 3 AS grupo FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__"));
        c.Plantilla().SetOrden({orden}, false);
        c.Abrir();
        QCOMPARE(c.FilasLeidas(), int(TConsultaLista::PaginaInicial));
        if (agregarAntes) {
            TTransaccion t;
            Prueba::Agregar(0, QStringLiteral("Primera"));
            t.Confirmar();
        }
        c.LeerHasta(100000);
        const bool leidaAlAbrir = orden == QLatin1String("grupo") || Dialecto::EsPostgres(TDM::Conexion());
        const bool conLaNueva = agregarAntes && !leidaAlAbrir;
        const int total = conLaNueva ? 3001 : 3000;
        QCOMPARE(c.FilasLeidas(), total);
        QSet<int> vistos;
        int anterior = -1;
        for (int f = 0; f < c.FilasLeidas(); ++f) {
            const int codigo = c.Valor(f, QStringLiteral("codigo")).toInt();
            const int valor = c.Valor(f, orden).toInt();
            QVERIFY2(!vistos.contains(codigo), qPrintable(QStringLiteral("fila %1 repetida en la posición %2").arg(codigo).arg(f)));
            QVERIFY2(valor >= anterior, qPrintable(QStringLiteral("fuera de orden en la posición %1").arg(f)));
            vistos.insert(codigo);
            anterior = valor;
        }
        QCOMPARE(vistos.size(), total);
        QCOMPARE(vistos.contains(0), conLaNueva);
    }

    // The list keeps its rows packed, yet every value comes back as the
    // engine gave it: type, null-ness and value, texts empty or not, whole
    // numbers, decimals, dates and booleans, on the first page and after it.
    void valoresComoLosDaElMotor()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        EjecutarSQL(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
            "INSERT INTO PruebaLista (codigo, nombre, importe, fecha, activo, idEmpresa) "
            "SELECT i, CASE WHEN i % 5 = 0 THEN '' WHEN i % 7 = 0 THEN NULL ELSE 'Fila ñandú ' || i END, "
            "CASE WHEN i % 3 = 0 THEN NULL ELSE i * 1.25 END, NULL, i % 2, 1 FROM n"));
        EjecutarSQL(QStringLiteral("UPDATE PruebaLista SET fecha = :f WHERE codigo % 4 <> 0"),
                    {{QStringLiteral("f"), QDate(2026, 3, 1)}});
        const QString sql = QStringLiteral(
            "SELECT id, codigo, nombre, importe, fecha, activo, codigo > 350 AS alto, codigo * 0.5 AS mitad "
            "FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY codigo");
        TConsultaLista c;
        c.Plantilla().SetSQL(sql);
        c.Abrir();
        c.LeerHasta(100000);
        QCOMPARE(c.FilasLeidas(), 700);
        QSqlQuery q(TDM::Conexion());
        QVERIFY(q.exec(QString(sql).replace(TPlantillaSQL::Marcador, TPlantillaSQL::SinFiltro)));
        for (int f = 0; q.next(); ++f) {
            for (int k = 0; k < q.record().count(); ++k) {
                const QVariant esperado = q.value(k);
                const QVariant valor = c.Valor(f, q.record().fieldName(k));
                const QString donde = QStringLiteral("fila %1, columna %2").arg(f).arg(q.record().fieldName(k));
                QVERIFY2(valor.metaType() == esperado.metaType(), qPrintable(donde));
                QVERIFY2(valor.isNull() == esperado.isNull(), qPrintable(donde));
                QVERIFY2(valor == esperado, qPrintable(donde));
                if (esperado.typeId() == QMetaType::QString)
                    QVERIFY2(valor.toString().isNull() == esperado.toString().isNull(), qPrintable(donde));
            }
        }
    }

    // Opened while a save is under way, the list sees the save's own rows.
    void abiertaDuranteUnaTransaccion()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        LlenarFilas(600);
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral("SELECT codigo, nombre FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY codigo"));
        TTransaccion t;
        Prueba::Agregar(601, QStringLiteral("En la transacción"));
        c.Abrir();
        c.LeerHasta(100000);
        QCOMPARE(c.Valor(600, QStringLiteral("nombre")).toString(), QStringLiteral("En la transacción"));
        t.Deshacer();
    }

    // Searching or sorting while the previous read still has rows on the
    // way stops that read and starts a new one: the rows are the new read's,
    // and the connection answers at once afterwards.
    void reabrirConLecturaPendiente_data()
    {
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<QStringList>("primeros");
        QTest::newRow("búsqueda") << "Fila 4999" << false << QStringList{"4999"};
        QTest::newRow("orden inverso") << "" << true << QStringList{"5000", "4999", "4998"};
        QTest::newRow("otra vez igual") << "" << false << QStringList{"1", "2", "3"};
    }
    void reabrirConLecturaPendiente()
    {
        QFETCH(QString, busqueda);
        QFETCH(bool, descendente);
        QFETCH(QStringList, primeros);
        TBaseDePrueba base;
        Prueba::CrearTablas();
        LlenarFilas(5000);
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral("SELECT codigo, nombre FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__"));
        c.Plantilla().SetOrden({QStringLiteral("codigo")}, false);
        for (int vez = 0; vez < 3; ++vez) {
            c.Abrir();
            c.fetchMore();
            QVERIFY(c.canFetchMore());
            c.Plantilla().SetBusqueda(QStringLiteral("nombre"), busqueda);
            c.Plantilla().SetOrden({QStringLiteral("codigo")}, descendente);
            c.Abrir();
            QCOMPARE(Columna(c, QStringLiteral("codigo")).mid(0, primeros.size()), primeros);
            QCOMPARE(TConsulta(QStringLiteral("SELECT nombre FROM PruebaLista WHERE codigo = 7")).Escalar().toString(),
                     QStringLiteral("Fila 7"));
            c.Plantilla().QuitarBusqueda();
            c.Plantilla().SetOrden({QStringLiteral("codigo")}, false);
        }
        c.Abrir();
        c.LeerHasta(100000);
        QCOMPARE(c.Valor(4999, QStringLiteral("codigo")).toInt(), 5000);
    }

    // An order no index gives reads the whole list in the list's thread
    // from the opening on: reopening, searching, sorting or closing while
    // that read is still under way stops it, and the rows read to the end
    // afterwards are the new opening's alone, each once and in order.
    void reabrirMientrasLeeElHilo_data()
    {
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<bool>("cerrarAntes");
        QTest::newRow("búsqueda") << "Fila 4" << false << false;
        QTest::newRow("orden inverso") << "" << true << false;
        QTest::newRow("otra vez igual") << "" << false << false;
        QTest::newRow("cerrada antes") << "" << true << true;
    }
    void reabrirMientrasLeeElHilo()
    {
        QFETCH(QString, busqueda);
        QFETCH(bool, descendente);
        QFETCH(bool, cerrarAntes);
        TBaseDePrueba base;
        Prueba::CrearTablas();
        LlenarFilas(5000);
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral(
            "SELECT codigo, nombre, codigo % 7 AS grupo FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__"));
        c.Plantilla().SetOrden({QStringLiteral("grupo"), QStringLiteral("codigo")}, false);
        for (int vez = 0; vez < 3; ++vez) {
            c.Abrir();
            if (cerrarAntes) c.Cerrar();
            c.Plantilla().SetBusqueda(QStringLiteral("nombre"), busqueda);
            c.Plantilla().SetOrden({QStringLiteral("grupo"), QStringLiteral("codigo")}, descendente);
            c.Abrir();
            c.LeerHasta(100000);
            QSqlQuery q(TDM::Conexion());
            QVERIFY(q.exec(QStringLiteral("SELECT codigo FROM PruebaLista WHERE nombre LIKE '%1%' ORDER BY codigo % 7, codigo %2")
                               .arg(busqueda, descendente ? QStringLiteral("DESC") : QString())));
            QStringList esperados;
            while (q.next()) esperados << q.value(0).toString();
            QCOMPARE(Columna(c, QStringLiteral("codigo")), esperados);
            c.Plantilla().QuitarBusqueda();
            c.Plantilla().SetOrden({QStringLiteral("grupo"), QStringLiteral("codigo")}, false);
        }
    }

    // An order the rows tie on ends with the template's key, in the order's
    // direction: every row comes once, in one order, its first page and the
    // read of the rest alike, whichever way the user sorts.
    void ordenConClave_data()
    {
        QTest::addColumn<bool>("descendente");
        QTest::newRow("ascendente") << false;
        QTest::newRow("descendente") << true;
    }
    void ordenConClave()
    {
        QFETCH(bool, descendente);
        TBaseDePrueba base;
        Prueba::CrearTablas();
        LlenarFilas(3000);
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral(
            "SELECT codigo, nombre, codigo % 7 AS grupo FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__"));
        c.Plantilla().SetClave(QStringLiteral("codigo"));
        c.Plantilla().SetOrden({QStringLiteral("grupo")}, descendente);
        c.Abrir();
        c.LeerHasta(100000);
        QSqlQuery q(TDM::Conexion());
        QVERIFY(q.exec(QStringLiteral("SELECT codigo FROM PruebaLista ORDER BY codigo % 7 %1, codigo %1")
                           .arg(descendente ? QStringLiteral("DESC") : QString())));
        QStringList esperados;
        while (q.next()) esperados << q.value(0).toString();
        QCOMPARE(Columna(c, QStringLiteral("codigo")), esperados);
    }

    // A statement that fails while it runs (the server refuses a division by
    // zero; the embedded engine gives null) reports it at the opening, the
    // list keeping the rows it showed.
    void errorAlAbrirConservaLasFilas()
    {
        TBaseDePrueba base;
        if (!Dialecto::EsPostgres(TDM::Conexion())) QSKIP("SQLite divide por cero sin error");
        Prueba::CrearTablas();
        LlenarFilas(600);
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral("SELECT codigo, codigo % 7 AS grupo, 10 / (codigo - :cero) AS cociente "
                                            "FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__"));
        c.Plantilla().SetOrden({QStringLiteral("grupo")}, false);
        c.Plantilla().SetParametro(QStringLiteral("cero"), 0);
        c.Abrir();
        const QStringList antes = Columna(c, QStringLiteral("codigo"));
        QCOMPARE(antes.size(), int(TConsultaLista::PaginaInicial));
        c.Plantilla().SetParametro(QStringLiteral("cero"), 450);
        QVERIFY_THROWS_EXCEPTION(EZupel, c.Abrir());
        QCOMPARE(Columna(c, QStringLiteral("codigo")), antes);
    }

    void comillasYNulosEnLaBusqueda()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        Prueba::Agregar(1, QStringLiteral("O'Brien"));
        Prueba::Agregar(2, QStringLiteral("OBrien"));
        Prueba::Agregar(3, QString());
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral("SELECT codigo, nombre FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY codigo"));
        c.Plantilla().SetBusqueda(QStringLiteral("nombre"), QStringLiteral("o'b"));
        c.Abrir();
        QCOMPARE(Columna(c, QStringLiteral("codigo")), QStringList{"1"});
        c.Plantilla().SetBusqueda(QStringLiteral("codigo"), QStringLiteral("2"));
        c.Abrir(); // a number column searched as text
        QCOMPARE(Columna(c, QStringLiteral("codigo")), QStringList{"2"});
        c.Plantilla().QuitarBusqueda();
        c.Abrir();
        QCOMPARE(c.FilasLeidas(), 3);
    }

    // '%', '_' and '\\' typed in a search are plain characters on both engines.
    void comodinesEscritosSonTexto_data()
    {
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("porcentaje") << "%" << QStringList{"2"};
        QTest::newRow("guion bajo") << "A_B" << QStringList{"3"};
        QTest::newRow("barra invertida") << "C\\D" << QStringList{"4"};
        QTest::newRow("barra y porcentaje") << "\\%" << QStringList{};
        QTest::newRow("texto comun") << "axb" << QStringList{"1"};
    }
    void comodinesEscritosSonTexto()
    {
        QFETCH(QString, patron);
        QFETCH(QStringList, codigos);
        TBaseDePrueba base;
        Prueba::CrearTablas();
        Prueba::Agregar(1, QStringLiteral("AxB"));
        Prueba::Agregar(2, QStringLiteral("50% off"));
        Prueba::Agregar(3, QStringLiteral("a_b"));
        Prueba::Agregar(4, QStringLiteral("c\\d"));
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral("SELECT codigo, nombre FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY codigo"));
        c.Plantilla().SetBusqueda(QStringLiteral("nombre"), patron);
        c.Abrir();
        QCOMPARE(Columna(c, QStringLiteral("codigo")), codigos);
    }

    void ordenDeLaGrilla()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        for (int i : {2, 1, 3}) Prueba::Agregar(i, QStringLiteral("N%1").arg(4 - i));
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral("SELECT codigo, nombre, codigo * 2 AS \"Doble Codigo\" FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__"));
        TDBSortGrid g;
        g.setModel(&c);
        c.Abrir();
        const int colCodigo = c.ColumnaDeCampo(QStringLiteral("codigo")), colNombre = c.ColumnaDeCampo(QStringLiteral("nombre"));
        g.ClicEnTitulo(colCodigo, false);
        QCOMPARE(Columna(c, QStringLiteral("codigo")), (QStringList{"3", "2", "1"}));
        g.ClicEnTitulo(colCodigo, false);
        QCOMPARE(Columna(c, QStringLiteral("codigo")), (QStringList{"1", "2", "3"}));
        g.ClicEnTitulo(colNombre, true); // Ctrl: appended, direction switched
        QCOMPARE(g.defaultOrder, QStringLiteral("codigo,nombre"));
        QCOMPARE(g.Direccion(), QStringLiteral("DESC"));
        g.ClicEnTitulo(colNombre, true); // already sorted: only the direction
        QCOMPARE(g.defaultOrder, QStringLiteral("codigo,nombre"));
        QCOMPARE(g.Direccion(), QStringLiteral("ASC"));
        QCOMPARE(c.headerData(colNombre, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), g.SelectedTitleColor);

        // A column the engine cannot be asked to sort by: the message, and the list stays as it was.
        TGuion guion;
        guion.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("No se pueden mostrar los datos con el orden seleccionado"));
        g.ClicEnTitulo(c.ColumnaDeCampo(QStringLiteral("Doble Codigo")), false);
        QCOMPARE(Columna(c, QStringLiteral("codigo")), (QStringList{"1", "2", "3"}));
        QCOMPARE(g.defaultOrder, QStringLiteral("codigo,nombre"));
    }

    // One display rule for values whose column declares no kind: the
    // amount, date and text the engine hands over (as a number, a date or
    // text, depending on the engine) show in the Argentine way, the same in
    // the list query and in an editor's cached rows; whole numbers as they are.
    void reglaUnicaDeLaGrilla_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("importe") << "importe" << "1.500,50";
        QTest::newRow("fecha") << "fecha" << "14/12/2026";
        QTest::newRow("codigo entero") << "codigo" << "1500";
        QTest::newRow("texto") << "nombre" << "San Martín 1500";
    }
    void reglaUnicaDeLaGrilla()
    {
        QFETCH(QString, campo);
        QFETCH(QString, esperado);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        TBaseDePrueba base;
        Prueba::CrearTablas();
        Prueba::Agregar(1500, QStringLiteral("San Martín 1500"), QStringLiteral("1500.5"), QDate(2026, 12, 14));
        const QString sql = QStringLiteral("SELECT codigo, nombre, importe, fecha FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__");
        TConsultaLista c;
        c.Plantilla().SetSQL(sql);
        c.Abrir();
        QCOMPARE(c.data(c.index(0, c.ColumnaDeCampo(campo))).toString(), esperado);
        TFilasEnCache filas;
        filas.Cargar(TDM::Conexion(), QStringLiteral("SELECT codigo, nombre, importe, fecha FROM PruebaLista"), {});
        filas.SetColumnas({{campo, campo}});
        QCOMPARE(filas.data(filas.index(0, 0)).toString(), esperado);
    }

    // The rule's table: text the engines give for decimals and dates, and
    // what stays as it is.
    // Whether the whole read starts beside the first page, from the plans of
    // the page and of the whole statement as the server writes them.
    void lecturaEnteraJuntoALaPagina_data()
    {
        QTest::addColumn<QStringList>("pagina");
        QTest::addColumn<QString>("todo");
        QTest::addColumn<bool>("junto");
        const QString todo = QStringLiteral("Gather Merge  (cost=22319.28..26710.21 rows=38182 width=159)");
        const QString incremental = QStringLiteral("        ->  Incremental Sort  (cost=12748.22..224405.39 rows=64910 width=159)");
        QTest::newRow("ordena todo") << QStringList{QStringLiteral("Limit  (cost=4000.10..4000.74 rows=256 width=40)"),
                                                    QStringLiteral("  ->  Sort  (cost=4000.10..4160.35 rows=64100 width=40)")}
                                     << todo << true;
        QTest::newRow("ordena todo en paralelo") << QStringList{QStringLiteral("Limit  (cost=4000.10..4030.74 rows=256 width=40)"),
                                                                QStringLiteral("  ->  Gather Merge  (cost=4000.10..9160.35 rows=64100 width=40)"),
                                                                QStringLiteral("        ->  Sort  (cost=3000.10..3160.35 rows=32050 width=40)")}
                                                 << todo << true;
        QTest::newRow("incremental, la mitad del todo")
            << QStringList{QStringLiteral("Limit  (cost=12748.22..13585.54 rows=256 width=144)"),
                           QStringLiteral("  ->  Subquery Scan on q  (cost=12748.22..225054.49 rows=64910 width=144)"), incremental}
            << todo << true;
        QTest::newRow("incremental, una cuarta parte")
            << QStringList{QStringLiteral("Limit  (cost=6493.48..6753.84 rows=256 width=552)"), incremental} << todo << true;
        QTest::newRow("incremental que para pronto")
            << QStringList{QStringLiteral("Limit  (cost=0.71..431.20 rows=256 width=552)"),
                           QStringLiteral("  ->  Incremental Sort  (cost=0.71..109000.50 rows=64910 width=552)")}
            << todo << false;
        QTest::newRow("orden del índice") << QStringList{QStringLiteral("Limit  (cost=0.29..12.80 rows=256 width=40)"),
                                                        QStringLiteral("  ->  Index Scan using ix on t  (cost=0.29..3130.29 rows=64100 width=40)")}
                                          << todo << false;
        QTest::newRow("sin costo del todo") << QStringList{QStringLiteral("Limit  (cost=6493.48..6753.84 rows=256 width=552)"), incremental}
                                            << QString() << false;
    }
    void lecturaEnteraJuntoALaPagina()
    {
        QFETCH(QStringList, pagina);
        QFETCH(QString, todo);
        QFETCH(bool, junto);
        const Dialecto::TPlan planTodo = Dialecto::PlanDelServidor(todo.isEmpty() ? QStringList() : QStringList{todo});
        QCOMPARE(Dialecto::PaginaCasiComoTodo(Dialecto::PlanDelServidor(pagina), planTodo), junto);
    }

    void textoDeGrilla_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("decimal como texto") << QVariant(QStringLiteral("45000.75")) << "45.000,75";
        QTest::newRow("cuatro decimales de dinero") << QVariant(QStringLiteral("1500.5000")) << "1.500,50";
        QTest::newRow("porcentaje con cuatro decimales") << QVariant(QStringLiteral("7.1234")) << "7,1234";
        QTest::newRow("negativo") << QVariant(QStringLiteral("-2.5")) << "-2,50";
        QTest::newRow("double") << QVariant(1500.5) << "1.500,50";
        QTest::newRow("fecha ISO") << QVariant(QStringLiteral("2026-12-14")) << "14/12/2026";
        QTest::newRow("fecha con hora cero") << QVariant(QStringLiteral("2026-12-14 00:00:00")) << "14/12/2026";
        QTest::newRow("fecha y hora") << QVariant(QStringLiteral("2026-12-14T09:30:00")) << "14/12/2026 09:30";
        QTest::newRow("QDate") << QVariant(QDate(2026, 1, 2)) << "02/01/2026";
        QTest::newRow("fecha imposible queda") << QVariant(QStringLiteral("2026-02-31")) << "2026-02-31";
        QTest::newRow("entero") << QVariant(1500) << "1500";
        QTest::newRow("texto con número") << QVariant(QStringLiteral("Local 12.5 B")) << "Local 12.5 B";
        QTest::newRow("booleano") << QVariant(true) << "Sí";
        QTest::newRow("nulo") << QVariant() << "";
    }
    void textoDeGrilla()
    {
        QFETCH(QVariant, valor);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        QTEST(TextoDeGrilla(valor), "esperado");
    }

    // A column is at least as wide as its title: a narrow width given by a
    // window never cuts the title.
    void tituloDeColumnaEntero()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral("SELECT codigo, nombre FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__"));
        TDBSortGrid g;
        g.setModel(&c);
        c.Abrir();
        const QString titulo = QStringLiteral("Honorarios Facturados");
        g.SetColumnas({{QStringLiteral("codigo"), titulo, 40}, {QStringLiteral("nombre"), QStringLiteral("Nombre"), 300}});
        const QFontMetrics fm(g.horizontalHeader()->font());
        QVERIFY(g.columnWidth(0) >= fm.horizontalAdvance(titulo) + 16);
        QCOMPARE(g.columnWidth(1), 300);
    }

    void posicionGuardada()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        LlenarFilas(600);
        TConsultaLista c;
        c.Plantilla().SetSQL(QStringLiteral("SELECT id, codigo FROM PruebaLista WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY codigo"));
        TDBSortGrid g;
        g.setModel(&c);
        c.Abrir();
        c.LeerHasta(400);
        g.IrAFila(400);
        const QVariant id = c.Valor(400, QStringLiteral("id"));
        GuardarPosicion(&g);
        EjecutarSQL(QStringLiteral("DELETE FROM PruebaLista WHERE codigo = 1"));
        c.Abrir();
        RestaurarPosicion(&g);
        QCOMPARE(c.Valor(g.FilaActual(), QStringLiteral("id")), id); // the same record, one row up
        QCOMPARE(g.FilaActual(), 399);

        GuardarPosicion(&g);
        EjecutarSQL(QStringLiteral("DELETE FROM PruebaLista WHERE id = :id"), {{QStringLiteral("id"), id}});
        c.Abrir();
        RestaurarPosicion(&g);
        QCOMPARE(g.FilaActual(), 399); // gone: the same position
        RestaurarPosicion(&g);         // the slot was freed: nothing happens
        QCOMPARE(g.FilaActual(), 399);
    }
};

HALVORIN_PRUEBA(TstConsultaLista)
#include "tst_consultalista.moc"
