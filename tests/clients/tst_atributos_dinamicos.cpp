// Dynamic attributes without windows: the two display texts of a value
// (in memory, and as the lists print a row read back), loading a value row
// with its nulls, what a save writes, the definitions, the typed numbers
// of the value dialog, the starting attribute and the catalogue ids under
// two writers at once.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "base/Error.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "db/Transaccion.h"
#include "FixturaPersonas.h"
#include "clients/rules/AtributoDinamicoABM.h"
#include "clients/rules/AtributoDinamicoDeInmueble.h"
#include "clients/rules/AtributoDinamicoDeSolicitud.h"
#include "clients/rules/NuevoAtributoDinamico.h"
#include <QTest>
#include <QThread>
#include <thread>

namespace {
// A property of company 1 with one value row written as given (the other
// value columns null); returns the row as the lists read it.
QVariantMap FilaLeida(int tipo, const QVariantMap &valores)
{
    // The attribute refers to its type, so a type above 6 gets a row in TiposDeAtributo first. The
    // case with type 7 uses this to have a type that exists in the catalogue but that the display
    // rules do not know.
    if (tipo > 6)
        EjecutarSQL(QStringLiteral("INSERT INTO TiposDeAtributo (idTipoAtributo, descTipoAtributo) VALUES (:t, 'Otro')"),
                    {{QStringLiteral("t"), tipo}});
    const int atributo = NuevoAtributoDinamico::Insertar(QStringLiteral("Atributo"), tipo);
    const int inmueble = Fixtura::Inmueble(Fixtura::Persona(QStringLiteral("Dueño")));
    // Placeholders carry the names of their columns, so one list builds both halves of the
    // statement. With valorNumerico alone it becomes (idInmueble, idAtributoDinamico,
    // valorNumerico) VALUES (:idInmueble, :idAtributoDinamico, :valorNumerico), and an empty map
    // leaves just the two keys.
    QStringList columnas{QStringLiteral("idInmueble"), QStringLiteral("idAtributoDinamico")};
    columnas += valores.keys();
    TConsulta q(QStringLiteral("INSERT INTO AtributosDinamicosDeInmueble (%1) VALUES (:%2)")
                    .arg(columnas.join(QStringLiteral(", ")), columnas.join(QStringLiteral(", :"))));
    q.Bind(QStringLiteral("idInmueble"), inmueble).Bind(QStringLiteral("idAtributoDinamico"), atributo);
    // Binds by key: the map's keys must be real column names of the table, since they are also
    // written into the SQL text.
    q.Bind(valores);
    q.Exec();
    // Reading goes through the rules' own SELECT and not a query of the test, so the map has the
    // field names that CargarDesdeQuery and TextoValorEnGrilla look up.
    TConsulta l(ValorAtributoDinamico::SQLValores(TDuenioAtributo::Inmueble));
    l.Bind(QStringLiteral("id"), inmueble).Exec();
    // A missing row stops the test here; an empty map would otherwise go on and could pass for a
    // row whose values are null.
    if (!l.Next()) throw EZupel(QStringLiteral("sin fila"));
    return FilaDeRegistro(l.Registro());
}

// Creates a request of company 1 with a new person as its applicant and returns its id, the
// counterpart of Fixtura::Inmueble for the tests that save under either owner.
int Solicitud()
{
    return Fixtura::Insertar(QStringLiteral("INSERT INTO SL_Solicitudes (idSolicitante, idEmpresa) VALUES (:p, 1) RETURNING idSolicitud"),
                             {{QStringLiteral("p"), Fixtura::Persona(QStringLiteral("Cliente"))}});
}
}

// Qt Test runs the private slots as tests, and one that has a matching _data slot once per row of
// it. The tests that touch the database build their own TBaseDePrueba, so catalogue ids start
// again at 1 and no test depends on what another one left.
class TstAtributosDinamicos : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. The expected texts have a point for thousands and a comma for
    // decimals, which the default locale decides; without this line they would depend on the
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void textos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QVariantMap>("valores");
        // The two texts are kept apart because they differ on missing data: enMemoria comes from a
        // loaded object, whose fields have defaults, and enGrilla from the raw row, where a null
        // is still a null.
        QTest::addColumn<QString>("enMemoria");
        QTest::addColumn<QString>("enGrilla");
        QTest::newRow("texto") << 1 << QVariantMap{{"valorTexto", "Pileta"}} << "Pileta" << "Pileta";
        QTest::newRow("entero") << 2 << QVariantMap{{"valorNumerico", 1234}} << "1.234" << "1.234";
        QTest::newRow("importe") << 3 << QVariantMap{{"valorImporte", "1234.5"}} << "1.234,50" << "1.234,50";
        QTest::newRow("si") << 4 << QVariantMap{{"valorBoolean", 1}} << "Sí" << "Sí";
        QTest::newRow("no") << 4 << QVariantMap{{"valorBoolean", 0}} << "No" << "No";
        // Loading turns the null boolean into false, so the object says "No", while the list can
        // still tell that nothing was stored and says "No Definido".
        QTest::newRow("si-no nulo") << 4 << QVariantMap{} << "No" << "No Definido";
        QTest::newRow("rango entero") << 5 << QVariantMap{{"valorNumericoRangoDesde", 1000}, {"valorNumericoRangoHasta", 2500}}
                                      << "Desde 1.000 Hasta 2.500" << "Desde 1.000 Hasta 2.500";
        // Without a lower bound the upper one is not even read.
        QTest::newRow("rango sin desde") << 5 << QVariantMap{{"valorNumericoRangoHasta", 2500}} << "Desde 0 Hasta 0" << "";
        // The bounds are printed as stored. Nothing swaps or refuses an upper bound below the
        // lower one, and both amounts get two decimals.
        QTest::newRow("rango importe") << 6 << QVariantMap{{"valorImporteRangoDesde", "1000.5"}, {"valorImporteRangoHasta", "-2"}}
                                       << "Desde 1.000,50 Hasta -2,00" << "Desde 1.000,50 Hasta -2,00";
        // The stored text "x" is ignored: the type decides which column is read, and 7 matches
        // none, so the object gives an empty text and the list its "No Definido".
        QTest::newRow("tipo desconocido") << 7 << QVariantMap{{"valorTexto", "x"}} << "" << "No Definido";
    }
    void textos()
    {
        QFETCH(int, tipo);
        QFETCH(QVariantMap, valores);
        QFETCH(QString, enMemoria);
        QFETCH(QString, enGrilla);
        TBaseDePrueba base;
        const QVariantMap fila = FilaLeida(tipo, valores);
        TAtributoDinamicoDeInmueble v;
        // The object and the list text start from the same map, so a difference between them comes
        // from the formatting and not from two readings of the table.
        v.CargarDesdeQuery(fila);
        QCOMPARE(v.IdTipo(), tipo);
        QCOMPARE(v.GetValorComoTexto(), enMemoria);
        QCOMPARE(ValorAtributoDinamico::TextoValorEnGrilla(fila), enGrilla);
    }

    // A new value as the dialog leaves it, written by an editor's save:
    // every value column gets the object's default, and it reads back the same.
    void guardar_data()
    {
        QTest::addColumn<bool>("deSolicitud");
        QTest::newRow("inmueble") << false;
        QTest::newRow("solicitud") << true;
    }
    void guardar()
    {
        QFETCH(bool, deSolicitud);
        TBaseDePrueba base;
        const TDuenioAtributo duenio = deSolicitud ? TDuenioAtributo::Solicitud : TDuenioAtributo::Inmueble;
        const QString columnaDuenio = deSolicitud ? QStringLiteral("idSolicitud") : QStringLiteral("idInmueble");
        const int id = deSolicitud ? Solicitud() : Fixtura::Inmueble(Fixtura::Persona(QStringLiteral("Dueño")));
        // One class serves both owners here; which table is written depends on the statements
        // chosen by duenio, not on the class of the value.
        TAtributoDinamicoDeSolicitud v; // the twins share every value field
        // The definition is inserted first and then loaded by its id, because the value saves a
        // reference to a stored attribute.
        v.SetAtributoDinamico(TAtributoDinamico(NuevoAtributoDinamico::Insertar(QStringLiteral("Vista"), 1)));
        v.valorTexto = QStringLiteral("al mar");
        v.descValor = QStringLiteral("frente");
        TFilasEnCache filas;
        // The order follows an editor's save: statements and key field are set, the row is added
        // in memory, and Aplicar writes it. The owner's id is handed over at that last step, as it
        // is not among the fields set on the value.
        filas.SetSentencias(ValorAtributoDinamico::Sentencias(duenio));
        filas.SetCampoClave(QStringLiteral("idDetalle"));
        filas.Agregar(v.ValoresParaGuardar());
        filas.Aplicar(TDM::Conexion(), {{columnaDuenio, id}});
        TConsulta q(ValorAtributoDinamico::SQLValores(duenio));
        q.Bind(QStringLiteral("id"), id).Exec();
        QVERIFY(q.Next());
        const QVariantMap fila = FilaDeRegistro(q.Registro());
        // The seven columns other than valorTexto were left untouched, so they must hold a zero
        // and not a null. The null test stands on its own because a conversion to Currency could
        // hide the difference.
        for (const char *c : {"valorNumerico", "valorImporte", "valorNumericoRangoDesde", "valorNumericoRangoHasta",
                              "valorImporteRangoDesde", "valorImporteRangoHasta", "valorBoolean"})
            QVERIFY2(!CampoDeFila(fila, QLatin1String(c)).isNull() && Currency::FromVariant(CampoDeFila(fila, QLatin1String(c))).EsCero(), c);
        // A second object loaded from the row closes the circle: text, description and attribute
        // name have to come back through the database and not from v.
        TAtributoDinamicoDeSolicitud leido;
        leido.CargarDesdeQuery(fila);
        QCOMPARE(leido.GetValorComoTexto(), QStringLiteral("al mar"));
        QCOMPARE(leido.descValor, QStringLiteral("frente"));
        QCOMPARE(leido.AtributoDinamico.descAtributo, QStringLiteral("Vista"));
        QCOMPARE(ValorAtributoDinamico::TextoValorEnGrilla(fila), QStringLiteral("al mar"));
    }

    void definiciones_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("error"); // a piece of the EZupel text; "" when it loads
        QTest::newRow("existe") << "existe" << "";
        QTest::newRow("no existe") << "no existe" << "No se encontró el atributo dinámico";
        QTest::newRow("sin tipo") << "sin tipo" << "no tiene tipo de atributo";
    }
    void definiciones()
    {
        QFETCH(QString, caso);
        QFETCH(QString, error);
        TBaseDePrueba base;
        // The base is new, so this attribute gets a low id and 99 is certain not to exist.
        int id = NuevoAtributoDinamico::Insertar(QStringLiteral("Cochera"), 2);
        if (caso == QLatin1String("no existe")) id = 99;
        // The null is written with SQL after a normal insertion, since Insertar is given a type
        // here.
        if (caso == QLatin1String("sin tipo"))
            EjecutarSQL(QStringLiteral("UPDATE AtributosDinamicos SET idTipoAtributo = NULL WHERE idAtributoDinamico = :i"),
                        {{QStringLiteral("i"), id}});
        // Both outcomes are checked: a definition that loads must belong to the case with an empty
        // error, and an EZupel must belong to a case that expects one and carry its text.
        try {
            const TAtributoDinamico a(id);
            QVERIFY2(error.isEmpty(), "cargó una definición que no debía");
            QCOMPARE(a.descAtributo, QStringLiteral("Cochera"));
            QCOMPARE(a.TipoDeAtributo.descTipoAtributo, TTipoDeAtributo(2).descTipoAtributo);
            // A type row that is not found gives an empty name without failing, so the comparison
            // above could be true with two empty names. This line rules that out.
            QVERIFY(!a.TipoDeAtributo.descTipoAtributo.isEmpty());
        } catch (const EZupel &e) {
            QVERIFY2(!error.isEmpty() && e.Mensaje().contains(error), qPrintable(e.Mensaje()));
        }
        // A type row that does not exist is no error: id 0, no name.
        QCOMPARE(TTipoDeAtributo(99).idTipoAtributo, 0);
        QVERIFY(TTipoDeAtributo(99).descTipoAtributo.isEmpty());
    }

    void lecturas_data()
    {
        QTest::addColumn<bool>("importe");
        QTest::addColumn<QString>("texto");
        // Amounts are compared in raw units, so 1234,5 is 12345000. The -1 can stand for a refusal
        // because no row expects -1 as a value that was read.
        QTest::addColumn<qint64>("crudo"); // units of 1/10 000 for amounts; -1 when refused
        QTest::newRow("entero") << false << "1234" << qint64(1234);
        QTest::newRow("entero negativo") << false << " -5 " << qint64(-5);
        QTest::newRow("entero con letras") << false << "12x" << qint64(-1);
        QTest::newRow("entero con decimales") << false << "1,5" << qint64(-1);
        QTest::newRow("entero vacio") << false << "" << qint64(-1);
        // This number would fit in a 32-bit integer, so the reader's own limit refuses it and not
        // an overflow. The amount reader refuses the same figure below.
        QTest::newRow("entero fuera de rango") << false << "1000000000" << qint64(-1);
        QTest::newRow("importe con miles") << true << "1.234,5" << qint64(12345000);
        QTest::newRow("importe") << true << "1234,5" << qint64(12345000);
        // 0,00015 is one and a half units of 1/10 000; the amount keeps four decimals, so it is
        // rounded to 2 units.
        QTest::newRow("importe de cuatro decimales") << true << "0,00015" << qint64(2);
        QTest::newRow("importe con letras") << true << "abc" << qint64(-1);
        QTest::newRow("importe fuera de rango") << true << "1000000000" << qint64(-1);
    }
    void lecturas()
    {
        QFETCH(bool, importe);
        QFETCH(QString, texto);
        QFETCH(qint64, crudo);
        try {
            // The second argument is the name of the field, which the refusal quotes. The integer
            // is widened to qint64 so that both readers can share one expected column.
            const qint64 leido = importe ? AtributoDinamicoABM::LeerImporte(texto, QStringLiteral("Desde")).Raw()
                                         : AtributoDinamicoABM::LeerEntero(texto, QStringLiteral("Desde"));
            QCOMPARE(leido, crudo);
        } catch (const EZupel &e) {
            // When a reader accepts what it should refuse, no exception comes and the comparison
            // in the try block fails against -1; here the opposite mistake is caught, a refusal of
            // a good text.
            QCOMPARE(crudo, qint64(-1));
            QVERIFY(e.Mensaje().contains(QStringLiteral("«Desde» no es")));
        }
    }

    void completos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("completo");
        QTest::newRow("texto") << 1 << "a" << true;
        // Blanks do not count as text. The other known types need no text at all, because a number
        // left alone is a valid zero and a yes/no has a default.
        QTest::newRow("texto de blancos") << 1 << "   " << false;
        QTest::newRow("entero sin texto") << 2 << "" << true;
        QTest::newRow("si-no") << 4 << "" << true;
        QTest::newRow("rango importe") << 6 << "" << true;
        // Type 0 is the state with no attribute chosen, and it is never complete, whatever was
        // typed.
        QTest::newRow("sin atributo") << 0 << "a" << false;
        QTest::newRow("tipo desconocido") << 7 << "a" << false;
    }
    void completos()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(bool, completo);
        QCOMPARE(AtributoDinamicoABM::ValoresCompletos(tipo, texto), completo);
    }

    void atributoInicial_data()
    {
        QTest::addColumn<QStringList>("catalogo"); // names in order of insertion (ids 1, 2, ...)
        QTest::addColumn<bool>("sinElPrimero");
        QTest::addColumn<int>("inicial");
        // An empty catalogue gives 0, which is no attribute's id.
        QTest::newRow("vacio") << QStringList{} << false << 0;
        // Id 1 wins over the alphabet: "Alfa" sorts before "Zeta", yet the answer is 1.
        QTest::newRow("con el 1") << QStringList{"Zeta", "Alfa"} << false << 1;
        // Once id 1 is deleted the names decide, and "Alfa" was the third one inserted, so the
        // answer is 3 and not the lowest id left.
        QTest::newRow("sin el 1: el primero por nombre") << QStringList{"Uno", "Zeta", "Alfa"} << true << 3;
    }
    void atributoInicial()
    {
        QFETCH(QStringList, catalogo);
        QFETCH(bool, sinElPrimero);
        QFETCH(int, inicial);
        TBaseDePrueba base;
        for (const QString &n : catalogo) NuevoAtributoDinamico::Insertar(n, 1);
        if (sinElPrimero) EjecutarSQL(QStringLiteral("DELETE FROM AtributosDinamicos WHERE idAtributoDinamico = 1"));
        QCOMPARE(AtributoDinamicoABM::AtributoInicial(), inicial);
    }

    // Two users add an attribute at the same moment: the second waits for
    // the first and takes the next id instead of failing or repeating it.
    void insercionesConcurrentes()
    {
        TBaseDePrueba base;
        NuevoAtributoDinamico::Insertar(QStringLiteral("Previo"), 1);
        int segundo = 0;
        QString errorSegundo;
        {
            // The transaction stays open from the first insertion until Confirmar, and that is
            // what makes the other writer wait. "Previo" already has id 1, so this insertion takes
            // 2.
            TTransaccion t;
            const int primero = NuevoAtributoDinamico::Insertar(QStringLiteral("Primero"), 1);
            QCOMPARE(primero, 2);
            // The thread writes segundo and errorSegundo by reference; they are read only after
            // join, so they need no lock.
            std::thread otro([&] {
                {
                    // A Qt connection may be used only in the thread that opened it, hence the
                    // clone. The inner braces destroy db before removeDatabase, which requires
                    // that no copy of the connection is left.
                    QSqlDatabase db = TDM::ClonarConexion(QStringLiteral("otroUsuario"));
                    try {
                        segundo = NuevoAtributoDinamico::Insertar(QStringLiteral("Segundo"), 2, db);
                    } catch (const EZupel &e) {
                        // An exception that left the thread's function would end the whole
                        // program, so the message is kept and checked in the main thread.
                        errorSegundo = e.Mensaje();
                    }
                    db.close();
                }
                QSqlDatabase::removeDatabase(QStringLiteral("otroUsuario"));
            });
            // Let the other writer reach the table while this one holds it.
            QThread::msleep(500);
            // The commit must come before the join: the other thread may be waiting for this
            // transaction, and joining first would make the two wait for each other.
            t.Confirmar();
            otro.join();
        }
        QVERIFY2(errorSegundo.isEmpty(), qPrintable(errorSegundo));
        // The id proves that the second writer counted after the commit: a count made before it
        // would have given 2 again.
        QCOMPARE(segundo, 3);
        TConsulta q(QStringLiteral("SELECT descAtributo FROM AtributosDinamicos ORDER BY idAtributoDinamico"));
        q.Exec();
        QStringList nombres;
        while (q.Next()) nombres << q.Valor(0).toString();
        QCOMPARE(nombres, (QStringList{"Previo", "Primero", "Segundo"}));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstAtributosDinamicos)
#include "tst_atributos_dinamicos.moc"
