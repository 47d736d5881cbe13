// Database backups: a real copy of the test database (SQLite file, or
// pg_dump restored into a fresh PostgreSQL database), the dialog, and the
// upload to a real FTP server.
#include "Prueba.h"
#include "widgets/VentanaPrincipal.h"
#include "ApoyoFtp.h"
#include "windows/Backup.h"
#include "BaseDePrueba.h"
#include "db/Consulta.h"
#include "session/CopiaSeguridad.h"
#include "db/DM.h"
#include "base/Error.h"
#include "base/Configuracion.h"
#include "base/Claves.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "MensajesGuionados.h"
#include "base/Rutas.h"
#include "ServidorPostgres.h"
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QApplication>
#include <QTest>
#include <QTimer>

using TTipo = IServicioMensajes::TTipo;
using namespace CopiaSeguridad;

namespace {
// Reads one column of company 1's settings straight from the table, so a check sees what was
// stored and not the copy held in ParametrosEmpresa. The column name is put into the SQL text
// because a placeholder cannot stand for an identifier, so pass only fixed names.
QVariant Parametro(const QString &columna)
{
    return TConsulta(QStringLiteral("SELECT %1 FROM Parametros WHERE idEmpresa = 1").arg(columna)).Escalar();
}

// A file that cannot be opened gives a marker text instead of an empty array, so a missing file is
// told apart from an empty one.
QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// WriteOnly truncates, so earlier content is replaced. The data is flushed when f is destroyed on
// return, and the caller can read the file at once.
void Escribir(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(datos);
}

// Rows that tell one copy from another.
const QStringList Consultas = {QStringLiteral("SELECT COUNT(*) FROM Provincias"),
                               QStringLiteral("SELECT COUNT(*) FROM FormatosImpresionPagosInq"),
                               QStringLiteral("SELECT Nombre FROM Paises WHERE idPais = 77"),
                               QStringLiteral("SELECT Nombre FROM Empresa WHERE idEmpresa = 1")};

// Gives one text per entry of Consultas, in the same order. A statement that fails or finds no row
// adds an error text in its place, so positions never shift: index 2 is the country 77 in each
// fingerprint.
QStringList Huella(QSqlDatabase db)
{
    QStringList r;
    for (const QString &sql : Consultas) {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next()) r << QStringLiteral("<error: %1>").arg(q.lastError().text());
        else r << q.value(0).toString();
    }
    return r;
}

// Prefers the program that sits with the test server's own binaries. Otherwise the bare name is
// returned and QProcess looks for it in the PATH.
QString Programa(const QString &nombre)
{
    const QString enBinarios = TServidorPostgres::Binarios() + u'/' + nombre;
    return QFileInfo::exists(enBinarios) ? enBinarios : nombre;
}

// Opens a backup as a database: the SQLite file itself, or pg_restore into
// a new database of the test server. Answers what the copy holds.
QStringList HuellaDeLaCopia(const QString &archivo)
{
    const QString conexion = QStringLiteral("copia_restaurada");
    QStringList huella;
    // Stays empty for SQLite; at the end that is what decides whether there is a database to drop.
    QString baseNueva;
    {
        // This handle lives in a block of its own because Qt wants no QSqlDatabase object left on
        // a connection when removeDatabase is called for it.
        QSqlDatabase db;
        if (TBaseDePrueba::EsPostgres()) {
            const auto pg = TBaseDePrueba::ParametrosPg();
            // The milliseconds keep the names of successive restores apart, as a test may open
            // more than one copy.
            baseNueva = QStringLiteral("restaurada_%1").arg(QDateTime::currentMSecsSinceEpoch());
            TBaseDePrueba::EjecutarAdmin(QStringLiteral("CREATE DATABASE %1").arg(baseNueva));
            QProcess p;
            // pg_restore writes its errors to stderr; with the channels merged, readAll below
            // carries them into the failure text.
            p.setProcessChannelMode(QProcess::MergedChannels);
            // --no-owner gives the restored objects to the connecting user, so the owners named in
            // the copy are not needed. --exit-on-error stops at the first statement that fails
            // instead of going on with a partial restore.
            p.start(Programa(QStringLiteral("pg_restore")),
                    {QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"), QStringLiteral("-h"), pg.host,
                     QStringLiteral("-p"), QString::number(pg.puerto), QStringLiteral("-U"), pg.usuario,
                     QStringLiteral("-d"), baseNueva, archivo});
            // False means the program did not start or did not end within two minutes. The answer
            // is then a list of one text, which cannot equal a four-entry fingerprint, so the
            // caller's comparison fails and prints the reason.
            if (!p.waitForFinished(120000) || p.exitCode() != 0)
                return {QStringLiteral("<pg_restore falló: %1>").arg(QString::fromLocal8Bit(p.readAll()))};
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexion);
            db.setHostName(pg.host);
            db.setPort(pg.puerto);
            db.setUserName(pg.usuario);
            db.setDatabaseName(baseNueva);
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
            db.setDatabaseName(archivo);
            // SQLite would otherwise create a missing file and open it as an empty database.
            // Read-only, a copy that is not there fails to open, and checking a copy cannot alter
            // it.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        }
        huella = db.open() ? Huella(db) : QStringList{db.lastError().text()};
        db.close();
    }
    QSqlDatabase::removeDatabase(conexion);
    // The connection has to be closed first, as PostgreSQL does not drop a database in use; FORCE
    // ends whatever session is still on it.
    if (!baseNueva.isEmpty()) TBaseDePrueba::EjecutarAdmin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(baseNueva));
    return huella;
}

// Changes exactly the rows that the last two entries of Consultas read, so a copy made before this
// call and one made after it have different fingerprints. Call it once per test database: country
// 77 is inserted, not replaced.
void AgregarFilasDistintivas()
{
    EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (77, 'Uruguay')"));
    EjecutarSQL(QStringLiteral("UPDATE Empresa SET Nombre = 'Inmobiliaria del Sur' WHERE idEmpresa = 1"));
}

// A source that cannot be copied: a file that is not there, or a server
// port nobody listens on.
TOrigen OrigenRoto()
{
    // Starts from the working source and spoils a single field, so a failed copy can be put down
    // to the unreachable source alone.
    TOrigen o = OrigenActual();
    if (o.driver == TDriverBD::Postgres) o.puerto = 1;
    else o.archivoSQLite = QStringLiteral("/no/existe/Halvorin.db");
    return o;
}

// Hidden files are listed because the temporary files of a copy start with a dot. Sorting by name
// lets the tests compare with a fixed list.
QStringList ArchivosEn(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
}

// Qt Test runs each slot, once per row where a _data slot fills a table. The slots that need a
// database create their own TBaseDePrueba and write to a QTemporaryDir, so none depends on the
// rows or files another left. Dialogs are driven through their widgets and actions, with the
// expected messages scripted beforehand in a TGuion.
class TstBackup : public QObject {
    Q_OBJECT

private slots:
    // CARPETA and INST are marks that the test replaces with real paths, since the temporary
    // folder is known only when it runs. The rows cover the folder, the version suffix, and the
    // extension, which follows the driver.
    void nombrePorDefecto_data()
    {
        QTest::addColumn<QString>("rutaBackup");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("esperado"); // INST: the installation folder
        QTest::addColumn<bool>("servidor");
        QTest::newRow("carpeta de backups") << "CARPETA" << "2.1.0" << "CARPETA/Backup_5-3-2025_2.1.0.db" << false;
        // Two fallbacks in one row: a folder that does not exist here gives way to the
        // installation folder, and the text "No detectada" counts as no version, so the name ends
        // at the date.
        QTest::newRow("carpeta de otra computadora") << "C:\\" << "No detectada" << "INST/Backup_5-3-2025.db" << false;
        // Both kinds of slash would split the name into folders, so each becomes an underscore:
        // 1/2\3 gives 1_2_3.
        QTest::newRow("version con barras") << "CARPETA" << "1/2\\3" << "CARPETA/Backup_5-3-2025_1_2_3.db" << false;
        QTest::newRow("sin version") << "CARPETA" << "" << "CARPETA/Backup_5-3-2025.db" << false;
        QTest::newRow("copia del servidor") << "CARPETA" << "2.1.0" << "CARPETA/Backup_5-3-2025_2.1.0.backup" << true;
    }
    void nombrePorDefecto()
    {
        QFETCH(QString, rutaBackup);
        QFETCH(QString, version);
        QFETCH(QString, esperado);
        QFETCH(bool, servidor);
        QTemporaryDir carpeta;
        // Must be set before Rutas::CarpetaInstalacion() is asked below. The subfolder keeps the
        // installation folder different from the backup folder, so a name built on the wrong one
        // does not match.
        qputenv("HALVORIN_CARPETA", carpeta.filePath(QStringLiteral("inst")).toUtf8());
        TParametros p;
        p.rutaBackup = rutaBackup == QLatin1String("CARPETA") ? carpeta.path() : rutaBackup;
        p.versionInstalada = version;
        esperado.replace(QLatin1String("CARPETA"), carpeta.path()).replace(QLatin1String("INST"), Rutas::CarpetaInstalacion());
        QCOMPARE(ArchivoPorDefecto(p, QDate(2025, 3, 5), servidor ? TDriverBD::Postgres : TDriverBD::SQLite), esperado);
    }

    // February 2025 has 28 days: 5 days from the 23rd to the 28th plus 5 in March make the 10
    // expected. A null date has its own sentence and no count.
    void lineaUltimoBackup()
    {
        QCOMPARE(LineaUltimoBackup(QDate(2025, 2, 23).startOfDay(), QDate(2025, 3, 5)),
                 QStringLiteral("Su último Backup fué generado el : 23/02/2025 ( Hace 10 Días )"));
        QCOMPARE(LineaUltimoBackup(QDateTime(), QDate(2025, 3, 5)), QStringLiteral("Todavía no se generó ningún Backup."));
    }

    // Option 1 always asks for a backup and option 3 never does, even after 400 days. Option 2
    // does once the days elapsed reach the reminder: 7 of 7 is due, 10 of 14 is not, and having no
    // backup at all is due whatever the reminder.
    void politicaAlCerrar_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<int>("diasDesdeElUltimo"); // -1: never
        QTest::addColumn<int>("recordatorio");
        QTest::addColumn<bool>("corresponde");
        QTest::newRow("siempre") << 1 << 0 << 0 << true;
        QTest::newRow("recordatorio vencido") << 2 << 10 << 7 << true;
        QTest::newRow("recordatorio justo hoy") << 2 << 7 << 7 << true;
        QTest::newRow("recordatorio pendiente") << 2 << 10 << 14 << false;
        QTest::newRow("nunca se hizo uno") << 2 << -1 << 14 << true;
        QTest::newRow("manual") << 3 << 400 << 0 << false;
    }
    void politicaAlCerrar()
    {
        QFETCH(int, opcion);
        QFETCH(int, diasDesdeElUltimo);
        QFETCH(int, recordatorio);
        QFETCH(bool, corresponde);
        const QDate hoy(2025, 3, 5);
        TParametros p;
        p.opcionBackup = opcion;
        p.diasRecordatorioBackup = recordatorio;
        // With -1 the date is left null, which is how the settings say that no backup was ever
        // made.
        if (diasDesdeElUltimo >= 0) p.fechaUltBackup = hoy.addDays(-diasDesdeElUltimo).startOfDay();
        QCOMPARE(CorrespondeAlCerrar(p, hoy), corresponde);
    }

    // pg_dump is told where to connect and the password only through its
    // environment; nothing of the connection is on its command line.
    void pgDumpSinClaveEnLaLinea()
    {
        // libpq takes connection settings from the service this variable names. It is set in the
        // test's own environment to prove that EntornoPgDump removes it from the one pg_dump
        // inherits.
        qputenv("PGSERVICE", "otro_servidor");
        TOrigen o;
        o.driver = TDriverBD::Postgres;
        o.host = QStringLiteral("db.ejemplo.com");
        o.puerto = 5433;
        // A name starting with a dash would be read as an option if it stood alone on the command
        // line. The base travels in PGDATABASE, and the file, which also starts with a dash, is
        // joined to --file= for the same reason.
        o.base = QStringLiteral("-base rara");
        o.usuario = QStringLiteral("userWeb");
        o.clave = QStringLiteral("muy secreta");
        const QStringList args = ArgumentosPgDump(QStringLiteral("-copia.dump"));
        // With --no-password pg_dump fails instead of stopping to ask for a password that nobody
        // would type.
        QCOMPARE(args, (QStringList{"--format=custom", "--no-password", "--file=-copia.dump"}));
        const QProcessEnvironment env = EntornoPgDump(o);
        QCOMPARE(env.value(QStringLiteral("PGPASSWORD")), o.clave);
        QCOMPARE(env.value(QStringLiteral("PGDATABASE")), o.base);
        QCOMPARE(env.value(QStringLiteral("PGHOST")), o.host);
        QCOMPARE(env.value(QStringLiteral("PGPORT")), QStringLiteral("5433"));
        QCOMPARE(env.value(QStringLiteral("PGUSER")), o.usuario);
        QVERIFY(!env.contains(QStringLiteral("PGSERVICE")));
        qunsetenv("PGSERVICE");
    }

    // The copy opens as a database and holds the same rows as the live one.
    void copiaFiel()
    {
        TBaseDePrueba base;
        AgregarFilasDistintivas();
        QTemporaryDir destino;
        const QString archivo = destino.filePath(QStringLiteral("copia.db"));
        QCOMPARE(Generar(OrigenActual(), archivo, TModo::Sobreescribir, QDateTime::currentDateTime()), archivo);
        const QStringList esperado = Huella(TDM::Conexion());
        // Guards the comparison below: two fingerprints full of error texts could be equal too, so
        // the live one is first shown to hold a real row.
        QCOMPARE(esperado.value(2), QStringLiteral("Uruguay"));
        QCOMPARE(HuellaDeLaCopia(archivo), esperado);
        QCOMPARE(ArchivosEn(destino.path()), QStringList{QStringLiteral("copia.db")});
    }

    // "Sobreescribir" replaces the previous backup only with a whole new one.
    void sobreescribir()
    {
        TBaseDePrueba base;
        QTemporaryDir destino;
        const QString archivo = destino.filePath(QStringLiteral("Backup_diario"));
        // The earlier content is deliberately not a database, so any write to the file, even a
        // partial one, shows up in the comparison of bytes.
        Escribir(archivo, "backup anterior");
        try {
            Generar(OrigenRoto(), archivo, TModo::Sobreescribir, QDateTime::currentDateTime());
            QFAIL("la copia debía fallar");
        } catch (const EZupel &) {
        }
        QCOMPARE(Leer(archivo), QByteArray("backup anterior"));
        QCOMPARE(ArchivosEn(destino.path()), QStringList{QStringLiteral("Backup_diario")}); // no half-written file left

        AgregarFilasDistintivas();
        // The same path now works with a good source. The name has no extension and must be kept
        // as it is, with none added.
        QCOMPARE(Generar(OrigenActual(), archivo, TModo::Sobreescribir, QDateTime::currentDateTime()), archivo);
        QCOMPARE(HuellaDeLaCopia(archivo), Huella(TDM::Conexion()));
        QCOMPARE(ArchivosEn(destino.path()), QStringList{QStringLiteral("Backup_diario")});
    }

    // A copy killed midway leaves its temporary file; the next copy (and
    // the next start, which runs the same cleaning) removes it, but never
    // the file of a copy still running (it holds its file locked).
    void temporalesDeCopiasInterrumpidas()
    {
        TBaseDePrueba base;
        QTemporaryDir destino;
        // The names follow the pattern of a copy's temporary file: a dot, the target's name, the
        // mark "copia-parcial" and a random ending. Both files hold the same bytes, so only the
        // lock tells the dead one from the running one.
        const QString muerta = destino.filePath(QStringLiteral(".copia.db.copia-parcial-AbC123"));
        const QString enCurso = destino.filePath(QStringLiteral(".copia.db.copia-parcial-XyZ789"));
        Escribir(muerta, "a medias");
        Escribir(enCurso, "a medias");
        QProcess copia; // another process holding its copy, as a running backup does
        copia.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"),
                     QStringLiteral("import fcntl, sys, time\nf = open(sys.argv[1])\nfcntl.flock(f, fcntl.LOCK_EX)\n"
                                    "print('listo', flush=True)\ntime.sleep(120)"),
                     enCurso});
        // The script prints its word only after it has the lock. Without this wait Generar could
        // clean the folder before the file is locked and remove it.
        QVERIFY(copia.waitForReadyRead(10000));
        const QString archivo = destino.filePath(QStringLiteral("copia.db"));
        QCOMPARE(Generar(OrigenActual(), archivo, TModo::Sobreescribir, QDateTime::currentDateTime()), archivo);
        QCOMPARE(ArchivosEn(destino.path()), (QStringList{QStringLiteral(".copia.db.copia-parcial-XyZ789"), QStringLiteral("copia.db")}));
        // The lock goes when its process ends, so the process is waited for before cleaning again.
        // LimpiarTemporales then answers 1, the file just released, and leaves the finished copy
        // alone.
        copia.kill();
        copia.waitForFinished(5000);
        QCOMPARE(LimpiarTemporales(destino.path()), 1);
        QCOMPARE(ArchivosEn(destino.path()), QStringList{QStringLiteral("copia.db")});
    }

    // "Agregar" keeps every earlier copy: the new one goes beside it with
    // the date and time in its name.
    void agregar()
    {
        TBaseDePrueba base;
        QTemporaryDir destino;
        const QString archivo = destino.filePath(QStringLiteral("copia.db"));
        // A fixed instant makes the names predictable and lets two copies fall on the same second.
        const QDateTime ahora(QDate(2025, 3, 5), QTime(14, 30, 15));
        // Nothing there yet: the file takes the name asked for.
        QCOMPARE(Generar(OrigenActual(), archivo, TModo::Agregar, ahora), archivo);
        // Kept before the rows change, to prove later that adding copies left the first file
        // untouched byte by byte.
        const QByteArray primera = Leer(archivo);
        AgregarFilasDistintivas();
        const QString segunda = Generar(OrigenActual(), archivo, TModo::Agregar, ahora);
        QCOMPARE(segunda, destino.filePath(QStringLiteral("copia_20250305-143015.db")));
        // Same name and same second as the copy before: 20250305-143015 is taken, so a counter
        // starting at 2 is added instead of overwriting it.
        const QString tercera = Generar(OrigenActual(), archivo, TModo::Agregar, ahora);
        QCOMPARE(tercera, destino.filePath(QStringLiteral("copia_20250305-143015-2.db")));
        QCOMPARE(Leer(archivo), primera);
        QCOMPARE(HuellaDeLaCopia(segunda), Huella(TDM::Conexion()));
        // The ".3" of a version is not an extension: the stamp goes after the whole name, not
        // between "1.0" and "3".
        QCOMPARE(DestinoAgregado(destino.filePath(QStringLiteral("Backup_5-3-2025_1.0.3")), ahora),
                 destino.filePath(QStringLiteral("Backup_5-3-2025_1.0.3_20250305-143015")));
    }

    // One dialog goes through three attempts: a folder that does not exist, a blank path and a
    // good path. The date and the days must reach the settings only with the last.
    void dialogo()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET opcionBackup = 2, diasRecordatorioBackup = 3, rutaBackup = :r "
                                   "WHERE idEmpresa = 1"),
                    {{QStringLiteral("r"), base.Carpeta()}});
        // The UPDATE went straight to the table, so the settings in memory are reloaded before the
        // dialog is set up.
        CargarParametros();
        TFBackup d;
        d.Inicializar();
        QVERIFY(!d.GBRecordatorio->isHidden());
        QCOMPARE(d.MSEDias->value(), 3);
        QVERIFY(d.rbSobreescribir->isChecked());
        QVERIFY(!d.CBHacerBackupWeb->isChecked()); // no remote folder
        QCOMPARE(d.LUltimoBackup->text(), QStringLiteral("Todavía no se generó ningún Backup."));
        QVERIFY(d.edPath->text().startsWith(QDir::toNativeSeparators(base.Carpeta()) + QStringLiteral("/Backup_")));

        // A folder that does not exist: nothing is written and it says so.
        d.edPath->setText(QStringLiteral("/no/existe/copia.db"));
        {
            TGuion g;
            // The message is scripted before the action is triggered, because it appears while
            // trigger() is still running.
            g.s().Esperar(TTipo::Advertencia, QStringLiteral("No se pudo realizar la operación.\n"));
            d.AAceptar->trigger();
            QVERIFY(g.s().mostrados.value(0).contains(QStringLiteral("no se modificaron")));
        }
        QVERIFY(Parametro(QStringLiteral("fechaUltBackup")).isNull());
        // Rejected is also the result a dialog starts with, so this shows that the failed attempt
        // did not accept it.
        QCOMPARE(d.result(), int(QDialog::Rejected));

        // A path of blanks only counts as no path at all.
        d.edPath->setText(QStringLiteral("   "));
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("Debe indicar la ruta del archivo a generar."));
            d.AAceptar->trigger();
        }

        QTemporaryDir destino;
        d.edPath->setText(destino.filePath(QStringLiteral("copia.db")));
        // Differs from the 3 stored above, so finding 7 afterwards proves that the dialog saved
        // the field.
        d.MSEDias->setValue(7);
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("El Backup fue realizado satisfactoriamente."));
            d.AAceptar->trigger();
            QCOMPARE(g.s().titulos.value(0), QStringLiteral("Backup realizado")); // the whole box in Spanish
        }
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(ComoFecha(Parametro(QStringLiteral("fechaUltBackup"))), QDate::currentDate());
        QCOMPARE(Parametro(QStringLiteral("diasRecordatorioBackup")).toInt(), 7);
        // The settings in memory have to follow the table, since the program goes on using them
        // without a reload.
        QCOMPARE(ParametrosEmpresa.fechaUltBackup.date(), QDate::currentDate());
        QCOMPARE(ParametrosEmpresa.diasRecordatorioBackup, 7);
        QCOMPARE(HuellaDeLaCopia(d.ArchivoGenerado()), Huella(TDM::Conexion()));
    }

    // Without the reminder option the days are not written.
    void sinRecordatorio()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET opcionBackup = 1, diasRecordatorioBackup = 4 WHERE idEmpresa = 1"));
        CargarParametros();
        TFBackup d;
        d.Inicializar();
        QVERIFY(d.GBRecordatorio->isHidden());
        QTemporaryDir destino;
        d.edPath->setText(destino.filePath(QStringLiteral("copia.db")));
        // The field is hidden but still holds a value; the 4 in the table must survive it.
        d.MSEDias->setValue(9);
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("El Backup fue realizado satisfactoriamente."));
            d.AAceptar->trigger();
        }
        QCOMPARE(Parametro(QStringLiteral("diasRecordatorioBackup")).toInt(), 4);
        // A second dialog, opened without the test reloading the settings, already counts from the
        // backup just made.
        TFBackup otra;
        otra.Inicializar();
        QVERIFY(otra.LUltimoBackup->text().endsWith(QStringLiteral("( Hace 0 Días )")));
    }

    // The FTP password is read as every company secret is, also when it was
    // stored by the old cipher.
    void subidaPorFtp_data()
    {
        QTest::addColumn<bool>("cifradoAnterior");
        QTest::newRow("clave cifrada") << false;
        QTest::newRow("clave del cifrado anterior") << true;
    }
    void subidaPorFtp()
    {
        QFETCH(bool, cifradoAnterior);
        TBaseDePrueba base;
        TFtpDePrueba ftp;
        // Iniciar answers an error text, empty when the server is up; the check below stops the
        // test with that text as its reason.
        const QString e = ftp.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        ftp.Configurar(QStringLiteral("copias/halvorin/"));
        if (cifradoAnterior) {
            // CifrarClave is given the same 777 that is saved here as the initial key, so the
            // program can read the password back. The settings are reloaded afterwards to bring in
            // the replaced value.
            GuardarConfiguracion(Config::Seccion, QStringLiteral("CifradoClaveInicial"), QStringLiteral("777"));
            EjecutarSQL(QStringLiteral("UPDATE Parametros SET ftpPassword = :c WHERE idEmpresa = 1"),
                        {{QStringLiteral("c"), CifrarClave(QStringLiteral("secreta"), 777, 52845, 22719)}});
            CargarParametros();
        }
        TFBackup d;
        d.Inicializar();
        QVERIFY(d.CBHacerBackupWeb->isChecked());
        QTemporaryDir destino;
        // The spaces in the name check that it reaches the server unchanged, as the path read back
        // below has them too.
        d.edPath->setText(destino.filePath(QStringLiteral("Backup 5-3-2025.db")));
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("El Backup fue realizado satisfactoriamente."));
            d.AAceptar->trigger();
        }
        // Compares whole contents and not just the presence of the file, so a truncated upload
        // fails the test.
        QCOMPARE(Leer(ftp.EnServidor(QStringLiteral("copias/halvorin/Backup 5-3-2025.db"))), Leer(d.ArchivoGenerado()));
    }

    // A failed upload keeps the backup made and its recorded date.
    void subidaQueFalla()
    {
        TBaseDePrueba base;
        TFtpDePrueba ftp;
        const QString e = ftp.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        // The server is running, so the upload fails because of what is configured here and not
        // for lack of a server.
        ftp.Configurar(QStringLiteral("copias"), QStringLiteral("equivocada"));
        TFBackup d;
        d.Inicializar();
        QTemporaryDir destino;
        d.edPath->setText(destino.filePath(QStringLiteral("copia.db")));
        {
            TGuion g;
            g.s().Esperar(TTipo::Advertencia, QStringLiteral("pero no se pudo subir al servidor"));
            d.AAceptar->trigger();
        }
        // The file and its date stay because the copy itself succeeded, yet the dialog is not
        // accepted, so the failed upload is not taken for a complete success.
        QVERIFY(QFileInfo::exists(destino.filePath(QStringLiteral("copia.db"))));
        QCOMPARE(ComoFecha(Parametro(QStringLiteral("fechaUltBackup"))), QDate::currentDate());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // The main window's entries: the policy on closing, and the action,
    // which needs a local installation.
    void entradasDeLaVentanaPrincipal_data()
    {
        // The dialog opens only when the policy asks for a backup and the installation is local.
        // Each of the other two rows breaks one of those conditions.
        QTest::addColumn<int>("opcion");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("abre");
        QTest::newRow("siempre, instalación local") << 1 << true << true;
        QTest::newRow("siempre, base remota") << 1 << false << false;
        QTest::newRow("manual") << 3 << true << false;
    }
    void entradasDeLaVentanaPrincipal()
    {
        QFETCH(int, opcion);
        QFETCH(bool, local);
        QFETCH(bool, abre);
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET opcionBackup = :o WHERE idEmpresa = 1"), {{QStringLiteral("o"), opcion}});
        CargarParametros();
        ParametrosEmpresa.modoOffline = local;
        bool abrio = false;
        QTimer cerrar;
        // The modal dialog runs its own event loop inside the call below, so only something fired
        // from that loop can see it and close it. Without this timer the test would wait there
        // forever.
        connect(&cerrar, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<TFBackup *>(QApplication::activeModalWidget())) {
                abrio = true;
                d->reject();
            }
        });
        // It repeats every 20 ms because the dialog may not be up at the first tick.
        cerrar.start(20);
        // The answer is false both when no dialog opens and when it is dismissed, so it cannot
        // tell the cases apart; abrio does.
        QVERIFY(!TFBackup::AplicarPoliticaAlCerrar(nullptr));
        QCOMPARE(abrio, abre);
    }
};

HALVORIN_PRUEBA(TstBackup)
#include "tst_backup.moc"
