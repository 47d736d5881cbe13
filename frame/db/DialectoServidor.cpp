// The shared server's side of the dialect corner: each agency's login sees
// only its agency's rows (row-level security), the logins of the agencies
// share one group role that has the rows' rights and none over the schema,
// and sign-up is one function the server runs with its owner's rights.
#include "db/Dialecto.h"
#include "base/Configuracion.h"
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
// file-transfer accounts), its receipt series at branch 1, counter 0, its own copies of the template's groups with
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
  INSERT INTO public.Parametros (idEmpresa, rutaInstalacion, rutaBackup, idFormatoImpPagoInq, idFormatoImpPagoProp, idFormatoImpGenerica, imprimirResumenLiquidacion,
    verADAlquileres, verADVentas, verADSolicitudes, verADConsorcios, verADInternet, verADUtiles, verADCuentas,
    verPropImpInquilino, verADAgenda,
    CantCopiasReciboInq, CantCopiasReciboProp, MargenTopImpInq, MargenleftImpInq, porcMoraDiario, MargenTopImpProp,
    MargenleftImpProp, CalculoComisionAlq, versionInstalada, fechaUltBackup, opcionBackup, diasRecordatorioBackup,
    MesesVistaReserva, MesesVistaVenta, topeFacturableAlq, porcComisionAlq, porcFacturableAlq, AlqGarantizados,
    cantMesesAvisoVtoContrato, BuscarSolicitudesAltaInmueble, verCajaAlquileres, verCajaVentas, verCajaGeneral,
    verCGTotales, verCGEntSal, verCGBalance, verCGAllMov)
  SELECT v_empresa, coalesce(p_ruta, ''), coalesce(p_ruta, ''), 10, 10, 5, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0,
    CantCopiasReciboInq, CantCopiasReciboProp, MargenTopImpInq, MargenleftImpInq, porcMoraDiario, MargenTopImpProp,
    MargenleftImpProp, CalculoComisionAlq, versionInstalada, fechaUltBackup, opcionBackup, diasRecordatorioBackup,
    MesesVistaReserva, MesesVistaVenta, topeFacturableAlq, porcComisionAlq, porcFacturableAlq, AlqGarantizados,
    cantMesesAvisoVtoContrato, BuscarSolicitudesAltaInmueble, verCajaAlquileres, verCajaVentas, verCajaGeneral,
    verCGTotales, verCGEntSal, verCGBalance, verCGAllMov
  FROM public.Parametros WHERE idEmpresa = 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La empresa modelo (1) no tiene su fila de parámetros para copiar.';
  END IF;
  INSERT INTO public.SeriesRecibos (idEmpresa, tipo, sucursal, recibo) VALUES (v_empresa, 'I', 1, 0), (v_empresa, 'P', 1, 0);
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
// The check behind a reference without a foreign key (the trigger passes
// the column, the parent table and its key; it fires only for a value that
// can name a row). It runs with the writer's rights, so the parent row must
// be one the login may see; an unchanged value is not checked again, since
// its parent row may have gone meanwhile.
const QString ReferenciaVisible = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION referencia_visible() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  v_valor text := to_jsonb(NEW) ->> TG_ARGV[0]; v_hay boolean;
BEGIN
  IF TG_OP = 'UPDATE' AND v_valor IS NOT DISTINCT FROM to_jsonb(OLD) ->> TG_ARGV[0] THEN
    RETURN NEW;
  END IF;
  EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I.%I p WHERE p.%I = $1)', TG_TABLE_SCHEMA, TG_ARGV[1], TG_ARGV[2])
    INTO v_hay USING v_valor::bigint;
  IF NOT v_hay THEN
    RAISE EXCEPTION 'No existe el registro % de %, al que se refiere %.%.', v_valor, TG_ARGV[1], TG_TABLE_NAME, TG_ARGV[0]
      USING ERRCODE = 'foreign_key_violation';
  END IF;
  RETURN NEW;
END $$)SQL");
// Whether a key value was already handed out by its counter. An agency
// that wrote keys ahead of the counter would make every other agency's next
// inserts into that table fail; the policies of the keys ask this, with the
// owner's right to the counter (the same an insert's returned key tells).
// Asked for every row an agency adds: in PL/pgSQL its expression is
// prepared once per session, where an SQL function with the owner's rights
// is planned again at every call.
const QString ClaveEmitida = QStringLiteral(
    "CREATE OR REPLACE FUNCTION clave_emitida(p_contador regclass, p_valor bigint) RETURNS boolean LANGUAGE plpgsql VOLATILE "
    SEGURA " AS $$ BEGIN RETURN p_valor <= coalesce(pg_catalog.pg_sequence_last_value(p_contador), 0); END $$");
#undef SEGURA

// Owner-run after every update. New tables join the group's rights; a table
// without row-level security holds rows every agency shares (catalogues,
// the system settings row): every login may read it and no agency may
// change it. The key counters are every agency's: no login but the owner
// uses them, and an engine-numbered key of an agency's table takes only
// values its counter handed out. Views run with the reader's rights so that they do not lift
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
  -- The key counters are shared by every agency: no login but the owner
  -- reads or advances one (an insert takes its key without that right).
  EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM %I', s, g);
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
  -- A key the engine numbers takes no value its counter has not handed out.
  FOR t IN SELECT k.relname, a.attname, pg_get_serial_sequence(format('%I.%I', s, k.relname), a.attname) AS contador
           FROM pg_class k JOIN pg_attribute a ON a.attrelid = k.oid AND a.attidentity <> '' AND NOT a.attisdropped
           WHERE k.relnamespace = s::regnamespace AND k.relkind = 'r' AND k.relrowsecurity
             AND NOT EXISTS (SELECT 1 FROM pg_policy p WHERE p.polrelid = k.oid AND p.polname = 'clave_emitida') LOOP
    EXECUTE format('CREATE POLICY clave_emitida ON %I.%I AS RESTRICTIVE USING (true) '
                   'WITH CHECK (public.clave_emitida(%L::regclass, %I))', s, t.relname, t.contador, t.attname);
  END LOOP;
  FOR t IN SELECT r.rol FROM rolesempresa r JOIN pg_roles u ON u.rolname = r.rol AND NOT u.rolsuper
           JOIN pg_auth_members m ON m.member = u.oid JOIN pg_roles k ON k.oid = m.roleid AND k.rolname = g LOOP
    EXECUTE format('ALTER ROLE %I IN DATABASE %I SET lock_timeout = %L', t.rol, current_database(), '%1');
    EXECUTE format('ALTER ROLE %I IN DATABASE %I SET idle_in_transaction_session_timeout = %L', t.rol,
                   current_database(), '%2');
  END LOOP;
END $$)SQL").arg(EsperaBloqueo, InactivaEnTransaccion);

// Sign-up and its e-mail check belong to the sign-up login alone (the
// program's database login of the settings): no agency may make agencies
// or ask whether an address is another agency's user. A login of the
// agencies' group is never given them; a login named before and no longer
// is loses them.
QString DerechosDeAlta(const QString &login)
{
    if (login.contains(u'$') || login.size() > 63)
        throw EZupel(QStringLiteral("El nombre del login de alta «%1» no es válido.").arg(login));
    QString literal = login;
    literal.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral(R"SQL(
DO $$
DECLARE
  g text := left(current_database(), 40) || '_clientes';
  alta text := '%1';
  f text := 'crear_cuenta(text, text, text, text, integer, integer, integer, text), email_registrado(text)';
  r record;
BEGIN
  FOR r IN SELECT DISTINCT x.grantee::regrole::text AS rol FROM pg_proc p, aclexplode(p.proacl) x
           WHERE p.oid IN ('crear_cuenta(text, text, text, text, integer, integer, integer, text)'::regprocedure,
                           'email_registrado(text)'::regprocedure)
             AND x.grantee <> 0 AND x.grantee <> p.proowner AND x.grantee::regrole::text <> quote_ident(alta) LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM %s', f, r.rol);
  END LOOP;
  EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
  IF EXISTS (SELECT 1 FROM pg_roles u WHERE u.rolname = alta
             AND NOT EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles k ON k.oid = m.roleid
                             WHERE m.member = u.oid AND k.rolname = g)) THEN
    EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %I', f, alta);
  END IF;
END $$)SQL").arg(literal);
}

// The agency of the session's login (none for any other login), looked up
// once per statement: the planner makes the sub-select a one-time filter,
// so the lists pay one index probe, not a check per row.
const QString FiltroEmpresa = QStringLiteral(
    "idEmpresa = (SELECT r.idEmpresa FROM RolesEmpresa r WHERE r.rol = session_user::text)");

// Each policy replaces the one of its name, so a later step may state a
// table's line again (after adding a column the line depends on) and bring
// its policies to the table's present shape. (A plain DROP ... IF EXISTS
// would tell the owner's console about every policy it did not find.)
QString QuitarPolitica(const QString &nombre, const QString &tabla)
{
    return QStringLiteral("IF EXISTS (SELECT 1 FROM pg_catalog.pg_policy WHERE polrelid = '%2'::regclass AND polname = '%1') "
                          "THEN DROP POLICY %1 ON %2; END IF;").arg(nombre, tabla);
}

QString Politica(const QString &nombre, const QString &tabla, const QString &resto)
{
    return QStringLiteral("DO $$ BEGIN %1 END $$;\nCREATE POLICY %2 ON %3 %4;\n")
        .arg(QuitarPolitica(nombre, tabla), nombre, tabla, resto);
}

// A table kept through its parent that also carries its own agency column:
// that column is the login's agency too, so no row of the parent's agency
// is labelled as another's. Whether the table has the column is known only
// when the step runs.
QString EmpresaPropia(const QString &tabla)
{
    return QStringLiteral("DO $$ BEGIN %1 IF EXISTS (SELECT 1 FROM pg_catalog.pg_attribute WHERE attrelid = '%2'::regclass "
                          "AND attname = 'idempresa' AND NOT attisdropped) THEN "
                          "CREATE POLICY empresa_propia ON %2 AS RESTRICTIVE USING (true) WITH CHECK (%3); END IF; END $$;\n")
        .arg(QuitarPolitica(QStringLiteral("empresa_propia"), tabla), tabla, FiltroEmpresa);
}

// A table kept through its parent that carries the parent's agency in a
// column of its own: its rows are read by that column, as an agency's own
// table is, instead of looking the parent up for every row read. A trigger
// writes the column from the parent row, read with the login's rights: a
// parent the login does not see leaves it empty and the policy refuses the
// row; a value written by hand is replaced. Rows already there take their
// parent's agency before the trigger exists (it would only write the same).
QString PoliticasConSuEmpresa(const QString &tabla, const QString &columna, const QString &padre, const QString &clave)
{
    const QString funcion = QStringLiteral("empresa_de_") + tabla.toLower();
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS idEmpresa INTEGER;\n"
                          "UPDATE %1 SET idEmpresa = p.idEmpresa FROM %3 p WHERE p.%4 = %1.%2 "
                          "AND %1.idEmpresa IS DISTINCT FROM p.idEmpresa;\n"
                          "CREATE OR REPLACE FUNCTION %5() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "NEW.idEmpresa := (SELECT p.idEmpresa FROM %3 p WHERE p.%4 = NEW.%2); RETURN NEW; END $$;\n"
                          "CREATE OR REPLACE TRIGGER empresa_por_%6 BEFORE INSERT OR UPDATE OF %2, idEmpresa ON %1 "
                          "FOR EACH ROW EXECUTE FUNCTION %5();\n"
                          "ALTER TABLE %1 ENABLE ROW LEVEL SECURITY;\n")
               .arg(tabla, columna, padre, clave, funcion, columna.toLower())
           + Politica(QStringLiteral("aislamiento"), tabla, QStringLiteral("USING (%1) WITH CHECK (%1)").arg(FiltroEmpresa))
           + QStringLiteral("DO $$ BEGIN %1 END $$;\n").arg(QuitarPolitica(QStringLiteral("empresa_propia"), tabla));
}

QString Politicas(const QString &tabla, const QString &columna, const QString &padre, const QString &clave,
                  const QString &compartida)
{
    const QString propia = padre.isEmpty()
                               ? FiltroEmpresa
                               : QStringLiteral("EXISTS (SELECT 1 FROM %1 p WHERE p.%2 = %3.%4)").arg(padre, clave, tabla, columna);
    QString s = QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY;\n").arg(tabla)
                + Politica(QStringLiteral("aislamiento"), tabla, QStringLiteral("USING (%1) WITH CHECK (%1)").arg(propia));
    if (!padre.isEmpty()) s += EmpresaPropia(tabla);
    if (!compartida.isEmpty())
        s += Politica(QStringLiteral("compartida"), tabla, QStringLiteral("FOR SELECT USING (%1)").arg(compartida));
    return s;
}

// Foreign keys ignore row-level security: without these an agency could
// hang its rows under another agency's person, property or contract. Each
// reference gets a restrictive policy (ANDed with the table's own) whose
// check only passes when the parent row is one the login may see.
// A reference without a foreign key (SUELTAS) may outlive its parent row,
// so a policy would refuse any later change of the row: a trigger checks it
// instead, when the row is added or that column changes, and takes null or
// a value below 1 (no key is) as "none".
QString PoliticasDeReferencias(const QString &tabla, const QString &lista, bool sueltas)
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
        if (!sueltas && padre.compare(tabla, Qt::CaseInsensitive) == 0)
            throw EZupel(QStringLiteral("«AISLAR %1 REFERENCIAS» no puede comprobar una referencia a la misma tabla (%2).").arg(tabla, columna));
        const QString nombre = QStringLiteral("ref_") + columna.toLower();
        if (sueltas)
            s += QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE INSERT OR UPDATE OF %3 ON %2 FOR EACH ROW WHEN (NEW.%3 >= 1) "
                                "EXECUTE FUNCTION referencia_visible('%4', '%5', '%6');\n")
                     .arg(nombre, tabla, columna, columna.toLower(), padre.toLower(), clave.toLower());
        else
            s += Politica(nombre, tabla, QStringLiteral("AS RESTRICTIVE USING (true) WITH CHECK (%1.%2 IS NULL OR EXISTS "
                                                        "(SELECT 1 FROM %3 p WHERE p.%4 = %1.%2))")
                                             .arg(tabla, columna, padre, clave));
    }
    return s;
}
}

namespace {
// One AISLAR line (as TraducirAislamiento's expression reads it) on the server.
QString PoliticasDeLaLinea(const QRegularExpressionMatch &m)
{
    if (!m.captured(7).isEmpty()) return PoliticasDeReferencias(m.captured(7), m.captured(9), !m.captured(8).isEmpty());
    if (m.captured(5).isEmpty()) return Politicas(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(6));
    if (!m.captured(6).isEmpty())
        throw EZupel(QStringLiteral("«AISLAR %1 ... CON SU EMPRESA» no admite COMPARTIENDO.").arg(m.captured(1)));
    return PoliticasConSuEmpresa(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
}
}

QString Dialecto::TraducirAislamiento(const QString &ddl, TDriverBD driver)
{
    static const QRegularExpression linea(QStringLiteral(
        R"(^[ \t]*AISLAR[ \t]+(\w+)(?:[ \t]+POR[ \t]+(\w+)[ \t]+EN[ \t]+(\w+)[ \t]*\([ \t]*(\w+)[ \t]*\))"
        R"(([ \t]+CON[ \t]+SU[ \t]+EMPRESA)?)?)"
        R"((?:[ \t]+COMPARTIENDO[ \t]+([^;\n]+?))?[ \t]*;[ \t]*$)"
        R"(|^[ \t]*AISLAR[ \t]+(\w+)[ \t]+REFERENCIAS[ \t]+(SUELTAS[ \t]+)?([^;]+?)[ \t]*;[ \t]*$)"),
        QRegularExpression::MultilineOption);
    QString s;
    qsizetype desde = 0;
    for (auto it = linea.globalMatch(ddl); it.hasNext();) {
        const auto m = it.next();
        s += ddl.mid(desde, m.capturedStart() - desde);
        if (driver == TDriverBD::Postgres) s += PoliticasDeLaLinea(m);
        desde = m.capturedEnd();
    }
    return s + ddl.mid(desde);
}

QStringList Dialecto::FuncionesDeAislamiento()
{
    return {EmailRegistrado, CrearLogin, CrearCuenta, AgregarUbicacionSQL, ReferenciaVisible, ClaveEmitida};
}

QStringList Dialecto::DerechosDelServidor(TDriverBD driver)
{
    if (driver != TDriverBD::Postgres) return {};
    return {Derechos, DerechosDeAlta(Config::UsuarioBD())};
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

bool Dialecto::PuedeCrearCuentas(QSqlDatabase &db)
{
    if (!EsPostgres(db)) return true;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT has_function_privilege('crear_cuenta(text, text, text, text, integer, integer, integer, "
                               "text)', 'EXECUTE')")) || !q.next())
        throw EZupel(QStringLiteral("No se pudo revisar el login de la base de datos: %1").arg(q.lastError().text()));
    return q.value(0).toBool();
}

QStringList Dialecto::TablasSinAislar(QSqlDatabase &db)
{
    if (!EsPostgres(db)) return {};
    return Nombres(db, QStringLiteral(
            "SELECT k.relname FROM pg_class k JOIN pg_attribute a ON a.attrelid = k.oid "
            "WHERE k.relnamespace = current_schema()::regnamespace AND k.relkind = 'r' "
            "AND a.attname = 'idempresa' AND NOT a.attisdropped "
            "AND k.relname <> 'rolesempresa' "
            // Some policy must check the row's own agency column when it is
            // written (the direct policy, or the one a table kept through
            // its parent adds), or a row could be labelled as another's.
            "AND (NOT k.relrowsecurity OR NOT EXISTS (SELECT 1 FROM pg_policy p JOIN pg_depend d "
            "  ON d.classid = 'pg_policy'::regclass AND d.objid = p.oid AND d.refobjid = k.oid AND d.refobjsubid = a.attnum "
            "  WHERE p.polrelid = k.oid AND p.polwithcheck IS NOT NULL)) "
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
            // a table carrying its parent's agency: the trigger reads the
            // parent with the login's rights and the policy checks the agency
            "  OR (o.polname = 'aislamiento' AND EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = k.oid "
            "      AND t.tgname = 'empresa_por_' || a.attname))"
            "  OR (o.polname = 'aislamiento' AND (a.attname = 'idempresa'"
            "      OR pg_get_expr(o.polwithcheck, o.polrelid) LIKE '%' || k.relname || '.' || a.attname || '%')))) "
            "ORDER BY 1"), QStringLiteral("las referencias de las tablas"));
}

bool Dialecto::ServidorSoloLectura(QSqlDatabase &db)
{
    if (!EsPostgres(db)) return ArchivoSoloLectura(db);
    // Outside a transaction, transaction_read_only reports the session's
    // default, which a standby always holds on.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT pg_is_in_recovery() OR current_setting('transaction_read_only') = 'on'")) || !q.next())
        throw EZupel(MensajeErrorBD(q.lastError()));
    return q.value(0).toBool();
}

QString Dialecto::EmpresaDelLogin(const QSqlDatabase &db)
{
    return EsPostgres(db) ? QStringLiteral("(SELECT r.idEmpresa FROM RolesEmpresa r WHERE r.rol = session_user::text)")
                          : QStringLiteral("NULL");
}

QString Dialecto::OpcionesConexion(const TAlias &alias, int esperaConexion)
{
    static const QStringList modos{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                   QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    // A network that stops answering is noticed in bounded time by both
    // ends: the program by TCP keep-alives while it waits for an answer and
    // by the user time-out while what it sent is not acknowledged; the
    // server by the same values for its side, so a session whose program is
    // gone ends and lets go of the rows it held.
    const Config::TEsperasRed e = Config::EsperasRed();
    QString opciones = QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;keepalives_interval=%3;"
                                      "keepalives_count=%4;tcp_user_timeout=%5")
                           .arg(esperaConexion > 0 ? esperaConexion : e.conexion).arg(e.inactividad).arg(e.intervalo).arg(e.intentos).arg(e.respuesta * 1000);
    opciones += QStringLiteral(";options='-c tcp_keepalives_idle=%1 -c tcp_keepalives_interval=%2 -c tcp_keepalives_count=%3 "
                               "-c tcp_user_timeout=%4'")
                    .arg(e.inactividad).arg(e.intervalo).arg(e.intentos).arg(e.respuesta * 1000);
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
