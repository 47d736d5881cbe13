/*
 * Creates agency accounts, changes and recovers user passwords, and records the database login
 * this installation uses. Sign-up goes through ValidarAlta and then CrearCuenta, which on
 * PostgreSQL leaves the work to one server function and elsewhere writes the rows itself, taking
 * company 1 as the template. GuardarLoginEmpresa belongs after that commit. The password functions
 * share the global UsuarioActual: ValidarCambio checks and CambiarClave writes without checking
 * again. Recovery keeps a temporary hash beside the normal one, and ClaveActualCorrecta accepts
 * either until the temporary one expires or a password change clears it.
 */
#include "session/Cuentas.h"
#include "base/AliasBD.h"
#include "base/Claves.h"
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "net/Correo.h"
#include "db/Dialecto.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "base/Rutas.h"
#include "db/Transaccion.h"
#include <QDateTime>
#include <QTimeZone>

namespace {
// Sign-up and password change report this same line; the 6 in its text has to follow the limit in
// ClaveValida.
const QString LineaClaveInvalida = QStringLiteral("- Por favor indique una contraseña válida ( mínimo 6 caracteres ).");

// The length is taken from the normalised password, the form ValidarCambio also compares, so it
// can differ from the count of typed characters.
bool ClaveValida(const QString &clave) { return Claves::Normalizar(clave).size() >= 6; }

// Chooses between the two ways of signing up: a PostgreSQL connection is the shared server,
// anything else is written to directly by this code. It asks the current connection on every call,
// so a reconnection is noticed.
bool EnServidor() { return Dialecto::EsPostgres(TDM::Conexion()); }

// On the shared server only the sign-up login makes agencies: an
// installation that already works under an agency's login cannot.
void ComprobarLoginDeAlta()
{
    // ValidarAlta calls this whichever database is connected, so PuedeCrearCuentas has to answer
    // for a local one too.
    QSqlDatabase db = TDM::Conexion();
    if (!Dialecto::PuedeCrearCuentas(db))
        throw EZupel(QStringLiteral("Esta instalación ya trabaja con la cuenta de una inmobiliaria en el servidor: una cuenta "
                                    "nueva se crea desde una instalación que se conecta con el usuario de alta de la base de "
                                    "datos."));
}

// True when a user already has this e-mail as Alias. ValidarAlta passes it trimmed and well
// formed; neither is checked here.
bool EmailRegistrado(const QString &email)
{
    // The sign-up login cannot read the users: the server answers for it.
    if (EnServidor())
        return TConsulta(QStringLiteral("SELECT email_registrado(:alias)")).Bind(QStringLiteral("alias"), email).Escalar().toBool();
    // Case is ignored, as in RecuperarClave: with "ana" stored, "ANA" counts as taken. Both must
    // compare alike, or two users could answer to one recovery request.
    return TConsulta(QStringLiteral("SELECT COUNT(*) FROM Usuarios WHERE ")
                     + Dialecto::IgualSinMayusculas(QStringLiteral("Alias"), QStringLiteral(":alias")))
               .Bind(QStringLiteral("alias"), email).Escalar().toInt() > 0;
}

// The chosen locality exists, in the chosen province of the chosen country.
bool UbicacionExiste(const Cuentas::TDatosCuenta &d)
{
    // The join ties the locality to its own province and the WHERE ties that province to the
    // country, so three ids that exist separately but do not belong together count 0 and give
    // false.
    return TConsulta(QStringLiteral("SELECT COUNT(*) FROM Localidades l JOIN Provincias p ON p.idProvincia = l.idProvincia"
                                    " WHERE l.idLocalidad = :l AND p.idProvincia = :p AND p.idPais = :pais"))
               .Bind(QStringLiteral("l"), d.idLocalidad).Bind(QStringLiteral("p"), d.idProvincia).Bind(QStringLiteral("pais"), d.idPais)
               .Escalar().toInt() > 0;
}

// ValidarAlta returns this as a list line, while CrearCuenta drops the first two characters with
// mid(2) to use it as an exception text. The "- " prefix must therefore stay two characters long.
const QString LineaUbicacionInexistente =
    QStringLiteral("- La localidad elegida ya no existe en esa provincia; por favor elíjala de nuevo.");

// Local time as text, for the sign-up date of the user. The expiry of a temporary password is
// written in UTC instead, so the two are not interchangeable.
QString Ahora() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The settings a new company takes from the template; the mail and
// file-transfer accounts are not copied (the new company sets its own and
// mails through the program's account meanwhile).
const char *const ColumnasCopiadas[] = {
    "CantCopiasReciboInq", "CantCopiasReciboProp", "MargenTopImpInq", "MargenleftImpInq", "porcMoraDiario",
    "MargenTopImpProp", "MargenleftImpProp", "CalculoComisionAlq", "versionInstalada", "fechaUltBackup",
    "opcionBackup", "diasRecordatorioBackup", "MesesVistaReserva", "MesesVistaVenta", "topeFacturableAlq",
    "porcComisionAlq", "porcFacturableAlq", "AlqGarantizados", "cantMesesAvisoVtoContrato",
    "BuscarSolicitudesAltaInmueble", "verCajaAlquileres", "verCajaVentas", "verCajaGeneral", "verCGTotales",
    "verCGEntSal", "verCGBalance", "verCGAllMov"};

// Builds the settings row with one INSERT ... SELECT over company 1's row: some columns get fixed
// values, the ones in ColumnasCopiadas keep the template's. It must run inside CrearCuenta's
// transaction, after the company has its id.
void CopiarParametros(int idEmpresa)
{
    // The names are joined straight into the SQL, so ColumnasCopiadas must hold literal column
    // names and none that is also in the fixed list.
    QStringList copiadas;
    for (const char *c : ColumnasCopiadas) copiadas << QLatin1String(c);
    // These names pair by position with the values below: after the id and the two paths, the
    // three print formats get 10, 10 and 5, imprimirResumenLiquidacion 0, the next eight columns 1
    // and verADAgenda 0. A column added here needs its value at the same place there.
    const QString fijas = QStringLiteral(
        "idEmpresa, rutaInstalacion, rutaBackup,"
        " idFormatoImpPagoInq, idFormatoImpPagoProp, idFormatoImpGenerica, imprimirResumenLiquidacion,"
        " verADAlquileres, verADVentas, verADSolicitudes, verADConsorcios, verADInternet, verADUtiles, verADCuentas,"
        " verPropImpInquilino, verADAgenda");
    // A bare parameter in a SELECT list has no column to take its type from, hence the casts.
    const QString valores = QStringLiteral(
        "CAST(:idEmpresa AS INTEGER), CAST(:ruta AS VARCHAR(255)), CAST(:rutaBackup AS VARCHAR(255)),"
        " 10, 10, 5, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0");
    // %2 appears in both the insert list and the select list, so every copied column lands in its
    // namesake whatever the order of the array.
    TConsulta q(QStringLiteral("INSERT INTO Parametros (%1, %2) SELECT %3, %2 FROM Parametros WHERE idEmpresa = 1")
                    .arg(fijas, copiadas.join(QStringLiteral(", ")), valores));
    // Installation and backup paths both start as this installation's folder, not as the
    // template's paths, which may belong to another computer.
    const QString carpeta = Rutas::CarpetaInstalacion();
    q.Bind(QStringLiteral("idEmpresa"), idEmpresa).Bind(QStringLiteral("ruta"), carpeta).Bind(QStringLiteral("rutaBackup"), carpeta);
    q.Exec();
    // The SELECT gives no row when company 1 lacks its settings, and the INSERT then succeeds with
    // 0 rows. Without this check the new company would be committed with no settings.
    if (q.FilasAfectadas() != 1)
        throw EZupel(QStringLiteral("La empresa modelo (1) no tiene su fila de parámetros para copiar."));
    // Its receipt series start at branch 1, counter 0.
    TConsulta(QStringLiteral("INSERT INTO SeriesRecibos (idEmpresa, tipo, sucursal, recibo) VALUES (:e, 'I', 1, 0), (:e, 'P', 1, 0)"))
        .Bind(QStringLiteral("e"), idEmpresa)
        .Exec();
}

// Gives the new company its own copy of company 1's property types, owned by its first user, so
// that user must exist already.
void CopiarTiposDeInmuebles(int idEmpresa, int idUsuario)
{
    // idTipoWeb receives the template row's idTipo, which keeps a link from each copy to its
    // source. Names, due days and group come from the template; indice and aplicaTopeFacturableAlq
    // start at 0, diaInicialCalculoMora at 1 and fechaMod empty.
    TConsulta(QStringLiteral(
                  "INSERT INTO TiposDeInmuebles (Nombre, Sigla, diaVto, diaVtoImpresion, idGrupoInmuebles, indice,"
                  " aplicaTopeFacturableAlq, diaInicialCalculoMora, fechaMod, idUsuario, idEmpresa, estado, idTipoWeb)"
                  " SELECT Nombre, Sigla, diaVto, diaVtoImpresion, idGrupoInmuebles, 0, 0, 1, NULL,"
                  " CAST(:idUsuario AS INTEGER), CAST(:idEmpresa AS INTEGER), 'A', idTipo"
                  " FROM TiposDeInmuebles WHERE idEmpresa = 1 ORDER BY idTipo"))
        .Bind(QStringLiteral("idUsuario"), idUsuario).Bind(QStringLiteral("idEmpresa"), idEmpresa).Exec();
    // This touches all the types of the company, which is right only because the company is new
    // and its rows were all inserted just above.
    TConsulta(QStringLiteral("UPDATE TiposDeInmuebles SET fechaAlta = :fecha WHERE idEmpresa = :idEmpresa"))
        .Bind(QStringLiteral("fecha"), QDate::currentDate()).Bind(QStringLiteral("idEmpresa"), idEmpresa).Exec();
}

// The agency's own copies of the template company's groups, with their
// module and menu rights; the id of its administrators' group (made when the
// template has none).
int CopiarGrupos(int idEmpresa)
{
    // The rights stay as QVariant so that a Null in the template is copied as Null and not turned
    // into 0.
    struct TGrupo { int id; QVariant nombre, alta, modificacion, baja, administrador; };
    // The groups are read into memory and the query goes out of scope before the first insert,
    // because the inserts go to the very table being read.
    QList<TGrupo> grupos;
    {
        TConsulta q(QStringLiteral("SELECT idGrupo, Grupo, permiteAlta, permiteModificacion, permiteBaja, esAdministrador"
                                   " FROM Grupos WHERE idEmpresa = 1 ORDER BY idGrupo"));
        q.Exec();
        while (q.Next()) grupos.append({q.Valor(0).toInt(), q.Valor(1), q.Valor(2), q.Valor(3), q.Valor(4), q.Valor(5)});
    }
    // Serves both the copied groups and the fallback one; RETURNING hands back the new idGrupo,
    // which the rights rows and the first user need.
    const auto insertar = [idEmpresa](const TGrupo &g) {
        return int(TConsulta(QStringLiteral("INSERT INTO Grupos (Grupo, permiteAlta, permiteModificacion, permiteBaja,"
                                            " esAdministrador, idEmpresa) VALUES (:g, :a, :m, :b, :adm, :e) RETURNING idGrupo"))
                       .Bind(QStringLiteral("g"), g.nombre).Bind(QStringLiteral("a"), g.alta)
                       .Bind(QStringLiteral("m"), g.modificacion).Bind(QStringLiteral("b"), g.baja)
                       .Bind(QStringLiteral("adm"), g.administrador).Bind(QStringLiteral("e"), idEmpresa)
                       .InsertarDevolviendo());
    };
    // 0 means that no administrators' group has been found yet.
    int administradores = 0;
    for (const TGrupo &g : grupos) {
        const int nuevo = insertar(g);
        // Each text is the middle of a statement that starts with INSERT INTO and ends with the
        // WHERE on the source group, so both must use the same parameters. If template group 3
        // becomes group 40, the rows of 3 are inserted again with idGrupo 40 and the new
        // idEmpresa.
        for (const QString &tabla : {QStringLiteral("Grupos_Modulos_Exe (idGrupo, idModuloExe, idEmpresa)"
                                                    " SELECT CAST(:nuevo AS INTEGER), idModuloExe, CAST(:e AS INTEGER)"
                                                    " FROM Grupos_Modulos_Exe"),
                                     QStringLiteral("Grupos_Menu_Items (idGrupo, idModuloExe, MenuItemName, idEmpresa)"
                                                    " SELECT CAST(:nuevo AS INTEGER), idModuloExe, MenuItemName, CAST(:e AS INTEGER)"
                                                    " FROM Grupos_Menu_Items")})
            TConsulta(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" WHERE idGrupo = :origen"))
                .Bind(QStringLiteral("nuevo"), nuevo).Bind(QStringLiteral("e"), idEmpresa).Bind(QStringLiteral("origen"), g.id)
                .Exec();
        // The first administrators' group in idGrupo order wins; later ones are copied but not
        // returned. A Null esAdministrador counts as false.
        if (!administradores && ComoBool(NVL(g.administrador, false))) administradores = nuevo;
    }
    // The first user cannot be saved without a group. This one has no source, so it gets no module
    // or menu rows; the leading 0 is a placeholder that insertar does not read.
    if (!administradores)
        administradores = insertar({0, QStringLiteral("Administradores"), 1, 1, 1, 1});
    return administradores;
}

// Checks a password against the temporary one in the database, not against UsuarioActual, since a
// recovery may have stored it after the login.
bool TemporalVigente(int idUsuario, const QString &clave)
{
    TConsulta q(QStringLiteral("SELECT PasswordTemporal, venceClaveTemporal FROM Usuarios WHERE idUsuario = :id"));
    q.Bind(QStringLiteral("id"), idUsuario).Exec();
    if (!q.Next()) return false;
    const QString temporal = ComoTexto(q.Valor(0));
    QDateTime vence = ComoFechaHora(q.Valor(1));
    // CambiarClave and a user who never asked for recovery leave both columns Null, which ends
    // here as "no temporary password".
    if (temporal.isEmpty() || !vence.isValid()) return false;
    // The column holds UTC without saying so. This relabels the same clock reading as UTC instead
    // of converting it: at UTC-3, a stored 15:00 taken as local time would mean 18:00 UTC and
    // stretch the validity by three hours.
    vence = QDateTime(vence.date(), vence.time(), QTimeZone::utc());
    return vence > QDateTime::currentDateTimeUtc() && Claves::Verificar(clave, temporal) != Claves::TVerificacion::Incorrecta;
}
}

// Works in two stages: the form checks gather all their lines without touching the database, and
// only a form that passes them goes on to the checks that query it.
QStringList Cuentas::ValidarAlta(const TDatosCuenta &d)
{
    QStringList l;
    if (d.nombre.trimmed().isEmpty()) l << QStringLiteral("- Por favor indique su nombre.");
    if (d.inmobiliaria.trimmed().isEmpty())
        l << QStringLiteral("- Por favor indique el nombre de la inmobiliaria que usará el sistema.");
    if (d.idPais <= 0) l << QStringLiteral("- Por favor indique el país de su inmobiliaria.");
    if (d.idProvincia <= 0) l << QStringLiteral("- Por favor indique la provincia de su inmobiliaria.");
    if (d.idLocalidad <= 0) l << QStringLiteral("- Por favor indique la localidad de su inmobiliaria.");
    if (d.email.trimmed().isEmpty()) l << QStringLiteral("- Por favor indique su e-mail.");
    if (!ClaveValida(d.clave)) l << LineaClaveInvalida;
    // Lengths are measured on the untrimmed text because the user's name and the company e-mail
    // are stored as typed: 98 letters and 3 spaces make 101 and are refused. The pairs hold
    // references into d, so nothing is copied.
    const std::pair<const QString &, const char *> largos[] = {
        {d.nombre, "Su nombre"}, {d.inmobiliaria, "El nombre de la inmobiliaria"}, {d.email, "El e-mail"}};
    for (const auto &[texto, que] : largos)
        if (texto.size() > LargoMaximo)
            l << QStringLiteral("- %1 no puede superar los %2 caracteres.").arg(QString::fromUtf8(que)).arg(LargoMaximo);
    // Past this point the place ids are above 0 and the e-mail is not blank, so the queries below
    // have something to look for.
    if (!l.isEmpty()) return l;
    // A wrong login is raised as EZupel, not added as a line, because nothing typed in the form
    // could correct it.
    ComprobarLoginDeAlta();
    if (!UbicacionExiste(d)) return {LineaUbicacionInexistente};
    const QString email = d.email.trimmed();
    // The lookup runs only for a well-formed address, so one e-mail never yields both lines.
    if (!Correo::DireccionValida(email)) l << QStringLiteral("- El e-mail ingresado no es válido.");
    else if (EmailRegistrado(email)) l << QStringLiteral("- Ya se encuentra registrado el mail que ingresó.");
    return l;
}

namespace {
// The shared-server half of CrearCuenta: crear_cuenta makes the rows and the agency's database
// login, and its single result row fills TCuentaCreada.
Cuentas::TCuentaCreada CrearEnServidor(const Cuentas::TDatosCuenta &d)
{
    // CrearCuenta does not call ValidarAlta, so the login is checked again here before anything is
    // written.
    ComprobarLoginDeAlta();
    TTransaccion t;
    Cuentas::TCuentaCreada c;
    // A login that may not read the users is taken for the sign-up login, and the installation
    // will then switch to the agency's own. One that can read them stays as it is.
    c.adoptarLogin = !TConsulta(QStringLiteral("SELECT has_table_privilege('usuarios', 'SELECT')")).Escalar().toBool();
    TConsulta q(QStringLiteral("SELECT id_empresa, id_usuario, rol, clave FROM crear_cuenta(:nombre, :inmobiliaria, :email,"
                               " :clave, :pais, :provincia, :localidad, :ruta)"));
    // The password is hashed before it leaves, so the server function receives only the hash.
    // After ValidarAlta the place ids are above 0; the values 1, 1 and 73 apply to a caller that
    // skipped it.
    q.Bind(QStringLiteral("nombre"), d.nombre)
        .Bind(QStringLiteral("inmobiliaria"), d.inmobiliaria.trimmed())
        .Bind(QStringLiteral("email"), d.email)
        .Bind(QStringLiteral("clave"), Claves::Hash(d.clave))
        .Bind(QStringLiteral("pais"), d.idPais > 0 ? d.idPais : 1)
        .Bind(QStringLiteral("provincia"), d.idProvincia > 0 ? d.idProvincia : 1)
        .Bind(QStringLiteral("localidad"), d.idLocalidad > 0 ? d.idLocalidad : 73)
        .Bind(QStringLiteral("ruta"), Rutas::CarpetaInstalacion())
        .Exec();
    // Throwing before Confirmar leaves the transaction uncommitted.
    if (!q.Next()) throw EZupel(QStringLiteral("El servidor no devolvió la cuenta creada."));
    c.idEmpresa = q.Valor(0).toInt();
    c.idUsuario = q.Valor(1).toInt();
    c.rol = ComoTexto(q.Valor(2));
    c.claveRol = ComoTexto(q.Valor(3));
    // The result is released before the commit, while its values are already copied into c.
    q.Query().finish();
    t.Confirmar();
    return c;
}
}

// Call it after CrearCuenta has returned: before the commit the new database login does not exist
// for other connections, and an alias naming it could not connect.
bool Cuentas::GuardarLoginEmpresa(const TCuentaCreada &c)
{
    // False means nothing was changed. That covers every account made without the shared server,
    // where adoptarLogin keeps its default, and an installation whose alias is not in the file.
    if (!c.adoptarLogin || c.rol.isEmpty() || !TArchivoAlias().Leer(Config::Alias())) return false;
    GuardarLoginBD(c.rol, c.claveRol);
    return true;
}

// Writes to two places, the user name to the alias file and the password to the settings, and
// reconnects nothing itself.
void Cuentas::GuardarLoginBD(const QString &rol, const QString &clave)
{
    // Checked before any write, so a refused call leaves alias and password as they were.
    if (clave.isEmpty()) throw EZupel(QStringLiteral("La contraseña de la base de datos no puede quedar vacía."));
    TArchivoAlias archivo;
    auto alias = archivo.Leer(Config::Alias());
    if (!alias)
        throw EZupel(QStringLiteral("No existe el alias «%1» de la base de datos en esta instalación.").arg(Config::Alias()));
    // A blank rol means "keep the user, change only the password"; the alias file is rewritten
    // only when the name really differs.
    if (!rol.trimmed().isEmpty() && alias->usuario != rol.trimmed()) {
        alias->usuario = rol.trimmed();
        archivo.Guardar(*alias);
    }
    // The password goes last: if the alias is missing or saving it raises an error, the old
    // password setting remains.
    Config::GuardarClaveBD(clave);
}

// The steps follow the ids they need: company first, then its settings and groups, then the user
// inside a group, then the types that name that user. Without the shared server rol stays empty
// and adoptarLogin false.
Cuentas::TCuentaCreada Cuentas::CrearCuenta(const TDatosCuenta &d)
{
    if (EnServidor()) return CrearEnServidor(d);
    // Opened before the place is checked, so the check and the inserts share one transaction, and
    // any exception before Confirmar leaves it uncommitted.
    TTransaccion t;
    // The company never points at a place that is not in the catalogue.
    if (!UbicacionExiste(d)) throw EZupel(LineaUbicacionInexistente.mid(2));
    TCuentaCreada c;
    c.idEmpresa = int(TConsulta(QStringLiteral(
                                    "INSERT INTO Empresa (Nombre, direccion, codPostal, telefonos, fax, CUIT, rutalogo,"
                                    " idPais, idProvincia, idLocalidad, email, idcondIva, mostrarBienvenida)"
                                    " VALUES (:nombre, '', '', '', '', '', '', :pais, :provincia, :localidad, :email, 'RM', 1)"
                                    " RETURNING idEmpresa"))
                          .Bind(QStringLiteral("nombre"), d.inmobiliaria.trimmed())
                          .Bind(QStringLiteral("pais"), d.idPais)
                          .Bind(QStringLiteral("provincia"), d.idProvincia)
                          .Bind(QStringLiteral("localidad"), d.idLocalidad)
                          .Bind(QStringLiteral("email"), d.email)
                          .InsertarDevolviendo());
    CopiarParametros(c.idEmpresa);
    // The first user joins the new company's own administrators' group, not the template's, so
    // changing company 1's rights later does not affect this user.
    const int administradores = CopiarGrupos(c.idEmpresa);
    // Alias is the login name and is stored trimmed, because the sign-up check and the recovery
    // both search for trimmed text.
    c.idUsuario = int(TConsulta(QStringLiteral(
                                    "INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa, fechaAlta, estado)"
                                    " VALUES (:nombre, :alias, :clave, :grupo, :idEmpresa, :fecha, 'A') RETURNING idUsuario"))
                          .Bind(QStringLiteral("grupo"), administradores)
                          .Bind(QStringLiteral("nombre"), d.nombre)
                          .Bind(QStringLiteral("alias"), d.email.trimmed())
                          .Bind(QStringLiteral("clave"), Claves::Hash(d.clave))
                          .Bind(QStringLiteral("idEmpresa"), c.idEmpresa)
                          .Bind(QStringLiteral("fecha"), Ahora())
                          .InsertarDevolviendo());
    CopiarTiposDeInmuebles(c.idEmpresa, c.idUsuario);
    t.Confirmar();
    return c;
}

// Tries the hash held in memory first and queries the database only when that fails, so the normal
// case costs no query.
bool Cuentas::ClaveActualCorrecta(const QString &actual)
{
    if (Claves::Verificar(actual, UsuarioActual.Password) != Claves::TVerificacion::Incorrecta) return true;
    return TemporalVigente(UsuarioActual.idUsuario, actual);
}

// An empty list means CambiarClave may be called; the three checks are independent and their lines
// keep this order.
QStringList Cuentas::ValidarCambio(const QString &actual, const QString &nueva, const QString &confirmacion)
{
    QStringList l;
    if (!ClaveValida(nueva)) l << LineaClaveInvalida;
    // Both sides are normalised, so a difference that Normalizar removes is not reported as a
    // mismatch.
    if (Claves::Normalizar(nueva) != Claves::Normalizar(confirmacion))
        l << QStringLiteral("- Su nueva contraseña y la confirmación de la misma no coinciden.");
    if (!ClaveActualCorrecta(actual)) l << QStringLiteral("- La Contraseña Actual es incorrecta.");
    return l;
}

// Neither the length nor the current password is checked here: the caller runs ValidarCambio
// first.
void Cuentas::CambiarClave(const QString &nueva)
{
    const QString hash = Claves::Hash(nueva);
    // One statement sets the password and clears the temporary one, so the mailed password stops
    // working at the same moment.
    TConsulta q(QStringLiteral("UPDATE Usuarios SET Password = :clave, PasswordTemporal = NULL, venceClaveTemporal = NULL"
                               " WHERE idUsuario = :id"));
    q.Bind(QStringLiteral("clave"), hash).Bind(QStringLiteral("id"), UsuarioActual.idUsuario).Exec();
    // Raised before the session and the remembered password are touched, so they keep matching
    // what the database holds.
    if (q.FilasAfectadas() != 1) throw EZupel(QStringLiteral("El usuario actual ya no existe."));
    // ClaveActualCorrecta verifies against this copy; left alone, it would go on accepting the old
    // password for the rest of the session.
    UsuarioActual.Password = hash;
    // The login window remembers this user's password: it follows the
    // change, or the next login would fail with the old one.
    if (Config::RecordarCuenta() && Config::User().trimmed().compare(UsuarioActual.Alias.trimmed(), Qt::CaseInsensitive) == 0)
        GuardarConfiguracion(Config::Seccion, QStringLiteral("pass"), ProtegerClaveRecordada(Claves::Normalizar(nueva)));
}

namespace {
// Always writes hash and expiry as a pair. Null variants are valid input: that is how
// RecuperarClave restores a user who had no temporary password.
void GuardarTemporal(int idUsuario, const QVariant &hash, const QVariant &vence)
{
    TConsulta(QStringLiteral("UPDATE Usuarios SET PasswordTemporal = :temporal, venceClaveTemporal = :vence WHERE idUsuario = :id"))
        .Bind(QStringLiteral("temporal"), hash)
        .Bind(QStringLiteral("vence"), vence)
        .Bind(QStringLiteral("id"), idUsuario)
        .Exec();
}
}

// The sender is passed in, so these rules do not depend on how mail goes out. Only FalloEnvio
// fills error; the other results leave it untouched.
Cuentas::TRecuperacion Cuentas::RecuperarClave(const QString &email, const TEnviador &enviar, QString *error)
{
    const QString e = email.trimmed();
    if (e.isEmpty() || !Correo::DireccionValida(e)) return TRecuperacion::EmailInvalido;
    TConsulta q(QStringLiteral("SELECT idUsuario, Nombre, Alias FROM Usuarios WHERE ")
                + Dialecto::IgualSinMayusculas(QStringLiteral("Alias"), QStringLiteral(":alias")));
    q.Bind(QStringLiteral("alias"), e).Exec();
    if (!q.Next()) return TRecuperacion::NoRegistrado;
    const int idUsuario = q.Valor(0).toInt();
    const QString nombre = ComoTexto(q.Valor(1));
    const QString alias = ComoTexto(q.Valor(2)).trimmed();
    // Releases the read before the update of the same table further down.
    q.Query().finish();

    // Every request makes a new one and overwrites the last, so after two successful mails only
    // the second password works.
    const QString temporal = Claves::GenerarTemporal();
    TMailRecuperacion mail;
    // The stored alias is preferred over the typed text; the typed address serves only when the
    // alias is not a valid address by itself.
    mail.para = Correo::DireccionValida(alias) ? alias : e;
    mail.asunto = QStringLiteral("Varentis | recuperacion de contraseña");
    mail.cuerpo = QStringList{QStringLiteral("Estimado ") + nombre,
                              QString(),
                              QStringLiteral("Su clave de acceso actual es: ") + temporal,
                              QStringLiteral("Vale por %1 horas y deberá cambiarla al ingresar; hasta entonces "
                                             "su contraseña anterior también sigue valiendo.").arg(HorasVigenciaTemporal),
                              QString(),
                              QStringLiteral("Para mas informacion ingrese a ") + Fabricante::UrlContacto()};
    // The temporary password is stored before it is mailed, so a mail never
    // carries a password the database does not hold (a read-only server
    // refuses here, before anything is sent); a mail that fails puts back
    // what was there.
    TConsulta anterior(QStringLiteral("SELECT PasswordTemporal, venceClaveTemporal FROM Usuarios WHERE idUsuario = :id"));
    // Kept so that a failed mail does not cost the user an earlier temporary password that is
    // still valid.
    anterior.Bind(QStringLiteral("id"), idUsuario).Exec();
    anterior.Next();
    const QVariant temporalAnterior = anterior.Valor(0), venceAnterior = anterior.Valor(1);
    anterior.Query().finish();
    // UTC text without a zone, which TemporalVigente relies on. 24 hours give 86400 seconds: a
    // request at 10:00 UTC expires at 10:00 UTC the next day.
    const QString vence = QDateTime::currentDateTimeUtc().addSecs(qint64(HorasVigenciaTemporal) * 3600)
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    GuardarTemporal(idUsuario, Claves::Hash(temporal), vence);
    const QString fallo = enviar(mail);
    if (!fallo.isEmpty()) {
        // The old hash returns with its own expiry: one that had 5 hours left does not gain a new
        // 24.
        GuardarTemporal(idUsuario, temporalAnterior, venceAnterior);
        if (error) *error = fallo;
        return TRecuperacion::FalloEnvio;
    }
    return TRecuperacion::Enviada;
}
