// The database layer on a real engine: SQLite, or PostgreSQL when the run
// says so (HALVORIN_PRUEBA_PG).
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/ErrorBD.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/CodigosDeTabla.h"
#include "db/FuncionesBD.h"
#include "session/Catalogos.h"
#include "session/FuncionesSesion.h"
#include "session/Ubicaciones.h"
#include "session/Globales.h"
#include "db/Migraciones.h"
#include "base/Rutas.h"
#include "base/TIniFile.h"
#include "db/Transaccion.h"
#include "db/FilasEnCache.h"
#include "base/TestigoDeVida.h"
#include "db/GrabacionSentencias.h"
#include "db/ConsultaLista.h"
#include "db/Flujo.h"
#include "db/Lectores.h"
#include "session/SeriesRecibo.h"
#include "base/Secretos.h"
#include "base/ArchivoPrivado.h"
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

class TstBaseDatos : public QObject {
    Q_OBJECT

    static int Contar(const QString &sql)
    {
        return TConsulta(sql).Escalar().toInt();
    }

    // The files of a folder with their modes ("Halvorin.db 600").
    static QStringList ArchivosConModo(const QString &carpeta)
    {
        QStringList r;
        for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden)) {
            struct stat s {};
            ::stat(QFile::encodeName(f.absoluteFilePath()).constData(), &s);
            r << QStringLiteral("%1 %2").arg(f.fileName()).arg(s.st_mode & 0777, 0, 8);
        }
        return r;
    }

    // How a unit of work ends.
    enum class TFin { Confirmar, Deshacer, Destructor, ParteFallida, CommitFallido };

    static void Registrar(TTransaccion &t, QStringList &hechas)
    {
        for (const QString n : {QStringLiteral("1"), QStringLiteral("2")}) {
            t.AlConfirmar([&hechas, n] { hechas << QStringLiteral("confirmada ") + n; });
            t.AlDeshacer([&hechas, n] { hechas << QStringLiteral("deshecha ") + n; });
        }
    }

    // A child whose parent is checked only at COMMIT: an orphan makes the
    // COMMIT itself fail, on both engines.
    static void CrearTablasDiferidas(QSqlDatabase db)
    {
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE PruebaPadre (id INTEGER PRIMARY KEY)")));
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE PruebaHija (id INTEGER PRIMARY KEY, idPadre INTEGER "
                                                  "REFERENCES PruebaPadre (id) DEFERRABLE INITIALLY DEFERRED)")));
    }

private slots:
    // Every step applied from an empty database (the other tests start from
    // a copy of a template migrated once).
    void esquemaYFilasFijas()
    {
        TBaseDePrueba base(true, TBaseDePrueba::TEsquema::DesdeCero);
        QSqlDatabase db = base.Db();
        QCOMPARE(Migraciones::VersionActual(db), Migraciones::VersionPrograma());
        Migraciones::Aplicar(db); // a second run changes nothing
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM VersionEsquema")), Migraciones::Pasos().size());
        // Every step file is a step (the numbers and names are read from the
        // file names), each number once, and a name is the file's.
        const QStringList archivos = QDir(QStringLiteral(":/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        QCOMPARE(Migraciones::Pasos().size(), archivos.size());
        for (qsizetype i = 0; i < archivos.size(); ++i) {
            const auto &p = Migraciones::Pasos().at(i);
            QCOMPARE(QStringLiteral("%1_%2.sql").arg(p.version, 3, 10, QLatin1Char('0')).arg(p.nombre), archivos.at(i));
        }
        QVERIFY(Dialecto::ExisteTabla(db, QStringLiteral("versionESQUEMA")));
        QVERIFY(!Dialecto::ExisteTabla(db, QStringLiteral("NoHayTal")));
        QVERIFY_THROWS_EXCEPTION(EZupel, Dialecto::ExisteTabla(db, QStringLiteral("x'; DROP TABLE Estados; --")));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Provincias WHERE idProvincia BETWEEN 1 AND 25")), 25);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Estados")), 6);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Operaciones WHERE idOperacion IN (1,2,3,8,9)")), 5);
        QCOMPARE(GetNombreProvincia(99), QString());
        QCOMPARE(GetNombreLocalidad(12345), QString());
        QCOMPARE(GetDescripcionCondicionIva(QStringLiteral("ri")), QString()); // no built-in match: table, case kept
        QCOMPARE(UsaFacturacionElectronica(QStringLiteral("RI")), true);
        QVERIFY_THROWS_EXCEPTION(EZupel, UsaFacturacionElectronica(QStringLiteral("ZZ")));
        // Identity numbering goes on after the built-in rows.
        const qint64 id = TConsulta(QStringLiteral("INSERT INTO Grupos (Grupo) VALUES ('Otro') RETURNING idGrupo")).InsertarDevolviendo();
        QCOMPARE(id, 2);
    }

    // Subsystems number their steps in ranges of their own that land out of
    // numeric order: a database holding the first step of two ranges takes
    // the steps that landed between them on the next start, lowest first,
    // and a program that does not know a recorded step refuses it.
    void pasosFueraDeOrden()
    {
        TBaseDePrueba base;
        QSqlDatabase db = base.Db();
        const auto paso = [](int v, const char *sql) { return Migraciones::TPaso{v, QStringLiteral("prueba"), QString::fromUtf8(sql)}; };
        const auto primero = paso(9400, "CREATE TABLE Prueba9400 (n INTEGER)");
        const auto ultimo = paso(9550, "CREATE TABLE Prueba9550 (n INTEGER)");
        Migraciones::Aplicar(db, Migraciones::Pasos() + QList{primero, ultimo});
        // 9500 needs the table of 9450: they run in that order, 9400 and 9550 not again.
        Migraciones::Aplicar(db, Migraciones::Pasos() + QList{primero, paso(9450, "CREATE TABLE Prueba9450 (n INTEGER)"),
                                                              paso(9500, "INSERT INTO Prueba9450 (n) VALUES (1)"), ultimo});
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Prueba9450")), 1);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM VersionEsquema WHERE version >= 9400")), 4);
        for (const auto &abrir : {std::function<void()>([&db] { Migraciones::Aplicar(db); }),
                                  std::function<void()>([&db] { Migraciones::PrepararCliente(db); })}) {
            QString mensaje;
            try {
                abrir();
            } catch (const EZupel &e) {
                mensaje = e.Mensaje();
            }
            QVERIFY2(mensaje.contains(QStringLiteral("más nueva")) && mensaje.contains(QStringLiteral("9400")), qPrintable(mensaje));
        }
    }

    // The step that gives each agency its own groups, on rows of the
    // structure before it: a group one agency's users use becomes that
    // agency's, each other agency using it gets a copy with the same rights,
    // and the template company keeps the administrators' group and the
    // unused ones.
    void gruposRepartidosPorEmpresa()
    {
        TBaseDePrueba base(false);
        const QString nombre = QStringLiteral("anterior");
        QString basePg;
        {
            QSqlDatabase db;
            if (TBaseDePrueba::EsPostgres()) {
                const auto p = TBaseDePrueba::ParametrosPg();
                basePg = QStringLiteral("grupos_%1").arg(QRandomGenerator::global()->generate() % 1000000);
                TBaseDePrueba::EjecutarAdmin(QStringLiteral("CREATE DATABASE %1").arg(basePg));
                db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
                db.setHostName(p.host);
                db.setPort(p.puerto);
                db.setUserName(p.usuario);
                db.setDatabaseName(basePg);
            } else {
                db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
                db.setDatabaseName(QDir(base.Carpeta()).filePath(QStringLiteral("anterior.db")));
            }
            QVERIFY(db.open());
            Dialecto::PrepararConexion(db, false);
            Migraciones::Aplicar(db, 329);
            const auto ejecutar = [&db](const QString &sql) {
                QSqlQuery q(db);
                if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            };
            ejecutar(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre, idPais, idProvincia, idLocalidad) VALUES "
                                    "(2, 'Norte', 1, -1, -1), (3, 'Sur', 1, -1, -1)"));
            ejecutar(QStringLiteral("INSERT INTO Grupos (idGrupo, Grupo) VALUES (2, 'Ventas'), (3, 'Caja'), (4, 'Sin usuarios')"));
            ejecutar(QStringLiteral("INSERT INTO Grupos_Modulos_Exe (idGrupo, idModuloExe) VALUES (2, 1), (3, 1)"));
            ejecutar(QStringLiteral("INSERT INTO Grupos_Menu_Items (idGrupo, idModuloExe, MenuItemName) VALUES "
                                    "(2, 1, 'MIPersonas'), (2, 1, 'MIInmuebles'), (3, 1, 'MICaja')"));
            ejecutar(QStringLiteral("INSERT INTO Usuarios (idUsuario, Nombre, Alias, Password, idGrupo, idEmpresa) VALUES "
                                    "(1, 'Admin Norte', 'an', '', 1, 2), (2, 'Admin Sur', 'as', '', 1, 3),"
                                    "(3, 'Vende Norte', 'vn', '', 2, 2), (4, 'Vende Sur', 'vs', '', 2, 3), (5, 'Caja Sur', 'cs', '', 3, 3)"));
            Migraciones::Aplicar(db);
            // Per user: the group's name, company, administrators' mark and rights.
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral(
                "SELECT u.Alias, g.Grupo, g.idEmpresa, g.esAdministrador,"
                " (SELECT COUNT(*) FROM Grupos_Menu_Items m WHERE m.idGrupo = g.idGrupo AND m.idEmpresa = g.idEmpresa),"
                " (SELECT COUNT(*) FROM Grupos_Modulos_Exe m WHERE m.idGrupo = g.idGrupo AND m.idEmpresa = g.idEmpresa)"
                " FROM Usuarios u JOIN Grupos g ON g.idGrupo = u.idGrupo ORDER BY u.idUsuario")));
            QStringList filas;
            while (q.next())
                filas << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                              q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
            QCOMPARE(filas, QStringList({QStringLiteral("an Administradores 2 1 0 0"), QStringLiteral("as Administradores 3 1 0 0"),
                                         QStringLiteral("vn Ventas 2 0 2 1"), QStringLiteral("vs Ventas 3 0 2 1"),
                                         QStringLiteral("cs Caja 3 0 1 1")}));
            // The two copies of a group are two rows; the template keeps its own.
            QVERIFY(q.exec(QStringLiteral("SELECT Grupo, idEmpresa FROM Grupos WHERE idEmpresa = 1 ORDER BY idGrupo")));
            QStringList modelo;
            while (q.next()) modelo << q.value(0).toString();
            QCOMPARE(modelo, QStringList({QStringLiteral("Administradores"), QStringLiteral("Sin usuarios")}));
            QVERIFY(q.exec(QStringLiteral("SELECT idGrupo FROM Usuarios WHERE Alias IN ('vn', 'vs')")) && q.next());
            const int ventasNorte = q.value(0).toInt();
            QVERIFY(q.next());
            QVERIFY(q.value(0).toInt() != ventasNorte);
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
        if (!basePg.isEmpty()) TBaseDePrueba::EjecutarAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(basePg));
    }

    void parametrosYEmpresa()
    {
        TBaseDePrueba base;
        const TParametros &p = ParametrosEmpresa;
        QCOMPARE(p.rutaBackup, QStringLiteral("C:\\"));
        QCOMPARE(p.opcionBackup, 3);
        QCOMPARE(p.MargenTopImpInq, 10);
        QCOMPARE(SeriesRecibo::Leer(SeriesRecibo::TSerie::Inquilinos(1)).recibo.toInt(), -1);
        QCOMPARE(p.CalculoComisionAlq, QStringLiteral("A"));
        QCOMPARE(p.verCajaAlquileres, true);
        QCOMPARE(p.verADAgenda, false);
        QCOMPARE(p.conectToDefault, true);
        QCOMPARE(p.VersionEjecutable, QString()); // no Launcher.ini
        QCOMPARE(EmpresaActual()->Nombre, QStringLiteral("Empresa modelo"));

        // Without a settings row every field takes its default.
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET opcionBackup = 1, porcMoraDiario = 0.5 WHERE idEmpresa = 1"));
        InicializarGlobales();
        QCOMPARE(ParametrosEmpresa.opcionBackup, 1);
        QCOMPARE(ParametrosEmpresa.porcMoraDiario.ToString(), QStringLiteral("0.5000"));
        EjecutarSQL(QStringLiteral("DELETE FROM Parametros"));
        InicializarGlobales();
        QCOMPARE(ParametrosEmpresa.opcionBackup, 3);
        QCOMPARE(ParametrosEmpresa.rutaBackup, QStringLiteral("C:\\"));

        // The web sheet address follows webPropia.
        EjecutarSQL(QStringLiteral("INSERT INTO Parametros (idEmpresa, webPropia) VALUES (1, 1)"));
        EjecutarSQL(QStringLiteral("UPDATE Empresa SET web = 'www.inmo.com.ar' WHERE idEmpresa = 1"));
        TIniFile(Rutas::ArchivoLauncher()).WriteString(QStringLiteral("Launcher"), QStringLiteral("Version"), QStringLiteral("2.1.0.0"));
        Sesion::FiltroInicialConDeuda = true;
        Sesion::FiltroInicialEstadoInmueble = 3;
        InicializarGlobales();
        QCOMPARE(ParametrosEmpresa.UrlFichaInmueble, QStringLiteral("http://www.inmo.com.ar/ficha.aspx?idInmueble="));
        QCOMPARE(ParametrosEmpresa.VersionEjecutable, QStringLiteral("2.1.0.0"));
        QCOMPARE(Sesion::FiltroInicialConDeuda, false);
        QCOMPARE(Sesion::FiltroInicialEstadoInmueble, -1);

        // A company without its row: empty texts, ids -1, flags false, VAT 0.
        UsuarioActual.idEmpresa = 77;
        InicializarGlobales();
        QCOMPARE(EmpresaActual()->Nombre, QString());
        QCOMPARE(EmpresaActual()->idProvincia, -1);
        QCOMPARE(EmpresaActual()->mostrarBienvenida, false);
        QVERIFY(EmpresaActual()->porcIva.EsCero());
    }

    void sistemaSinFilas()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("DELETE FROM ParametrosSistema"));
        CargarParametrosSistema();
        QCOMPARE(ParametrosEmpresa.conectToDefault, false);
        QCOMPARE(ParametrosEmpresa.modoOffline, false);
    }

    void busquedaSinMayusculas_data()
    {
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<int>("filas");
        QTest::newRow("mayusculas acentuadas") << "%CÓRDOBA%" << 1;
        QTest::newRow("minusculas") << "%córdoba%" << 1;
        QTest::newRow("tilde importa") << "%cordoba%" << 0;
        QTest::newRow("eñe") << "%ÑANDÚ%" << 1;
        QTest::newRow("comilla literal") << "%o'h%" << 1;
    }
    void busquedaSinMayusculas()
    {
        QFETCH(QString, buscado);
        QFETCH(int, filas);
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES "
                                   "(1, 'Villa Ñandú', 1), (2, 'O''Higgins', 1)"));
        TConsulta q(QStringLiteral("SELECT COUNT(*) FROM Provincias WHERE ") + Dialecto::ContieneSinMayusculas(QStringLiteral("Nombre"), QStringLiteral(":t")));
        const int provincias = q.Bind(QStringLiteral("t"), buscado).Escalar().toInt();
        TConsulta l(QStringLiteral("SELECT COUNT(*) FROM Localidades WHERE idLocalidad <= 2 AND ") + Dialecto::ContieneSinMayusculas(QStringLiteral("Nombre"), QStringLiteral(":t")));
        const int localidades = l.Bind(QStringLiteral("t"), buscado).Escalar().toInt();
        QCOMPARE(provincias + localidades, filas);
    }

    void transaccion()
    {
        TBaseDePrueba base;
        // A failure rolls back everything the save wrote.
        try {
            TTransaccion t;
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (2, 'Uruguay')"));
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (2, 'Duplicado')"));
            t.Confirmar();
            QFAIL("debía fallar");
        } catch (const EZupel &) {
        }
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Paises")), 1);
        // An inner routine joins the open transaction; only the outer commits.
        {
            TTransaccion t;
            QVERIFY(t.AbrioLaTransaccion());
            {
                TTransaccion interna;
                QVERIFY(!interna.AbrioLaTransaccion());
                EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (3, 'Chile')"));
                interna.Confirmar();
            }
            QVERIFY(TTransaccion::HayAbierta(base.Db()));
            t.Confirmar();
        }
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Paises")), 2);
        // An inner part that failed dooms the whole save even if the caller swallowed it.
        {
            TTransaccion t;
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (4, 'Perú')"));
            { TTransaccion interna; }
            QVERIFY_THROWS_EXCEPTION(EZupel, t.Confirmar());
        }
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Paises")), 2);
        QVERIFY(!TTransaccion::HayAbierta(base.Db()));
    }

    // A save that may be stored only once writes its key with what it
    // stored, in its own transaction; a joined routine's key is its
    // caller's business; a rolled back save leaves no key and keeps it for
    // the retry; a confirmed one takes a new key for the next save. The
    // same save tried at once from another connection (the same key) waits
    // for the first, writes nothing and is told it was stored, with the
    // first one's receipt.
    void grabacionUnaSolaVez()
    {
        TBaseDePrueba base;
        const auto claves = [] { return Contar(QStringLiteral("SELECT COUNT(*) FROM ConstanciasGrabacion")); };
        const auto paises = [] { return Contar(QStringLiteral("SELECT COUNT(*) FROM Paises")); };
        TGrabacionUnica g;
        const QString primera = g.Clave();
        try {
            TTransaccion t;
            t.UnaSolaVez(g, [] { return TConstancia{2, QStringLiteral("0001-00000007")}; });
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (2, 'Uruguay')"));
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (2, 'Duplicado')"));
            t.Confirmar();
            QFAIL("debía fallar");
        } catch (const EZupel &) {
        }
        QCOMPARE(claves(), 0);
        QCOMPARE(g.Clave(), primera);
        {
            TTransaccion t;
            t.UnaSolaVez(g, [] { return TConstancia{2, QStringLiteral("0001-00000007")}; });
            {
                TTransaccion interna;
                TGrabacionUnica otra;
                interna.UnaSolaVez(otra, [] { return TConstancia{99, {}}; });
                EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (2, 'Uruguay')"));
                interna.Confirmar();
            }
            t.Confirmar();
        }
        QCOMPARE(claves(), 1);
        QCOMPARE(Contar(QStringLiteral("SELECT idRegistro FROM ConstanciasGrabacion WHERE clave = '%1' AND recibo = '0001-00000007'")
                            .arg(primera)),
                 2);
        QVERIFY(g.Clave() != primera);

        // Two connections, the same save: whichever writes its key first
        // stores it, the other writes nothing and is told so.
        TGrabacionUnica una, otraVez = una;
        const auto guardar = [](TGrabacionUnica &x, int pais) {
            TTransaccion t;
            t.UnaSolaVez(x, [pais] { return TConstancia{pais, QStringLiteral("0001-0000000%1").arg(pais)}; });
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (:id, 'País')"), {{QStringLiteral("id"), pais}});
            t.Confirmar();
        };
        const auto intentar = [](const std::function<void()> &f, std::optional<TConstancia> &dicha) {
            try {
                f();
            } catch (const EGrabacionHecha &h) {
                QVERIFY2(h.Mensaje().startsWith(QStringLiteral("Esta operación ya había quedado guardada")), qPrintable(h.Mensaje()));
                QVERIFY2(h.Mensaje().endsWith(QStringLiteral("Recibo: ") + h.Constancia().recibo), qPrintable(h.Mensaje()));
                dicha = h.Constancia();
            }
        };
        std::optional<TConstancia> primeraDicha, segundaDicha;
        QString errorSegunda;
        {
            std::optional<TTransaccion> t;
            t.emplace(TDM::Conexion());
            t->UnaSolaVez(una, [] { return TConstancia{3, QStringLiteral("0001-00000003")}; });
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (3, 'Chile')"));
            QThread *segundo = QThread::create([&] {
                {
                    QSqlDatabase b = QSqlDatabase::cloneDatabase(TDM::NombreConexion, QStringLiteral("segunda"));
                    if (b.open()) {
                        Dialecto::PrepararConexion(b, false);
                        TDM::TConexionDelHilo usar(b);
                        try {
                            intentar([&] { guardar(otraVez, 4); }, segundaDicha);
                        } catch (const EZupel &e) {
                            errorSegunda = e.Mensaje();
                        }
                    }
                    b.close();
                }
                QSqlDatabase::removeDatabase(QStringLiteral("segunda"));
            });
            segundo->start();
            QThread::msleep(400); // the second meets the first at the database
            intentar([&] { t->Confirmar(); }, primeraDicha);
            t.reset();
            QVERIFY(segundo->wait(30000));
            delete segundo;
        }
        QVERIFY2(errorSegunda.isEmpty(), qPrintable(errorSegunda));
        QVERIFY(bool(primeraDicha) != bool(segundaDicha));
        const int guardado = primeraDicha ? 4 : 3;
        QCOMPARE((primeraDicha ? *primeraDicha : *segundaDicha).id, guardado);
        QCOMPARE(paises(), 3);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE idPais = %1").arg(guardado)), 1);
        QCOMPARE(claves(), 2);
        // Tried again, the save told it was stored is still that one.
        std::optional<TConstancia> otraVezDicha;
        intentar([&] { guardar(primeraDicha ? una : otraVez, 5); }, otraVezDicha);
        QVERIFY(otraVezDicha);
        QCOMPARE(otraVezDicha->id, guardado);
        QCOMPARE(paises(), 3);
    }

    // The actions a unit of work runs when it ends: the commit ones once,
    // in order, after the outermost COMMIT succeeded; the rollback ones once
    // when it is undone, however. A joined guard's actions wait for the
    // outermost guard, never for its own Confirmar.
    void unidadDeTrabajo_data()
    {
        QTest::addColumn<int>("fin");
        QTest::addColumn<bool>("enInterna");
        QTest::addColumn<QStringList>("corridas");
        const QStringList confirmadas{QStringLiteral("confirmada 1"), QStringLiteral("confirmada 2")};
        const QStringList deshechas{QStringLiteral("deshecha 1"), QStringLiteral("deshecha 2")};
        const struct { const char *nombre; TFin fin; QStringList corridas; } casos[] = {
            {"confirmada", TFin::Confirmar, confirmadas},
            {"deshecha", TFin::Deshacer, deshechas},
            {"destruida sin confirmar", TFin::Destructor, deshechas},
            {"una parte interna rota", TFin::ParteFallida, deshechas},
            {"COMMIT rechazado", TFin::CommitFallido, deshechas},
        };
        for (const auto &c : casos)
            for (const bool interna : {false, true})
                QTest::newRow(qPrintable(QString::fromLatin1(c.nombre) + (interna ? QStringLiteral(", desde una guarda unida") : QString())))
                    << int(c.fin) << interna << c.corridas;
    }
    void unidadDeTrabajo()
    {
        QFETCH(int, fin);
        QFETCH(bool, enInterna);
        QFETCH(QStringList, corridas);
        TBaseDePrueba base;
        CrearTablasDiferidas(base.Db());
        QStringList hechas;
        {
            std::optional<TTransaccion> t(std::in_place);
            if (TFin(fin) == TFin::CommitFallido) EjecutarSQL(QStringLiteral("INSERT INTO PruebaHija (id, idPadre) VALUES (1, 99)"));
            if (!enInterna) Registrar(*t, hechas);
            {
                TTransaccion interna;
                if (enInterna) Registrar(interna, hechas);
                if (TFin(fin) != TFin::ParteFallida) interna.Confirmar();
            }
            QVERIFY2(hechas.isEmpty(), "nada corre antes de que termine la unidad");
            switch (TFin(fin)) {
            case TFin::Confirmar: t->Confirmar(); break;
            case TFin::Deshacer: t->Deshacer(); break;
            case TFin::Destructor: t.reset(); break;
            case TFin::ParteFallida:
            case TFin::CommitFallido: QVERIFY_THROWS_EXCEPTION(EZupel, t->Confirmar()); break;
            }
        }
        QCOMPARE(hechas, corridas);
        // Ended means gone: the next unit runs none of them again.
        TTransaccion siguiente;
        siguiente.Confirmar();
        QCOMPARE(hechas, corridas);
        QVERIFY(!TTransaccion::HayAbierta(base.Db()));
    }

    // An action registered on an object that dies before the unit commits
    // (rows of an inner routine's editor, an engine that registered itself)
    // is skipped; the others still run.
    void accionDeObjetoDestruido()
    {
        TBaseDePrueba base;
        QStringList hechas;
        TFilasEnCache viva;
        viva.SetSentencias({QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (:idPais, :Nombre)"), {}, {}});
        viva.Agregar({{QStringLiteral("idPais"), 5}, {QStringLiteral("Nombre"), QStringLiteral("Bolivia")}});
        {
            TTransaccion t;
            {
                auto filas = std::make_unique<TFilasEnCache>();
                filas->SetSentencias({QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (:idPais, :Nombre)"), {}, {}});
                filas->Agregar({{QStringLiteral("idPais"), 6}, {QStringLiteral("Nombre"), QStringLiteral("Paraguay")}});
                TTransaccion interna;
                filas->Aplicar(base.Db());
                filas->ConfirmarCon(interna);
                auto motor = std::make_unique<TTestigoDeVida>();
                interna.AlConfirmar(motor->Mientras([&hechas] { hechas << QStringLiteral("motor"); }));
                viva.Aplicar(base.Db());
                viva.ConfirmarCon(interna);
                interna.Confirmar();
            }
            t.Confirmar();
        }
        QVERIFY(hechas.isEmpty());
        QVERIFY(!viva.HayCambios());
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE idPais IN (5, 6)")), 2);
    }

    // The commit happened: an action that fails cannot undo it nor keep the
    // others from running. Its failure reaches the caller once all ran, and
    // the connection is left ready for the next unit. A save made once only
    // (an action reading back what it stored met the connection lost just
    // after the COMMIT) is told as stored, with its receipt, and a retry of
    // it writes nothing.
    void accionQueFalla_data()
    {
        QTest::addColumn<bool>("unaVez");
        QTest::addColumn<bool>("pierdeConexion");
        QTest::addColumn<QString>("texto");
        QTest::newRow("unidad") << false << false << QString();
        QTest::newRow("grabación única") << true << false
                                         << QStringLiteral("La operación quedó guardada, pero falló lo que seguía a la "
                                                           "grabación: se muestra lo guardado.\nMotivo: falla");
        QTest::newRow("grabación única, conexión perdida")
            << true << true << QStringLiteral("La operación quedó guardada, pero se perdió la conexión");
    }
    void accionQueFalla()
    {
        QFETCH(bool, unaVez);
        QFETCH(bool, pierdeConexion);
        QFETCH(QString, texto);
        TBaseDePrueba base;
        QStringList hechas;
        TGrabacionUnica g;
        const auto constancia = [] { return TConstancia{7, QStringLiteral("0001-00000007")}; };
        {
            TTransaccion t;
            if (unaVez) t.UnaSolaVez(g, constancia);
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (7, 'Ecuador')"));
            QSqlDatabase db = base.Db();
            t.AlConfirmar([pierdeConexion, db]() mutable {
                if (pierdeConexion) db.close();
                throw EZupel(QStringLiteral("falla"));
            });
            t.AlConfirmar([&hechas] { hechas << QStringLiteral("después"); });
            t.AlDeshacer([&hechas] { hechas << QStringLiteral("deshecha"); });
            if (!unaVez) QVERIFY_THROWS_EXCEPTION(EZupel, t.Confirmar());
            else {
                try {
                    t.Confirmar();
                    QFAIL("no avisó que quedó guardada");
                } catch (const EGrabacionHecha &h) {
                    // Only a connection really lost is named as the cause.
                    QVERIFY2(h.Mensaje().startsWith(texto), qPrintable(h.Mensaje()));
                    QCOMPARE(h.Mensaje().contains(QStringLiteral("se perdió la conexión")), pierdeConexion);
                    QVERIFY2(h.Mensaje().endsWith(QStringLiteral("Recibo: 0001-00000007")), qPrintable(h.Mensaje()));
                    QCOMPARE(h.Constancia().id, 7);
                } catch (const EZupel &e) {
                    QFAIL(qPrintable(QStringLiteral("se dijo que falló: ") + e.Mensaje()));
                }
            }
        }
        QCOMPARE(hechas, QStringList{QStringLiteral("después")});
        if (pierdeConexion) QVERIFY(TDM::VolverAConectar(base.Db()));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE idPais = 7")), 1);
        if (unaVez) {
            QVERIFY_THROWS_EXCEPTION(EGrabacionHecha, g.Averiguar());
            QVERIFY_THROWS_EXCEPTION(EGrabacionHecha, [&] {
                TTransaccion t;
                t.UnaSolaVez(g, constancia);
                EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (9, 'Ecuador otra vez')"));
                t.Confirmar();
            }());
            QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM ConstanciasGrabacion")), 1);
            QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE idPais = 9")), 0);
        }
        QVERIFY(!TTransaccion::HayAbierta(base.Db()));
        {
            TTransaccion t;
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (8, 'Venezuela')"));
            t.Confirmar();
        }
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE idPais = 8")), 1);
    }

    // Statements are prepared once per connection and text. Two queries of
    // one text alive at once keep their own values; a query never starts
    // with values left by the last one; a schema change made behind the
    // query layer's back does not break the next run.
    void sentenciasPreparadasUnaVez()
    {
        TBaseDePrueba base;
        QVERIFY(QSqlQuery(base.Db()).exec(QStringLiteral("CREATE TABLE PruebaSentencias (id INTEGER PRIMARY KEY, nombre VARCHAR(20))")));
        EjecutarSQL(QStringLiteral("INSERT INTO PruebaSentencias (id, nombre) VALUES (1, 'uno'), (2, 'dos')"));
        const QString porId = QStringLiteral("SELECT nombre FROM PruebaSentencias WHERE id = COALESCE(:id, 2)");
        {
            TConsulta a(porId);
            a.Bind(QStringLiteral("id"), 1);
            TConsulta b(porId);
            b.Bind(QStringLiteral("id"), 2);
            QCOMPARE(a.Escalar().toString(), QStringLiteral("uno"));
            QCOMPARE(b.Escalar().toString(), QStringLiteral("dos"));
            QCOMPARE(a.Escalar().toString(), QStringLiteral("uno"));
        }
        for (int vez = 0; vez < 3; ++vez) {
            TConsulta a(porId);
            a.Bind(QStringLiteral("id"), 1);
            QCOMPARE(a.Escalar().toString(), QStringLiteral("uno"));
            TConsulta sinValor(porId);
            QCOMPARE(sinValor.Escalar().toString(), QStringLiteral("dos"));
        }
        const QString todo = QStringLiteral("SELECT * FROM PruebaSentencias WHERE id = :id");
        auto columnas = [&] {
            TConsulta q(todo);
            q.Bind(QStringLiteral("id"), 1);
            q.Exec();
            if (!q.Next()) return QStringList();
            QStringList r;
            for (int i = 0; i < q.Registro().count(); ++i) r << q.Registro().fieldName(i).toLower() + u'=' + q.Valor(i).toString();
            return r;
        };
        QCOMPARE(columnas(), (QStringList{"id=1", "nombre=uno"}));
        QVERIFY(QSqlQuery(base.Db()).exec(QStringLiteral("ALTER TABLE PruebaSentencias ADD COLUMN extra INTEGER DEFAULT 5")));
        QCOMPARE(columnas(), (QStringList{"id=1", "nombre=uno", "extra=5"}));
        QVERIFY(QSqlQuery(base.Db()).exec(QStringLiteral("ALTER TABLE PruebaSentencias ADD COLUMN otra INTEGER DEFAULT 6")));
        QCOMPARE(columnas(), (QStringList{"id=1", "nombre=uno", "extra=5", "otra=6"}));
    }

    // A recording holds what the queries sent, in order: each statement's
    // text with the value of each placeholder in order of appearance
    // (whatever order they were bound in), and where each guard began, committed or rolled back, with
    // its depth. Off, nothing is recorded.
    void grabacionDeSentencias()
    {
        TBaseDePrueba base;
        QVERIFY(QSqlQuery(base.Db()).exec(QStringLiteral("CREATE TABLE PruebaGrabacion (id INTEGER PRIMARY KEY, nombre VARCHAR(20), nota VARCHAR(20))")));
        const QString alta = QStringLiteral("INSERT INTO PruebaGrabacion (id, nombre, nota) VALUES (:id, :nombre, :nota)");
        const QString conexion = base.Db().connectionName();
        const auto insertar = [&](int id, const QString &nombre) {
            TConsulta q(alta);
            q.Bind(QStringLiteral("nota"), QVariant());
            q.Bind(QStringLiteral("nombre"), nombre);
            q.Bind(QStringLiteral("id"), id);
            q.Exec();
        };
        insertar(1, QStringLiteral("antes"));
        TGrabacionSentencias::Empezar();
        {
            TTransaccion t;
            {
                TTransaccion interna;
                insertar(2, QStringLiteral("dos"));
                interna.Confirmar();
            }
            t.Confirmar();
        }
        {
            TTransaccion t;
            insertar(3, QStringLiteral("tres"));
        }
        TConsulta leer(QStringLiteral("SELECT nombre FROM PruebaGrabacion WHERE id = :id"));
        leer.Bind(QStringLiteral("id"), 2);
        QCOMPARE(leer.Escalar().toString(), QStringLiteral("dos"));
        const QList<TSentenciaGrabada> g = TGrabacionSentencias::Terminar();
        const auto paso = [&](qsizetype i) {
            QStringList v;
            for (const QVariant &x : g[i].valores) v << (x.isNull() ? QStringLiteral("NULL") : x.toString());
            if (g[i].clase != TSentenciaGrabada::Sentencia)
                return QStringLiteral("%1 nivel %2 %3").arg(g[i].clase).arg(g[i].nivel).arg(g[i].conexion == conexion);
            return QStringLiteral("%1 [%2] %3").arg(g[i].sql, v.join(u',')).arg(g[i].conexion == conexion);
        };
        QStringList pasos;
        for (qsizetype i = 0; i < g.size(); ++i) pasos << paso(i);
        QCOMPARE(pasos, (QStringList{QStringLiteral("1 nivel 0 1"), QStringLiteral("1 nivel 1 1"), alta + QStringLiteral(" [2,dos,NULL] 1"),
                                     QStringLiteral("2 nivel 1 1"), QStringLiteral("2 nivel 0 1"),
                                     QStringLiteral("1 nivel 0 1"), alta + QStringLiteral(" [3,tres,NULL] 1"), QStringLiteral("3 nivel 0 1"),
                                     QStringLiteral("SELECT nombre FROM PruebaGrabacion WHERE id = :id [2] 1")}));
        insertar(4, QStringLiteral("despues"));
        QVERIFY(TGrabacionSentencias::Terminar().isEmpty());

        // A list records how far it read its statement's result: its page
        // (the engines know the table's size: the page is a small share of
        // the whole read, read on its own).
        const int filas = TConsultaLista::PaginaInicial * 20;
        {
            TTransaccion t;
            for (int id = 10; id < 10 + filas; ++id) insertar(id, QStringLiteral("fila"));
            t.Confirmar();
        }
        QVERIFY(QSqlQuery(base.Db()).exec(QStringLiteral("ANALYZE PruebaGrabacion")));
        TGrabacionSentencias::Empezar();
        {
            TConsultaLista lista;
            lista.Plantilla().SetSQL(QStringLiteral("SELECT id, nombre FROM PruebaGrabacion WHERE id > :desde AND __FILTRO_DE_BUSQUEDA__ ORDER BY id"));
            lista.Plantilla().SetParametro(QStringLiteral("desde"), 1);
            lista.Abrir();
            QCOMPARE(lista.FilasLeidas(), TConsultaLista::PaginaInicial);
            lista.ContarFilas(); // run through a template, not a query of this layer
        }
        QStringList leidas, cuentas;
        for (const TSentenciaGrabada &s : TGrabacionSentencias::Terminar()) {
            if (s.filas >= 0) leidas << QStringLiteral("%1 %2").arg(s.valores.value(0).toInt()).arg(s.filas);
            if (s.sql.startsWith(QLatin1String("SELECT COUNT(*)")))
                cuentas << QStringLiteral("%1 %2 %3").arg(s.nombres.join(u',')).arg(s.valores.value(0).toInt()).arg(s.conexion == conexion);
        }
        QCOMPARE(leidas, QStringList{QStringLiteral("1 %1").arg(TConsultaLista::PaginaInicial)});
        QCOMPARE(cuentas, QStringList{QStringLiteral("desde 1 1")});

        // A list whose page sorts every row reads its whole statement in its
        // thread, under a snapshot of its own, and shows its first rows from
        // that read (no page of its own): the snapshot and the whole read are
        // both recorded, under a reading connection of the list's one, in
        // the order the thread ran them, the read as a stream read to its end.
        TGrabacionSentencias::Empezar();
        {
            TConsultaLista lista;
            lista.Plantilla().SetSQL(QStringLiteral("SELECT id, nombre FROM PruebaGrabacion WHERE id > :desde AND __FILTRO_DE_BUSQUEDA__ "
                                                    "ORDER BY nombre, id"));
            lista.Plantilla().SetParametro(QStringLiteral("desde"), 1);
            lista.Abrir();
            lista.LeerHasta(100000);
            QCOMPARE(lista.FilasLeidas(), filas + 2);
        } // its thread ends with it
        QStringList enElHilo, enLaLista;
        for (const TSentenciaGrabada &s : TGrabacionSentencias::Terminar()) {
            if (s.sql.startsWith(QLatin1String("EXPLAIN"))) continue; // the page's plan, asked once per text
            const QString donde = s.conexion == conexion + TDM::MarcaLector ? QStringLiteral("hilo") : s.conexion == conexion ? QStringLiteral("lista") : s.conexion;
            const QString que = s.clase == TSentenciaGrabada::Instantanea        ? QStringLiteral("instantánea")
                                : s.clase == TSentenciaGrabada::FinDeInstantanea ? QStringLiteral("fin de la instantánea")
                                : s.sql.contains(QLatin1String(" LIMIT "))      ? QStringLiteral("página %1").arg(s.filas)
                                                                                 : QStringLiteral("entera %1 %2 %3").arg(s.flujo).arg(s.valores.value(0).toInt()).arg(s.filas < 0 || s.filas == filas + 2);
            (donde == QLatin1String("hilo") ? enElHilo : enLaLista) << que;
        }
        QCOMPARE(enLaLista, QStringList{});
        QCOMPARE(enElHilo, (QStringList{QStringLiteral("instantánea"), QStringLiteral("entera 1 1 1"), QStringLiteral("fin de la instantánea")}));
    }

    // A statement read as a stream gives, value for value, what the
    // driver gives for the same statement: the same type (a positive
    // BIGINT unsigned, as the server's driver hands it; a decimal as its
    // exact text), the same nulls, the same values, for each value bound.
    void flujoComoElDriver_data()
    {
        QTest::addColumn<QString>("expresion");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("entero") << "CAST(:v AS INTEGER)" << QVariant(7);
        QTest::newRow("entero grande") << "CAST(:v AS BIGINT)" << QVariant(qlonglong(5000000000));
        QTest::newRow("entero grande negativo") << "CAST(:v AS BIGINT)" << QVariant(qlonglong(-5000000000));
        QTest::newRow("chico") << "CAST(:v AS SMALLINT)" << QVariant(-3);
        QTest::newRow("decimal") << "CAST(:v AS NUMERIC(19,4))" << QVariant(QStringLiteral("1234.5678"));
        QTest::newRow("decimal de un real") << "CAST(:v AS NUMERIC(19,4))" << QVariant(0.1);
        QTest::newRow("real") << "CAST(:v AS DOUBLE PRECISION)" << QVariant(2.5);
        QTest::newRow("fecha") << "CAST(:v AS DATE)" << QVariant(QDate(2024, 2, 29));
        QTest::newRow("marca") << "CAST(:v AS TIMESTAMP)" << QVariant(QDateTime(QDate(2024, 1, 31), QTime(10, 11, 12, 500)));
        QTest::newRow("texto") << "CAST(:v AS VARCHAR(50))" << QVariant(QStringLiteral("d'Ñandú \\ \"x\" %_"));
        QTest::newRow("texto vacio") << "CAST(:v AS VARCHAR(50))" << QVariant(QString(""));
        QTest::newRow("nulo entero") << "CAST(:v AS INTEGER)" << QVariant(QMetaType(QMetaType::Int));
        QTest::newRow("nulo decimal") << "CAST(:v AS NUMERIC(19,4))" << QVariant(QMetaType(QMetaType::QString));
        QTest::newRow("nulo fecha") << "CAST(:v AS DATE)" << QVariant(QMetaType(QMetaType::QDate));
        QTest::newRow("comparacion") << "CASE WHEN :v = 1 THEN 1 = 1 ELSE 1 = 0 END" << QVariant(1);
        QTest::newRow("cuenta") << "(SELECT COUNT(*) FROM Paises WHERE idPais > :v)" << QVariant(0);
    }
    void flujoComoElDriver()
    {
        QFETCH(QString, expresion);
        QFETCH(QVariant, valor);
        TBaseDePrueba base;
        const QString sql = QStringLiteral("SELECT %1 AS x, 2 AS y FROM Paises WHERE idPais = 1").arg(expresion);
        TConsulta q(base.Db(), sql);
        q.Bind(QStringLiteral("v"), valor);
        q.Exec();
        QVERIFY(q.Next());
        TFlujo f(base.Db(), sql);
        f.Bind(QStringLiteral(":V"), valor).Exec();
        QVERIFY(f.Next());
        QCOMPARE(f.Columnas(), 2);
        QCOMPARE(f.Registro().fieldName(0).toLower(), QStringLiteral("x"));
        for (int c = 0; c < 2; ++c) {
            QCOMPARE(f.Valor(c).metaType(), q.Valor(c).metaType());
            QCOMPARE(f.Valor(c).isNull(), q.Valor(c).isNull());
            QCOMPARE(f.Valor(c), q.Valor(c));
            QCOMPARE(f.Registro().value(c), q.Valor(c));
        }
        QVERIFY(!f.Next());
        QCOMPARE(f.Leidas(), 1);
    }

    // Rows come as the engine finds them, not once the whole result is
    // built: a statement that fails at its 5000th row hands the first 4999
    // over before its error reaches the reader (a result the server builds
    // whole before sending fails before its first row).
    void flujoDesdeLaPrimeraFila()
    {
        TBaseDePrueba base;
        TFlujo f(base.Db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                                           "SELECT i, CASE WHEN i = :mala THEN ABS(CAST(-9223372036854775807 AS BIGINT) - (i - :mala) - 1) "
                                           "ELSE i END FROM n"));
        f.Bind(QStringLiteral("mala"), 5000).Exec();
        int leidas = 0;
        QString error;
        try {
            while (f.Next()) QCOMPARE(f.Valor(0).toInt(), ++leidas);
        } catch (const EZupel &e) {
            error = e.Mensaje();
        }
        QCOMPARE(leidas, 4999);
        QVERIFY2(error.startsWith(QStringLiteral("Ocurrió un error en la base de datos.")), qPrintable(error));
        // The connection is free for the next statement.
        QCOMPARE(TConsulta(base.Db(), QStringLiteral("SELECT COUNT(*) FROM Paises WHERE idPais = 1")).Escalar().toInt(), 1);
    }

    // A stream left before its end is stopped on the engine: the connection
    // runs its next statement at once, in a transaction too, and on the
    // server its session is no longer running the statement.
    void flujoDetenido_data()
    {
        QTest::addColumn<bool>("enTransaccion");
        QTest::newRow("suelto") << false;
        QTest::newRow("en una transaccion") << true;
    }
    void flujoDetenido()
    {
        QFETCH(bool, enTransaccion);
        TBaseDePrueba base;
        const QString lector = Lectores::Tomar(base.Db());
        QSqlDatabase db = lector.isEmpty() ? base.Db() : QSqlDatabase::database(lector, false);
        const QVariant pid = TBaseDePrueba::EsPostgres() ? TConsulta(db, QStringLiteral("SELECT pg_backend_pid()")).Escalar() : QVariant();
        if (enTransaccion) QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN")));
        {
            TFlujo f(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :hasta) "
                                        "SELECT i, 'fila ' || i FROM n"));
            f.Bind(QStringLiteral("hasta"), 5000000).Exec();
            for (int i = 1; i <= 10; ++i) {
                QVERIFY(f.Next());
                QCOMPARE(f.Valor(1).toString(), QStringLiteral("fila %1").arg(i));
            }
        } // left after ten rows of five million
        if (pid.isValid()) {
            TConsulta estado(base.Db(), QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = :pid"));
            estado.Bind(QStringLiteral("pid"), pid);
            QCOMPARE(estado.Escalar().toString(), enTransaccion ? QStringLiteral("idle in transaction (aborted)") : QStringLiteral("idle"));
        }
        if (enTransaccion) QVERIFY(QSqlQuery(db).exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(TConsulta(db, QStringLiteral("SELECT COUNT(*) FROM Paises WHERE idPais = 1")).Escalar().toInt(), 1);
        if (!lector.isEmpty()) Lectores::Devolver(lector);
    }

    // On the server a kept statement keeps its plan once the server judges
    // it as good as planning for the values: a lookup by key planned anew at
    // every run costs more than it runs under an agency's row policies. A
    // list's page, whose best plan depends on its filters, is planned for
    // its values every time: a generic plan reads a list far slower.
    void planesEnElServidor()
    {
        if (!TBaseDePrueba::EsPostgres()) QSKIP("Solo para PostgreSQL");
        TBaseDePrueba base;
        QVERIFY(QSqlQuery(base.Db()).exec(QStringLiteral("CREATE TABLE PruebaPlanes (id INTEGER PRIMARY KEY, grupo INTEGER)")));
        QVERIFY(QSqlQuery(base.Db()).exec(QStringLiteral("INSERT INTO PruebaPlanes SELECT i, i % 50 FROM generate_series(1, 5000) i")));
        QVERIFY(QSqlQuery(base.Db()).exec(QStringLiteral("ANALYZE PruebaPlanes")));
        // The session's prepared statements of that text: how many, and
        // their runs on a plan kept from one run to the next.
        const auto preparadas = [&](const QString &marca) {
            return TConsulta(base.Db(), QStringLiteral("SELECT COUNT(*) || ' ' || COALESCE(SUM(generic_plans), 0) FROM pg_prepared_statements "
                                                       "WHERE statement LIKE '%' || :marca || '%' AND statement NOT LIKE '%pg_prepared%'"))
                .Bind(QStringLiteral("marca"), marca)
                .Escalar()
                .toString();
        };
        for (int i = 1; i <= 8; ++i) {
            TConsulta q(base.Db(), QStringLiteral("SELECT grupo AS por_clave FROM PruebaPlanes WHERE id = :id"));
            QCOMPARE(q.Bind(QStringLiteral("id"), i).Escalar().toInt(), i % 50);
            TConsultaLista lista;
            lista.Plantilla().SetSQL(QStringLiteral("SELECT id AS de_lista, grupo FROM PruebaPlanes WHERE grupo >= :grupo "
                                                    "AND __FILTRO_DE_BUSQUEDA__ ORDER BY id"));
            lista.Plantilla().SetParametro(QStringLiteral("grupo"), i);
            lista.Abrir();
            QCOMPARE(lista.FilasLeidas(), TConsultaLista::PaginaInicial); // its page, on the program's connection
        }
        QCOMPARE(preparadas(QStringLiteral("por_clave")), QStringLiteral("1 3"));
        QCOMPARE(preparadas(QStringLiteral("de_lista")), QStringLiteral("0 0"));
        // A transaction keeps the session's setting.
        {
            TTransaccion t;
            QCOMPARE(TConsulta(base.Db(), QStringLiteral("SELECT current_setting('plan_cache_mode')")).Escalar().toString(),
                     QStringLiteral("auto"));
        }
    }

    void maxIdYAuditoria()
    {
        TBaseDePrueba base;
        QCOMPARE(GetMaxId(QStringLiteral("idBarrio"), QStringLiteral("Barrios")), 0);
        QCOMPARE(GetMaxId(QStringLiteral("idProvincia"), QStringLiteral("Provincias")), 25);
        QVERIFY_THROWS_EXCEPTION(EZupel, GetMaxId(QStringLiteral("idPais) FROM Paises; DROP TABLE Paises; --"), QStringLiteral("Paises")));
        QVERIFY_THROWS_EXCEPTION(EZupel, GetMaxId(QStringLiteral("idPais"), QStringLiteral("Paises p")));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Paises")), 1);
        EjecutarSQL(QStringLiteral("INSERT INTO LoginInfo (idEmpresa, idUsuario) VALUES (1, 1), (1, 2)"));
        QCOMPARE(GetMaxIdUsuario(QStringLiteral("idLoginInfo"), QStringLiteral("LoginInfo")), 1);

        struct Caso { QChar modo; bool alta; };
        for (const Caso c : {Caso{u'A', true}, Caso{u'M', false}, Caso{u'C', false}}) {
            QVariantMap fila;
            SetCamposAuditoria(fila, c.modo);
            QCOMPARE(fila.contains(QStringLiteral("fechaAlta")), c.alta);
            QCOMPARE(fila.contains(QStringLiteral("fechaMod")), !c.alta);
            QCOMPARE(fila.value(c.alta ? QStringLiteral("fechaAlta") : QStringLiteral("fechaMod")).toDate(), QDate::currentDate());
            QCOMPARE(fila.value(QStringLiteral("estado")).toString(), QString(c.modo));
            QCOMPARE(fila.value(QStringLiteral("idUsuario")).toInt(), 1);
            QCOMPARE(fila.value(QStringLiteral("idEmpresa")).toInt(), 1);
        }
    }

    // A code table numbers a new row highest plus one, among the company's
    // rows when each company numbers its own; a code is taken when a row of
    // the same scope has it.
    void codigosDeTabla_data()
    {
        QTest::addColumn<QVariant>("empresa"); // null: the whole table
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<int>("proximo");
        QTest::addColumn<bool>("existe");
        QTest::newRow("la empresa, código tomado") << QVariant(1) << QVariant(4) << 5 << true;
        QTest::newRow("la empresa, código libre") << QVariant(1) << QVariant(3) << 5 << false;
        QTest::newRow("otra empresa: sus códigos empiezan en 1") << QVariant(99) << QVariant(4) << 1 << false;
        QTest::newRow("toda la tabla") << QVariant() << QVariant(4) << 5 << true;
        QTest::newRow("sin código") << QVariant(1) << QVariant() << 5 << false;
    }
    void codigosDeTabla()
    {
        QFETCH(QVariant, empresa);
        QFETCH(QVariant, codigo);
        QFETCH(int, proximo);
        QFETCH(bool, existe);
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("INSERT INTO Profesiones (idProfesion, descripcion, idEmpresa) VALUES (1, 'Abogado', 1), (4, 'Escribano', 1)"));
        const std::optional<int> idEmpresa = empresa.isNull() ? std::nullopt : std::optional<int>(empresa.toInt());
        const QString tabla = QStringLiteral("Profesiones"), campo = QStringLiteral("idProfesion");
        QCOMPARE(ProximoCodigo(tabla, campo, idEmpresa).toInt(), proximo);
        QCOMPARE(CodigoExistente(tabla, campo, codigo, idEmpresa), existe);
        QVERIFY_THROWS_EXCEPTION(EZupel, ProximoCodigo(QStringLiteral("Profesiones p"), campo, idEmpresa));
    }

    // The combos' lists: only the company's rows, tax entities alone when
    // asked and then ordered without regard to case; a neighbourhood added
    // by a dialog belongs to the company and carries its audit columns.
    void catalogos()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, enteFiscal, idEmpresa) "
                                   "VALUES ('zeta', 1, 1), ('Alfa', 1, 1), ('beta', 0, 1)"));
        const auto nombres = [](const TOpciones &o) {
            QStringList r;
            for (const TOpcion &x : o) r << x.texto;
            return r;
        };
        QCOMPARE(nombres(Catalogos::Recaudadoras(true)), (QStringList{"Alfa", "zeta"}));
        QCOMPARE(nombres(Catalogos::Recaudadoras(false)), (QStringList{"Alfa", "beta", "zeta"}));
        const int idLocalidad = Contar(QStringLiteral("SELECT MIN(idLocalidad) FROM Localidades"));
        const int idBarrio = Ubicaciones::InsertarBarrio(QStringLiteral("Centro"), idLocalidad);
        QVERIFY(idBarrio > 0);
        QVERIFY(Catalogos::Barrios(idLocalidad).contains(TOpcion{idBarrio, QStringLiteral("Centro")}));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Barrios WHERE idBarrio = %1 AND idEmpresa = 1 AND estado = 'A' "
                                       "AND fechaAlta IS NOT NULL").arg(idBarrio)), 1);
        const int empresa = UsuarioActual.idEmpresa;
        UsuarioActual.idEmpresa = 99;
        const TOpciones ajenas = Catalogos::Recaudadoras(false);
        const TOpciones barriosAjenos = Catalogos::Barrios(idLocalidad);
        UsuarioActual.idEmpresa = empresa;
        QVERIFY(ajenas.isEmpty());
        QVERIFY(barriosAjenos.isEmpty());
    }

    void listasYBarrios()
    {
        TBaseDePrueba base;
        base.Dm()->AbrirBarrios(12345, UsuarioActual.idEmpresa);
        QSqlQueryModel *m = base.Dm()->qBarrios();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->data(m->index(0, 0)).toInt(), -1);
        QCOMPARE(m->data(m->index(1, 1)).toString(), QStringLiteral("Sin definir"));
        base.Dm()->AbrirUsuarios(UsuarioActual.idEmpresa);
        QCOMPARE(base.Dm()->qUsuarios()->rowCount(), 2);
        base.Dm()->AbrirProvincias(1);
        QCOMPARE(base.Dm()->qProvincias()->rowCount(), 25);
        QCOMPARE(TDM::ListaFija(TListaFija::TiposEstacionamiento).size(), 7);
        QCOMPARE(TDM::ListaFija(TListaFija::TipoVendedor).last().descripcion, QStringLiteral("Colega"));
        bool ok = true;
        base.Dm()->AgregarPais(1, ok);
        QVERIFY(!ok);
        QVERIFY(!ExisteEnteFiscal(1));
        EjecutarSQL(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, enteFiscal, idEmpresa) VALUES ('X', 1, 1)"));
        QVERIFY(ExisteEnteFiscal(1));
        QCOMPARE(GetTotalCampo(m, 0).ToString(), QStringLiteral("-3.0000"));
    }

    // A batch of rows read back as they were bound, whatever the text holds
    // (the server gets each column as one array literal).
    void filasEnLote_data()
    {
        QTest::addColumn<QVariantList>("textos");
        QTest::newRow("una fila") << QVariantList{QStringLiteral("uno")};
        QTest::newRow("comas y llaves") << QVariantList{QStringLiteral("a,b"), QStringLiteral("{c}"), QStringLiteral("}")};
        QTest::newRow("comillas y barras") << QVariantList{QStringLiteral("di\"jo"), QStringLiteral("c:\\x\\"), QStringLiteral("o'h")};
        QTest::newRow("nulo, vacío y la palabra NULL")
            << QVariantList{QVariant(), QStringLiteral(""), QStringLiteral("NULL"), QStringLiteral(" x ")};
        QTest::newRow("cifras, puntos y guiones")
            << QVariantList{QStringLiteral("007"), QStringLiteral("1.50"), QStringLiteral("-"), QStringLiteral("2024-03-01")};
    }
    void filasEnLote()
    {
        QFETCH(QVariantList, textos);
        TBaseDePrueba base;
        const TDriverBD driver = Dialecto::DriverDe(TDM::Conexion());
        QVariantList ids;
        for (qsizetype k = 0; k < textos.size(); ++k) ids << int(k + 1);
        TConsulta q(QStringLiteral("SELECT V.column1, V.column2 FROM %1 ORDER BY V.column1")
                        .arg(Dialecto::FilasEnLote(driver, {QStringLiteral("INTEGER"), QStringLiteral("VARCHAR(20)")}, int(textos.size()))));
        Dialecto::LigarLote(q.Query(), driver, {ids, textos});
        q.Exec();
        for (const QVariant &t : textos) {
            QVERIFY(q.Next());
            QCOMPARE(q.Valor(1).isNull(), t.isNull());
            QCOMPARE(q.Valor(1).toString(), t.toString());
        }
        QVERIFY(!q.Next());
    }

    void dinero()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE Empresa SET porcIva = :p WHERE idEmpresa = 1"),
                    {{QStringLiteral("p"), Currency::Parse(QStringLiteral("10.5625")).ToVariant()}});
        const QVariant suma = TConsulta(QStringLiteral("SELECT SUM(porcIva) FROM Empresa")).Escalar();
        QCOMPARE(Currency::FromVariant(suma).ToString(), QStringLiteral("10.5625"));
    }

    // SQLite only: the embedded default and its read-only copy.
    void primerInicioEmbebido()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        QTemporaryDir dir;
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Primario - Varentis"));
            QVERIFY(!Sesion::ModoLectura);
        }
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Halvorin.db"))));
        QVERIFY(TArchivoAlias().Leer(QStringLiteral("Varentis")).has_value());
    }

    // The embedded database with its WAL files, the settings, the alias
    // file and the installation key hold the agency's data and secrets:
    // whatever the process's umask, they are created for their owner only,
    // and a settings file once open to others is closed when rewritten.
    void archivosDelDuenio_data()
    {
        QTest::addColumn<QString>("archivo");
        for (const char *a : {"Halvorin.db", "Halvorin.db-wal", "Halvorin.db-shm", "Halvorin.ini", "Alias.ini", "Halvorin.key",
                              "Launcher.ini"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }
    void archivosDelDuenio()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        QFETCH(QString, archivo);
        QTemporaryDir dir;
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        const mode_t antes = umask(022);
        const auto abiertos = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                              | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Launcher.ini comes with the installation, readable by everyone.
        QFile lanzador(dir.filePath(QStringLiteral("Launcher.ini")));
        QVERIFY(lanzador.open(QIODevice::WriteOnly) && lanzador.write("[Launcher]\nVersion=1.0\n") > 0);
        lanzador.close();
        QVERIFY(QFile::setPermissions(lanzador.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            EjecutarSQL(QStringLiteral("UPDATE Provincias SET Nombre = Nombre"));
            GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("copia.db"));
            QVERIFY(!Secretos::Cifrar(QStringLiteral("secreto")).isEmpty());
            TIniFile(Rutas::ArchivoLauncher()).WriteString(QStringLiteral("Launcher"), QStringLiteral("Version"), QStringLiteral("2.0"));
            umask(antes);
            const QFileInfo fi(dir.filePath(archivo));
            QVERIFY2(fi.exists(), qPrintable(archivo));
            QCOMPARE(fi.permissions() & abiertos, QFileDevice::Permissions());
            QVERIFY(fi.permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        Sesion::ModoLectura = false;
    }

    void fallbackEmbebido()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        QTemporaryDir dir;
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        {
            TDM dm;
            dm.Conectar();
        }
        QFile::copy(dir.filePath(QStringLiteral("Halvorin.db")), dir.filePath(QStringLiteral("copia.db")));
        TAlias roto = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
        roto.baseDeDatos = QStringLiteral("no/existe/Halvorin.db");
        TArchivoAlias().Guardar(roto);
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("copia.db"));
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
            QVERIFY(Sesion::ModoLectura);
            QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Secundario - copia.db"));
            QVERIFY(TArchivoAlias().Leer(QStringLiteral("VarentisAlternativo")).has_value());
            QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Provincias")), 25);
            try {
                EjecutarSQL(QStringLiteral("DELETE FROM Provincias"));
                QFAIL("el secundario no debía aceptar cambios");
            } catch (const EZupel &e) { // Spanish first, the engine's words only as the technical detail
                QVERIFY2(e.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")), qPrintable(e.Mensaje()));
                QVERIFY(e.Mensaje().contains(QStringLiteral("\n\nDetalle técnico: ")));
            }
        }
        // An address that is not a file: the copy beside the damaged database
        // is what opens, and what the status names.
        {
            QDir(dir.path()).mkpath(QStringLiteral("dañada"));
            QFile basura(dir.filePath(QStringLiteral("dañada/Halvorin.db")));
            QVERIFY(basura.open(QIODevice::WriteOnly));
            basura.write(QByteArray(4096, 'x'));
            basura.close();
            QVERIFY(QFile::copy(dir.filePath(QStringLiteral("copia.db")), dir.filePath(QStringLiteral("dañada/Halvorin.copia.db"))));
            TAlias danada = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
            danada.baseDeDatos = dir.filePath(QStringLiteral("dañada/Halvorin.db"));
            TArchivoAlias().Guardar(danada);
            GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("192.168.0.20"));
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
            QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Secundario - ") + dir.filePath(QStringLiteral("dañada/Halvorin.copia.db")));
        }
        // Both unreachable: one clear Spanish error naming both.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("falta.db"));
        TDM dm;
        try {
            dm.Conectar();
            QFAIL("debía fallar");
        } catch (const EZupel &e) {
            QVERIFY(e.Mensaje().startsWith(QStringLiteral("No se pudo conectar con la base de datos.")));
            QVERIFY(e.Mensaje().contains(QStringLiteral("Servidor secundario (falta.db)")));
        }
        QVERIFY(!dm.Conectado());
        Sesion::ModoLectura = false;
    }

    // On the embedded database one user writes at a time: a save that meets
    // another user's save waits for it the connection's busy time-out, even
    // with a read still open on the connection (rows not all taken), and is
    // told what happened: the other did not end in time (once waited for),
    // or it stored its save first while this one's read was open, which is
    // then out of date (nothing stored, try again).
    void guardarMientrasOtroGuarda_data()
    {
        QTest::addColumn<bool>("lecturaAbierta");
        QTest::addColumn<int>("otroMs"); // how long the other user's save holds the file
        QTest::addColumn<QString>("mensaje");
        const QString tarde = QStringLiteral("La base de datos está ocupada: otros usuarios están guardando y no terminaron a tiempo.");
        QTest::newRow("el otro tarda más que la espera") << false << 1500 << tarde;
        QTest::newRow("con una lectura abierta, el otro tarda más que la espera") << true << 1500 << tarde;
        QTest::newRow("con una lectura abierta, el otro guarda antes") << true << 150
                                                                       << QStringLiteral("La base de datos cambió mientras esta "
                                                                                         "operación la leía: otro usuario guardó");
    }
    void guardarMientrasOtroGuarda()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo la base embebida admite un escritor a la vez");
        QFETCH(bool, lecturaAbierta);
        QFETCH(int, otroMs);
        QFETCH(QString, mensaje);
        TBaseDePrueba base;
        constexpr int Espera = 500;
        QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(Espera)));
        // A read of this user left open: the provinces, one row taken.
        QSqlQuery lectura(TDM::Conexion());
        if (lecturaAbierta) QVERIFY(lectura.exec(QStringLiteral("SELECT Nombre FROM Provincias ORDER BY idProvincia")) && lectura.next());
        QSemaphore guardando;
        QThread *otro = QThread::create([&] {
            {
                QSqlDatabase b = QSqlDatabase::cloneDatabase(TDM::NombreConexion, QStringLiteral("otro_usuario"));
                if (b.open() && QSqlQuery(b).exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                    QSqlQuery(b).exec(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (8, 'Perú')"));
                    guardando.release();
                    QThread::msleep(otroMs);
                    QSqlQuery(b).exec(QStringLiteral("COMMIT"));
                } else {
                    guardando.release();
                }
                b.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("otro_usuario"));
        });
        otro->start();
        guardando.acquire();
        // The log names the read left open, for whoever looks for it.
        if (lecturaAbierta)
            QTest::ignoreMessage(QtWarningMsg, "Un guardado comenzó con una lectura abierta en su conexión: SELECT Nombre FROM "
                                               "Provincias ORDER BY idProvincia");
        QElapsedTimer reloj;
        reloj.start();
        QString texto;
        try {
            TTransaccion t;
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (9, 'Ecuador')"));
            t.Confirmar();
        } catch (const EZupel &e) {
            texto = e.Mensaje();
        }
        const qint64 ms = reloj.elapsed();
        otro->wait();
        delete otro;
        QVERIFY2(texto.startsWith(mensaje), qPrintable(texto));
        QVERIFY2(ms >= std::min(otroMs, Espera) - 50, qPrintable(QString::number(ms)));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE idPais = 9")), 0);
        // Once the read is over the same save goes through.
        lectura.finish();
        TTransaccion t;
        EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (9, 'Ecuador')"));
        t.Confirmar();
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE idPais IN (8, 9)")), 2);
    }

    // A user of the installation the program may not write for: the embedded
    // database file protected, or its log and shared-memory files (-wal,
    // -shm) left with its mode by a run that only read it while it was (the
    // file itself writable again: every save would be refused). It is worked
    // read-only, as the secondary, and said so; what the run makes beside
    // the file has the program's usual mode, so once the files are mended
    // the next start works on the database as before. Run as another user
    // (the file system's checks do not stop root).
    void archivosAlLadoDeLaBase_data()
    {
        QTest::addColumn<bool>("baseProtegida"); // else the log and shared memory, left by a read
        QTest::addColumn<bool>("conFilas");      // a run before did not end: its log holds its last save
        QTest::newRow("base protegida, con filas en el registro") << true << true;
        QTest::newRow("registro y memoria de otra lectura") << false << false;
        QTest::newRow("memoria de otra lectura, con filas en el registro") << false << true;
    }
    void archivosAlLadoDeLaBase()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        if (geteuid() != 0) QSKIP("Hace falta root para trabajar como otro usuario");
        QFETCH(bool, baseProtegida);
        QFETCH(bool, conFilas);
        QTemporaryDir dir;
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        }
        const QString ruta = TArchivoAlias().Leer(QStringLiteral("Varentis"))->RutaSQLite();
        // The installation is the user's, who works as another user than root.
        constexpr uid_t Usuario = 65534;
        struct TComoUsuario {
            TComoUsuario() { setfsuid(Usuario); }
            ~TComoUsuario() { setfsuid(0); }
        };
        for (const QFileInfo &f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotDot))
            QVERIFY(::chown(QFile::encodeName(f.absoluteFilePath()).constData(), Usuario, Usuario) == 0);
        const auto conectar = [](const QString &nombre, const QString &archivo, const QString &opciones) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            db.setDatabaseName(archivo);
            db.setConnectOptions(opciones);
            return db.open() && QSqlQuery(db).exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        };
        const QFileDevice::Permissions lectura = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        TComoUsuario como;
        if (conFilas) {
            // A run ended without closing: its last save is in its log only,
            // and its shared-memory file is gone.
            QVERIFY(conectar(QStringLiteral("caida"), ruta, {}));
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("caida"));
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("UPDATE Provincias SET Nombre = 'Tierra del Fuego e Islas' WHERE idProvincia = 24")));
            for (const QString &f : QStringList{ruta, ruta + QStringLiteral("-wal")}) QVERIFY(QFile::copy(f, f + QStringLiteral(".caida")));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("caida"));
            for (const QString &f : QStringList{ruta, ruta + QStringLiteral("-wal")}) {
                QFile::remove(f);
                QVERIFY(QFile::rename(f + QStringLiteral(".caida"), f));
                QVERIFY(QFile::setPermissions(f, ArchivoPrivado::Permisos));
            }
            QFile::remove(ruta + QStringLiteral("-shm"));
        }
        QVERIFY(QFile::setPermissions(ruta, lectura));
        if (!baseProtegida) {
            // Another program read the protected file, and its engine made
            // the log and shared memory with the file's mode; then the
            // file was made writable again.
            QVERIFY(conectar(QStringLiteral("otra_lectura"), ruta, QStringLiteral("QSQLITE_OPEN_READONLY")));
            QSqlDatabase::database(QStringLiteral("otra_lectura")).close();
            QSqlDatabase::removeDatabase(QStringLiteral("otra_lectura"));
            QVERIFY(QFile::setPermissions(ruta, ArchivoPrivado::Permisos));
            QVERIFY(ArchivosConModo(dir.path()).contains(QStringLiteral("Halvorin.db-shm 444")));
        }
        const QStringList antes = ArchivosConModo(dir.path());
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
            QVERIFY(Sesion::ModoLectura);
            QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Secundario - ") + ruta);
            QCOMPARE(TConsulta(QStringLiteral("SELECT Nombre FROM Provincias WHERE idProvincia = 24")).Escalar().toString(),
                     conFilas ? QStringLiteral("Tierra del Fuego e Islas") : QStringLiteral("Tierra del Fuego"));
            try {
                EjecutarSQL(QStringLiteral("UPDATE Provincias SET Nombre = Nombre"));
                QFAIL("se guardó en una base que el usuario no puede escribir");
            } catch (const EZupel &e) {
                QVERIFY2(e.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")), qPrintable(e.Mensaje()));
            }
        }
        // Nothing changed beside the file; what the run made has the
        // program's usual mode.
        for (const QString &a : ArchivosConModo(dir.path()))
            QVERIFY2(antes.contains(a) || a.endsWith(QStringLiteral(" 600")), qPrintable(a + u'|' + antes.join(u'|')));
        // The administrator gives back their mode to the files he finds
        // protected: the database file, or the files the other program left.
        for (const QFileInfo &f : QDir(dir.path()).entryInfoList({QStringLiteral("Halvorin.db*")}, QDir::Files))
            if (baseProtegida ? f.fileName() == QLatin1String("Halvorin.db") : f.fileName() != QLatin1String("Halvorin.db"))
                QVERIFY(QFile::setPermissions(f.absoluteFilePath(), ArchivoPrivado::Permisos));
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        EjecutarSQL(QStringLiteral("UPDATE Provincias SET Nombre = 'Tucumán' WHERE idProvincia = 25"));
        QCOMPARE(TConsulta(QStringLiteral("SELECT Nombre FROM Provincias WHERE idProvincia = 24")).Escalar().toString(),
                 conFilas ? QStringLiteral("Tierra del Fuego e Islas") : QStringLiteral("Tierra del Fuego"));
        Sesion::ModoLectura = false;
    }

    // A database file the engine cannot use is named in Spanish, with the
    // engine's text only as the technical detail.
    void archivoDeBaseInservible_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("no es una base") << "Halvorin.db" << QByteArray(4096, 'x')
                                        << "El archivo de la base de datos está dañado o no es una base de datos.";
        QTest::newRow("carpeta que no existe") << "no/existe/Halvorin.db" << QByteArray()
                                               << "No se pudo abrir el archivo de la base de datos";
    }
    void archivoDeBaseInservible()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        QFETCH(QString, archivo);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, esperado);
        QTemporaryDir dir;
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        if (!contenido.isEmpty()) {
            QFile f(dir.filePath(archivo));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenido);
        }
        TAlias a = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
        a.baseDeDatos = archivo;
        TArchivoAlias().Guardar(a);
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), archivo);
        TDM dm;
        try {
            dm.Conectar();
            QFAIL("debía fallar");
        } catch (const EZupel &e) {
            QVERIFY2(e.Mensaje().contains(esperado), qPrintable(e.Mensaje()));
            QVERIFY(e.Mensaje().contains(QStringLiteral("Detalle técnico: ")));
        }
    }

    // What the server's driver reports when a statement meets a lost
    // session or a time-out is told in Spanish first, the driver's words
    // only as the detail; a statement on a connection already closed (the
    // driver has nothing more to say) meets the lost connection too.
    void errorDelServidor_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("cerrada");
        QTest::addColumn<QString>("esperado");
        const QString perdida = QStringLiteral("Se perdió la conexión con el servidor de la base de datos. Nada de esta operación "
                                               "quedó guardado: puede intentarla de nuevo");
        const QString tiempo = QStringLiteral("El servidor de la base de datos no respondió a tiempo");
        QTest::newRow("socket cerrado") << "SSL SYSCALL error: EOF detected\nQPSQL: Unable to create query" << "" << false << perdida;
        QTest::newRow("servidor cerró") << "server closed the connection unexpectedly\n\tThis probably means the server terminated "
                                           "abnormally" << "" << false << perdida;
        QTest::newRow("sin conexión") << "no connection to the server\nQPSQL: Unable to create query" << "" << false << perdida;
        QTest::newRow("servidor detenido") << "FATAL: terminating connection due to administrator command" << "57P01" << false << perdida;
        QTest::newRow("clase 08") << "could not receive data from server: Connection reset by peer" << "08006" << false << perdida;
        QTest::newRow("segundo intento, sin palabras") << "" << "" << true << perdida;
        QTest::newRow("bloqueo retenido") << "ERROR: canceling statement due to lock timeout" << "55P03" << false << tiempo;
        QTest::newRow("sentencia larga") << "ERROR: canceling statement due to statement timeout" << "57014" << false << tiempo;
        QTest::newRow("cancelada por el programa") << "ERROR: canceling statement due to user request" << "57014" << false
                                                   << "Ocurrió un error en la base de datos.";
        QTest::newRow("solo lectura") << "ERROR: cannot execute INSERT in a read-only transaction" << "25006" << false
                                      << "La base de datos está abierta solo para lectura";
        const QString lleno = QStringLiteral("No queda espacio en el disco donde está la base de datos");
        QTest::newRow("disco lleno, archivo") << "database or disk is full Unable to fetch row" << "13" << false << lleno;
        QTest::newRow("disco lleno, servidor") << "ERROR: could not extend file \"base/5/16384\": No space left on device"
                                               << "53100" << false << lleno;
    }
    void errorDelServidor()
    {
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QFETCH(bool, cerrada);
        QFETCH(QString, esperado);
        const QSqlError error(QString(), texto, texto.isEmpty() ? QSqlError::NoError : QSqlError::StatementError, codigo);
        QString mensaje;
        {
            const QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sin_abrir"));
            mensaje = cerrada ? MensajeErrorBD(error, db) : MensajeErrorBD(error);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("sin_abrir"));
        QVERIFY2(mensaje.startsWith(esperado), qPrintable(mensaje));
        QCOMPARE(mensaje.contains(QStringLiteral("Detalle técnico: ")), !texto.isEmpty());
    }

    // Settings that cannot be read stop the start-up with a Spanish message
    // naming the file; nothing is created meanwhile, least of all a new
    // embedded database while the settings name a server.
    void configuracionDanada_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("baseRemota");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("alias con la sección cortada") << "Alias.ini" << QByteArray("[Varentis]\nDriver=SQLITE\n[Varent") << false
                                                      << "El archivo de alias";
        QTest::newRow("alias que no es texto") << "Alias.ini" << QByteArray("[Varentis]\n\xff\xfe\x00\x01") << false
                                               << "El archivo de alias";
        QTest::newRow("alias ilegible") << "Alias.ini" << QByteArray() << false << "El archivo de alias";
        QTest::newRow("alias sin el primario con servidor") << "Alias.ini" << QByteArray("[Otro]\nDriver=POSTGRES\n") << true
                                                            << "indica una base de datos en un servidor";
        QTest::newRow("configuración ilegible") << "Halvorin.ini" << QByteArray() << false << "El archivo de configuración";
        QTest::newRow("configuración cortada") << "Halvorin.ini" << QByteArray("[Halvorin]\nAlias=Varentis\n[Halv") << false
                                               << "El archivo de configuración";
    }
    void configuracionDanada()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        QFETCH(QString, archivo);
        QFETCH(QByteArray, contenido);
        QFETCH(bool, baseRemota);
        QFETCH(QString, esperado);
        QTemporaryDir dir;
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        if (baseRemota) GuardarConfiguracion(Config::Seccion, QStringLiteral("BaseRemota"), QStringLiteral("1"));
        if (contenido.isEmpty()) {
            QVERIFY(QDir(dir.path()).mkdir(archivo)); // a folder where the file should be: it cannot be read
        } else {
            QFile f(dir.filePath(archivo));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenido);
        }
        TDM dm;
        try {
            dm.Conectar();
            QFAIL("debía detenerse");
        } catch (const EZupel &e) {
            QVERIFY2(e.Mensaje().contains(esperado), qPrintable(e.Mensaje()));
            QVERIFY2(e.Mensaje().contains(archivo), qPrintable(e.Mensaje()));
        }
        QVERIFY(!dm.Conectado());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Halvorin.db"))));
    }

    void sinInternetYConfiguracionRota()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        QTemporaryDir dir;
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        GuardarConfiguracion(Config::Seccion, QStringLiteral("BaseRemota"), QStringLiteral("tal vez"));
        TDM dm;
        QVERIFY_THROWS_EXCEPTION(EZupel, dm.Conectar());
        GuardarConfiguracion(Config::Seccion, QStringLiteral("BaseRemota"), QStringLiteral("0"));
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario); // BaseRemota off: the network is not asked
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstBaseDatos)
#include "tst_basedatos.moc"
