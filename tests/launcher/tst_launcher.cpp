// The Launcher's rules against a real HTTP server on 127.0.0.1: the start-up
// decision, every way the download can fail (nothing may change), the alias,
// the retry after a failed alias step and the start of the main program.
#include "Prueba.h"
#include "EscenarioLauncher.h"
#include "Launcher.h"
#include "base/TIniFile.h"
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>

// Runs the launcher's logic without windows, calling TLauncher directly and reading back the files
// it leaves. The shared pattern is that a TEscenarioLauncher sets up the installation and what the
// server publishes, a TLauncher is created after that, and its result, its reported failures and
// the files on disk are compared with the expected ones. Failures arrive by two ways: those
// reported through the MostrarFallo callback, and exceptions of type EZupel when the alias cannot
// be written or the program cannot be started. Setup must be finished before the snapshot with
// Instantanea is taken, because the tests for refused updates require the installation to equal
// that snapshot afterwards.
class TstLauncher : public QObject {
    Q_OBJECT
    const TClaves &claves = TClaves::DelFabricante();
    // A second pair of keys, unrelated to the public key written into Launcher.ini. What it signs
    // is well formed, so a refusal shows that the signer is checked and not merely the presence of
    // a signature.
    TClaves otras;

    // Launcher.ini at 1.0 on 10.0.0.1, the old program and its alias in
    // place; the maker publishes 2.0 on db.nuevo.example.
    static void Preparar(TEscenarioLauncher &e, const QByteArray &nuevo, const QByteArray &clave)
    {
        // The key is a parameter so that a test can install without one; the other callers pass
        // the maker's public key.
        e.Instalar(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), e.Url(QStringLiteral("/info.ini")),
                   e.Url(QStringLiteral("/prog/Halvorin")), clave);
        e.PonerPrograma(TEscenarioLauncher::Programa("viejo"));
        e.PonerAlias(TEscenarioLauncher::AliasPg(QStringLiteral("10.0.0.1")));
        // Just the information is published here, describing the size and hash of nuevo. The
        // program itself is left to the caller, which lets a test serve bytes that differ from the
        // description or serve none at all.
        e.Publicar(QStringLiteral("info.ini"), TEscenarioLauncher::Info(QStringLiteral("2.0"), QStringLiteral("db.nuevo.example"), nuevo));
    }

private slots:
    void decision_data()
    {
        QTest::addColumn<QString>("instalada");
        QTest::addColumn<QString>("ofrecida"); // "404": not published; "apagado": nobody answers
        QTest::addColumn<bool>("programa");
        QTest::addColumn<bool>("conexion");
        QTest::addColumn<bool>("ventana");
        // The number of times MostrarFallo is called during the decision. A failure and a window
        // are independent: the rows include a failure without a window and a window without a
        // failure.
        QTest::addColumn<int>("fallos");
        // What VersionFinal() returns after the decision; it stays empty when the information was
        // not consulted or could not be obtained.
        QTest::addColumn<QString>("versionFinal");
        QTest::newRow("iguales arranca") << "1.0" << "1.0" << true << true << false << 0 << "1.0";
        QTest::newRow("distintas ofrece") << "1.0" << "2.0" << true << true << true << 0 << "2.0";
        // An older version is reported as a failure and not offered, yet VersionFinal() still
        // gives 1.10: the information was read correctly and it is the comparison with 2.0 that
        // rejects it.
        QTest::newRow("una más vieja se rechaza") << "2.0" << "1.10" << true << true << false << 1 << "1.10";
        // Parts are compared as numbers, so 10 is greater than 9. Compared as text, "1.10" would
        // sort before "1.9" and this update would be taken for an older version.
        QTest::newRow("1.10 es más nueva que 1.9") << "1.9" << "1.10" << true << true << true << 0 << "1.10";
        // Missing parts count as zero, so 1.0 against 1.0.0 is a tie and opens no window, although
        // the texts differ.
        QTest::newRow("1.0 y 1.0.0 son la misma") << "1.0" << "1.0.0" << true << true << false << 0 << "1.0.0";
        QTest::newRow("reinstalación forzada") << "0.0.0.0" << "1.0" << true << true << true << 0 << "1.0";
        // Version 2.0 is published and reachable, but with HayConexion false and a program to
        // start, the server is not asked: no failure is reported and no final version is known.
        QTest::newRow("sin conexión arranca sin consultar") << "1.0" << "2.0" << true << false << false << 0 << "";
        QTest::newRow("información no publicada arranca igual") << "1.0" << "404" << true << true << false << 1 << "";
        // With no program to start, the answer of HayConexion does not stop the query: it is false
        // here, and the version 2.0 is still obtained from the server.
        QTest::newRow("sin programa ofrece") << "1.0" << "2.0" << false << true << true << 0 << "2.0";
        // The query is tried and fails once, but the window opens all the same, since there is no
        // program that could be started instead.
        QTest::newRow("sin programa ni conexión ofrece igual") << "1.0" << "apagado" << false << false << true << 1 << "";
    }
    void decision()
    {
        QFETCH(QString, instalada);
        QFETCH(QString, ofrecida);
        QFETCH(bool, programa);
        QFETCH(bool, conexion);
        TEscenarioLauncher e;
        QVERIFY2(e.Error().isEmpty(), qPrintable(e.Error()));
        // The address must be chosen before Instalar, which records it in Launcher.ini; the
        // launcher is given no address in any other way.
        const QString urlInfo = ofrecida == QLatin1String("apagado") ? TEscenarioLauncher::UrlApagada() : e.Url(QStringLiteral("/info.ini"));
        e.Instalar(instalada, QStringLiteral("10.0.0.1"), urlInfo, e.Url(QStringLiteral("/prog/Halvorin")), claves.publica);
        // For "404" nothing is published, so the server is running but has no info.ini to give.
        // The content "x" serves for the size and hash alone, as this test does not download the
        // program.
        if (ofrecida != QLatin1String("404"))
            e.Publicar(QStringLiteral("info.ini"), TEscenarioLauncher::Info(ofrecida, QStringLiteral("10.0.0.1"), "x"));
        if (programa) e.PonerPrograma(TEscenarioLauncher::Programa("viejo"));

        TLauncher l;
        QList<TFallo> fallos;
        // Failures are collected instead of shown, which lets the test count them and keeps it
        // free of windows.
        l.MostrarFallo = [&](const TFallo &f) { fallos << f; };
        // Replaces the check for a connection, so the row decides the outcome and not the network
        // of the machine running the test.
        l.HayConexion = [conexion] { return conexion; };
        QFETCH(bool, ventana);
        QCOMPARE(l.DecidirInicio() == TLauncher::TAccion::MostrarVentana, ventana);
        // QTEST looks up the column by name and needs the same type as the column; size() returns
        // qsizetype, hence the cast to int.
        QTEST(int(fallos.size()), "fallos");
        QTEST(l.VersionFinal(), "versionFinal");
    }

    // The rows cover refusals at different points: the configured addresses, the information with
    // its signature, and the program with its signature, size and hash. "caso" selects the one
    // change made to an otherwise good scenario, and "contiene" is the part of the message that
    // tells apart failures of the same class.
    void fallosDeDescarga_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("contiene");
        QTest::addColumn<bool>("cerrada");
        QTest::newRow("programa no publicado") << "404" << "EHTTP" << "HTTP 404" << false;
        // The server takes the connection and closes it without a reply. This is the one row that
        // expects conexionCerrada; the next one is also an ERed, but there nobody answers.
        QTest::newRow("conexión cerrada sin respuesta") << "cerrar" << "ERed" << "" << true;
        QTest::newRow("servidor apagado") << "apagado" << "ERed" << "" << false;
        QTest::newRow("firma de otra clave") << "otraClave" << "EFirma" << "firma del programa descargado no es válida" << false;
        QTest::newRow("firma no publicada") << "sinFirma" << "EFirma" << "No se pudo obtener la firma" << false;
        QTest::newRow("firma ilegible") << "firmaIlegible" << "EFirma" << "no tiene el formato esperado" << false;
        // The replaced program is signed with the right key and has the right size, so the hash in
        // the information is what catches it. The signature alone would accept any program signed
        // by the maker, including one that does not belong to this release.
        QTest::newRow("programa cambiado, mismo tamaño") << "otraSuma" << "EFirma" << "SHA-256" << false;
        QTest::newRow("más grande que lo publicado") << "masGrande" << "EFirma" << "supera el tamaño publicado" << false;
        QTest::newRow("más chico que lo publicado") << "masChico" << "EFirma" << "la información publicada indica" << false;
        QTest::newRow("sin clave pública") << "sinClave" << "EFirma" << "ClavePublica" << false;
        QTest::newRow("información sin suma ni tamaño") << "sinSuma" << "EInfo" << "sha256" << false;
        QTest::newRow("versión vacía") << "versionVacia" << "EInfo" << "(«version»)" << false;
        QTest::newRow("servidor vacío") << "servidor:" << "EInfo" << "serverIP" << false;
        // From here on, serverIP must be a host with an optional port. A semicolon, a space or a
        // comma is refused, and so is port 70000, because TCP ports end at 65535.
        QTest::newRow("servidor que agrega claves") << "servidor:db;Driver=SQLITE" << "EInfo" << "serverIP" << false;
        QTest::newRow("servidor con espacios") << "servidor:db Usuario=x" << "EInfo" << "serverIP" << false;
        QTest::newRow("servidor con coma") << "servidor:db,1433" << "EInfo" << "serverIP" << false;
        QTest::newRow("puerto fuera de rango") << "servidor:db:70000" << "EInfo" << "serverIP" << false;
        QTest::newRow("información no publicada") << "sinInfo" << "EHTTP" << "info.ini" << false;
        QTest::newRow("sin dirección de descarga") << "sinUrl" << "EConfiguracion" << "urlDescarga" << false;
        QTest::newRow("información alterada") << "infoAlterada" << "EFirma" << "información de la actualización no es válida" << false;
        QTest::newRow("información sin firma") << "infoSinFirma" << "EFirma" << "No se pudo obtener la firma de la información" << false;
        QTest::newRow("información firmada por otro") << "infoOtraClave" << "EFirma" << "información de la actualización no es válida" << false;
        // The expected class is EConfiguracion and not ERed: the address is turned down for its
        // scheme, not because the host could not be reached.
        QTest::newRow("información por http") << "infoHttp" << "EConfiguracion" << "solo por https" << false;
        QTest::newRow("programa por http") << "programaHttp" << "EConfiguracion" << "solo por https" << false;
        QTest::newRow("versión anterior") << "versionAnterior" << "EVersion" << "anterior a la instalada" << false;
        // "2.0-beta" is refused as a whole; it is not cut down to 2.0 and then compared.
        QTest::newRow("versión que no es un número") << "versionTexto" << "EInfo" << "versión válida" << false;
    }
    void fallosDeDescarga()
    {
        QFETCH(QString, caso);
        TEscenarioLauncher e;
        QVERIFY2(e.Error().isEmpty(), qPrintable(e.Error()));
        const QByteArray nuevo = TEscenarioLauncher::Programa("nuevo", 64);
        // For "sinClave" the scenario is installed with an empty key, so there is nothing to check
        // signatures against and the update must be refused instead of going ahead unchecked.
        Preparar(e, nuevo, caso == QLatin1String("sinClave") ? QByteArray() : claves.publica);
        // Starts from a program that would be accepted, with its .sig beside it. Each case below
        // then spoils one thing, so the failure seen can be put down to that thing.
        e.PublicarPrograma(QStringLiteral("prog/Halvorin"), nuevo, claves);
        const QString info = QStringLiteral("info.ini");
        // Installs again with the same version and server, changing just the download address. It
        // also passes the maker's public key, so it must not be used for "sinClave", where it
        // would bring the key back.
        auto url = [&](const QString &u) {
            e.Instalar(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), e.Url(QStringLiteral("/info.ini")), u, claves.publica);
        };
        if (caso == QLatin1String("404")) url(e.Url(QStringLiteral("/otra/Halvorin")));
        if (caso == QLatin1String("cerrar")) url(e.Url(QStringLiteral("/cerrar")));
        if (caso == QLatin1String("apagado")) url(TEscenarioLauncher::UrlApagada());
        if (caso == QLatin1String("sinUrl")) url(QString());
        // The same bytes again, signed with the other key: size and hash still match the
        // information, which leaves the signature as the cause.
        if (caso == QLatin1String("otraClave")) e.PublicarPrograma(QStringLiteral("prog/Halvorin"), nuevo, otras);
        if (caso == QLatin1String("sinFirma")) e.Retirar(QStringLiteral("prog/Halvorin.sig"));
        if (caso == QLatin1String("firmaIlegible")) e.Publicar(QStringLiteral("prog/Halvorin.sig"), "no es una firma");
        // One byte is overwritten, which keeps the size. The changed copy is signed again with the
        // right key; without that the signature would fail first and the hash would go untested.
        if (caso == QLatin1String("otraSuma")) {
            QByteArray cambiado = nuevo;
            cambiado[12] = '!';
            e.PublicarPrograma(QStringLiteral("prog/Halvorin"), cambiado, claves);
        }
        // Here the information is changed and not the program: it describes a program 10 bytes
        // shorter, so the one served is 10 bytes too big. The next case appends 10 bytes to the
        // description and gives the opposite.
        if (caso == QLatin1String("masGrande")) e.Publicar(info, TEscenarioLauncher::Info(QStringLiteral("2.0"), QStringLiteral("db"), nuevo.left(nuevo.size() - 10)));
        if (caso == QLatin1String("masChico")) e.Publicar(info, TEscenarioLauncher::Info(QStringLiteral("2.0"), QStringLiteral("db"), nuevo + "0123456789"));
        // Written by hand because Info() always takes a program to describe. The signing time is
        // included so that the missing hash and size are the fault found, and Publicar signs the
        // text, so the signature is not the cause either.
        if (caso == QLatin1String("sinSuma")) e.Publicar(info, "[Launcher]\nversion=2.0\nserverIP=db\nfirmado=" + TEscenarioLauncher::Firmado(QDateTime::currentDateTimeUtc()) + "\n");
        if (caso == QLatin1String("versionVacia")) e.Publicar(info, "[Launcher]\nversion=\nserverIP=db\nfirmado=" + TEscenarioLauncher::Firmado(QDateTime::currentDateTimeUtc()) + "\n");
        // "servidor:" is nine characters long, so mid(9) leaves the value to publish:
        // "servidor:db:70000" gives "db:70000", and "servidor:" alone gives an empty server.
        if (caso.startsWith(QLatin1String("servidor:")))
            e.Publicar(info, TEscenarioLauncher::Info(QStringLiteral("2.0"), caso.mid(9), nuevo));
        if (caso == QLatin1String("sinInfo")) e.Retirar(info);
        // Replaces the text and leaves the signature that Preparar published, so a signature is
        // found but belongs to another text. Using Publicar here would sign the new text and make
        // it acceptable.
        if (caso == QLatin1String("infoAlterada"))
            e.PublicarSinFirma(info, TEscenarioLauncher::Info(QStringLiteral("2.0"), QStringLiteral("db.intruso.example"), nuevo));
        if (caso == QLatin1String("infoSinFirma")) e.Retirar(info + QStringLiteral(".sig"));
        // The reverse of the altered case: the information stays and its .sig is replaced by one
        // from the other key. Both end in the same message, as a check against the public key
        // fails in both.
        if (caso == QLatin1String("infoOtraClave"))
            e.PublicarSinFirma(info + QStringLiteral(".sig"), otras.Firmar(TEscenarioLauncher::Info(QStringLiteral("2.0"), QStringLiteral("db.nuevo.example"), nuevo)));
        if (caso == QLatin1String("infoHttp"))
            e.Instalar(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), QStringLiteral("http://actualizaciones.example/info.ini"),
                       e.Url(QStringLiteral("/prog/Halvorin")), claves.publica);
        if (caso == QLatin1String("programaHttp")) url(QStringLiteral("http://actualizaciones.example/prog/Halvorin"));
        if (caso == QLatin1String("versionAnterior")) e.Publicar(info, TEscenarioLauncher::Info(QStringLiteral("0.9"), QStringLiteral("db"), nuevo));
        if (caso == QLatin1String("versionTexto")) e.Publicar(info, TEscenarioLauncher::Info(QStringLiteral("2.0-beta"), QStringLiteral("db"), nuevo));
        // Taken after the last change to the scenario and before the launcher exists, so a
        // difference later on can only come from the launcher.
        const auto antes = e.Instantanea();

        TLauncher l;
        QList<TFallo> fallos;
        l.MostrarFallo = [&](const TFallo &f) { fallos << f; };
        // The result is ignored on purpose: cases with bad information already fail here, while
        // those with a bad program do not. The list is cleared next, so what is counted afterwards
        // comes from the download alone.
        l.CargarVersiones();
        fallos.clear();
        // Returns false for a refused update instead of throwing, and must report it exactly once,
        // including the cases where loading the information has already failed before.
        QVERIFY(!l.DescargarActualizacion());
        QCOMPARE(fallos.size(), 1);
        QTEST(fallos[0].clase, "clase");
        QFETCH(QString, contiene);
        QVERIFY2(fallos[0].mensaje.contains(contiene), qPrintable(fallos[0].mensaje));
        QTEST(fallos[0].conexionCerrada, "cerrada");
        // Launcher.ini, the alias file and the program are as they were, and
        // no temporary file is left behind.
        QCOMPARE(e.Instantanea(), antes);
    }

    // Each row combines the recorded server, the offered one and the state of the primary alias,
    // and gives the alias expected afterwards. Two sets of values recur: 5432, "varentis" and no
    // user belong to an alias created from scratch, while 6000, "inmo" and "agencia" come from the
    // existing PostgreSQL alias and show that it was kept.
    void alias_data()
    {
        QTest::addColumn<QString>("instalado");
        QTest::addColumn<QString>("ofrecido");
        QTest::addColumn<QString>("previo"); // "", "pg", "embebido", "danado"
        QTest::addColumn<QString>("servidor"); // expected; "" = no primary alias
        QTest::addColumn<int>("puerto");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("usuario");
        QTest::newRow("primera instalación crea el alias") << "0.0.0.0" << "10.0.0.5" << "" << "10.0.0.5" << 5432 << "varentis" << "";
        QTest::newRow("sin servidor en ninguno no lo crea") << "0.0.0.0" << "0.0.0.0" << "" << "" << 0 << "" << "";
        QTest::newRow("mismo servidor lo deja") << "10.0.0.1" << "10.0.0.1" << "pg" << "10.0.0.1" << 6000 << "inmo" << "agencia";
        QTest::newRow("mismo servidor sin alias lo crea") << "10.0.0.1" << "10.0.0.1" << "" << "10.0.0.1" << 5432 << "varentis" << "";
        // The offered text is split into host and port: "db.example:5433" becomes server
        // db.example and port 5433, while database and user are kept. In the next row no port is
        // offered, so the 6000 of the old alias stays.
        QTest::newRow("servidor nuevo conserva lo demás") << "10.0.0.1" << "db.example:5433" << "pg" << "db.example" << 5433 << "inmo" << "agencia";
        QTest::newRow("servidor nuevo sin puerto conserva el puerto") << "10.0.0.1" << "db.example" << "pg" << "db.example" << 6000 << "inmo" << "agencia";
        // An alias for the embedded database has no settings worth keeping for a server, so the
        // PostgreSQL alias starts from the default values.
        QTest::newRow("alias embebido pasa a PostgreSQL") << "0.0.0.0" << "10.0.0.5" << "embebido" << "10.0.0.5" << 5432 << "varentis" << "";
        // Recorded and offered servers are equal, which would normally leave the alias alone; one
        // that cannot be used is replaced even so.
        QTest::newRow("alias dañado se reemplaza") << "10.0.0.1" << "10.0.0.1" << "danado" << "10.0.0.1" << 5432 << "varentis" << "";
        // The brackets separate the address from the port and are not part of the server:
        // "[::1]:5433" gives "::1" and 5433. Splitting at the first colon would break here.
        QTest::newRow("IPv6 con puerto") << "0.0.0.0" << "[::1]:5433" << "" << "::1" << 5433 << "varentis" << "";
    }
    void alias()
    {
        QFETCH(QString, instalado);
        QFETCH(QString, ofrecido);
        QFETCH(QString, previo);
        QFETCH(QString, servidor);
        TEscenarioLauncher e;
        QVERIFY2(e.Error().isEmpty(), qPrintable(e.Error()));
        e.Instalar(QStringLiteral("1.0"), instalado, e.Url(QStringLiteral("/info.ini")), e.Url(QStringLiteral("/prog/Halvorin")), claves.publica);
        e.Publicar(QStringLiteral("info.ini"), TEscenarioLauncher::Info(QStringLiteral("2.0"), ofrecido, "x"));
        std::optional<TAlias> primario;
        if (previo == QLatin1String("pg")) primario = TEscenarioLauncher::AliasPg(QStringLiteral("10.0.0.1"));
        if (previo == QLatin1String("embebido")) primario = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
        // Without a value the file is still written, but holds just the alias "Otro"; the end of
        // the test relies on that one being there in each row.
        e.PonerAlias(primario);
        // Done after PonerAlias, which would otherwise write over it. It leaves a section for the
        // primary alias with a driver that the launcher has to treat as damaged.
        if (previo == QLatin1String("danado")) TIniFile(e.EnCarpeta(QStringLiteral("Alias.ini"))).WriteString(QStringLiteral("Varentis"), QStringLiteral("Driver"), QStringLiteral("MSSQL"));
        const QByteArray antes = e.Leer(QStringLiteral("Alias.ini"));

        TLauncher l;
        // Must come first: the offered server is part of the published information, which this
        // call loads. ActualizarAlias is then called on its own, without a download.
        QVERIFY(l.CargarVersiones());
        l.ActualizarAlias();

        const auto a = TArchivoAlias().Leer(QStringLiteral("Varentis"));
        QCOMPARE(a.has_value(), !servidor.isEmpty());
        if (a) {
            QCOMPARE(a->driver, TDriverBD::Postgres);
            QCOMPARE(a->servidor, servidor);
            QTEST(a->puerto, "puerto");
            QTEST(a->baseDeDatos, "base");
            QTEST(a->usuario, "usuario");
        }
        // An alias that already fits must leave the file byte for byte as it was, not merely with
        // equal values.
        if (instalado == ofrecido && previo == QLatin1String("pg")) QCOMPARE(e.Leer(QStringLiteral("Alias.ini")), antes);
        // The file is shared with other aliases, so whatever happens to the primary one, "Otro"
        // must keep its server and port.
        const auto otro = TArchivoAlias().Leer(QStringLiteral("Otro"));
        QVERIFY(otro);
        QCOMPARE(otro->servidor, TEscenarioLauncher::Otro().servidor);
        QCOMPARE(otro->puerto, TEscenarioLauncher::Otro().puerto);
    }

    // The alias file cannot be written: the program is already in place but
    // the version is not recorded, so the next start offers the update again,
    // and that run finishes the job.
    void aliasFallidoSeReintenta()
    {
        TEscenarioLauncher e;
        QVERIFY2(e.Error().isEmpty(), qPrintable(e.Error()));
        const QByteArray nuevo = TEscenarioLauncher::Programa("nuevo");
        Preparar(e, nuevo, claves.publica);
        e.PublicarPrograma(QStringLiteral("prog/Halvorin"), nuevo, claves);
        // A directory with the name of the file makes the write fail for whichever user runs the
        // test; taking away permissions would not stop root.
        QFile::remove(e.EnCarpeta(QStringLiteral("Alias.ini")));
        QVERIFY(QDir().mkdir(e.EnCarpeta(QStringLiteral("Alias.ini"))));
        const QByteArray ini = e.Leer(QStringLiteral("Launcher.ini"));
        {
            TLauncher l;
            // No reported failure is expected in this run: the alias problem comes as an
            // exception. QFAIL inside the lambda leaves just the lambda, but still marks the test
            // as failed.
            l.MostrarFallo = [](const TFallo &f) { QFAIL(qPrintable(f.mensaje)); };
            QCOMPARE(l.DecidirInicio(), TLauncher::TAccion::MostrarVentana);
            QVERIFY_THROWS_EXCEPTION(EZupel, l.DescargarActualizacion());
        }
        // These two checks fix the order of the steps: program, then alias, then Launcher.ini. If
        // the version were recorded before the alias, the next start would see 2.0 against 2.0 and
        // the alias would keep pointing to the old server.
        QCOMPARE(e.Leer(QStringLiteral("Halvorin")), nuevo);
        QCOMPARE(e.Leer(QStringLiteral("Launcher.ini")), ini);

        // rmdir removes only empty directories, so its success also shows that the failed attempt
        // left nothing inside.
        QVERIFY(QDir().rmdir(e.EnCarpeta(QStringLiteral("Alias.ini"))));
        // A new object plays the part of the next start: what it knows about the unfinished update
        // has to come from the files.
        TLauncher l;
        QCOMPARE(l.DecidirInicio(), TLauncher::TAccion::MostrarVentana);
        QVERIFY(l.DescargarActualizacion());
        QCOMPARE(TArchivoAlias().Leer(QStringLiteral("Varentis"))->servidor, QStringLiteral("db.nuevo.example"));
        QCOMPARE(ConfigLauncher::Version(), QStringLiteral("2.0"));
        QCOMPARE(ConfigLauncher::ServerIP(), QStringLiteral("db.nuevo.example"));
    }

    // Every start puts back a missing primary alias from the recorded
    // server, whether or not anything is to be updated or the network is up.
    void aliasFaltanteSeRecreaAlIniciar_data()
    {
        QTest::addColumn<QString>("instalado");
        QTest::addColumn<bool>("conexion");
        QTest::addColumn<QString>("servidor"); // expected; "" = no primary alias
        QTest::newRow("arranque común") << "10.0.0.1" << true << "10.0.0.1";
        // The alias is built from the server recorded in Launcher.ini, as nothing is fetched
        // without a connection.
        QTest::newRow("sin conexión") << "db.example:5433" << false << "db.example";
        QTest::newRow("base embebida no lo crea") << "0.0.0.0" << true << "";
    }
    void aliasFaltanteSeRecreaAlIniciar()
    {
        QFETCH(QString, instalado);
        QFETCH(bool, conexion);
        QFETCH(QString, servidor);
        TEscenarioLauncher e;
        QVERIFY2(e.Error().isEmpty(), qPrintable(e.Error()));
        e.Instalar(QStringLiteral("1.0"), instalado, e.Url(QStringLiteral("/info.ini")), e.Url(QStringLiteral("/prog/Halvorin")), claves.publica);
        // Same version and same server as installed, so no update can account for an alias that
        // appears.
        e.Publicar(QStringLiteral("info.ini"), TEscenarioLauncher::Info(QStringLiteral("1.0"), instalado, "x"));
        e.PonerPrograma(TEscenarioLauncher::Programa("viejo"));
        e.PonerAlias(std::nullopt);
        TLauncher l;
        l.MostrarFallo = [](const TFallo &f) { QFAIL(qPrintable(f.mensaje)); };
        l.HayConexion = [conexion] { return conexion; };
        // DecidirInicio is the only call made before the alias is read, so putting it back is part
        // of the decision itself and does not depend on a download.
        QCOMPARE(l.DecidirInicio(), TLauncher::TAccion::IniciarPrograma);
        const auto a = TArchivoAlias().Leer(QStringLiteral("Varentis"));
        QCOMPARE(a.has_value(), !servidor.isEmpty());
        if (a) {
            QCOMPARE(a->driver, TDriverBD::Postgres);
            QCOMPARE(a->servidor, servidor);
            QCOMPARE(a->baseDeDatos, QStringLiteral("varentis"));
        }
        QVERIFY(TArchivoAlias().Leer(QStringLiteral("Otro")));
    }

    // A local file is as good as https: the information and the program
    // come from the installation media, signatures checked all the same.
    void actualizacionDesdeArchivoLocal()
    {
        TEscenarioLauncher e;
        QVERIFY2(e.Error().isEmpty(), qPrintable(e.Error()));
        const QByteArray nuevo = TEscenarioLauncher::Programa("nuevo");
        Preparar(e, nuevo, claves.publica);
        const QByteArray info = TEscenarioLauncher::Info(QStringLiteral("2.0"), QStringLiteral("db.nuevo.example"), nuevo);
        // Declared before the launcher, so the folder with its files outlives it and is removed at
        // the end.
        QTemporaryDir medio;
        // The same layout as on the server: each signature lies beside its file, under the same
        // name with .sig added.
        const QList<QPair<QString, QByteArray>> archivos{{QStringLiteral("info.ini"), info},
                                                         {QStringLiteral("info.ini.sig"), claves.Firmar(info)},
                                                         {QStringLiteral("Halvorin"), nuevo},
                                                         {QStringLiteral("Halvorin.sig"), claves.Firmar(nuevo)}};
        for (const auto &[nombre, datos] : archivos) {
            // The file is closed at the end of each turn, which writes out its buffer before the
            // launcher reads it.
            QFile f(medio.filePath(nombre));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size());
        }
        // Replaces the server addresses set by Preparar. The program was not published on the
        // server in this test, so a successful update must have read the local copy.
        e.Instalar(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), QUrl::fromLocalFile(medio.filePath(QStringLiteral("info.ini"))).toString(),
                   QUrl::fromLocalFile(medio.filePath(QStringLiteral("Halvorin"))).toString(), claves.publica);
        TLauncher l;
        l.MostrarFallo = [](const TFallo &f) { QFAIL(qPrintable(f.mensaje)); };
        QCOMPARE(l.DecidirInicio(), TLauncher::TAccion::MostrarVentana);
        QVERIFY(l.DescargarActualizacion());
        QCOMPARE(e.Leer(QStringLiteral("Halvorin")), nuevo);
        QCOMPARE(ConfigLauncher::Version(), QStringLiteral("2.0"));
    }

    // The signing time: information signed before the one this installation
    // was last updated from is an old copy served again and is refused with
    // nothing changed; a time without its zone is no time at all.
    void horaDeFirma_data()
    {
        QTest::addColumn<int>("aceptadaHace"); // seconds before now; -1: never updated from signed information
        QTest::addColumn<QString>("firmado");   // "hace N" seconds, or the text published
        QTest::addColumn<QString>("clase");     // "" when accepted
        QTest::addColumn<bool>("registra");     // the update records the published time
        QTest::newRow("primera información") << -1 << "hace 3600" << "" << true;
        // An equal time is accepted, so the same information can be used again; the limit is
        // strict, as the row with 3601 against 3600 seconds shows. Since both times are equal, the
        // recorded one does not change.
        QTest::newRow("la misma otra vez") << 3600 << "hace 3600" << "" << false;
        QTest::newRow("más nueva") << 7200 << "hace 60" << "" << true;
        QTest::newRow("un segundo más vieja") << 3600 << "hace 3601" << "EFirma" << false;
        QTest::newRow("copia de hace un año") << 60 << "hace 31536000" << "EFirma" << false;
        QTest::newRow("sin hora de firma") << 60 << "" << "EInfo" << false;
        // The same text can mean different moments depending on the zone, so it could not be
        // compared reliably; it is refused as bad information (EInfo) and not as a bad signature.
        QTest::newRow("hora sin zona") << -1 << "2026-01-01T10:00:00" << "EInfo" << false;
        QTest::newRow("hora ilegible") << -1 << "ayer" << "EInfo" << false;
    }
    void horaDeFirma()
    {
        QFETCH(int, aceptadaHace);
        QFETCH(QString, firmado);
        QFETCH(QString, clase);
        QFETCH(bool, registra);
        TEscenarioLauncher e;
        QVERIFY2(e.Error().isEmpty(), qPrintable(e.Error()));
        const QDateTime ahora = QDateTime::currentDateTimeUtc().addMSecs(-QDateTime::currentDateTimeUtc().time().msec());
        const QByteArray nuevo = TEscenarioLauncher::Programa("nuevo");
        Preparar(e, nuevo, claves.publica);
        // An invalid QDateTime represents an installation that has not recorded a signing time
        // yet, and it is also what FirmaAceptada() must return in that case.
        const QDateTime previa = aceptadaHace < 0 ? QDateTime() : ahora.addSecs(-aceptadaHace);
        if (previa.isValid()) ConfigLauncher::RegistrarInstalacion(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), previa);
        QByteArray info = TEscenarioLauncher::Info(QStringLiteral("2.0"), QStringLiteral("db.nuevo.example"), nuevo);
        const qsizetype linea = info.indexOf("firmado=");
        // Cuts off the signing time and whatever follows it, which relies on Info() writing that
        // line last.
        info.truncate(linea);
        QDateTime publicada;
        if (firmado.startsWith(QLatin1String("hace "))) {
            // "hace " takes five characters, so "hace 3601" is published as 3601 seconds before
            // ahora, one second older than a recorded time of 3600 seconds ago.
            publicada = ahora.addSecs(-firmado.mid(5).toLongLong());
            info += "firmado=" + TEscenarioLauncher::Firmado(publicada) + "\n";
        } else if (!firmado.isEmpty()) {
            info += "firmado=" + firmado.toUtf8() + "\n";
        }
        // Published after the edit so that the signature covers the final text; the refusals below
        // are then due to the time and not to an altered file.
        e.Publicar(QStringLiteral("info.ini"), info);
        e.PublicarPrograma(QStringLiteral("prog/Halvorin"), nuevo, claves);
        const auto antes = e.Instantanea();

        TLauncher l;
        QList<TFallo> fallos;
        l.MostrarFallo = [&](const TFallo &f) { fallos << f; };
        QCOMPARE(l.CargarVersiones(), clase.isEmpty());
        if (!clase.isEmpty()) {
            QCOMPARE(fallos.size(), 1);
            QCOMPARE(fallos[0].clase, clase);
            // Refused: nothing offered, nothing recorded, nothing installed.
            QCOMPARE(l.VersionFinal(), QString());
            // A refusal while loading also blocks the download: calling it anyway must not fall
            // back on the rejected information.
            QVERIFY(!l.DescargarActualizacion());
            QCOMPARE(e.Instantanea(), antes);
            QCOMPARE(ConfigLauncher::FirmaAceptada(), previa);
            return;
        }
        QVERIFY(fallos.isEmpty());
        QCOMPARE(ConfigLauncher::FirmaAceptada(), previa); // recorded with the update only
        QVERIFY(l.DescargarActualizacion());
        QCOMPARE(e.Leer(QStringLiteral("Halvorin")), nuevo);
        QCOMPARE(ConfigLauncher::FirmaAceptada(), registra ? publicada : previa);
        // Once updated from it, information signed before it is refused.
        e.Publicar(QStringLiteral("info.ini"), TEscenarioLauncher::Info(QStringLiteral("3.0"), QStringLiteral("db.viejo.example"), nuevo,
                                                                         publicada.addSecs(-1)));
        fallos.clear();
        // The higher version 3.0 does not help: its signing time is one second before the recorded
        // one. This also shows that the time stored by the update above is the one compared next
        // time.
        QVERIFY(!l.CargarVersiones());
        QCOMPARE(fallos.size(), 1);
        QCOMPARE(fallos[0].clase, QStringLiteral("EFirma"));
        QCOMPARE(ConfigLauncher::ServerIP(), QStringLiteral("db.nuevo.example"));
    }

    // Needs no Launcher.ini, since starting depends on the program file alone. The started program
    // leaves a record beginning with its marker and its path, which tells which copy ran.
    void iniciarPrograma()
    {
        TEscenarioLauncher e;
        e.PonerPrograma(TEscenarioLauncher::Programa("viejo"));
        TLauncher().IniciarPrograma();
        QCOMPARE(e.Arranque(), QStringList({QStringLiteral("viejo"), e.EnCarpeta(QStringLiteral("Halvorin")), QStringLiteral("0"), e.Carpeta()}));
    }

    void iniciarProgramaFallido_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::newRow("sin permiso de ejecución") << true;
        QTest::newRow("no existe") << false;
    }
    void iniciarProgramaFallido()
    {
        QFETCH(bool, existe);
        TEscenarioLauncher e;
        // The second argument leaves out the execute permission: the file exists but the system
        // refuses to start it, and that must look the same to the caller as a missing file.
        if (existe) e.PonerPrograma(TEscenarioLauncher::Programa("viejo"), false);
        try {
            TLauncher().IniciarPrograma();
            QFAIL("debía fallar");
        } catch (const EZupel &ex) {
            // Just the beginning is compared, up to the folder, so the user learns which
            // installation is affected while the rest of the text may vary.
            QVERIFY2(ex.Mensaje().startsWith(QStringLiteral("No se pudo iniciar Varentis («") + e.Carpeta()), qPrintable(ex.Mensaje()));
        }
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstLauncher)
#include "tst_launcher.moc"
