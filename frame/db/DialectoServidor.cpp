// The shared server's side of the dialect corner: each agency's login sees
// only its agency's rows (row-level security), the logins of the agencies
// share one group role that has the rows' rights and none over the schema,
// and sign-up is one function the server runs with its owner's rights.
#include "db/Dialecto.h"
#include "db/ErrorBD.h"
#include "base/Error.h"
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Every function that runs with the owner's rights resolves names in the
// system catalogue first and the caller's temporary objects last, and names
// its tables with their schema: a caller's temporary table or function
// named like one of ours is never read in their place.
#define SEGURA "SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp"

// How long an agency's statement waits for a lock, and how long one of its
// sessions may sit idle inside an open transaction, before the server ends
// it: an accidental long lock of one agency does not hold every other.
const QString EsperaBloqueo = QStringLiteral("30s");
const QString InactivaEnTransaccion = QStringLiteral("5min");

// Sign-up validation asks this before the data are sent; the sign-up login
// cannot read Usuarios.
const QString EmailRegistrado = QStringLiteral(
    "CREATE OR REPLACE FUNCTION email_registrado(p_email text) RETURNS boolean LANGUAGE plpgsql STABLE "
    SEGURA " AS $$ BEGIN "
    "RETURN EXISTS (SELECT 1 FROM public.Usuarios WHERE public.minusculas(Alias) = public.minusculas(trim(p_email))); END $$");

// The whole sign-up in one call (the caller's transaction): the company, its
// settings copied from the template company 1 (not its mail and
// file-transfer accounts), its own copies of the template's groups with
// their rights (the first user joins the administrators' one), the first
// user, the property types of company 1 and the agency's own login, member
// of the agencies' group. The login's password is generated here and handed
// back once.
const QString CrearCuenta = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION crear_cuenta(p_nombre text, p_inmobiliaria text, p_email text, p_clave text,
  p_pais integer, p_provincia integer, p_localidad integer, p_ruta text)
RETURNS TABLE (id_empresa integer, id_usuario integer, rol text, clave text)
LANGUAGE plpgsql VOLATILE )SQL" SEGURA R"SQL( AS $$
DECLARE
  v_empresa integer; v_usuario integer; v_rol text; v_clave text; v_grupo integer; v_admin integer; g record;
BEGIN
  IF coalesce(trim(p_nombre), '') = '' OR coalesce(trim(p_inmobiliaria), '') = ''
     OR coalesce(trim(p_email), '') = '' OR coalesce(p_clave, '') = '' THEN
    RAISE EXCEPTION 'Faltan datos para crear la cuenta (nombre, inmobiliaria, e-mail o contraseña).';
  END IF;
  IF EXISTS (SELECT 1 FROM public.Usuarios WHERE public.minusculas(Alias) = public.minusculas(trim(p_email))) THEN
    RAISE EXCEPTION 'Ya se encuentra registrado el mail que ingresó.';
  END IF;
  INSERT INTO public.Empresa (Nombre, direccion, codPostal, telefonos, fax, CUIT, rutalogo, idPais, idProvincia,
                       idLocalidad, email, idcondIva, mostrarBienvenida)
  VALUES (trim(p_inmobiliaria), '', '', '', '', '', '', coalesce(p_pais, 1), coalesce(p_provincia, 1),
          coalesce(p_localidad, 73), p_email, 'RM', 1)
  RETURNING idEmpresa INTO v_empresa;
  INSERT INTO public.Parametros (idEmpresa, rutaInstalacion, rutaBackup, NumSucursalInq, NumSucursalProp, NumReciboInq,
    NumReciboProp, idFormatoImpPagoInq, idFormatoImpPagoProp, idFormatoImpGenerica, imprimirResumenLiquidacion,
    verADAlquileres, verADVentas, verADSolicitudes, verADConsorcios, verADInternet, verADUtiles, verADCuentas,
    verPropImpInquilino, verADAgenda,
    CantCopiasReciboInq, CantCopiasReciboProp, MargenTopImpInq, MargenleftImpInq, porcMoraDiario, MargenTopImpProp,
    MargenleftImpProp, CalculoComisionAlq, versionInstalada, fechaUltBackup, opcionBackup, diasRecordatorioBackup,
    MesesVistaReserva, MesesVistaVenta, topeFacturableAlq, porcComisionAlq, porcFacturableAlq, AlqGarantizados,
    cantMesesAvisoVtoContrato, BuscarSolicitudesAltaInmueble, verCajaAlquileres, verCajaVentas, verCajaGeneral,
    verCGTotales, verCGEntSal, verCGBalance, verCGAllMov)
  SELECT v_empresa, coalesce(p_ruta, ''), coalesce(p_ruta, ''), 1, 1, 0, 0, 10, 10, 5, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0,
    CantCopiasReciboInq, CantCopiasReciboProp, MargenTopImpInq, MargenleftImpInq, porcMoraDiario, MargenTopImpProp,
    MargenleftImpProp, CalculoComisionAlq, versionInstalada, fechaUltBackup, opcionBackup, diasRecordatorioBackup,
    MesesVistaReserva, MesesVistaVenta, topeFacturableAlq, porcComisionAlq, porcFacturableAlq, AlqGarantizados,
    cantMesesAvisoVtoContrato, BuscarSolicitudesAltaInmueble, verCajaAlquileres, verCajaVentas, verCajaGeneral,
    verCGTotales, verCGEntSal, verCGBalance, verCGAllMov
  FROM public.Parametros WHERE idEmpresa = 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La empresa modelo (1) no tiene su fila de parámetros para copiar.';
  END IF;
  FOR g IN SELECT * FROM public.Grupos WHERE idEmpresa = 1 ORDER BY idGrupo LOOP
    INSERT INTO public.Grupos (Grupo, permiteAlta, permiteModificacion, permiteBaja, esAdministrador, idEmpresa)
    VALUES (g.Grupo, g.permiteAlta, g.permiteModificacion, g.permiteBaja, g.esAdministrador, v_empresa)
    RETURNING idGrupo INTO v_grupo;
    INSERT INTO public.Grupos_Modulos_Exe (idGrupo, idModuloExe, idEmpresa)
    SELECT v_grupo, m.idModuloExe, v_empresa FROM public.Grupos_Modulos_Exe m WHERE m.idGrupo = g.idGrupo;
    INSERT INTO public.Grupos_Menu_Items (idGrupo, idModuloExe, MenuItemName, idEmpresa)
    SELECT v_grupo, m.idModuloExe, m.MenuItemName, v_empresa FROM public.Grupos_Menu_Items m WHERE m.idGrupo = g.idGrupo;
    IF v_admin IS NULL AND g.esAdministrador = 1 THEN v_admin := v_grupo; END IF;
  END LOOP;
  IF v_admin IS NULL THEN
    INSERT INTO public.Grupos (Grupo, permiteAlta, permiteModificacion, permiteBaja, esAdministrador, idEmpresa)
    VALUES ('Administradores', 1, 1, 1, 1, v_empresa) RETURNING idGrupo INTO v_admin;
  END IF;
  INSERT INTO public.Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa, fechaAlta, estado)
  VALUES (p_nombre, trim(p_email), p_clave, v_admin, v_empresa, localtimestamp(0), 'A')
  RETURNING idUsuario INTO v_usuario;
  INSERT INTO public.TiposDeInmuebles (Nombre, Sigla, diaVto, diaVtoImpresion, idGrupoInmuebles, indice,
    aplicaTopeFacturableAlq, diaInicialCalculoMora, fechaAlta, fechaMod, idUsuario, idEmpresa, estado, idTipoWeb)
  SELECT Nombre, Sigla, diaVto, diaVtoImpresion, idGrupoInmuebles, 0, 0, 1, current_date, NULL, v_usuario, v_empresa,
    'A', idTipo
  FROM public.TiposDeInmuebles WHERE idEmpresa = 1 ORDER BY idTipo;
  SELECT l.rol, l.clave INTO v_rol, v_clave FROM public.crear_login_empresa(v_empresa) l;
  RETURN QUERY SELECT v_empresa, v_usuario, v_rol, v_clave;
END $$)SQL");

// The agency's login with a newly generated password: created the first
// time, given a new password afterwards (a lost or leaked one; the old one
// stops working). Only the owner may call it: for agencies that existed
// before their logins, and to reissue a password. The role it changes must
// be a plain agency login of this database (a login member of the agencies'
// group and of nothing else, with no special attribute): whatever a row of
// RolesEmpresa says, the owner's or any other role's password is never
// touched. Each agency login gets the session time-outs.
const QString CrearLogin = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION crear_login_empresa(p_empresa integer)
RETURNS TABLE (rol text, clave text)
LANGUAGE plpgsql VOLATILE )SQL" SEGURA R"SQL( AS $$
DECLARE
  v_rol text; v_clave text := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', '');
  v_grupo text := left(current_database(), 40) || '_clientes';
BEGIN
  IF NOT EXISTS (SELECT 1 FROM public.Empresa WHERE idEmpresa = p_empresa) THEN
    RAISE EXCEPTION 'No existe la empresa %.', p_empresa;
  END IF;
  SELECT r.rol INTO v_rol FROM public.RolesEmpresa r WHERE r.idEmpresa = p_empresa;
  IF v_rol IS NULL THEN
    v_rol := left(current_database(), 40) || '_empresa_' || p_empresa;
    EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE %I', v_rol, v_clave, v_grupo);
    INSERT INTO public.RolesEmpresa (rol, idEmpresa) VALUES (v_rol, p_empresa);
  ELSE
    IF NOT EXISTS (
         SELECT 1 FROM pg_catalog.pg_roles u
         WHERE u.rolname = v_rol AND u.rolcanlogin AND NOT u.rolsuper AND NOT u.rolcreaterole
           AND NOT u.rolcreatedb AND NOT u.rolreplication AND NOT u.rolbypassrls
           AND u.oid <> (SELECT d.datdba FROM pg_catalog.pg_database d WHERE d.datname = current_database())
           AND EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
                       WHERE m.member = u.oid AND g.rolname = v_grupo)
           AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
                           WHERE m.member = u.oid AND g.rolname <> v_grupo)) THEN
      RAISE EXCEPTION 'El rol «%» no es un login de agencia de esta base de datos: no se cambia su contraseña.', v_rol;
    END IF;
    EXECUTE format('ALTER ROLE %I PASSWORD %L', v_rol, v_clave);
  END IF;
  EXECUTE format('ALTER ROLE %I IN DATABASE %I SET lock_timeout = %L', v_rol, current_database(), '%1');
  EXECUTE format('ALTER ROLE %I IN DATABASE %I SET idle_in_transaction_session_timeout = %L', v_rol,
                 current_database(), '%2');
  RETURN QUERY SELECT v_rol, v_clave;
END $$)SQL").arg(EsperaBloqueo, InactivaEnTransaccion);

// Agencies read the shared catalogues and may not change them; a province
// or locality missing from the lists is added through this function, which
// only inserts, under the next number, a row whose parent exists.
const QString AgregarUbicacionSQL = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION agregar_ubicacion(p_clase text, p_padre integer, p_nombre text) RETURNS integer
LANGUAGE plpgsql VOLATILE )SQL" SEGURA R"SQL( AS $$
DECLARE
  v_id integer; v_nombre text := trim(coalesce(p_nombre, ''));
BEGIN
  IF v_nombre = '' THEN
    RAISE EXCEPTION 'Falta el nombre del lugar que se quiere agregar.';
  END IF;
  IF length(v_nombre) > 50 THEN
    RAISE EXCEPTION 'El nombre del lugar no puede superar los 50 caracteres.';
  END IF;
  IF p_clase = 'provincia' THEN
    IF NOT EXISTS (SELECT 1 FROM public.Paises WHERE idPais = p_padre) THEN
      RAISE EXCEPTION 'No existe el país elegido para la provincia.';
    END IF;
    LOCK TABLE public.Provincias IN SHARE ROW EXCLUSIVE MODE;
    SELECT coalesce(max(idProvincia), 0) + 1 INTO v_id FROM public.Provincias;
    INSERT INTO public.Provincias (idProvincia, Nombre, idPais) VALUES (v_id, v_nombre, p_padre);
  ELSIF p_clase = 'localidad' THEN
    IF NOT EXISTS (SELECT 1 FROM public.Provincias WHERE idProvincia = p_padre) THEN
      RAISE EXCEPTION 'No existe la provincia elegida para la localidad.';
    END IF;
    LOCK TABLE public.Localidades IN SHARE ROW EXCLUSIVE MODE;
    SELECT coalesce(max(idLocalidad), 0) + 1 INTO v_id FROM public.Localidades;
    INSERT INTO public.Localidades (idLocalidad, Nombre, idProvincia) VALUES (v_id, v_nombre, p_padre);
  ELSE
    RAISE EXCEPTION 'Clase de lugar desconocida: %.', p_clase;
  END IF;
  RETURN v_id;
END $$)SQL");
#undef SEGURA

// Owner-run after every update. New tables join the group's rights; a table
// without row-level security holds rows every agency shares (catalogues,
// the system settings row): every login may read it and no agency may
// change it. Views run with the reader's rights so that they do not lift
// the policies of the tables under them. No client may create temporary
// objects (they could shadow the tables a function reads), and every
// agency login gets the session time-outs.
const QString Derechos = QStringLiteral(R"SQL(
DO $$
DECLARE
  g text := left(current_database(), 40) || '_clientes';
  s text := current_schema();
  t record;
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = g) THEN
    EXECUTE format('CREATE ROLE %I NOLOGIN', g);
  END IF;
  EXECUTE format('REVOKE CREATE ON SCHEMA %I FROM PUBLIC', s);
  EXECUTE format('GRANT USAGE ON SCHEMA %I TO PUBLIC', s);
  EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());
  EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM %I', current_database(), g);
  EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO %I', s, g);
  EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO %I', s, g);
  -- A login reads its own row of RolesEmpresa (the policies look it up),
  -- no other, and writes none.
  EXECUTE 'ALTER TABLE rolesempresa ENABLE ROW LEVEL SECURITY';
  IF NOT EXISTS (SELECT 1 FROM pg_policy WHERE polrelid = 'rolesempresa'::regclass AND polname = 'propia') THEN
    EXECUTE 'CREATE POLICY propia ON rolesempresa FOR SELECT USING (rol = session_user::text)';
  END IF;
  EXECUTE format('REVOKE ALL ON versionesquema, rolesempresa FROM %I', g);
  EXECUTE format('GRANT SELECT ON rolesempresa TO %I', g);
  EXECUTE 'GRANT SELECT ON versionesquema TO PUBLIC';
  EXECUTE 'REVOKE ALL ON FUNCTION crear_login_empresa(integer) FROM PUBLIC';
  FOR t IN SELECT k.relname, k.relkind, k.relrowsecurity FROM pg_class k
           WHERE k.relnamespace = s::regnamespace AND k.relkind IN ('r', 'v') LOOP
    IF t.relkind = 'v' THEN
      EXECUTE format('ALTER VIEW %I.%I SET (security_invoker = true)', s, t.relname);
    ELSIF NOT t.relrowsecurity AND t.relname NOT IN ('rolesempresa', 'versionesquema') THEN
      EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %I.%I FROM %I', s, t.relname, g);
      -- A company table that lost its policy is not opened to everyone.
      IF NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = format('%I.%I', s, t.relname)::regclass
                       AND a.attname = 'idempresa' AND NOT a.attisdropped) THEN
        EXECUTE format('GRANT SELECT ON %I.%I TO PUBLIC', s, t.relname);
      END IF;
    END IF;
  END LOOP;
  FOR t IN SELECT r.rol FROM rolesempresa r JOIN pg_roles u ON u.rolname = r.rol AND NOT u.rolsuper
           JOIN pg_auth_members m ON m.member = u.oid JOIN pg_roles k ON k.oid = m.roleid AND k.rolname = g LOOP
    EXECUTE format('ALTER ROLE %I IN DATABASE %I SET lock_timeout = %L', t.rol, current_database(), '%1');
    EXECUTE format('ALTER ROLE %I IN DATABASE %I SET idle_in_transaction_session_timeout = %L', t.rol,
                   current_database(), '%2');
  END LOOP;
END $$)SQL").arg(EsperaBloqueo, InactivaEnTransaccion);

// The agency of the session's login (none for any other login), looked up
// once per statement: the planner makes the sub-select a one-time filter,
// so the lists pay one index probe, not a check per row.
const QString FiltroEmpresa = QStringLiteral(
    "idEmpresa = (SELECT r.idEmpresa FROM RolesEmpresa r WHERE r.rol = session_user::text)");

QString Politicas(const QString &tabla, const QString &columna, const QString &padre, const QString &clave,
                  const QString &compartida)
{
    const QString propia = padre.isEmpty()
                               ? FiltroEmpresa
                               : QStringLiteral("EXISTS (SELECT 1 FROM %1 p WHERE p.%2 = %3.%4)").arg(padre, clave, tabla, columna);
    QString s = QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY;\n"
                               "CREATE POLICY aislamiento ON %1 USING (%2) WITH CHECK (%2);\n")
                    .arg(tabla, propia);
    if (!compartida.isEmpty())
        s += QStringLiteral("CREATE POLICY compartida ON %1 FOR SELECT USING (%2);\n").arg(tabla, compartida);
    return s;
}

// Foreign keys ignore row-level security: without these an agency could
// hang its rows under another agency's person, property or contract. Each
// reference gets a restrictive policy (ANDed with the table's own) whose
// check only passes when the parent row is one the login may see.
QString PoliticasDeReferencias(const QString &tabla, const QString &lista)
{
    static const QRegularExpression referencia(QStringLiteral(
        R"(^\s*(\w+)\s+EN\s+(\w+)\s*\(\s*(\w+)\s*\)\s*$)"));
    QString s;
    for (const QString &parte : lista.split(u',')) {
        const auto m = referencia.match(parte);
        if (!m.hasMatch())
            throw EZupel(QStringLiteral("Referencia mal escrita en «AISLAR %1 REFERENCIAS»: «%2».").arg(tabla, parte.trimmed()));
        const QString columna = m.captured(1), padre = m.captured(2), clave = m.captured(3);
        // A policy that reads its own table recurses without end.
        if (padre.compare(tabla, Qt::CaseInsensitive) == 0)
            throw EZupel(QStringLiteral("«AISLAR %1 REFERENCIAS» no puede comprobar una referencia a la misma tabla (%2).").arg(tabla, columna));
        s += QStringLiteral("CREATE POLICY ref_%1 ON %2 AS RESTRICTIVE USING (true) WITH CHECK "
                            "(%2.%1 IS NULL OR EXISTS (SELECT 1 FROM %3 p WHERE p.%4 = %2.%1));\n")
                 .arg(columna.toLower(), tabla, padre, clave);
    }
    return s;
}
}

QString Dialecto::TraducirAislamiento(const QString &ddl, TDriverBD driver)
{
    static const QRegularExpression linea(QStringLiteral(
        R"(^[ \t]*AISLAR[ \t]+(\w+)(?:[ \t]+POR[ \t]+(\w+)[ \t]+EN[ \t]+(\w+)[ \t]*\([ \t]*(\w+)[ \t]*\))?)"
        R"((?:[ \t]+COMPARTIENDO[ \t]+([^;\n]+?))?[ \t]*;[ \t]*$)"
        R"(|^[ \t]*AISLAR[ \t]+(\w+)[ \t]+REFERENCIAS[ \t]+([^;]+?)[ \t]*;[ \t]*$)"),
        QRegularExpression::MultilineOption);
    QString s;
    qsizetype desde = 0;
    for (auto it = linea.globalMatch(ddl); it.hasNext();) {
        const auto m = it.next();
        s += ddl.mid(desde, m.capturedStart() - desde);
        if (driver == TDriverBD::Postgres)
            s += m.captured(6).isEmpty()
                     ? Politicas(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5))
                     : PoliticasDeReferencias(m.captured(6), m.captured(7));
        desde = m.capturedEnd();
    }
    return s + ddl.mid(desde);
}

QStringList Dialecto::FuncionesDeAislamiento() { return {EmailRegistrado, CrearLogin, CrearCuenta, AgregarUbicacionSQL}; }

QStringList Dialecto::DerechosDelServidor(TDriverBD driver)
{
    if (driver != TDriverBD::Postgres) return {};
    return {Derechos};
}

namespace {
// The names a catalogue query lists (one column); raises EZupel naming what
// could not be checked.
QStringList Nombres(QSqlDatabase &db, const QString &sql, const QString &que)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) throw EZupel(QStringLiteral("No se pudo revisar %1: %2").arg(que, q.lastError().text()));
    QStringList nombres;
    while (q.next()) nombres << q.value(0).toString();
    return nombres;
}
}

QStringList Dialecto::TablasSinAislar(QSqlDatabase &db)
{
    if (!EsPostgres(db)) return {};
    return Nombres(db, QStringLiteral(
            "SELECT k.relname FROM pg_class k JOIN pg_attribute a ON a.attrelid = k.oid "
            "WHERE k.relnamespace = current_schema()::regnamespace AND k.relkind = 'r' "
            "AND a.attname = 'idempresa' AND NOT a.attisdropped "
            "AND (NOT k.relrowsecurity OR NOT EXISTS (SELECT 1 FROM pg_policy p WHERE p.polrelid = k.oid)) "
            "ORDER BY 1"), QStringLiteral("el aislamiento de las tablas"));
}

QStringList Dialecto::ReferenciasSinComprobar(QSqlDatabase &db)
{
    if (!EsPostgres(db)) return {};
    // A reference is covered by the table's own policy (its agency column,
    // or the parent it is isolated through) or by its ref_ policy. A
    // reference to the same table cannot be checked by a policy (it would
    // read itself); RolesEmpresa is written by the owner only.
    return Nombres(db, QStringLiteral(
            "SELECT k.relname || '.' || a.attname FROM pg_constraint c "
            "JOIN pg_class k ON k.oid = c.conrelid JOIN pg_class p ON p.oid = c.confrelid "
            "JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1] "
            "WHERE c.contype = 'f' AND k.relnamespace = current_schema()::regnamespace AND p.relrowsecurity "
            "AND c.conrelid <> c.confrelid AND k.relname <> 'rolesempresa' "
            "AND NOT EXISTS (SELECT 1 FROM pg_policy o WHERE o.polrelid = k.oid AND ("
            "  o.polname = 'ref_' || a.attname"
            "  OR (o.polname = 'aislamiento' AND (a.attname = 'idempresa'"
            "      OR pg_get_expr(o.polwithcheck, o.polrelid) LIKE '%' || k.relname || '.' || a.attname || '%')))) "
            "ORDER BY 1"), QStringLiteral("las referencias de las tablas"));
}

bool Dialecto::ServidorSoloLectura(QSqlDatabase &db)
{
    if (!EsPostgres(db)) return false;
    // Outside a transaction, transaction_read_only reports the session's
    // default, which a standby always holds on.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT pg_is_in_recovery() OR current_setting('transaction_read_only') = 'on'")) || !q.next())
        throw EZupel(MensajeErrorBD(q.lastError()));
    return q.value(0).toBool();
}

QString Dialecto::OpcionesConexion(const TAlias &alias)
{
    static const QStringList modos{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                   QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    QString opciones = QStringLiteral("connect_timeout=5");
    if (alias.modoTls.isEmpty()) return opciones;
    if (!modos.contains(alias.modoTls))
        throw EZupel(QStringLiteral("El alias «%1» indica un modo TLS desconocido: «%2» (use %3).")
                         .arg(alias.nombre, alias.modoTls, modos.join(QStringLiteral(", "))));
    opciones += QStringLiteral(";sslmode=") + alias.modoTls;
    if (const QString ca = alias.RutaCA(); !ca.isEmpty()) {
        QString v = ca;
        v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        opciones += QStringLiteral(";sslrootcert='%1'").arg(v);
    }
    return opciones;
}

QVariant Dialecto::SiguienteNumero(QSqlDatabase &db, const QString &tabla, const QString &columna)
{
    if (!EsPostgres(db)) return {};
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT nextval(pg_get_serial_sequence(:tabla, :columna))"));
    q.bindValue(QStringLiteral(":tabla"), Identificador(db, tabla));
    q.bindValue(QStringLiteral(":columna"), columna.toLower());
    if (!q.exec() || !q.next())
        throw EZupel(QStringLiteral("No se pudo obtener el próximo número de %1: %2").arg(tabla, q.lastError().text()));
    return q.value(0);
}
