// The shared server's side of the dialect corner: each agency's login sees
// only its agency's rows (row-level security), the logins of the agencies
// share one group role that has the rows' rights and none over the schema,
// and sign-up is one function the server runs with its owner's rights.
#include "db/Dialecto.h"
#include "base/Error.h"
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Sign-up validation asks this before the data are sent; the sign-up login
// cannot read Usuarios.
const QString EmailRegistrado = QStringLiteral(
    "CREATE OR REPLACE FUNCTION email_registrado(p_email text) RETURNS boolean LANGUAGE plpgsql STABLE "
    "SECURITY DEFINER SET search_path FROM CURRENT AS $$ BEGIN "
    "RETURN EXISTS (SELECT 1 FROM Usuarios WHERE minusculas(Alias) = minusculas(trim(p_email))); END $$");

// The whole sign-up in one call (the caller's transaction): the company, its
// settings copied from the template company 1 (not its mail and
// file-transfer accounts), the first user of group 1, the property types of
// company 1 and the agency's own login, member of the agencies' group. The
// login's password is generated here and handed back once.
const QString CrearCuenta = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION crear_cuenta(p_nombre text, p_inmobiliaria text, p_email text, p_clave text,
  p_pais integer, p_provincia integer, p_localidad integer, p_ruta text)
RETURNS TABLE (id_empresa integer, id_usuario integer, rol text, clave text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  v_empresa integer; v_usuario integer; v_rol text; v_clave text;
BEGIN
  IF coalesce(trim(p_nombre), '') = '' OR coalesce(trim(p_inmobiliaria), '') = ''
     OR coalesce(trim(p_email), '') = '' OR coalesce(p_clave, '') = '' THEN
    RAISE EXCEPTION 'Faltan datos para crear la cuenta (nombre, inmobiliaria, e-mail o contraseña).';
  END IF;
  IF EXISTS (SELECT 1 FROM Usuarios WHERE minusculas(Alias) = minusculas(trim(p_email))) THEN
    RAISE EXCEPTION 'Ya se encuentra registrado el mail que ingresó.';
  END IF;
  INSERT INTO Empresa (Nombre, direccion, codPostal, telefonos, fax, CUIT, rutalogo, idPais, idProvincia, idLocalidad,
                       email, idcondIva, mostrarBienvenida)
  VALUES (trim(p_inmobiliaria), '', '', '', '', '', '', coalesce(p_pais, 1), coalesce(p_provincia, 1),
          coalesce(p_localidad, 73), p_email, 'RM', 1)
  RETURNING idEmpresa INTO v_empresa;
  INSERT INTO Parametros (idEmpresa, rutaInstalacion, rutaBackup, NumSucursalInq, NumSucursalProp, NumReciboInq,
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
  FROM Parametros WHERE idEmpresa = 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La empresa modelo (1) no tiene su fila de parámetros para copiar.';
  END IF;
  INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa, fechaAlta, estado)
  VALUES (p_nombre, trim(p_email), p_clave, 1, v_empresa, localtimestamp(0), 'A')
  RETURNING idUsuario INTO v_usuario;
  INSERT INTO TiposDeInmuebles (Nombre, Sigla, diaVto, diaVtoImpresion, idGrupoInmuebles, indice,
    aplicaTopeFacturableAlq, diaInicialCalculoMora, fechaAlta, fechaMod, idUsuario, idEmpresa, estado, idTipoWeb)
  SELECT Nombre, Sigla, diaVto, diaVtoImpresion, idGrupoInmuebles, 0, 0, 1, current_date, NULL, v_usuario, v_empresa,
    'A', idTipo
  FROM TiposDeInmuebles WHERE idEmpresa = 1 ORDER BY idTipo;
  SELECT l.rol, l.clave INTO v_rol, v_clave FROM crear_login_empresa(v_empresa) l;
  RETURN QUERY SELECT v_empresa, v_usuario, v_rol, v_clave;
END $$)SQL");

// The agency's login with a newly generated password: created the first
// time, given a new password afterwards (a lost or leaked one; the old one
// stops working). Only the owner may call it: for agencies that existed
// before their logins, and to reissue a password.
const QString CrearLogin = QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION crear_login_empresa(p_empresa integer)
RETURNS TABLE (rol text, clave text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  v_rol text; v_clave text := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', '');
BEGIN
  IF NOT EXISTS (SELECT 1 FROM Empresa WHERE idEmpresa = p_empresa) THEN
    RAISE EXCEPTION 'No existe la empresa %.', p_empresa;
  END IF;
  SELECT r.rol INTO v_rol FROM RolesEmpresa r WHERE r.idEmpresa = p_empresa;
  IF v_rol IS NULL THEN
    v_rol := left(current_database(), 40) || '_empresa_' || p_empresa;
    EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE %I', v_rol, v_clave, left(current_database(), 40) || '_clientes');
    INSERT INTO RolesEmpresa (rol, idEmpresa) VALUES (v_rol, p_empresa);
  ELSE
    EXECUTE format('ALTER ROLE %I PASSWORD %L', v_rol, v_clave);
  END IF;
  RETURN QUERY SELECT v_rol, v_clave;
END $$)SQL");

// Owner-run after every update. New tables join the group's rights; the
// shared catalogues (no idEmpresa, no policy) are readable by every login,
// the sign-up one included; views run with the reader's rights so that
// they do not lift the policies of the tables under them.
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
  FOR t IN SELECT k.relname, k.relkind FROM pg_class k
           WHERE k.relnamespace = s::regnamespace AND k.relkind IN ('r', 'v') LOOP
    IF t.relkind = 'v' THEN
      EXECUTE format('ALTER VIEW %I.%I SET (security_invoker = true)', s, t.relname);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
                   WHERE c.relname = t.relname AND c.relnamespace = s::regnamespace
                     AND a.attname = 'idempresa' AND NOT a.attisdropped)
       AND NOT EXISTS (SELECT 1 FROM pg_class c WHERE c.relname = t.relname
                         AND c.relnamespace = s::regnamespace AND c.relrowsecurity)
       AND t.relname NOT IN ('rolesempresa') THEN
      EXECUTE format('GRANT SELECT ON %I.%I TO PUBLIC', s, t.relname);
    END IF;
  END LOOP;
END $$)SQL");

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
}

QString Dialecto::TraducirAislamiento(const QString &ddl, TDriverBD driver)
{
    static const QRegularExpression linea(QStringLiteral(
        R"(^[ \t]*AISLAR[ \t]+(\w+)(?:[ \t]+POR[ \t]+(\w+)[ \t]+EN[ \t]+(\w+)[ \t]*\([ \t]*(\w+)[ \t]*\))?)"
        R"((?:[ \t]+COMPARTIENDO[ \t]+([^;\n]+?))?[ \t]*;[ \t]*$)"),
        QRegularExpression::MultilineOption);
    QString s;
    qsizetype desde = 0;
    for (auto it = linea.globalMatch(ddl); it.hasNext();) {
        const auto m = it.next();
        s += ddl.mid(desde, m.capturedStart() - desde);
        if (driver == TDriverBD::Postgres)
            s += Politicas(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5));
        desde = m.capturedEnd();
    }
    return s + ddl.mid(desde);
}

QStringList Dialecto::FuncionesDeAislamiento() { return {EmailRegistrado, CrearLogin, CrearCuenta}; }

QStringList Dialecto::DerechosDelServidor(TDriverBD driver)
{
    if (driver != TDriverBD::Postgres) return {};
    return {Derechos};
}

QStringList Dialecto::TablasSinAislar(QSqlDatabase &db)
{
    if (!EsPostgres(db)) return {};
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT k.relname FROM pg_class k JOIN pg_attribute a ON a.attrelid = k.oid "
            "WHERE k.relnamespace = current_schema()::regnamespace AND k.relkind = 'r' "
            "AND a.attname = 'idempresa' AND NOT a.attisdropped "
            "AND (NOT k.relrowsecurity OR NOT EXISTS (SELECT 1 FROM pg_policy p WHERE p.polrelid = k.oid)) "
            "ORDER BY 1")))
        throw EZupel(QStringLiteral("No se pudo revisar el aislamiento de las tablas: %1").arg(q.lastError().text()));
    QStringList tablas;
    while (q.next()) tablas << q.value(0).toString();
    return tablas;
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
