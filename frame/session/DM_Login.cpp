/*
 * Checks a login, holds the rights of the logged-in group and keeps the menu tables in step with
 * the program's menu. ValidarUsuario goes through password, module, server state and computer
 * address, stops at the first refusal, and puts UsuarioActual back if it had already been
 * replaced. Accesos keeps its rights in two file-level variables, which Cargar fills separately
 * from the login and TieneAcceso consults. RegistrarMenu writes the item names that Cargar later
 * joins with the group's grants. Addresses are compared in the one form NormalizarMAC gives.
 */
#include "session/DM_Login.h"
#include "base/Claves.h"
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "db/Dialecto.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "db/Transaccion.h"
#include "net/InterfacesRed.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <QTimeZone>

namespace {
// Shared by an unknown e-mail and a wrong password, so the text does not tell which of the two
// failed.
const QString MensajeIncorrecto = QStringLiteral("E-mail o Contraseña incorrectos.");
const QString MensajeSinModulo = QStringLiteral("El Usuario no tiene Acceso a este Módulo.");
const QString MensajeSinMac =
    QStringLiteral("Usted no tiene acceso al sistema desde esta computadora, consulte al administrador.");

// The session's rights.
bool todoPermitido = false;
QSet<QString> permitidos; // lower-case item names

// Collects the names of the whole tree in lower case. An item without a name adds nothing itself,
// but its sub-items are still visited.
void Nombres(const TItemMenu &item, QSet<QString> &nombres)
{
    if (!item.nombre.isEmpty()) nombres.insert(item.nombre.toLower());
    for (const TItemMenu &h : item.hijos) Nombres(h, nombres);
}

// A null that still has the type int, for binding to an integer column; the root of the menu uses
// it as its parent.
QVariant EnteroNulo() { return QVariant(QMetaType::fromType<int>()); }

// Timestamps of the temporary password are kept as UTC wall-clock text.
QDateTime ComoUtc(const QVariant &v)
{
    // Relabels the time instead of converting it. A stored 15:00 that arrives as local time
    // becomes 15:00 UTC, whatever the computer's zone; a conversion would move the expiry by the
    // zone's offset.
    QDateTime dt = ComoFechaHora(v);
    if (dt.isValid() && dt.timeSpec() != Qt::UTC) dt = QDateTime(dt.date(), dt.time(), QTimeZone::utc());
    return dt;
}
}

// ---- Accesos ---------------------------------------------------------------

void Accesos::Cargar(int idGrupo, const QString &modulo)
{
    QSet<QString> nombres;
    // A group that does not exist or has a null flag counts as not administrator and goes on to
    // the list of grants.
    const bool todo = ComoBool(NVL(TConsulta(QStringLiteral("SELECT esAdministrador FROM Grupos WHERE idGrupo = :g"))
                                       .Bind(QStringLiteral("g"), idGrupo).Escalar(), false));
    if (!todo) {
        // An entry needs both its Menu_Items row and the group's grant in the same module; a grant
        // left for an item no longer listed gives nothing.
        TConsulta q(QStringLiteral(
            "SELECT m.MenuItemName FROM Menu_Items m"
            " JOIN Modulos_Exe x ON x.idModuloExe = m.idModuloExe"
            " JOIN Grupos_Menu_Items g ON g.idModuloExe = m.idModuloExe"
            "  AND minusculas(g.MenuItemName) = minusculas(m.MenuItemName)"
            " WHERE g.idGrupo = :idGrupo AND ") + Dialecto::IgualSinMayusculas(QStringLiteral("x.ExeName"), QStringLiteral(":modulo")));
        q.Bind(QStringLiteral("idGrupo"), idGrupo).Bind(QStringLiteral("modulo"), modulo).Exec();
        while (q.Next()) nombres.insert(q.Valor(0).toString().toLower());
    }
    // The rights are replaced only here, after the queries. If one of them raises, the previous
    // rights stay whole instead of half loaded.
    todoPermitido = todo;
    permitidos = std::move(nombres);
}

void Accesos::Limpiar()
{
    // Both parts have to go: with the flag left on, an administrator's full access would outlast
    // the session. Until the next Cargar, TieneAcceso refuses everything.
    todoPermitido = false;
    permitidos.clear();
}

bool Accesos::TieneAcceso(const QString &menuItemName)
{
    // Comes before the empty-name test, so an administrator also reaches an entry without a name,
    // which is refused to other groups.
    if (todoPermitido) return true;
    return !menuItemName.isEmpty() && permitidos.contains(menuItemName.toLower());
}



// ---- TDM_Login -------------------------------------------------------------

TDM_Login::TDM_Login(const QString &modulo)
    : m_modulo(modulo.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : modulo)
{
    // A replaceable default. RegistrarLogin and ValidarMac call it without testing it, so it must
    // not be set to an empty function; AvisoMantenimiento, in contrast, may stay unset.
    DireccionesMAC = [] { return GetDireccionesMAC(); };
}

bool TDM_Login::RegistraLogins() { return Config::RegistraLogins(); }
bool TDM_Login::ControlaMac() { return Config::ControlMac(); }

bool TDM_Login::ValidarUsuario(const QString &email, const QString &password)
{
    // The results of an earlier attempt on the same object are cleared first, since Salir(),
    // Mensaje() and UsoClaveTemporal() describe the last call only.
    m_salir = false;
    m_usoClaveTemporal = false;
    m_mensaje.clear();
    TConsulta q(QStringLiteral("SELECT u.idUsuario, u.Nombre, u.Alias, u.Password, u.idGrupo, u.idEmpresa,"
                               " u.PasswordTemporal, u.venceClaveTemporal,"
                               " g.Grupo, g.permiteAlta, g.permiteModificacion, g.permiteBaja, g.esAdministrador"
                               " FROM Usuarios u JOIN Grupos g ON g.idGrupo = u.idGrupo WHERE ")
                + Dialecto::IgualSinMayusculas(QStringLiteral("u.Alias"), QStringLiteral(":alias")));
    q.Bind(QStringLiteral("alias"), email).Exec();
    if (!q.Next()) {
        m_mensaje = MensajeIncorrecto;
        return false;
    }
    const QSqlRecord fila = q.Registro();
    // The row lives on in `fila`, so the cursor can be closed before the next checks run their own
    // queries.
    q.Query().finish();
    bool rehacer = false;
    if (!ClaveCorrecta(fila, password, rehacer)) {
        m_mensaje = MensajeIncorrecto;
        return false;
    }
    const int idGrupo = fila.value(QStringLiteral("idGrupo")).toInt();
    const bool administrador = ComoBool(NVL(fila.value(QStringLiteral("esAdministrador")), false));
    // Administrators enter any module without a row in Grupos_Modulos_Exe.
    if (!administrador && !TieneAccesoModulo(idGrupo)) {
        m_mensaje = MensajeSinModulo;
        return false;
    }
    // The following checks read the company and user from UsuarioActual, so it has to be filled
    // before the login is accepted. The copy lets `fallar` undo that on a refusal.
    const TUsuario anterior = UsuarioActual;
    CargarUsuario(fila);
    const auto fallar = [&] {
        UsuarioActual = anterior;
        return false;
    };
    if (!VerificarServidor()) {
        // No message is set here: the caller tells this case by Salir() with an empty Mensaje().
        m_salir = true;
        return fallar();
    }
    if (ControlaMac() && !ValidarMac()) {
        m_mensaje = MensajeSinMac;
        return fallar();
    }
    // Runs last, so a refused login leaves the stored passwords untouched.
    ActualizarClaveGuardada(UsuarioActual.idUsuario, password, rehacer);
    return true;
}

// Tries the own password first and the temporary one only if that fails. `rehacer` is set only for
// the own password, when it matches but its stored form is due for replacement.
bool TDM_Login::ClaveCorrecta(const QSqlRecord &fila, const QString &password, bool &rehacer)
{
    using Claves::TVerificacion;
    const TVerificacion v = Claves::Verificar(password, ComoTexto(fila.value(QStringLiteral("Password"))));
    if (v != TVerificacion::Incorrecta) {
        rehacer = v == TVerificacion::CorrectaRehacer;
        return true;
    }
    // A recovery's temporary password, until it expires.
    const QString temporal = ComoTexto(fila.value(QStringLiteral("PasswordTemporal")));
    const QDateTime vence = ComoUtc(fila.value(QStringLiteral("venceClaveTemporal")));
    // Without a valid expiry the temporary password does not count. The limit itself is already
    // too late: with an expiry of 10:00:00 UTC, 09:59:59 is accepted and 10:00:00 is not.
    if (temporal.isEmpty() || !vence.isValid() || vence <= QDateTime::currentDateTimeUtc()) return false;
    if (Claves::Verificar(password, temporal) == TVerificacion::Incorrecta) return false;
    m_usoClaveTemporal = true;
    return true;
}

// After a successful login with the own password: an old cipher text is
// replaced by a hash, and a recovery nobody needed any more is dropped.
// Nothing is written on the read-only server.
void TDM_Login::ActualizarClaveGuardada(int idUsuario, const QString &password, bool rehacer)
{
    // After a login with the temporary password the columns must stay, because clearing them would
    // take away the only password the user may know before a new one is set.
    if (Sesion::ModoLectura || m_usoClaveTemporal) return;
    if (rehacer) {
        const QString hash = Claves::Hash(password);
        TConsulta(QStringLiteral("UPDATE Usuarios SET Password = :p, PasswordTemporal = NULL, venceClaveTemporal = NULL"
                                 " WHERE idUsuario = :id"))
            .Bind(QStringLiteral("p"), hash).Bind(QStringLiteral("id"), idUsuario).Exec();
        // Keeps the session's copy equal to the row just written.
        UsuarioActual.Password = hash;
        return;
    }
    // The condition on PasswordTemporal spares the usual login, with no recovery pending, from
    // changing a row.
    TConsulta(QStringLiteral("UPDATE Usuarios SET PasswordTemporal = NULL, venceClaveTemporal = NULL"
                             " WHERE idUsuario = :id AND PasswordTemporal IS NOT NULL"))
        .Bind(QStringLiteral("id"), idUsuario).Exec();
}

void TDM_Login::CargarUsuario(const QSqlRecord &r)
{
    // Built apart and assigned whole, so no field of the previous user survives. The record must
    // carry the columns that ValidarUsuario selects; a null permission is taken as not granted.
    TUsuario u;
    u.idUsuario = r.value(QStringLiteral("idUsuario")).toInt();
    u.Nombre = ComoTexto(r.value(QStringLiteral("Nombre")));
    u.Alias = ComoTexto(r.value(QStringLiteral("Alias")));
    u.Password = ComoTexto(r.value(QStringLiteral("Password")));
    u.idGrupo = r.value(QStringLiteral("idGrupo")).toInt();
    u.idEmpresa = r.value(QStringLiteral("idEmpresa")).toInt();
    u.Grupo = ComoTexto(r.value(QStringLiteral("Grupo")));
    u.permiteAlta = ComoBool(NVL(r.value(QStringLiteral("permiteAlta")), false));
    u.permiteModificacion = ComoBool(NVL(r.value(QStringLiteral("permiteModificacion")), false));
    u.permiteBaja = ComoBool(NVL(r.value(QStringLiteral("permiteBaja")), false));
    UsuarioActual = u;
}

bool TDM_Login::TieneAccesoModulo(int idGrupo)
{
    TConsulta q(QStringLiteral("SELECT COUNT(*) FROM Grupos_Modulos_Exe g JOIN Modulos_Exe x ON x.idModuloExe = g.idModuloExe"
                               " WHERE g.idGrupo = :idGrupo AND ")
                + Dialecto::IgualSinMayusculas(QStringLiteral("x.ExeName"), QStringLiteral(":modulo")));
    return q.Bind(QStringLiteral("idGrupo"), idGrupo).Bind(QStringLiteral("modulo"), m_modulo).Escalar().toInt() > 0;
}

bool TDM_Login::VerificarServidor()
{
    // The parameters have to be loaded first, because conectToDefault decides between the journal
    // and the maintenance notice.
    CargarParametrosSistema();
    if (ParametrosEmpresa.conectToDefault) {
        RegistrarLogin();
        return true;
    }
    // An unset notice gives false, and going on past the notice writes no journal row.
    return AvisoMantenimiento && AvisoMantenimiento();
}

void TDM_Login::RegistrarLogin()
{
    // The secondary server takes no writes; the session still opens.
    if (!RegistraLogins() || Sesion::ModoLectura) return;
    // Only the first address is journalled; value(0) gives an empty text when the computer has
    // none.
    const QStringList macs = DireccionesMAC();
    TConsulta(QStringLiteral("INSERT INTO LoginInfo (idEmpresa, idUsuario, fecha, hora, mac)"
                             " VALUES (:idEmpresa, :idUsuario, :fecha, :hora, :mac)"))
        .Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa)
        .Bind(QStringLiteral("idUsuario"), UsuarioActual.idUsuario)
        .Bind(QStringLiteral("fecha"), QDate::currentDate())
        .Bind(QStringLiteral("hora"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))
        .Bind(QStringLiteral("mac"), macs.value(0))
        .Exec();
}

// Accepts the computer if one of its addresses is on the company's list, or if the company has no
// list.
bool TDM_Login::ValidarMac()
{
    QSet<QString> equipo;
    for (const QString &m : DireccionesMAC())
        if (const QString n = NormalizarMAC(m); !n.isEmpty()) equipo.insert(n);
    TConsulta q(QStringLiteral("SELECT macPermitida FROM ControlAccesosEmpresa WHERE idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    bool hayLista = false;
    while (q.Next()) {
        // Set by a row of any content: a list whose only address is unreadable still counts as a
        // list and refuses the login.
        hayLista = true;
        if (equipo.contains(NormalizarMAC(ComoTexto(q.Valor(0))))) return true;
    }
    return !hayLista;
}



int TDM_Login::IdModulo()
{
    const QVariant id = TConsulta(QStringLiteral("SELECT idModuloExe FROM Modulos_Exe WHERE ")
                                  + Dialecto::IgualSinMayusculas(QStringLiteral("ExeName"), QStringLiteral(":modulo")))
                            .Bind(QStringLiteral("modulo"), m_modulo).Escalar();
    if (!id.isValid() || id.isNull())
        throw EZupel(QStringLiteral("El programa «%1» no figura entre los módulos del sistema (Modulos_Exe).").arg(m_modulo));
    return id.toInt();
}

void TDM_Login::RegistrarMenu(const TItemMenu &raiz)
{
    // The purge and the new numbering take effect together: an exception on the way skips
    // Confirmar(), so a half-registered menu is not confirmed.
    TTransaccion t;
    const int idModulo = IdModulo();
    // Purge what the menu no longer has (separators' names count as present).
    QSet<QString> presentes;
    Nombres(raiz, presentes);
    // The names are gathered first and deleted after the query's block has closed, so no row is
    // deleted from Menu_Items while it is being read.
    QStringList sobran;
    {
        TConsulta q(QStringLiteral("SELECT MenuItemName FROM Menu_Items WHERE idModuloExe = :m"));
        q.Bind(QStringLiteral("m"), idModulo).Exec();
        while (q.Next())
            if (!presentes.contains(q.Valor(0).toString().toLower())) sobran << q.Valor(0).toString();
    }
    for (const QString &nombre : sobran) {
        // The grants go with the item; otherwise an item registered later under the same name
        // would inherit them. They are matched without regard to case, as Cargar does, while the
        // item is deleted by the exact name just read.
        TConsulta(QStringLiteral("DELETE FROM Grupos_Menu_Items WHERE idModuloExe = :m AND ")
                  + Dialecto::IgualSinMayusculas(QStringLiteral("MenuItemName"), QStringLiteral(":n")))
            .Bind(QStringLiteral("m"), idModulo).Bind(QStringLiteral("n"), nombre).Exec();
        TConsulta(QStringLiteral("DELETE FROM Menu_Items WHERE idModuloExe = :m AND MenuItemName = :n"))
            .Bind(QStringLiteral("m"), idModulo).Bind(QStringLiteral("n"), nombre).Exec();
    }
    // Updates the item by name and inserts it only if no row was touched. The name is the
    // identity: a new caption or position keeps the row and its grants, a new name makes a new
    // item.
    const auto registrar = [&](const TItemMenu &item, int numero, const QVariant &padre) {
        if (item.nombre.isEmpty())
            throw EZupel(QStringLiteral("La opción de menú «%1» no tiene nombre.").arg(item.caption));
        TConsulta u(QStringLiteral("UPDATE Menu_Items SET Caption = :c, idItem = :i, idItemPadre = :p"
                                   " WHERE idModuloExe = :m AND ")
                    + Dialecto::IgualSinMayusculas(QStringLiteral("MenuItemName"), QStringLiteral(":n")));
        u.Bind(QStringLiteral("c"), item.caption).Bind(QStringLiteral("i"), numero).Bind(QStringLiteral("p"), padre)
            .Bind(QStringLiteral("m"), idModulo).Bind(QStringLiteral("n"), item.nombre).Exec();
        // An item already known ends here, so a grant withdrawn from group 1 is not given back at
        // the next registration.
        if (u.FilasAfectadas() > 0) return;
        TConsulta(QStringLiteral("INSERT INTO Menu_Items (idModuloExe, idItem, MenuItemName, Caption, idItemPadre)"
                                 " VALUES (:m, :i, :n, :c, :p)"))
            .Bind(QStringLiteral("m"), idModulo).Bind(QStringLiteral("i"), numero).Bind(QStringLiteral("n"), item.nombre)
            .Bind(QStringLiteral("c"), item.caption).Bind(QStringLiteral("p"), padre).Exec();
        // A new item is granted to group 1 alone. Selecting from Grupos inserts nothing when that
        // group does not exist and supplies its idEmpresa; NOT EXISTS avoids a second grant. The
        // casts give the parameters a type, which a select list does not provide.
        TConsulta(QStringLiteral("INSERT INTO Grupos_Menu_Items (idGrupo, idModuloExe, MenuItemName, idEmpresa)"
                                 " SELECT 1, CAST(:m AS INTEGER), CAST(:n AS VARCHAR(100)), g.idEmpresa FROM Grupos g"
                                 " WHERE g.idGrupo = 1 AND NOT EXISTS (SELECT 1 FROM Grupos_Menu_Items"
                                 "  WHERE idGrupo = 1 AND idModuloExe = :m2 AND ")
                  + Dialecto::IgualSinMayusculas(QStringLiteral("MenuItemName"), QStringLiteral(":n2")) + u')')
            .Bind(QStringLiteral("m"), idModulo).Bind(QStringLiteral("n"), item.nombre)
            .Bind(QStringLiteral("m2"), idModulo).Bind(QStringLiteral("n2"), item.nombre).Exec();
    };
    registrar(raiz, 0, EnteroNulo());
    int siguiente = 1;
    // Numbers the items depth first, a parent before its children. A menu with A (A1, separator,
    // A2) and B gives A 1, A1 2, A2 3 and B 4; A and B have parent 0, A1 and A2 parent 1. It is a
    // std::function because a lambda held in an auto variable cannot call itself by name.
    const std::function<void(const TItemMenu &, int)> recorrer = [&](const TItemMenu &padre, int numeroPadre) {
        for (const TItemMenu &hijo : padre.hijos) {
            // Separators take no number and are skipped before the name check in `registrar`, so
            // they may be nameless.
            if (hijo.caption == QLatin1String("-")) continue;
            const int numero = siguiente++;
            registrar(hijo, numero, numeroPadre);
            recorrer(hijo, numero);
        }
    };
    recorrer(raiz, 0);
    t.Confirmar();
}



// ---- Network-card addresses ------------------------------------------------

QString NormalizarMAC(const QString &direccion)
{
    // Separators are dropped wherever they stand and only the digits count: "001a.2b3c.4d5e" gives
    // "00-1A-2B-3C-4D-5E". Any other character makes the result empty.
    QString hex;
    for (QChar c : direccion) {
        if (c.isSpace() || c == u'-' || c == u':' || c == u'.') continue;
        if (!((c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f'))) return {};
        hex += c.toUpper();
    }
    // Twelve digits are required, with no filling in of zeros: "0:1a:2b:3c:4d:5e" has eleven and
    // gives an empty text.
    if (hex.size() != 12) return {};
    QStringList pares;
    for (int i = 0; i < 12; i += 2) pares << hex.mid(i, 2);
    return pares.join(u'-');
}

QStringList GetDireccionesMAC()
{
    QStringList lista;
    for (const QString &direccion : InterfacesRed::DireccionesFisicas()) {
        const QString mac = NormalizarMAC(direccion);
        // The duplicate test works on the normalized form, and the order is kept because the first
        // address is the one RegistrarLogin journals.
        if (mac.isEmpty() || mac == QLatin1String("00-00-00-00-00-00") || lista.contains(mac)) continue;
        lista << mac;
    }
    return lista;
}

QString GetDireccionMAC() { return GetDireccionesMAC().value(0); }
