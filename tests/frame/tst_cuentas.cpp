// Sign-up of a new agency, password change and recovery, on SQLite or
// PostgreSQL; the recovery mails through a real SMTP server on 127.0.0.1.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "windows/CambioClave.h"
#include "base/Claves.h"
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "net/Correo.h"
#include "windows/CrearCuenta.h"
#include "windows/NuevaLocalidad.h"
#include "widgets/ZupelControles.h"
#include "session/Cuentas.h"
#include "session/DM_Login.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "session/SeriesRecibo.h"
#include "windows/LoginUsuario.h"
#include "MensajesGuionados.h"
#include "windows/RecuperarPassword.h"
#include "base/Rutas.h"
#include "ServidorPython.h"
#include "db/Transaccion.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using TTipo = IServicioMensajes::TTipo;

namespace {
// For queries that give a single number; the first value of the result is converted to an integer.
int Contar(const QString &sql) { return TConsulta(sql).Escalar().toInt(); }

// DDL goes unprepared (PostgreSQL cannot prepare it).
void Directo(const QSqlDatabase &db, const QString &sql)
{
    // A failed statement is reported with the database's own text. The check returns from this
    // helper and not from the test that called it, so the test goes on after the failure.
    QSqlQuery q(db);
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

// Inserts the locality under a fixed id, so that a test can refer to it by number. Call it after
// TBaseDePrueba has been created, since it writes to that database.
void Localidad(int id, const QString &nombre, int provincia)
{
    EjecutarSQL(QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES (:i, :n, :p)"),
                {{QStringLiteral("i"), id}, {QStringLiteral("n"), nombre}, {QStringLiteral("p"), provincia}});
}

// Valid sign-up data with blanks around the agency, the e-mail and the password, so that tests see
// which of them are trimmed. The last number is the locality: a test that expects the sign-up to
// work must first insert locality 73 in province 1.
Cuentas::TDatosCuenta Datos()
{
    return {QStringLiteral("Juan Pérez"), QStringLiteral("  Inmobiliaria Sur  "), QStringLiteral(" juan@sur.com "),
            QStringLiteral("  secreto1  "), 1, 1, 73};
}

// Answers every box and keeps quiet: the checks below look at the outcome.
class TSinCajas : public TMensajesGuionados {
public:
    void Mostrar(TTipo, const QString &, const QString &) override {}
};

// The user logs in as the login window would.
bool Entrar(const QString &email, const QString &clave, bool *temporal = nullptr)
{
    // The machine check is switched off and the list of network addresses is empty, so the login
    // does not depend on the computer that runs the tests.
    GuardarConfiguracion(Config::Seccion, QStringLiteral("controlMac"), QStringLiteral("0"));
    TDM_Login dm(QStringLiteral("Halvorin"));
    dm.DireccionesMAC = [] { return QStringList(); };
    // The previous message service is kept and put back right after the login, so a script the
    // calling test has active is in force again.
    const auto previo = Mensajes::Instalar(std::make_shared<TSinCajas>());
    // Besides the result, a successful login leaves the session in UsuarioActual, which several
    // tests read or need afterwards.
    const bool ok = dm.ValidarUsuario(email, clave);
    Mensajes::Instalar(previo);
    // Written whether the login worked or not, so look at it only together with the returned
    // value.
    if (temporal) *temporal = dm.UsoClaveTemporal();
    return ok;
}
}

// Each test creates its own database, so users and companies do not carry over from one to the
// next. The false passed to TBaseDePrueba gives a database without users, as the first test
// checks.
class TstCuentas : public QObject {
    Q_OBJECT

private slots:
    // Checks what a fresh installation must bring. Company 1, its parameters and its property
    // types are the template that a sign-up copies, so the other tests depend on them.
    void instalacionNueva()
    {
        TBaseDePrueba base(false);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Usuarios")), 0);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Empresa WHERE idEmpresa = 1")), 1);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE idEmpresa = 1")), 1);
        QVERIFY(Contar(QStringLiteral("SELECT COUNT(*) FROM TiposDeInmuebles WHERE idEmpresa = 1")) >= 5);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Modulos_Exe WHERE ExeName = 'Halvorin'")), 1);
    }

    // Each row names the field to spoil and the value to put in it, followed by the complete list
    // of messages in the order in which they must appear.
    void validarAlta_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("lineas");
        const QString nombre = QStringLiteral("- Por favor indique su nombre.");
        const QString inmobiliaria = QStringLiteral("- Por favor indique el nombre de la inmobiliaria que usará el sistema.");
        const QString pais = QStringLiteral("- Por favor indique el país de su inmobiliaria.");
        const QString provincia = QStringLiteral("- Por favor indique la provincia de su inmobiliaria.");
        const QString localidad = QStringLiteral("- Por favor indique la localidad de su inmobiliaria.");
        const QString email = QStringLiteral("- Por favor indique su e-mail.");
        const QString clave = QStringLiteral("- Por favor indique una contraseña válida ( mínimo 6 caracteres ).");
        QTest::newRow("todo bien") << "" << "" << QStringList();
        // Every message about missing data appears at once, in the order of the form, so the user
        // does not have to correct one field at a time.
        QTest::newRow("todo vacío") << "todo" << "" << QStringList{nombre, inmobiliaria, pais, provincia, localidad, email, clave};
        QTest::newRow("nombre en blanco") << "nombre" << "   " << QStringList{nombre};
        // Without a province the test clears the locality as well, hence two messages for one
        // marker.
        QTest::newRow("sin provincia ni localidad") << "provincia" << "" << QStringList{provincia, localidad};
        QTest::newRow("sin localidad") << "localidad" << "" << QStringList{localidad};
        const QString inexistente = QStringLiteral("- La localidad elegida ya no existe en esa provincia; por favor elíjala de nuevo.");
        // The province changes but no locality is chosen, so it counts as missing and not as one
        // that does not exist.
        QTest::newRow("otra provincia, sin localidad elegida") << "provinciaVacia" << "" << QStringList{localidad};
        QTest::newRow("localidad de otra provincia") << "otraProvincia" << "" << QStringList{inexistente};
        QTest::newRow("localidad que no existe") << "sinLocalidad" << "" << QStringList{inexistente};
        // 101 characters, one over the limit of 100 named in the message.
        QTest::newRow("inmobiliaria más larga que su columna") << "inmobiliaria" << QString(101, u'x')
                                                             << QStringList{QStringLiteral("- El nombre de la inmobiliaria no puede superar los 100 caracteres.")};
        // Nine characters as typed but five once the blanks are removed, so it falls below the
        // minimum of six.
        QTest::newRow("clave de 5 con blancos") << "clave" << "  12345  " << QStringList{clave};
        QTest::newRow("e-mail inválido") << "email" << "juan@sur" << QStringList{QStringLiteral("- El e-mail ingresado no es válido.")};
        QTest::newRow("e-mail con salto de línea") << "email" << "juan@sur.com\nBcc:x" << QStringList{QStringLiteral("- El e-mail ingresado no es válido.")};
        QTest::newRow("e-mail ya registrado, otra empresa y mayúsculas") << "email" << " OTRO@Norte.com " << QStringList{QStringLiteral("- Ya se encuentra registrado el mail que ingresó.")};
        // The e-mail here is badly formed, yet just the name is reported: its form is examined
        // once no required field is missing.
        QTest::newRow("el e-mail no se mira si falta otro dato") << "nombreYemail" << "juan@sur" << QStringList{nombre};
    }
    void validarAlta()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QStringList, lineas);
        TBaseDePrueba base(false);
        Localidad(73, QStringLiteral("La Plata"), 1);
        // A second company besides the template, so that the user inserted next belongs to a
        // company other than the first.
        EjecutarSQL(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre) VALUES (2, 'Norte')"));
        EjecutarSQL(QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) VALUES ('Otro', 'otro@norte.com', '', 1, 2)"));
        // Starts from data that passes and spoils one thing, so any message comes from that
        // change. The row with an empty marker matches no branch and keeps the valid data.
        Cuentas::TDatosCuenta d = Datos();
        if (campo == QLatin1String("todo")) d = {};
        else if (campo == QLatin1String("nombre")) d.nombre = valor;
        else if (campo == QLatin1String("provincia")) d.idProvincia = d.idLocalidad = 0;
        else if (campo == QLatin1String("localidad")) d.idLocalidad = 0;
        else if (campo == QLatin1String("provinciaVacia")) { d.idProvincia = 5; d.idLocalidad = 0; }
        else if (campo == QLatin1String("otraProvincia")) d.idProvincia = 5;
        else if (campo == QLatin1String("sinLocalidad")) d.idLocalidad = 999;
        else if (campo == QLatin1String("inmobiliaria")) d.inmobiliaria = valor;
        else if (campo == QLatin1String("clave")) d.clave = valor;
        else if (campo == QLatin1String("email")) d.email = valor;
        else if (campo == QLatin1String("nombreYemail")) { d.nombre.clear(); d.email = valor; }
        QCOMPARE(Cuentas::ValidarAlta(d), lineas);
    }

    // Follows one sign-up through every table it writes. The template is altered first, so that a
    // value copied from it, one reset and one set by the sign-up itself can be told apart.
    void altaCompleta()
    {
        TBaseDePrueba base(false);
        Localidad(73, QStringLiteral("La Plata"), 1);
        // The template's mail and file-transfer accounts stay with it.
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET smtpServer = 'smtp.modelo.com', smtpUser = 'modelo@x.com', "
                                   "smtpPassword = 'enc:secreto', ftpHost = 'ftp.modelo.com', ftpUser = 'modelo', "
                                   "ftpPassword = 'enc:otro', rutaBackupRemoto = '/copias', CantCopiasReciboInq = 3, "
                                   "porcMoraDiario = 0.1234, verCGBalance = 1, verADAgenda = 1 WHERE idEmpresa = 1"));
        // The template's receipt counter is moved to 500. The new company must still start at 0,
        // which the check on its series shows.
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET recibo = 500 WHERE idEmpresa = 1 AND tipo = 'I'"));
        // Changes three columns of one template row. The new company must get 0, 0 and 1 there
        // instead of the 57, 1 and 9 written here.
        EjecutarSQL(QStringLiteral("UPDATE TiposDeInmuebles SET indice = 57, aplicaTopeFacturableAlq = 1, diaInicialCalculoMora = 9 "
                                   "WHERE idEmpresa = 1 AND Sigla = 'CA'"));
        const auto c = Cuentas::CrearCuenta(Datos());
        QVERIFY(c.idEmpresa > 1);
        TConsulta e(QStringLiteral("SELECT Nombre, email, idcondIva, mostrarBienvenida, idPais, idProvincia, idLocalidad, CUIT "
                                   "FROM Empresa WHERE idEmpresa = :e"));
        e.Bind(QStringLiteral("e"), c.idEmpresa).Exec();
        QVERIFY(e.Next());
        QCOMPARE(e.Valor(0).toString(), QStringLiteral("Inmobiliaria Sur"));
        // The company keeps the e-mail exactly as typed, blanks included, while the user's alias
        // further down is trimmed. The alias is the one used to log in.
        QCOMPARE(e.Valor(1).toString(), QStringLiteral(" juan@sur.com "));
        QCOMPARE(e.Valor(2).toString(), QStringLiteral("RM"));
        QCOMPARE(e.Valor(3).toInt(), 1);
        QCOMPARE(e.Valor(6).toInt(), 73);
        QCOMPARE(e.Valor(7).toString(), QString());

        // CargarParametros takes the company from the current user, so this has to be set first.
        // Without it the checks would look at another company's parameters.
        UsuarioActual.idEmpresa = c.idEmpresa;
        CargarParametros();
        const TParametros &p = ParametrosEmpresa;
        // Its receipt series start at branch 1, counter 0 (the template's counter stays its own).
        for (const auto &serie : {SeriesRecibo::TSerie::Inquilinos(c.idEmpresa), SeriesRecibo::TSerie::Propietarios(c.idEmpresa)}) {
            const SeriesRecibo::TValores v = SeriesRecibo::Leer(serie);
            QCOMPARE(v.sucursal.toInt(), 1);
            QCOMPARE(v.recibo.toInt(), 0);
        }
        // These formats and the flags after them are set by the sign-up. The diary flag was turned
        // on in the template above, so finding it off shows that it was not copied.
        QCOMPARE(p.idFormatoImpPagoInq, 10);
        QCOMPARE(p.idFormatoImpPagoProp, 10);
        QCOMPARE(p.idFormatoImpGenerica, 5);
        QCOMPARE(p.verADAgenda, false);
        QVERIFY(p.verADAlquileres && p.verADVentas && p.verADSolicitudes && p.verADConsorcios && p.verADInternet
                && p.verADUtiles && p.verADCuentas && p.verPropImpInquilino);
        QCOMPARE(p.CantCopiasReciboInq, 3);                          // copied
        // Compared as Currency, so all four decimals must have survived the copy.
        QCOMPARE(p.porcMoraDiario, Currency::FromVariant(QStringLiteral("0.1234")));
        QCOMPARE(p.verCGBalance, true);
        QCOMPARE(p.rutaInstalacion, Rutas::CarpetaInstalacion());
        QCOMPARE(p.rutaBackup, Rutas::CarpetaInstalacion());
        // Accounts and passwords for mail and file transfer were filled in on the template, so
        // finding them empty shows that a new agency does not inherit them.
        for (const QString &secreto : {p.smtpServer, p.smtpUser, p.smtpPassword, p.ftpHost, p.ftpUser, p.ftpPassword, p.rutaBackupRemoto})
            QCOMPARE(secreto, QString());

        TConsulta u(QStringLiteral("SELECT Nombre, Alias, Password, idGrupo, idEmpresa, estado, fechaAlta FROM Usuarios WHERE idUsuario = :u"));
        u.Bind(QStringLiteral("u"), c.idUsuario).Exec();
        QVERIFY(u.Next());
        QCOMPARE(u.Valor(0).toString(), QStringLiteral("Juan Pérez"));
        QCOMPARE(u.Valor(1).toString(), QStringLiteral("juan@sur.com"));
        // Only the form of the stored value is checked here; that it matches the password is shown
        // by the login near the end.
        QVERIFY(Claves::EsHash(u.Valor(2).toString()));
        // The first user is in the agency's own copy of the administrators' group.
        const int grupo = u.Valor(3).toInt();
        QCOMPARE(u.Valor(4).toInt(), c.idEmpresa);
        {
            TConsulta g(QStringLiteral("SELECT Grupo, esAdministrador, idEmpresa FROM Grupos WHERE idGrupo = :g"));
            g.Bind(QStringLiteral("g"), grupo).Exec();
            QVERIFY(g.Next());
            QCOMPARE(g.Valor(0).toString(), QStringLiteral("Administradores"));
            QCOMPARE(g.Valor(1).toInt(), 1);
            QCOMPARE(g.Valor(2).toInt(), c.idEmpresa);
        }
        QCOMPARE(u.Valor(5).toString(), QStringLiteral("A"));
        QCOMPARE(ComoFechaHora(u.Valor(6)).date(), QDate::currentDate());

        // Property types: one per template row, counters at 0, pointing at the template.
        const auto tipos = [](int empresa) {
            // Builds one text per property type so that both companies can be compared as lists.
            // For the template it writes what the copy should hold: 0, 0 and 1 in the reset
            // columns and its own idTipo at the end. For the new company it writes what is really
            // stored.
            QStringList l;
            TConsulta q(QStringLiteral("SELECT Nombre, Sigla, indice, diaVto, diaVtoImpresion, idGrupoInmuebles, aplicaTopeFacturableAlq, "
                                       "diaInicialCalculoMora, idTipoWeb, idTipo, idUsuario, estado, fechaAlta FROM TiposDeInmuebles "
                                       "WHERE idEmpresa = :e ORDER BY Sigla"));
            q.Bind(QStringLiteral("e"), empresa).Exec();
            while (q.Next()) {
                if (empresa == 1) {
                    l << QStringLiteral("%1|%2|0|%3|%4|%5|0|1|%6").arg(q.Valor(0).toString(), q.Valor(1).toString(), q.Valor(3).toString(),
                                                                        q.Valor(4).toString(), q.Valor(5).toString(), q.Valor(9).toString());
                } else {
                    // The last part is idTipoWeb, set against the template's idTipo. The lists are
                    // therefore equal only if each new row points at the row it was copied from.
                    l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9").arg(q.Valor(0).toString(), q.Valor(1).toString(), q.Valor(2).toString(),
                                                                          q.Valor(3).toString(), q.Valor(4).toString(), q.Valor(5).toString(),
                                                                          q.Valor(6).toString(), q.Valor(7).toString(), q.Valor(8).toString());
                    // The audit columns cannot equal the template's, so they are checked apart. A
                    // row without a user, not in state A or not dated today adds an extra line,
                    // and the comparison of the lists fails.
                    if (q.Valor(10).toInt() == 0 || q.Valor(11).toString() != QLatin1String("A")
                        || ComoFecha(q.Valor(12)) != QDate::currentDate())
                        l << QStringLiteral("auditoría incompleta");
                }
            }
            return l;
        };
        // Both queries sort by Sigla, so the rows line up although their ids differ.
        QCOMPARE(tipos(c.idEmpresa), tipos(1));

        // The new user logs in; the password was trimmed at sign-up as at login.
        QVERIFY(Entrar(QStringLiteral("Juan@Sur.com"), QStringLiteral("secreto1")));
        // The login itself filled UsuarioActual here, replacing what was set by hand earlier in
        // this test.
        QCOMPARE(UsuarioActual.idEmpresa, c.idEmpresa);
        QCOMPARE(UsuarioActual.idGrupo, grupo);
        // Nobody else can take that e-mail, whatever its case.
        QVERIFY_THROWS_EXCEPTION(EZupel, EjecutarSQL(QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, idGrupo, idEmpresa) "
                                                                    "VALUES ('Copia', 'JUAN@SUR.COM', 1, 1)")));
    }

    // Makes the last step of a sign-up fail and checks that the earlier ones leave nothing behind,
    // first by a direct call and then through the window.
    void altaEsTodoONada()
    {
        TBaseDePrueba base(false);
        Localidad(73, QStringLiteral("La Plata"), 1);
        // The last insert (the property types) fails.
        if (TBaseDePrueba::EsPostgres()) {
            // PostgreSQL needs a function for a trigger to run, while SQLite takes the body in the
            // trigger itself. In both cases rows of company 1 are let through, so just the copy
            // for the new company fails.
            Directo(base.Db(), QStringLiteral("CREATE FUNCTION falla_tipos() RETURNS trigger LANGUAGE plpgsql AS "
                                       "$$ BEGIN IF NEW.idEmpresa <> 1 THEN RAISE EXCEPTION 'falla provocada'; END IF; RETURN NEW; END $$"));
            Directo(base.Db(), QStringLiteral("CREATE TRIGGER falla_tipos BEFORE INSERT ON TiposDeInmuebles FOR EACH ROW EXECUTE FUNCTION falla_tipos()"));
        } else {
            Directo(base.Db(), QStringLiteral("CREATE TRIGGER falla_tipos BEFORE INSERT ON TiposDeInmuebles WHEN NEW.idEmpresa <> 1 "
                                       "BEGIN SELECT RAISE(ABORT, 'falla provocada'); END"));
        }
        // Joins the row counts of four tables in one text, so a single comparison notices a row
        // left over in any of them.
        const auto cuenta = [] {
            return QStringLiteral("%1 %2 %3 %4").arg(Contar(QStringLiteral("SELECT COUNT(*) FROM Empresa")))
                .arg(Contar(QStringLiteral("SELECT COUNT(*) FROM Parametros")))
                .arg(Contar(QStringLiteral("SELECT COUNT(*) FROM Usuarios")))
                .arg(Contar(QStringLiteral("SELECT COUNT(*) FROM TiposDeInmuebles")));
        };
        const QString antes = cuenta();
        QVERIFY_THROWS_EXCEPTION(EZupel, Cuentas::CrearCuenta(Datos()));
        QCOMPARE(cuenta(), antes);
        // Through the window: the standard message, and the dialog stays open.
        TFCrearCuenta d;
        d.Inicializar();
        // The form opens with country 1, province 1 and locality 73 chosen. The test inserted that
        // locality, so the location needs no further input.
        QCOMPARE(d.DBMLPais->currentData().toInt(), 1);
        QCOMPARE(d.DBMLProvincia->currentData().toInt(), 1);
        QCOMPARE(d.DBMLLocalidades->currentData().toInt(), 73);
        d.MENombre->setText(QStringLiteral("Juan"));
        d.MEInmobiliaria->setText(QStringLiteral("Sur"));
        d.MEUser->setText(QStringLiteral("juan@sur.com"));
        d.MEPass->setText(QStringLiteral("secreto1"));
        {
            // The same failure that reaches the direct call as an exception is shown here as a
            // message box.
            TGuion g;
            g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación."));
            d.AAceptar->trigger();
        }
        // The dialog is still open with what was typed in it, which the second attempt below makes
        // use of.
        QCOMPARE(d.result(), 0);
        QCOMPARE(cuenta(), antes);
        // PostgreSQL requires the table name when dropping a trigger and SQLite does not accept
        // it, so that part is added for one of them only.
        Directo(base.Db(), QStringLiteral("DROP TRIGGER falla_tipos") + (TBaseDePrueba::EsPostgres() ? QStringLiteral(" ON TiposDeInmuebles") : QString()));
        // The second attempt on the same dialog has to succeed. This shows that the failed one
        // left neither a half-made account nor a taken e-mail.
        d.AAceptar->trigger();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Email(), QStringLiteral("juan@sur.com"));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Usuarios WHERE Alias = 'juan@sur.com'")), 1);
    }

    // Checks how the three location lists depend on one another: the country decides the provinces
    // and the province decides the localities.
    void ventanaDeAlta()
    {
        TBaseDePrueba base(false);
        Localidad(73, QStringLiteral("La Plata"), 1);
        Localidad(74, QStringLiteral("Berisso"), 1);
        // This one is in another province, so it must be missing from the list at first and appear
        // once province 22 is chosen.
        Localidad(200, QStringLiteral("Rosario"), 22);
        TFCrearCuenta d;
        d.Inicializar();
        QCOMPARE(d.windowTitle(), QStringLiteral("Crear nueva cuenta"));
        // The blank at the end is part of the button's text.
        QCOMPARE(d.AAceptar->text(), QStringLiteral("Crear "));
        QVERIFY(d.DBMLLocalidades->findData(74) >= 0);
        QCOMPARE(d.DBMLLocalidades->findData(200), -1);
        // The same limit of 100 that ValidarAlta applies, so the field does not let the user type
        // a longer name.
        QCOMPARE(d.MEInmobiliaria->maxLength(), 100);
        QCOMPARE(ColorControl::Actual(d.MENombre), ColorControl::Faltante);
        // Choosing a province empties the locality (painted as missing) and lists that province's.
        d.DBMLProvincia->setCurrentIndex(d.DBMLProvincia->findData(22));
        QCOMPARE(d.DBMLLocalidades->currentIndex(), -1);
        QCOMPARE(ColorControl::Actual(d.DBMLLocalidades), ColorControl::Faltante);
        QVERIFY(d.DBMLLocalidades->findData(200) >= 0);
        QCOMPARE(d.DBMLLocalidades->findData(73), -1);
        // The seeded main cities are offered.
        QVERIFY(d.DBMLLocalidades->findText(QStringLiteral("Venado Tuerto")) >= 0);
        // With no country the province list is emptied, not just left without a choice.
        d.DBMLPais->setCurrentIndex(-1);
        QCOMPARE(d.DBMLProvincia->currentIndex(), -1);
        QCOMPARE(d.DBMLProvincia->count(), 0);
        TGuion g;
        // Just the beginning of the box is given here. The line about the country is looked for in
        // the recorded text afterwards, since it comes later in the same message.
        g.s().Esperar(TTipo::ListaErrores, QStringLiteral("- Por favor indique su nombre.\n- Por favor indique el nombre de la inmobiliaria"));
        d.AAceptar->trigger();
        QVERIFY2(g.s().mostrados.last().contains(QStringLiteral("- Por favor indique el país de su inmobiliaria.")), qPrintable(g.s().mostrados.last()));
        QCOMPARE(d.result(), 0);
    }

    // On a database as installed (no locality 73 of the province), the form
    // opens complete: country, province and the province's main city
    // chosen, none painted as missing.
    void altaConLaLocalidadPrincipal()
    {
        TBaseDePrueba base(false);
        TFCrearCuenta d;
        d.Inicializar();
        QCOMPARE(d.DBMLPais->currentData().toInt(), 1);
        QCOMPARE(d.DBMLProvincia->currentData().toInt(), 1);
        // Compared by name, because the locality comes from the installed data and its id is not
        // fixed by this test.
        QCOMPARE(d.DBMLLocalidades->currentText(), QStringLiteral("La Plata"));
        for (QComboBox *c : {d.DBMLPais, d.DBMLProvincia, d.DBMLLocalidades}) QVERIFY(ColorControl::Actual(c) != ColorControl::Faltante);
    }

    // A locality the list lacks is added from the form and chosen.
    void localidadNuevaDesdeElAlta()
    {
        TBaseDePrueba base(false);
        TFCrearCuenta d;
        d.Inicializar();
        d.DBMLProvincia->setCurrentIndex(d.DBMLProvincia->findData(22));
        bool visto = false;
        // click() does not return until the modal window closes. The function is queued beforehand
        // so that the window's own event loop runs it, fills in the name and accepts.
        QTimer::singleShot(0, this, [&] {
            auto *nueva = qobject_cast<TFNuevaLocalidad *>(QApplication::activeModalWidget());
            QVERIFY(nueva);
            // A failed check inside the queued function leaves that function alone. This flag lets
            // the test confirm that the window really appeared.
            visto = true;
            nueva->findChild<TDBZupelEdit *>()->setText(QStringLiteral("Villa Cañás"));
            nueva->AAceptar->trigger();
        });
        d.BNuevaLocalidad->click();
        QVERIFY(visto);
        QCOMPARE(d.DBMLLocalidades->currentText(), QStringLiteral("Villa Cañás"));
        // The locality is no longer painted as missing, so the new one counts as a proper choice.
        QCOMPARE(ColorControl::Actual(d.DBMLLocalidades), ColorControl::Inactivo);
        Cuentas::TDatosCuenta datos = d.Datos();
        QCOMPARE(datos.idProvincia, 22);
        // The name, the agency and other fields are still empty and give messages of their own.
        // The test therefore looks just for the word that the locality messages contain.
        QVERIFY(!Cuentas::ValidarAlta(datos).join(u'\n').contains(QStringLiteral("localidad")));
    }

    void cambioDeClave()
    {
        TBaseDePrueba base(false);
        Localidad(73, QStringLiteral("La Plata"), 1);
        Cuentas::CrearCuenta(Datos());
        // The session has to exist first: ValidarCambio and the window take the user whose
        // password is changed from it.
        QVERIFY(Entrar(QStringLiteral("juan@sur.com"), QStringLiteral("secreto1")));
        const QString mala = QStringLiteral("- La Contraseña Actual es incorrecta.");
        const QString distinta = QStringLiteral("- Su nueva contraseña y la confirmación de la misma no coinciden.");
        const QString corta = QStringLiteral("- Por favor indique una contraseña válida ( mínimo 6 caracteres ).");
        // Both faults are reported together, with the mismatch ahead of the wrong current
        // password.
        QCOMPARE(Cuentas::ValidarCambio(QStringLiteral("otra"), QStringLiteral("nueva12"), QStringLiteral("nueva13")),
                 (QStringList{distinta, mala}));
        // The blank before the current password and those around the new one are ignored, so the
        // two new ones match. Five characters remain, and the length is the one complaint left.
        QCOMPARE(Cuentas::ValidarCambio(QStringLiteral(" secreto1"), QStringLiteral(" 12345 "), QStringLiteral("12345")), QStringList{corta});
        QCOMPARE(Cuentas::ValidarCambio(QStringLiteral("secreto1"), QStringLiteral(" nueva12"), QStringLiteral("nueva12 ")), QStringList());

        TFCambioClave c;
        c.Inicializar();
        QCOMPARE(c.LUsuario->text(), QStringLiteral("juan@sur.com"));
        QCOMPARE(c.LNombre->text(), QStringLiteral("Juan Pérez"));
        c.edPass->setText(QStringLiteral("secreto1"));
        // Typed with a leading blank that the confirmation lacks. The window must store it
        // trimmed, since the login below uses it without the blank.
        c.edNuevoPass->setText(QStringLiteral(" nueva12"));
        c.edNuevoPass2->setText(QStringLiteral("nueva12"));
        c.AAceptar->trigger();
        QCOMPARE(c.result(), int(QDialog::Accepted));
        QVERIFY(!Entrar(QStringLiteral("juan@sur.com"), QStringLiteral("secreto1")));
        QVERIFY(Entrar(QStringLiteral("juan@sur.com"), QStringLiteral("nueva12")));
    }

    // The password the login remembers follows a change of that user's
    // password, and only of that user's.
    void claveRecordadaTrasElCambio_data()
    {
        QTest::addColumn<QString>("recordado");
        QTest::addColumn<QString>("queda");
        // The remembered user differs from the session's in a blank and in capitals and still
        // counts as the same person, so the remembered password has to change too.
        QTest::newRow("el mismo usuario") << " JUAN@sur.com" << "nueva12";
        QTest::newRow("otro usuario") << "ana@sur.com" << "secreto1";
    }
    // If the remembered password did not follow the change, the next login would offer one that no
    // longer works. For another user's password the opposite holds, and it must be left alone.
    void claveRecordadaTrasElCambio()
    {
        QFETCH(QString, recordado);
        QFETCH(QString, queda);
        TBaseDePrueba base(false);
        Localidad(73, QStringLiteral("La Plata"), 1);
        Cuentas::CrearCuenta(Datos());
        QVERIFY(Entrar(QStringLiteral("juan@sur.com"), QStringLiteral("secreto1")));
        GuardarConfiguracion(Config::Seccion, QStringLiteral("recordarCuenta"), QStringLiteral("1"));
        GuardarConfiguracion(Config::Seccion, QStringLiteral("user"), recordado);
        // The remembered password is stored in protected form, so it is written and read with the
        // matching pair of functions and not as plain text.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("pass"), ProtegerClaveRecordada(QStringLiteral("secreto1")));
        Cuentas::CambiarClave(QStringLiteral("nueva12"));
        QCOMPARE(RecuperarClaveRecordada(Config::Pass()), queda);
    }

    // Takes one user through password recovery: refused addresses, a mail that fails, a mail that
    // arrives, login with either password, the change and an expired temporary password. The steps
    // share the same user and mailbox, so each depends on what the earlier ones left.
    void recuperacion()
    {
        TBaseDePrueba base(false);
        Localidad(73, QStringLiteral("La Plata"), 1);
        Cuentas::CrearCuenta(Datos());
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlContacto"), QStringLiteral("https://soporte.example/contacto"));
        QTemporaryDir buzon;
        TServidorPython smtp;
        const QString e = smtp.Iniciar(QStringLiteral("servidor_smtp.py"), {QStringLiteral("--carpeta"), buzon.path()});
        QVERIFY2(e.isEmpty(), qPrintable(e));
        Correo::TServidor servidor{QStringLiteral("127.0.0.1:%1").arg(smtp.Puerto()), 25, {}, {}, QStringLiteral("sistema@varentis.example")};
        // Both flags gather over every mail sent through the function below, including those that
        // fail, and once set they stay set.
        bool transaccionAbierta = false;
        bool enviadaSinGuardar = false; // a mail went out with a password the database did not hold yet
        // Stands in for the real sender and looks at the database at the moment of sending. The
        // temporary password must already be saved, or the user could receive one that does not
        // work, and no transaction may be open during the slow network call. It uses servidor by
        // reference, so changing that variable makes later sends fail or work.
        const Cuentas::TEnviador enviar = [&](const Cuentas::TMailRecuperacion &m) {
            transaccionAbierta = transaccionAbierta || TTransaccion::HayAbierta(base.Db());
            enviadaSinGuardar = enviadaSinGuardar || Contar(QStringLiteral("SELECT COUNT(*) FROM Usuarios WHERE PasswordTemporal IS NOT NULL")) == 0;
            return Correo::Enviar(servidor, {m.para, m.asunto, m.cuerpo.join(u'\n'), {}});
        };

        QCOMPARE(Cuentas::RecuperarClave(QStringLiteral(" juan@sur "), enviar), Cuentas::TRecuperacion::EmailInvalido);
        QCOMPARE(Cuentas::RecuperarClave(QStringLiteral("nadie@sur.com"), enviar), Cuentas::TRecuperacion::NoRegistrado);
        // Neither an invalid address nor an unknown one leads to a mail.
        QCOMPARE(QDir(buzon.path()).entryList({QStringLiteral("*.json")}).size(), 0);

        // The mail fails: nothing stored, the old password works.
        const Correo::TServidor bueno = servidor;
        servidor.servidor = QStringLiteral("127.0.0.1:1");
        QString error;
        // The last argument is optional and receives the reason when the sending fails.
        QCOMPARE(Cuentas::RecuperarClave(QStringLiteral("JUAN@sur.com"), enviar, &error), Cuentas::TRecuperacion::FalloEnvio);
        QVERIFY(!error.isEmpty());
        // The password had been saved before sending, so this shows that it was removed again
        // after the failure.
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Usuarios WHERE PasswordTemporal IS NOT NULL")), 0);
        QVERIFY(Entrar(QStringLiteral("juan@sur.com"), QStringLiteral("secreto1")));

        servidor = bueno;
        QCOMPARE(Cuentas::RecuperarClave(QStringLiteral(" Juan@Sur.com "), enviar), Cuentas::TRecuperacion::Enviada);
        QVERIFY(!transaccionAbierta);
        QVERIFY(!enviadaSinGuardar);
        // A later mail that fails puts back the pending temporary password.
        const auto pendiente = [] { return TConsulta(QStringLiteral("SELECT PasswordTemporal FROM Usuarios WHERE Alias = 'juan@sur.com'")).Escalar(); };
        const QVariant antesDelFallo = pendiente();
        servidor.servidor = QStringLiteral("127.0.0.1:1");
        QCOMPARE(Cuentas::RecuperarClave(QStringLiteral("juan@sur.com"), enviar), Cuentas::TRecuperacion::FalloEnvio);
        servidor = bueno;
        // The user may still hold the earlier mail, so its password has to keep working when a new
        // one could not be delivered.
        QCOMPARE(pendiente(), antesDelFallo);
        // The first mail that arrived. The earlier failed attempt was aimed at another port, so it
        // left no file and took no number.
        QFile f(QDir(buzon.path()).filePath(QStringLiteral("001.json")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject r = QJsonDocument::fromJson(f.readAll()).object();
        QCOMPARE(r.value(QStringLiteral("para")).toArray().first().toString(), QStringLiteral("juan@sur.com"));
        QCOMPARE(r.value(QStringLiteral("asunto")).toString(), QStringLiteral("Varentis | recuperacion de contraseña"));
        const QString cuerpo = r.value(QStringLiteral("cuerpo")).toString();
        QVERIFY2(cuerpo.startsWith(QStringLiteral("Estimado Juan Pérez")), qPrintable(cuerpo));
        QVERIFY(cuerpo.contains(QLatin1String("Para mas informacion ingrese a https://soporte.example/contacto")));
        // The pattern takes the word after the colon, so the temporary password may hold just
        // letters, digits and underscores.
        const auto m = QRegularExpression(QStringLiteral("Su clave de acceso actual es: (\\w+)")).match(cuerpo);
        QVERIFY(m.hasMatch());
        const QString temporal = m.captured(1);
        QVERIFY(!cuerpo.contains(QLatin1String("secreto1")));
        // The database must not contain the mailed password in readable form.
        QVERIFY(!TConsulta(QStringLiteral("SELECT PasswordTemporal FROM Usuarios WHERE Alias = 'juan@sur.com'")).Escalar().toString().contains(temporal));

        // Both passwords work until the temporary one is used; it asks for a change.
        bool usoTemporal = true;
        // A login with the usual password means the temporary one is no longer necessary, and the
        // check after it expects it to be gone.
        QVERIFY(Entrar(QStringLiteral("juan@sur.com"), QStringLiteral("secreto1"), &usoTemporal));
        QVERIFY(!usoTemporal);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Usuarios WHERE PasswordTemporal IS NOT NULL")), 0); // not needed any more
        QCOMPARE(Cuentas::RecuperarClave(QStringLiteral("juan@sur.com"), enviar), Cuentas::TRecuperacion::Enviada);
        const QString temporal2 = QRegularExpression(QStringLiteral("Su clave de acceso actual es: (\\w+)"))
                                      .match(QJsonDocument::fromJson([&] {
                                                 // The second mail delivered. The failed attempt
                                                 // between the two did not reach this server.
                                                 QFile g(QDir(buzon.path()).filePath(QStringLiteral("002.json")));
                                                 g.open(QIODevice::ReadOnly);
                                                 return g.readAll();
                                             }()).object().value(QStringLiteral("cuerpo")).toString())
                                      .captured(1);
        QVERIFY(!Entrar(QStringLiteral("juan@sur.com"), temporal)); // the first one was dropped
        // The blank in front is ignored for a temporary password just as for a normal one.
        QVERIFY(Entrar(QStringLiteral("juan@sur.com"), QStringLiteral(" ") + temporal2, &usoTemporal));
        QVERIFY(usoTemporal);
        // After such a login the temporary password is accepted as the current one, although it is
        // not the user's permanent password.
        QVERIFY(Cuentas::ValidarCambio(temporal2, QStringLiteral("nueva12"), QStringLiteral("nueva12")).isEmpty());
        // The change ends both earlier passwords, the temporary one and the original, as the next
        // two logins show.
        Cuentas::CambiarClave(QStringLiteral("nueva12"));
        QVERIFY(!Entrar(QStringLiteral("juan@sur.com"), temporal2));
        QVERIFY(!Entrar(QStringLiteral("juan@sur.com"), QStringLiteral("secreto1")));
        QVERIFY(Entrar(QStringLiteral("juan@sur.com"), QStringLiteral("nueva12")));

        // An expired temporary password is refused.
        QCOMPARE(Cuentas::RecuperarClave(QStringLiteral("juan@sur.com"), enviar), Cuentas::TRecuperacion::Enviada);
        // Replaces the mailed password with a known one that expired 60 seconds ago. The time is
        // written in UTC; with local time, the computer's time zone would decide whether it had
        // expired.
        EjecutarSQL(QStringLiteral("UPDATE Usuarios SET PasswordTemporal = :h, venceClaveTemporal = :v WHERE Alias = 'juan@sur.com'"),
                    {{QStringLiteral("h"), Claves::Hash(QStringLiteral("vencida1"))},
                     {QStringLiteral("v"), QDateTime::currentDateTimeUtc().addSecs(-60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
        QVERIFY(!Entrar(QStringLiteral("juan@sur.com"), QStringLiteral("vencida1")));
    }

    // Goes through the answers of the recovery window and checks that it stays open after each
    // failure, with the text that fits the case.
    void ventanaDeRecuperacion()
    {
        TBaseDePrueba base(false);
        Localidad(73, QStringLiteral("La Plata"), 1);
        Cuentas::CrearCuenta(Datos());
        // The program's own account is used, not the session's company.
        GuardarConfiguracion(Correo::Seccion, QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
        // Port 1 again makes the connection fail, this time through the separate port setting, as
        // the server address carries none.
        GuardarConfiguracion(Correo::Seccion, QStringLiteral("Puerto"), QStringLiteral("1"));
        GuardarConfiguracion(Correo::Seccion, QStringLiteral("Usuario"), QStringLiteral("sistema@varentis.example"));
        // This address has to appear in the warning, so it is saved before the window tries to
        // send.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlFabricante"), QStringLiteral("https://varentis.example"));
        TFRecuperarPassword d;
        d.SetEmail(QStringLiteral("juan@sur.com"));
        {
            TGuion g;
            g.s().Esperar(TTipo::Advertencia, QStringLiteral("No fue posible enviarle su contraseña, por favor ingrese en https://varentis.example para más información."));
            d.AAceptar->trigger();
        }
        QCOMPARE(d.result(), 0);
        // The window's failed attempt must leave no temporary password behind either.
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Usuarios WHERE PasswordTemporal IS NOT NULL")), 0);
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("Su email no se encuentra registrado en el sistema."));
            d.MEUser->setText(QStringLiteral("nadie@sur.com"));
            d.AAceptar->trigger();
        }
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("Por favor indique un mail válido."));
            d.MEUser->setText(QStringLiteral("   "));
            d.AAceptar->trigger();
        }
        d.MEUser->setText(QStringLiteral("juan@sur.com"));
        // An empty text means the mail was sent, so this replaces the failing account with a send
        // that always works and leaves just the window's reaction to success to check.
        d.Enviador = [](const Cuentas::TMailRecuperacion &) { return QString(); };
        d.AAceptar->trigger();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // A temporary password opens a session only after it has been changed. The test first cancels
    // the change and then completes it in the same login window.
    void loginConClaveTemporalObligaACambiarla()
    {
        TBaseDePrueba base(false);
        Localidad(73, QStringLiteral("La Plata"), 1);
        Cuentas::CrearCuenta(Datos());
        // The login window is used directly here and not through Entrar, so the machine check has
        // to be switched off separately.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("controlMac"), QStringLiteral("0"));
        // Sets the password for every user, which here is the one just created. Its expiry lies an
        // hour ahead in UTC, so it is valid for the whole test.
        EjecutarSQL(QStringLiteral("UPDATE Usuarios SET PasswordTemporal = :h, venceClaveTemporal = :v"),
                    {{QStringLiteral("h"), Claves::Hash(QStringLiteral("Temporal7"))},
                     {QStringLiteral("v"), QDateTime::currentDateTimeUtc().addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
        TFLoginUsuario login(nullptr, QStringLiteral("Halvorin"));
        login.Inicializar({QStringLiteral("Halvorin"), QStringLiteral("juan@sur.com"), QStringLiteral("Temporal7")});
        // With this ticked the login saves the password. The end of the test checks that it is the
        // new one and not the temporary one that was typed.
        login.CBRecordar->setChecked(true);
        // The change is cancelled: no session.
        QTimer::singleShot(0, this, [] {
            auto *c = qobject_cast<TFCambioClave *>(QApplication::activeModalWidget());
            QVERIFY(c);
            // The temporary password has already been checked by the login, so the field for the
            // current one is not open to editing.
            QVERIFY(c->edPass->isReadOnly());
            c->ACancelar->trigger();
        });
        login.ALoguearse->trigger();
        QCOMPARE(login.result(), 0);
        // The password field is emptied after the cancelled change, so it has to be typed again
        // for the next attempt.
        QCOMPARE(login.MEPassword->text(), QString());
        // Then done.
        login.MEPassword->setText(QStringLiteral("Temporal7"));
        QTimer::singleShot(0, this, [] {
            auto *c = qobject_cast<TFCambioClave *>(QApplication::activeModalWidget());
            QVERIFY(c);
            c->edNuevoPass->setText(QStringLiteral("definitiva1"));
            c->edNuevoPass2->setText(QStringLiteral("definitiva1"));
            c->AAceptar->trigger();
        });
        {
            TGuion g;
            // Just the second attempt has a script for this message, since a cancelled change
            // announces nothing.
            g.s().Esperar(TTipo::Informacion, QStringLiteral("Su Contraseña se modificó correctamente."));
            login.ALoguearse->trigger();
        }
        QCOMPARE(login.result(), int(QDialog::Accepted));
        // Without this the next start would offer the temporary password, which the change has
        // already ended.
        QCOMPARE(RecuperarClaveRecordada(Config::Pass()), QStringLiteral("definitiva1"));
        QVERIFY(!Entrar(QStringLiteral("juan@sur.com"), QStringLiteral("Temporal7")));
        QVERIFY(Entrar(QStringLiteral("juan@sur.com"), QStringLiteral("definitiva1")));
    }
};

HALVORIN_PRUEBA(TstCuentas)
#include "tst_cuentas.moc"
