// The login checks, the re-hash of old passwords, the group rights and the
// menu registration, on SQLite or PostgreSQL; and the login window's own part.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "widgets/AccesosMenu.h"
#include "base/Claves.h"
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "windows/AvisoMantenimientoServer.h"
#include "session/DM_Login.h"
#include "widgets/Escritorio.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "windows/LoginUsuario.h"
#include "MensajesGuionados.h"
#include "windows/ServiciosPrograma.h"
#include "windows/TFMenu.h"
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

using TTipo = IServicioMensajes::TTipo;

namespace {
// The program name the rights tables know. The tests write idModuloExe 1 by hand in their SQL, so
// this name has to be the one registered under that id.
const QString Modulo = QStringLiteral("Halvorin");

int Contar(const QString &sql) { return TConsulta(sql).Escalar().toInt(); }

void Ajustar(const QString &clave, const QString &valor) { GuardarConfiguracion(Config::Seccion, clave, valor); }

// A hash is slow by design: each fixture password is hashed once per run.
QString HashDe(const QString &clave)
{
    // Being static, the cache outlives the single test row: validarUsuario calls Preparar for each
    // of its rows, and without it every row would pay for three slow hashes again.
    static QHash<QString, QString> hechos;
    if (clave.isEmpty()) return clave;
    if (!hechos.contains(clave)) hechos.insert(clave, Claves::Hash(clave));
    return hechos.value(clave);
}

// Company 1 with an administrator (group 1) and a salesman (group 2), and
// company 2 with its own user.
void Preparar()
{
    // Group 1 and company 1 are not inserted here although users below belong to them, so the test
    // database must already bring them. The rights 1, 0, 0 are the ones validarUsuario expects in
    // UsuarioActual for the salesman.
    EjecutarSQL(QStringLiteral("INSERT INTO Grupos (idGrupo, Grupo, permiteAlta, permiteModificacion, permiteBaja) "
                               "VALUES (2, 'Ventas', 1, 0, 0)"));
    EjecutarSQL(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre) VALUES (2, 'Otra')"));
    // Group and company rows go in before the users that refer to them. The ids 10 to 13 are fixed
    // because the tests name them literally in their checks and SQL.
    const auto usuario = [](int id, const QString &alias, const QString &clave, int grupo, int empresa) {
        EjecutarSQL(QStringLiteral("INSERT INTO Usuarios (idUsuario, Nombre, Alias, Password, idGrupo, idEmpresa) "
                                   "VALUES (:id, :n, :a, :p, :g, :e)"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("n"), QStringLiteral("Usuario %1").arg(id)},
                     {QStringLiteral("a"), alias}, {QStringLiteral("p"), HashDe(clave)},
                     {QStringLiteral("g"), grupo}, {QStringLiteral("e"), empresa}});
    };
    usuario(10, QStringLiteral("admin@inmo.com"), QStringLiteral("secreto1"), 1, 1);
    usuario(11, QStringLiteral("ventas@inmo.com"), QStringLiteral("secreto2"), 2, 1);
    usuario(12, QStringLiteral("otra@inmo.com"), QStringLiteral("secreto3"), 1, 2);
    usuario(13, QStringLiteral("sinclave@inmo.com"), QString(), 1, 1);
}

TItemMenu Item(const QString &nombre, const QString &caption, const QList<TItemMenu> &hijos = {})
{
    return {nombre, caption, hijos};
}
}

class TstLogin : public QObject {
    Q_OBJECT

private slots:
    void validarUsuario_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("grupo2ConModulo");
        QTest::addColumn<bool>("servidorNormal");  // ParametrosSistema.conectToDefault
        QTest::addColumn<bool>("sigueEnAviso");    // the answer at the maintenance notice
        QTest::addColumn<QString>("registraLogins");
        QTest::addColumn<QString>("controlMac");
        QTest::addColumn<QStringList>("macsEmpresa"); // ControlAccesosEmpresa of company 1
        QTest::addColumn<QStringList>("macsEquipo");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("avisos");
        QTest::addColumn<int>("registros"); // LoginInfo rows
        QTest::addColumn<bool>("salir");

        const QString incorrecto = QStringLiteral("E-mail o Contraseña incorrectos.");
        const QString sinModulo = QStringLiteral("El Usuario no tiene Acceso a este Módulo.");
        const QString sinMac = QStringLiteral("Usted no tiene acceso al sistema desde esta computadora, consulte al administrador.");
        const QStringList equipo{QStringLiteral("00-1A-2B-3C-4D-5E")};
        const QString a = QStringLiteral("admin@inmo.com");
        const QString s1 = QStringLiteral("secreto1");
        const QString v = QStringLiteral("ventas@inmo.com");
        const QString uno = QStringLiteral("1"), cero = QStringLiteral("0");
        QTest::newRow("e-mail desconocido") << "nadie@inmo.com" << s1 << false << true << true << uno << uno << QStringList() << equipo << false << incorrecto << 0 << 0 << false;
        QTest::newRow("clave incorrecta") << a << "secreto9" << false << true << true << uno << uno << QStringList() << equipo << false << incorrecto << 0 << 0 << false;
        // Equal but empty values must not count as a match: an account without a password cannot
        // be entered by leaving the box blank, and the answer is the same as for a wrong password.
        QTest::newRow("clave vacía contra clave vacía") << "sinclave@inmo.com" << "" << false << true << true << uno << uno << QStringList() << equipo << false << incorrecto << 0 << 0 << false;
        // The password is trimmed before it is checked, unlike the e-mail two rows below, where
        // one trailing blank makes the user unknown.
        QTest::newRow("clave con blancos alrededor") << a << "  secreto1 " << false << true << true << uno << uno << QStringList() << equipo << true << "" << 0 << 1 << false;
        QTest::newRow("e-mail en mayúsculas") << "ADMIN@Inmo.COM" << s1 << false << true << true << uno << uno << QStringList() << equipo << true << "" << 0 << 1 << false;
        QTest::newRow("e-mail con blanco no se recorta") << "admin@inmo.com " << s1 << false << true << true << uno << uno << QStringList() << equipo << false << incorrecto << 0 << 0 << false;
        // Group 1 needs no row in Grupos_Modulos_Exe. The next two rows show that group 2 is let
        // in only when it has one.
        QTest::newRow("grupo 1 sin filas de módulo") << a << s1 << false << true << true << uno << uno << QStringList() << equipo << true << "" << 0 << 1 << false;
        QTest::newRow("otro grupo sin acceso") << v << "secreto2" << false << true << true << uno << uno << QStringList() << equipo << false << sinModulo << 0 << 0 << false;
        QTest::newRow("otro grupo con acceso") << v << "secreto2" << true << true << true << uno << uno << QStringList() << equipo << true << "" << 0 << 1 << false;
        // Going on during maintenance opens the session but leaves no LoginInfo row, although
        // registraLogins is on.
        QTest::newRow("mantenimiento, sigue") << a << s1 << false << false << true << uno << uno << QStringList() << equipo << true << "" << 1 << 0 << false;
        // The user's own choice to wait is no error: the login is refused with an empty message,
        // and Salir() tells the caller to end the program.
        QTest::newRow("mantenimiento, prefiere esperar") << a << s1 << false << false << false << uno << uno << QStringList() << equipo << false << "" << 1 << 0 << true;
        QTest::newRow("registraLogins apagado") << a << s1 << false << true << true << cero << uno << QStringList() << equipo << true << "" << 0 << 0 << false;
        QTest::newRow("mac: empresa sin lista") << a << s1 << false << true << true << uno << uno << QStringList() << equipo << true << "" << 0 << 1 << false;
        // Addresses are compared by their digits: "00:1a:2b:3c:4d:5e" and "00-1A-2B-3C-4D-5E" are
        // the same card despite separators and case.
        QTest::newRow("mac: listada en otra forma") << a << s1 << false << true << true << uno << uno << QStringList{QStringLiteral("00:1a:2b:3c:4d:5e")} << equipo << true << "" << 0 << 1 << false;
        // The attempt is refused and yet one LoginInfo row is expected, so the login has to be
        // recorded before the card is checked. Swapping those two steps would break this row.
        QTest::newRow("mac: no listada") << a << s1 << false << true << true << uno << uno << QStringList{QStringLiteral("AA-BB-CC-DD-EE-FF")} << equipo << false << sinMac << 0 << 1 << false;
        QTest::newRow("mac: no listada, control apagado") << a << s1 << false << true << true << uno << cero << QStringList{QStringLiteral("AA-BB-CC-DD-EE-FF")} << equipo << true << "" << 0 << 1 << false;
        // One listed card is enough, whichever position it has. The LoginInfo row still carries
        // the first card of the computer, not the one that matched.
        QTest::newRow("mac: la segunda placa listada") << a << s1 << false << true << true << uno << uno << QStringList{QStringLiteral("AA-BB-CC-DD-EE-FF")} << QStringList{QStringLiteral("00-1A-2B-3C-4D-5E"), QStringLiteral("aa-bb-cc-dd-ee-ff")} << true << "" << 0 << 1 << false;
        // Without any card nothing can match, so a company that keeps a list refuses the computer.
        // A company without a list, as above, is not restricted at all.
        QTest::newRow("mac: equipo sin placa") << a << s1 << false << true << true << uno << uno << QStringList{QStringLiteral("AA-BB-CC-DD-EE-FF")} << QStringList() << false << sinMac << 0 << 1 << false;
    }
    void validarUsuario()
    {
        QFETCH(QString, email);
        QFETCH(QString, clave);
        QFETCH(bool, grupo2ConModulo);
        QFETCH(bool, servidorNormal);
        QFETCH(bool, sigueEnAviso);
        QFETCH(QString, registraLogins);
        QFETCH(QString, controlMac);
        QFETCH(QStringList, macsEmpresa);
        QFETCH(QStringList, macsEquipo);
        QFETCH(bool, ok);
        QFETCH(QString, mensaje);
        QFETCH(int, avisos);
        QFETCH(int, registros);
        QFETCH(bool, salir);

        TBaseDePrueba base(false);
        Preparar();
        if (grupo2ConModulo) EjecutarSQL(QStringLiteral("INSERT INTO Grupos_Modulos_Exe (idGrupo, idModuloExe) VALUES (2, 1)"));
        EjecutarSQL(QStringLiteral("UPDATE ParametrosSistema SET conectToDefault = :c"), {{QStringLiteral("c"), servidorNormal ? 1 : 0}});
        Ajustar(QStringLiteral("registraLogins"), registraLogins);
        Ajustar(QStringLiteral("controlMac"), controlMac);
        for (const QString &mac : macsEmpresa)
            EjecutarSQL(QStringLiteral("INSERT INTO ControlAccesosEmpresa (idEmpresa, macPermitida, descripcion) VALUES (1, :m, 'PC')"),
                        {{QStringLiteral("m"), mac}});
        // Another company's list never restricts this one.
        EjecutarSQL(QStringLiteral("INSERT INTO ControlAccesosEmpresa (idEmpresa, macPermitida) VALUES (2, '11-11-11-11-11-11')"));

        TDM_Login dm(Modulo);
        int mostrados = 0;
        // The two hooks replace the outside world: the notice is counted and answered from the
        // table instead of opening a dialog, and the cards come from the table instead of the
        // computer running the test.
        dm.AvisoMantenimiento = [&] { ++mostrados; return sigueEnAviso; };
        dm.DireccionesMAC = [&] { return macsEquipo; };
        QCOMPARE(dm.ValidarUsuario(email, clave), ok);
        // Mensaje() and Salir() report on the last ValidarUsuario call, so they are read after it.
        // An accepted login is expected to leave the message empty.
        QCOMPARE(dm.Mensaje(), mensaje);
        QCOMPARE(mostrados, avisos);
        QCOMPARE(dm.Salir(), salir);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")), registros);
        if (registros > 0) {
            TConsulta q(QStringLiteral("SELECT idEmpresa, idUsuario, fecha, hora, mac FROM LoginInfo"));
            q.Exec();
            QVERIFY(q.Next());
            QCOMPARE(q.Valor(0).toInt(), 1);
            QVERIFY(q.Valor(1).toInt() == 10 || q.Valor(1).toInt() == 11);
            QCOMPARE(ComoFecha(q.Valor(2)), QDate::currentDate());
            // Eight characters is the length of a time written as hh:mm:ss.
            QCOMPARE(q.Valor(3).toString().size(), 8);
            // value(0) yields an empty string for a computer without cards, where at(0) would
            // assert; the row is then expected to hold an empty address.
            QCOMPARE(q.Valor(4).toString(), macsEquipo.value(0));
        }
        if (ok) {
            QVERIFY(UsuarioActual.idUsuario == 10 || UsuarioActual.idUsuario == 11);
            QCOMPARE(UsuarioActual.idEmpresa, 1);
            // The session keeps the stored hash, never the password that was typed.
            QVERIFY(Claves::EsHash(UsuarioActual.Password));
            if (UsuarioActual.idUsuario == 11) {
                QCOMPARE(UsuarioActual.Grupo, QStringLiteral("Ventas"));
                QCOMPARE(UsuarioActual.Alias, QStringLiteral("ventas@inmo.com"));
                QVERIFY(UsuarioActual.permiteAlta && !UsuarioActual.permiteModificacion && !UsuarioActual.permiteBaja);
            }
        } else {
            // This also covers the refusal by card, where the user was already identified and the
            // attempt recorded: the global must be cleared again or the rest of the program would
            // see a user.
            QCOMPARE(UsuarioActual.idUsuario, 0); // a refused login leaves no user behind
        }
    }

    void claveAntiguaSeReemplazaPorHash()
    {
        TBaseDePrueba base(false);
        Preparar();
        Ajustar(QStringLiteral("CifradoClaveInicial"), QStringLiteral("4321"));
        // The start key has to be the one saved under CifradoClaveInicial just above, or the old
        // password could not be recognised. The leading blank is deliberate: the old form keeps
        // it, so the first logins below have to type it too.
        const QString vieja = CifrarClave(QStringLiteral(" clave vieja"), 4321, 52845, 22719);
        EjecutarSQL(QStringLiteral("UPDATE Usuarios SET Password = :p WHERE idUsuario = 10"), {{QStringLiteral("p"), vieja}});
        TDM_Login dm(Modulo);
        dm.DireccionesMAC = [] { return QStringList(); };
        QVERIFY(!dm.ValidarUsuario(QStringLiteral("admin@inmo.com"), QStringLiteral("otra")));
        QCOMPARE(dm.Mensaje(), QStringLiteral("E-mail o Contraseña incorrectos."));
        // Reads the column afresh on each call, so the checks see what the database holds and not
        // what the session remembers.
        const auto guardada = [] {
            return TConsulta(QStringLiteral("SELECT Password FROM Usuarios WHERE idUsuario = 10")).Escalar().toString();
        };
        QCOMPARE(guardada(), vieja); // a failed attempt changes nothing
        // On the read-only secondary server the session opens and nothing is written.
        Sesion::ModoLectura = true;
        // The same login that will replace the password later succeeds here without touching it.
        // The flag is lowered right after the call, so the checks and the next login run in normal
        // mode.
        QVERIFY(dm.ValidarUsuario(QStringLiteral("admin@inmo.com"), QStringLiteral(" clave vieja")));
        Sesion::ModoLectura = false;
        QCOMPARE(guardada(), vieja);
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")), 0);
        // With writing allowed, one successful login does both things the read-only one left out:
        // it adds the LoginInfo row and puts a hash in place of the old password.
        QVERIFY(dm.ValidarUsuario(QStringLiteral("admin@inmo.com"), QStringLiteral(" clave vieja")));
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")), 1);
        QVERIFY(Claves::EsHash(guardada()));
        // The session must carry the new hash, not the old text it was loaded with.
        QCOMPARE(UsuarioActual.Password, guardada());
        // From now on the hash answers, trimmed, and the old cipher plays no part.
        Ajustar(QStringLiteral("CifradoClaveInicial"), QString());
        // The stored hash comes from " clave vieja" and the entry is "clave vieja  "; they match
        // because both are trimmed to "clave vieja". With the start key emptied, the old
        // comparison could not have accepted it.
        QVERIFY(dm.ValidarUsuario(QStringLiteral("admin@inmo.com"), QStringLiteral("clave vieja  ")));
    }

    void registroDeMenuYDerechos()
    {
        TBaseDePrueba base(false);
        Preparar();
        TDM_Login dm(Modulo);
        // The tree nests two menus under the root and contains a separator, "N1" with the caption
        // "-", to show that separators are not registered.
        const TItemMenu menu = Item(Accesos::MenuPrincipal, Accesos::MenuPrincipal,
                                    {Item(QStringLiteral("MIArchivo"), QStringLiteral("Archivo"),
                                          {Item(QStringLiteral("MINuevo"), QStringLiteral("Nuevo")),
                                           Item(QStringLiteral("N1"), QStringLiteral("-")),
                                           Item(QStringLiteral("MISalir"), QStringLiteral("Salir"))}),
                                     Item(QStringLiteral("MIAyuda"), QStringLiteral("Ayuda"),
                                          {Item(QStringLiteral("MIAcercaDe"), QStringLiteral("Acerca de"))})});
        dm.RegistrarMenu(menu);
        // Gives each row as name|caption|id|parent. A null parent is spelled out, because the root
        // has none while the top menus have parent 0, and an empty text would blur the difference.
        const auto filas = [] {
            QStringList l;
            TConsulta q(QStringLiteral("SELECT MenuItemName, Caption, idItem, idItemPadre FROM Menu_Items "
                                       "WHERE idModuloExe = 1 ORDER BY idItem"));
            q.Exec();
            while (q.Next())
                l << QStringLiteral("%1|%2|%3|%4").arg(q.Valor(0).toString(), q.Valor(1).toString(), q.Valor(2).toString(),
                                                       q.Valor(3).isNull() ? QStringLiteral("null") : q.Valor(3).toString());
            return l;
        };
        // The ids count the items in depth-first order from 0 at the root. The separator takes no
        // number, so "Salir" gets 3 right after "Nuevo" with 2, and "Ayuda" goes on with 4 and
        // parent 0.
        QCOMPARE(filas(), (QStringList{"Menu Principal|Menu Principal|0|null", "MIArchivo|Archivo|1|0", "MINuevo|Nuevo|2|1",
                                       "MISalir|Salir|3|1", "MIAyuda|Ayuda|4|0", "MIAcercaDe|Acerca de|5|4"}));
        // Registering the menu also grants it to group 1, one row per item, with nobody using the
        // rights editor.
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Grupos_Menu_Items WHERE idGrupo = 1")), 6);

        // The rights editor grants group 2 a few items (names in any case).
        for (const char *n : {"miarchivo", "MINuevo", "MISALIR"})
            EjecutarSQL(QStringLiteral("INSERT INTO Grupos_Menu_Items (idGrupo, idModuloExe, MenuItemName) VALUES (2, 1, :n)"),
                        {{QStringLiteral("n"), QString::fromLatin1(n)}});

        // The menu changes: "Nuevo" goes, "Salir" is renamed, a help item comes.
        TItemMenu cambiado = menu;
        // Works on a copy, since the unchanged tree is used again at the end. After this removal
        // the separator moves to index 0 and "Salir" to index 1, which is why the next line
        // renames hijos[1].
        cambiado.hijos[0].hijos.removeFirst();
        cambiado.hijos[0].hijos[1].caption = QStringLiteral("Salir del sistema");
        cambiado.hijos[1].hijos << Item(QStringLiteral("MIAyudaWeb"), QStringLiteral("Ayuda en línea"));
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("El menú se actualizó correctamente."));
            ActualizarMenu(dm, cambiado);
        }
        // The ids are given out again from 0, so "Salir" moves from 3 to 2. Rights are stored by
        // MenuItemName, which is why they survive the renumbering.
        QCOMPARE(filas(), (QStringList{"Menu Principal|Menu Principal|0|null", "MIArchivo|Archivo|1|0",
                                       "MISalir|Salir del sistema|2|1", "MIAyuda|Ayuda|3|0", "MIAcercaDe|Acerca de|4|3",
                                       "MIAyudaWeb|Ayuda en línea|5|3"}));
        // Still six: the row for "Nuevo" goes and the one for the new help item comes.
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Grupos_Menu_Items WHERE idGrupo = 1")), 6);
        // "miarchivo" and "MISALIR" stay although their case differs from the menu's. The purge
        // has to ignore case, or it would take away rights that are still in use.
        QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Grupos_Menu_Items WHERE idGrupo = 2")), 2); // MINuevo purged

        // One rule for every entry point.
        UsuarioActual.idGrupo = 2;
        // Loads the rights of one group in one program, replacing what was loaded before; the
        // TieneAcceso calls below answer from that.
        Accesos::Cargar(2, Modulo);
        QVERIFY(Accesos::TieneAcceso(QStringLiteral("MIArchivo")));
        QVERIFY(Accesos::TieneAcceso(QStringLiteral("misalir")));
        QVERIFY(!Accesos::TieneAcceso(QStringLiteral("MIAyuda")));
        QVERIFY(!Accesos::TieneAcceso(QStringLiteral("MINuevo")));
        QVERIFY(!Accesos::TieneAcceso(QString()));
        // The rows of group 2 belong to the first program only. Under another name the same group
        // has no rights, not even to an item it was just allowed to use.
        Accesos::Cargar(2, QStringLiteral("OtroPrograma"));
        QVERIFY(!Accesos::TieneAcceso(QStringLiteral("MIArchivo")));
        Accesos::Cargar(1, Modulo);
        // For group 1 the answer does not depend on rows: even a name that no menu contains is
        // allowed.
        QVERIFY(Accesos::TieneAcceso(QStringLiteral("Cualquiera")));
        Accesos::Limpiar();
        // After Limpiar nothing is allowed, although group 1 had just been loaded. A closed
        // session must not leave its rights behind.
        QVERIFY(!Accesos::TieneAcceso(QStringLiteral("MIArchivo")));

        // A program the rights tables do not know: reported, nothing written.
        TDM_Login otro(QStringLiteral("Desconocido"));
        TGuion g;
        g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo actualizar el menú\n"));
        ActualizarMenu(otro, menu);
        // Still the six rows of the last update: the failed one must not have replaced them with
        // the original menu passed here.
        QCOMPARE(filas().size(), 6);
    }

    void menuDeLaVentana()
    {
        TBaseDePrueba base(false);
        Preparar();
        QMenuBar barra;
        QMenu *archivo = barra.addMenu(QStringLiteral("&Archivo"));
        // Here the name is set on the menu's action, while "Extra" below carries it on the QMenu
        // itself. ArbolDeMenu has to find it in both places.
        archivo->menuAction()->setObjectName(QStringLiteral("MIArchivo"));
        QAction *nuevo = archivo->addAction(QStringLiteral("&Nuevo"));
        nuevo->setObjectName(QStringLiteral("MINuevo"));
        QAction *separador = archivo->addSeparator();
        // A single & marks the shortcut letter and disappears from the caption; a doubled one
        // stands for a real &. "Sa&lir && cerrar" is therefore registered as "Salir & cerrar".
        QAction *salir = archivo->addAction(QStringLiteral("Sa&lir && cerrar"));
        salir->setObjectName(QStringLiteral("MISalir"));
        QMenu *sinRegistrar = barra.addMenu(QStringLiteral("Extra"));
        sinRegistrar->setObjectName(QStringLiteral("MIExtra"));

        const TItemMenu arbol = Accesos::ArbolDeMenu(barra.actions());
        QCOMPARE(arbol.nombre, QStringLiteral("Menu Principal"));
        QCOMPARE(arbol.hijos.size(), 2);
        QCOMPARE(arbol.hijos[0].caption, QStringLiteral("Archivo"));
        QCOMPARE(arbol.hijos[0].hijos[1].caption, QStringLiteral("-"));
        QCOMPARE(arbol.hijos[0].hijos[2].caption, QStringLiteral("Salir & cerrar"));
        QCOMPARE(arbol.hijos[1].nombre, QStringLiteral("MIExtra")); // the sub-menu's name

        TDM_Login dm(Modulo);
        dm.RegistrarMenu(arbol);
        // Removes one item after registering, so that the bar shows an entry the tables do not
        // know. Group 2 must not see it, while group 1 still does.
        EjecutarSQL(QStringLiteral("DELETE FROM Menu_Items WHERE MenuItemName = 'MIExtra'"));
        EjecutarSQL(QStringLiteral("INSERT INTO Grupos_Menu_Items (idGrupo, idModuloExe, MenuItemName) VALUES (2, 1, 'MIArchivo'), (2, 1, 'MISalir')"));
        // A group with no row for an item does not see it; separators neither.
        UsuarioActual.idGrupo = 2;
        // The group is read from UsuarioActual, so it must be set before this call.
        AplicarAccesosMenu(dm, &barra);
        QVERIFY(archivo->menuAction()->isVisible());
        QVERIFY(salir->isVisible());
        QVERIFY(!nuevo->isVisible());
        QVERIFY(!separador->isVisible());
        QVERIFY(!sinRegistrar->menuAction()->isVisible());
        // Group 1 sees everything, separators and unregistered items included.
        UsuarioActual.idGrupo = 1;
        // Runs on the same bar that was just reduced for group 2. It has to show again what the
        // earlier call hid, not only hide, or a second login in the same window would keep the
        // narrower menu.
        AplicarAccesosMenu(dm, &barra);
        for (QAction *a : {archivo->menuAction(), nuevo, separador, salir, sinRegistrar->menuAction()}) QVERIFY(a->isVisible());
    }

    void ventanaDeLogin()
    {
        TBaseDePrueba base(false);
        Preparar();
        // The login window builds its own checks here, with no hook for the cards, so the control
        // is switched off and the result does not depend on the computer running the test.
        Ajustar(QStringLiteral("controlMac"), QStringLiteral("0"));
        // Remembered credentials fill the boxes; the command line wins over them.
        Ajustar(QStringLiteral("recordarCuenta"), QStringLiteral("1"));
        Ajustar(QStringLiteral("user"), QStringLiteral("ventas@inmo.com"));
        // The setting holds the password in protected form, and Inicializar has to turn it back
        // into the text expected in the box.
        Ajustar(QStringLiteral("pass"), ProtegerClaveRecordada(QStringLiteral("secreto2")));
        {
            TFLoginUsuario login(nullptr, Modulo);
            login.Inicializar({QStringLiteral("Halvorin")});
            QVERIFY(login.CBRecordar->isChecked());
            QCOMPARE(login.MEUsuario->text(), QStringLiteral("ventas@inmo.com"));
            QCOMPARE(login.MEPassword->text(), QStringLiteral("secreto2"));
            QVERIFY(login.ACrearCuenta->isEnabled());
            // The arguments are the program, the user and the password. The password goes into the
            // box untouched, blanks included; trimming is left to the login itself.
            login.Inicializar({QStringLiteral("Halvorin"), QStringLiteral("admin@inmo.com"), QStringLiteral(" secreto1 ")});
            QCOMPARE(login.MEUsuario->text(), QStringLiteral("admin@inmo.com"));
            QCOMPARE(login.MEPassword->text(), QStringLiteral(" secreto1 "));
            // One argument after the program name is not a pair of credentials. It is ignored as a
            // whole, and the remembered user returns to the box.
            login.Inicializar({QStringLiteral("Halvorin"), QStringLiteral("solo-uno")});
            QCOMPARE(login.MEUsuario->text(), QStringLiteral("ventas@inmo.com"));
        }
        // A wrong password empties the box and keeps the window open.
        TFLoginUsuario login(nullptr, Modulo);
        login.Inicializar({QStringLiteral("Halvorin"), QStringLiteral("admin@inmo.com"), QStringLiteral("mala")});
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("E-mail o Contraseña incorrectos."));
            login.ALoguearse->trigger();
        }
        QCOMPARE(login.MEPassword->text(), QString());
        QCOMPARE(login.result(), 0);
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("Debe indicar su nombre de Usuario"));
            // A user of blanks counts as missing. The password box is empty too at this point, so
            // the message also shows that the user name is asked for first.
            login.MEUsuario->setText(QStringLiteral("   "));
            login.ALoguearse->trigger();
        }
        // Success: the session is loaded and the credentials are remembered encrypted.
        login.MEUsuario->setText(QStringLiteral("admin@inmo.com"));
        login.MEPassword->setText(QStringLiteral("secreto1 "));
        login.CBRecordar->setChecked(true);
        {
            // No box is scripted: a successful login asks and reports nothing.
            TGuion g;
            login.ALoguearse->trigger();
        }
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(UsuarioActual.idUsuario, 10);
        // Checked on its own line first, because QVERIFY leaves the test when there is no company
        // and so protects the access through the pointer below.
        QVERIFY(EmpresaActual());
        QCOMPARE(EmpresaActual()->Nombre, QStringLiteral("Empresa modelo"));
        QCOMPARE(ParametrosEmpresa.idEmpresa, 1);
        QVERIFY(ParametrosEmpresa.conectToDefault);
        QVERIFY(Accesos::TieneAcceso(QStringLiteral("LoQueSea")));
        QCOMPARE(Config::User(), QStringLiteral("admin@inmo.com"));
        // The raw setting must not contain the readable text. Recovering it gives "secreto1"
        // without the trailing blank that was typed, so the trimmed password is the one
        // remembered.
        QVERIFY(!Config::Pass().contains(QLatin1String("secreto1")));
        QCOMPARE(RecuperarClaveRecordada(Config::Pass()), QStringLiteral("secreto1"));
        // Not remembered: the keys are emptied.
        TFLoginUsuario otra(nullptr, Modulo);
        otra.Inicializar({QStringLiteral("Halvorin"), QStringLiteral("otra@inmo.com"), QStringLiteral("secreto3")});
        // The login before this one left the account remembered, so the box has to be cleared
        // explicitly. The same successful login must then erase all three settings, not merely
        // stop updating them.
        otra.CBRecordar->setChecked(false);
        otra.ALoguearse->trigger();
        QCOMPARE(otra.result(), int(QDialog::Accepted));
        QCOMPARE(UsuarioActual.idEmpresa, 2);
        QCOMPARE(Config::RecordarCuenta(), false);
        QCOMPARE(Config::User(), QString());
        QCOMPARE(Config::Pass(), QString());
    }

    void avisoDeMantenimiento()
    {
        TFAvisoMantenimientoServer sigue;
        sigue.Inicializar();
        QCOMPARE(sigue.windowTitle(), QStringLiteral("Mantenimiento de servidores"));
        QCOMPARE(sigue.Titulo(), QStringLiteral("Mantenimiento no programado de servidores en curso"));
        QVERIFY(sigue.TBBotones->isHidden());
        // Accepted means going on in read-only mode and Rejected, below, means waiting. Each
        // button is tried on a dialog of its own, since a click settles the result.
        sigue.BTrabajarReadOnly->click();
        QCOMPARE(sigue.result(), int(QDialog::Accepted));
        TFAvisoMantenimientoServer espera;
        espera.BEsperar->click();
        QCOMPARE(espera.result(), int(QDialog::Rejected));
        // The details link: the status page, or where to look when it cannot be opened.
        QTemporaryDir dir;
        // Set before the addresses are saved, so that Ajustar writes them under the temporary
        // folder.
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        Ajustar(QStringLiteral("UrlEstadoServicio"), QStringLiteral("https://estado.example/servicio"));
        Ajustar(QStringLiteral("UrlFabricante"), QStringLiteral("https://fabricante.example"));
        QList<QUrl> abiertas;
        bool abre = true;
        // The opener stands in for the desktop: it records the address and returns whatever abre
        // holds at that moment, so changing the variable later is enough to simulate a failure. It
        // captures locals by reference and must be removed before they go out of scope.
        Escritorio::InstalarAbridor([&](const QUrl &u) { abiertas << u; return abre; });
        // Emitted by hand, as a click on the link would do. The "#" is not the target; the address
        // opened is the one in UrlEstadoServicio.
        emit espera.LAyudaPersonas->linkActivated(QStringLiteral("#"));
        QCOMPARE(abiertas, QList<QUrl>{QUrl(QStringLiteral("https://estado.example/servicio"))});
        abre = false;
        {
            TGuion g;
            // When the status page cannot be opened, the message points to UrlFabricante, a
            // different setting, and not to the address that just failed.
            g.s().Esperar(TTipo::Informacion, QStringLiteral("No fue posible acceder al portal, por favor ingrese a "
                                                             "https://fabricante.example para más información"));
            emit espera.LAyudaPersonas->linkActivated(QStringLiteral("#"));
        }
        Escritorio::InstalarAbridor({});
    }

    // An address from the settings goes through the same check as one from
    // the database: only a web page with a valid host reaches the desktop.
    void direccionDeLaConfiguracion_data()
    {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QString>("abierta"); // empty: refused
        QTest::newRow("pagina web") << "https://estado.example/servicio" << "https://estado.example/servicio";
        QTest::newRow("sin esquema") << "estado.example" << "http://estado.example";
        QTest::newRow("archivo local") << "file:///etc/passwd" << "";
        QTest::newRow("otro programa") << "ssh://servidor.example" << "";
        // The scheme is fine, but a host label may not begin or end with a hyphen, so the address
        // is refused for its host.
        QTest::newRow("host con basura") << "http://-mal-.example/x" << "";
    }
    void direccionDeLaConfiguracion()
    {
        QFETCH(QString, direccion);
        QFETCH(QString, abierta);
        QTemporaryDir dir;
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        Ajustar(QStringLiteral("UrlEstadoServicio"), direccion);
        QList<QUrl> abiertas;
        Escritorio::InstalarAbridor([&](const QUrl &u) { abiertas << u; return true; });
        TFAvisoMantenimientoServer aviso;
        {
            TGuion g;
            // A refused address must be reported, and an accepted one must show no box. Only the
            // beginning of the message is expected, because UrlFabricante, which completes it, is
            // not set in this test.
            if (abierta.isEmpty()) g.s().Esperar(TTipo::Informacion, QStringLiteral("No fue posible acceder al portal"));
            emit aviso.LAyudaPersonas->linkActivated(QStringLiteral("#"));
        }
        // Removed before the comparison: a failing QCOMPARE returns at once and would leave
        // installed an opener that refers to a list already destroyed.
        Escritorio::InstalarAbridor({});
        QCOMPARE(abiertas, abierta.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(abierta)});
    }

    void crearCuentaSoloEnElAliasPrincipal()
    {
        TBaseDePrueba base(false);
        Ajustar(QStringLiteral("Alias"), QStringLiteral("OtroAlias"));
        TFLoginUsuario login(nullptr, Modulo);
        login.Inicializar({QStringLiteral("Halvorin")});
        // Both ways to start it, the action and its button, must be off under another alias.
        // Recovering a password does not depend on the alias and stays available.
        QVERIFY(!login.ACrearCuenta->isEnabled());
        QVERIFY(!login.BCrearCuenta->isEnabled());
        QVERIFY(login.ARecuperar->isEnabled());
    }

    // On the read-only secondary nothing that writes can be started: neither
    // a new account nor a password recovery.
    void loginEnModoLectura()
    {
        TBaseDePrueba base(false);
        Sesion::ModoLectura = true;
        TFLoginUsuario login(nullptr, Modulo);
        login.Inicializar({QStringLiteral("Halvorin")});
        // The mode matters only while the window is built and initialised. It is reset before the
        // checks, so that a failing one cannot leave the flag on for the tests that follow.
        Sesion::ModoLectura = false;
        QVERIFY(!login.ACrearCuenta->isEnabled());
        QVERIFY(!login.ARecuperar->isEnabled());
        QVERIFY(!login.BRecuperar->isEnabled());
    }

    void loginCanceladoTerminaElPrograma_data()
    {
        QTest::addColumn<bool>("conCruz");
        QTest::newRow("cruz") << true;
        QTest::newRow("Esc") << false;
    }
    void loginCanceladoTerminaElPrograma()
    {
        QFETCH(bool, conCruz);
        TBaseDePrueba base(false);
        ServiciosPrograma::Instalar();
        TFMenu menu;
        bool visto = false;
        // Armed before Iniciar, which blocks in the modal login; the timer fires inside that loop
        // and is the only thing that ends it.
        QTimer::singleShot(0, this, [&] {
            auto *login = qobject_cast<TFLoginUsuario *>(QApplication::activeModalWidget());
            QVERIFY(login);
            // A QVERIFY that fails inside the lambda leaves only the lambda. This flag lets the
            // test body check that the login window really appeared and was the one cancelled.
            visto = true;
            if (conCruz) login->ICruz1->click();
            else QTest::keyClick(login->MEUsuario, Qt::Key_Escape);
        });
        // Cancelling with the cross or with Esc must give the same answer: false, no session was
        // opened and the program should not go on.
        QCOMPARE(menu.Iniciar(), false);
        QVERIFY(visto);
    }

    void loginAceptadoAbreLaSesion()
    {
        TBaseDePrueba base(false);
        Preparar();
        Ajustar(QStringLiteral("controlMac"), QStringLiteral("0"));
        ServiciosPrograma::Instalar();
        TFMenu menu;
        QTimer::singleShot(0, this, [&] {
            auto *login = qobject_cast<TFLoginUsuario *>(QApplication::activeModalWidget());
            QVERIFY(login);
            login->MEUsuario->setText(QStringLiteral("admin@inmo.com"));
            login->MEPassword->setText(QStringLiteral("secreto1"));
            // Enter in the password box has to start the login by itself; no button is pressed. An
            // accepted login closes the window and lets Iniciar return true below.
            QTest::keyClick(login->MEPassword, Qt::Key_Return);
        });
        QVERIFY(menu.Iniciar());
        QCOMPARE(menu.windowTitle(), QStringLiteral("Empresa modelo"));
        // The company names the main window, not the application: a display
        // name is appended to every dialog's caption, and cuts the small ones.
        QVERIFY(QGuiApplication::applicationDisplayName() != QStringLiteral("Empresa modelo"));
        QCOMPARE(UsuarioActual.Alias, QStringLiteral("admin@inmo.com"));
    }
};

HALVORIN_PRUEBA(TstLogin)
#include "tst_login.moc"
