// The cached-row model over a real parent/child pair of tables: each kind
// of pending change reaches the database only through Aplicar in the
// caller's transaction; children of a new parent get its id; nothing is
// written on cancel; a rolled-back save leaves every row pending.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "base/Error.h"
#include "db/FilasEnCache.h"
#include "db/Transaccion.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
// Loads child rows into a TFilasEnCache, changes them in memory, saves them inside a TTransaccion
// and compares the table with the expected texts. The order is fixed: Aplicar sends the pending
// changes, Confirmar commits, and Confirmado then tells the model that they are stored. A
// TBaseDePrueba has to exist before the helpers run, because they work on the connection from TDM.
// The tables are declared once and translated to the dialect of the driver in use.
void CrearTablas()
{
    QSqlDatabase db = TDM::Conexion();
    const QString ddl = QStringLiteral(
        "CREATE TABLE PruebaPadre (id IDENTIDAD, nombre VARCHAR(20));\n"
        "CREATE TABLE PruebaHija (idHija IDENTIDAD, idPadre INTEGER NOT NULL REFERENCES PruebaPadre(id),"
        " texto VARCHAR(20) NOT NULL);\n");
    // Runs one statement at a time, since not every driver accepts several in a single exec.
    for (const QString &s : Dialecto::SepararSentencias(Dialecto::TraducirDDL(ddl, Dialecto::DriverDe(db)))) {
        QSqlQuery q(db);
        // Stops the whole program: a QVERIFY here would only return from this helper and let the
        // test go on without its tables.
        if (!q.exec(s)) qFatal("%s", qPrintable(q.lastError().text()));
    }
}

// Runs on the shared connection, so when called inside an open TTransaccion the new parent is
// undone together with its children.
int NuevoPadre(const QString &nombre)
{
    return int(TConsulta(QStringLiteral("INSERT INTO PruebaPadre (nombre) VALUES (:n) RETURNING id"))
                   .Bind(QStringLiteral("n"), nombre).InsertarDevolviendo());
}

// Writes straight to the table, past the cache, to set up rows that count as already stored.
void Hija(int padre, const QString &texto)
{
    TConsulta(QStringLiteral("INSERT INTO PruebaHija (idPadre, texto) VALUES (:p, :t)"))
        .Bind(QStringLiteral("p"), padre).Bind(QStringLiteral("t"), texto).Exec();
}

// The children's texts of a parent as stored, in key order.
QStringList Guardadas(int padre)
{
    // Keys grow in insertion order, so sorting by idHija gives the lists in the tests a fixed
    // order.
    TConsulta q(QStringLiteral("SELECT texto FROM PruebaHija WHERE idPadre = :p ORDER BY idHija"));
    q.Bind(QStringLiteral("p"), padre).Exec();
    QStringList r;
    while (q.Next()) r << q.Valor(0).toString();
    return r;
}

void Configurar(TFilasEnCache &f)
{
    // The three statements get their parameters from different places: :texto is the row's current
    // value, :OLD_idHija its stored key, and :idPadre comes from the caller of Aplicar. RETURNING
    // idHija lets the model learn the key of a row it has just inserted.
    f.SetCampoClave(QStringLiteral("idHija"));
    f.SetSentencias({QStringLiteral("INSERT INTO PruebaHija (idPadre, texto) VALUES (:idPadre, :texto) RETURNING idHija"),
                     QStringLiteral("UPDATE PruebaHija SET texto = :texto WHERE idHija = :OLD_idHija"),
                     QStringLiteral("DELETE FROM PruebaHija WHERE idHija = :OLD_idHija")});
}

void Cargar(TFilasEnCache &f, int padre)
{
    f.Cargar(TDM::Conexion(), QStringLiteral("SELECT * FROM PruebaHija WHERE idPadre = :idPadre ORDER BY idHija"),
             {{QStringLiteral("idPadre"), padre}});
}

// Compares with the current text, pending changes included, and returns the first match or -1.
// Texts within a test therefore have to be distinct.
int FilaDe(const TFilasEnCache &f, const QString &texto)
{
    for (int i = 0; i < f.Filas(); ++i)
        if (f.Valor(i, QStringLiteral("texto")).toString() == texto) return i;
    return -1;
}

// One change in the words of the table below: "+x" adds x, "-x" deletes
// the row x, "x=y" changes x to y.
void Cambiar(TFilasEnCache &f, const QString &cambio)
{
    // The sign is tested first, so a text cannot itself begin with + or -. For "a=z", section 0 is
    // the text to find and section 1 the new one.
    if (cambio.startsWith(u'+')) f.Agregar({{QStringLiteral("texto"), cambio.mid(1)}});
    else if (cambio.startsWith(u'-')) f.Eliminar(FilaDe(f, cambio.mid(1)));
    else f.Modificar(FilaDe(f, cambio.section(u'=', 0, 0)), {{QStringLiteral("texto"), cambio.section(u'=', 1)}});
}
}

// Each test, and each row of cambios, builds its own database and tables, so nothing carries over
// between them.
class TstFilasEnCache : public QObject {
    Q_OBJECT

private slots:
    void cambios_data()
    {
        QTest::addColumn<QStringList>("cambios");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("agregar") << QStringList{"+c"} << QStringList{"a", "b", "c"};
        // An update keeps the key, so z stays in a's place ahead of b.
        QTest::newRow("modificar") << QStringList{"a=z"} << QStringList{"z", "b"};
        QTest::newRow("eliminar") << QStringList{"-a"} << QStringList{"b"};
        // A row added and deleted before the save leaves the table as it was.
        QTest::newRow("agregar y eliminar la nueva") << QStringList{"+c", "-c"} << QStringList{"a", "b"};
        // The new row is stored once, with its latest text d; c never reaches the table.
        QTest::newRow("agregar y modificar la nueva") << QStringList{"+c", "c=d"} << QStringList{"a", "b", "d"};
        // The row is found by its pending text z, but the DELETE uses the stored key and so
        // removes a.
        QTest::newRow("modificar y eliminar") << QStringList{"a=z", "-z"} << QStringList{"b"};
        QTest::newRow("todo junto") << QStringList{"-a", "b=y", "+c"} << QStringList{"y", "c"};
    }
    void cambios()
    {
        QFETCH(QStringList, cambios);
        QFETCH(QStringList, esperadas);
        TBaseDePrueba base(false);
        CrearTablas();
        const int padre = NuevoPadre(QStringLiteral("p"));
        Hija(padre, QStringLiteral("a"));
        Hija(padre, QStringLiteral("b"));
        TFilasEnCache f;
        Configurar(f);
        Cargar(f, padre);
        for (const QString &c : cambios) Cambiar(f, c);
        QCOMPARE(Guardadas(padre), (QStringList{"a", "b"})); // nothing written before the save
        {
            // The block ends the transaction before the table is read back.
            TTransaccion t;
            f.Aplicar(TDM::Conexion(), {{QStringLiteral("idPadre"), padre}});
            t.Confirmar();
        }
        // Comes after the commit on purpose: clearing the pending marks earlier would lose the
        // changes if the commit failed.
        f.Confirmado();
        QCOMPARE(Guardadas(padre), esperadas);
        QVERIFY(!f.HayCambios());
        // The model now holds the stored keys: a second save changes the right rows.
        Cargar(f, padre);
        for (int i = 0; i < f.Filas(); ++i) QVERIFY(!f.Valor(i, QStringLiteral("idHija")).isNull());
    }

    // The model is never loaded here: its rows start with only a text, and the parent's id does
    // not exist until the save.
    void hijasDeUnPadreNuevo()
    {
        TBaseDePrueba base(false);
        CrearTablas();
        TFilasEnCache f;
        Configurar(f);
        f.Agregar({{QStringLiteral("texto"), QStringLiteral("uno")}});
        f.Agregar({{QStringLiteral("texto"), QStringLiteral("dos")}});
        int padre = 0;
        {
            TTransaccion t;
            // Parent and children share one transaction, so a failure in a child leaves no parent
            // behind.
            padre = NuevoPadre(QStringLiteral("nuevo"));
            f.Aplicar(TDM::Conexion(), {{QStringLiteral("idPadre"), padre}});
            t.Confirmar();
        }
        f.Confirmado();
        QCOMPARE(Guardadas(padre), (QStringList{"uno", "dos"}));
        const QVariant clave = TConsulta(QStringLiteral("SELECT idHija FROM PruebaHija WHERE texto = 'dos'")).Escalar();
        // Looks the key up independently by text, which shows that each returned key went to its
        // own row and not merely that some key arrived.
        QCOMPARE(f.Valor(FilaDe(f, QStringLiteral("dos")), QStringLiteral("idHija")).toInt(), clave.toInt());
        // The id passed to Aplicar is also kept in the row, although Agregar never set it.
        QCOMPARE(f.Valor(0, QStringLiteral("idPadre")).toInt(), padre);
    }

    void cancelarNoEscribe()
    {
        TBaseDePrueba base(false);
        CrearTablas();
        const int padre = NuevoPadre(QStringLiteral("p"));
        Hija(padre, QStringLiteral("a"));
        {
            // The inner block destroys the model before the table is checked, so the check also
            // covers a write at destruction.
            TFilasEnCache f;
            Configurar(f);
            Cargar(f, padre);
            Cambiar(f, QStringLiteral("+b"));
            Cambiar(f, QStringLiteral("-a"));
            f.Descartar();
            // Descartar drops the added b and brings back the deleted a, leaving one row.
            QCOMPARE(f.Filas(), 1);
            QVERIFY(!f.HayCambios());
        }
        QCOMPARE(Guardadas(padre), QStringList{"a"});
    }

    // The second new row breaks a NOT NULL rule: the whole save rolls back,
    // every change stays pending, and once mended a retry writes them all.
    void reintentoTrasDeshacer()
    {
        TBaseDePrueba base(false);
        CrearTablas();
        const int padre = NuevoPadre(QStringLiteral("p"));
        Hija(padre, QStringLiteral("a"));
        TFilasEnCache f;
        Configurar(f);
        Cargar(f, padre);
        Cambiar(f, QStringLiteral("a=z"));
        Cambiar(f, QStringLiteral("+b"));
        // An empty QVariant is bound as NULL, which the texto column refuses.
        f.Agregar({{QStringLiteral("texto"), QVariant()}});
        bool fallo = false;
        try {
            // Declared inside the try, so the exception destroys it before Confirmar is reached
            // and the work is rolled back.
            TTransaccion t;
            f.Aplicar(TDM::Conexion(), {{QStringLiteral("idPadre"), padre}});
            t.Confirmar();
        } catch (const EZupel &) {
            fallo = true;
        }
        QVERIFY(fallo);
        QCOMPARE(Guardadas(padre), QStringList{"a"});
        QVERIFY(f.HayCambios());
        QCOMPARE(f.Estado(FilaDe(f, QStringLiteral("z"))), TFilasEnCache::TEstadoFila::Modificada);
        // Row b has to stay Nueva whatever Aplicar did before failing: its insert was undone, so
        // the retry must insert it again rather than update a row that is not there.
        QCOMPARE(f.Estado(FilaDe(f, QStringLiteral("b"))), TFilasEnCache::TEstadoFila::Nueva);
        // Row 2 is the one with the null text, after z at 0 and b at 1.
        f.Modificar(2, {{QStringLiteral("texto"), QStringLiteral("c")}});
        {
            // The first transaction is finished, so the retry needs one of its own.
            TTransaccion t;
            f.Aplicar(TDM::Conexion(), {{QStringLiteral("idPadre"), padre}});
            t.Confirmar();
        }
        f.Confirmado();
        QCOMPARE(Guardadas(padre), (QStringList{"z", "b", "c"}));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstFilasEnCache)
#include "tst_filasencache.moc"
