// Two agencies on one PostgreSQL server of its own (TLS with a CA made for
// it): both sign up through the sign-up login, then agency A, with SQL
// written by hand under its own login, must not see, change or add any of
// B's rows, nor touch the schema.
#include "Prueba.h"
#include "base/AliasBD.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "base/Secretos.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Migraciones.h"
#include "session/Cuentas.h"
#include "ServidorPostgres.h"
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The database name is also the prefix of the server roles: the checks further down expect
// compartida_clientes for the agencies' group role and compartida_empresa_ at the start of an
// agency's login.
const QString Base = QStringLiteral("compartida");
// Huella takes its fingerprint from these tables and no others, so a change elsewhere is noticed
// only through the result of the statement itself. Carpetas, Hojas, Atributos, Notas and Valores
// are created by initTestCase, so no fingerprint can be taken before it has run.
const QString Tablas[] = {QStringLiteral("Empresa"), QStringLiteral("Parametros"), QStringLiteral("Usuarios"),
                          QStringLiteral("Barrios"), QStringLiteral("TiposDeInmuebles"), QStringLiteral("Carpetas"),
                          QStringLiteral("Hojas"), QStringLiteral("Atributos"), QStringLiteral("Notas"),
                          QStringLiteral("Valores"), QStringLiteral("Grupos"), QStringLiteral("Grupos_Modulos_Exe"),
                          QStringLiteral("Grupos_Menu_Items"), QStringLiteral("RolesEmpresa"),
                          QStringLiteral("EntidadesRecaudadoras"), QStringLiteral("ENTRADA_SALIDA"),
                          QStringLiteral("OperacionesDeInmueble"), QStringLiteral("SeriesRecibos")};
}

// The slots share one server and three named connections, duenio, agenciaA and sesionB, and Qt
// Test runs them in the order they are declared. That order counts: elAltaAdoptaElLogin stores the
// login that segundaComputadora and clienteAnteEsquemaAnterior use, nuevaClaveDelLogin makes the
// password in m_b out of date, and tlsSegunElAlias, the last one, overwrites the alias.
class TstAislamiento : public QObject {
    Q_OBJECT

    TServidorPostgres m_servidor;
    // HALVORIN_CARPETA points here during the run, so the alias and the settings written by the
    // tests do not mix with those of the user who runs them.
    QTemporaryDir m_dir;
    Cuentas::TCuentaCreada m_a, m_b;
    // Keys given by the engine while initTestCase fills the tables. They stay 0 until then, and
    // Sustituir puts them into the statements in place of placeholders of the same name.
    int m_carpetaA = 0, m_carpetaB = 0, m_grupoA = 0, m_grupoB = 0, m_comunB = 0, m_propioB = 0, m_entidadB = 0;
    // Rows of the program's own tables, by name and agency ("personaA").
    QHash<QString, int> m_filas;

    // Registers a connection under a name without opening it, so that Entra can treat a refused
    // login as an answer while Abrir treats it as the end of the run. A name already registered is
    // replaced, so a name in use must not be given again.
    QSqlDatabase Preparar(const QString &nombre, const QString &usuario, const QString &clave, const QString &base = Base)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_servidor.Puerto());
        db.setDatabaseName(base);
        db.setUserName(usuario);
        db.setPassword(clave);
        return db;
    }
    // The caller may drop the returned handle: the open connection stays registered in Qt under
    // its name until removeDatabase.
    QSqlDatabase Abrir(const QString &nombre, const QString &usuario, const QString &clave, const QString &base = Base)
    {
        QSqlDatabase db = Preparar(nombre, usuario, clave, base);
        if (!db.open()) qFatal("%s: %s", qPrintable(nombre), qPrintable(db.lastError().text()));
        return db;
    }
    // Whether a login gets in with that password (a connection opened and closed).
    bool Entra(const QString &usuario, const QString &clave)
    {
        const QString nombre = QStringLiteral("prueba_de_entrada");
        // The inner block ends the life of db before removeDatabase, which requires that no handle
        // to the connection is left. The result is kept outside the block for that reason.
        bool entra = false;
        {
            QSqlDatabase db = Preparar(nombre, usuario, clave);
            entra = db.open();
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
        return entra;
    }
    // The primary alias of this installation on the test server, over TLS.
    void GuardarAlias(const QString &usuario)
    {
        // Only the user changes between calls. The mode verify-full makes the client check both
        // the certificate chain against the CA file and the host name, so the server's certificate
        // has to be valid for 127.0.0.1. The password is not part of the alias and is stored
        // apart.
        TAlias a;
        a.nombre = Config::Alias();
        a.driver = TDriverBD::Postgres;
        a.servidor = QStringLiteral("127.0.0.1");
        a.puerto = m_servidor.Puerto();
        a.baseDeDatos = Base;
        a.usuario = usuario;
        a.modoTls = QStringLiteral("verify-full");
        a.archivoCA = m_servidor.ArchivoCA();
        TArchivoAlias().Guardar(a);
    }
    // QSqlDatabase is a handle to a shared connection, so every call gives the same server
    // session. The tests depend on it: transaction() on one AgenciaA() and rollback() on another
    // act on the same transaction.
    QSqlDatabase Duenio() { return QSqlDatabase::database(QStringLiteral("duenio")); }
    QSqlDatabase AgenciaA() { return QSqlDatabase::database(QStringLiteral("agenciaA")); }

    // Gives the first column of the first row. It needs at least one row and ends the run
    // otherwise, so it also serves for INSERT ... RETURNING, where that value is the new key.
    // Further rows are ignored.
    QVariant Valor(QSqlDatabase db, const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next()) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q.value(0);
    }
    // For statements that must succeed. A test that expects a refusal uses its own QSqlQuery,
    // because here an error ends the whole program and not just the current test.
    void Ejecutar(QSqlDatabase db, const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
    // AISLAR lines and the type IDENTIDAD are not PostgreSQL; TraducirDDL turns them into
    // statements the server knows. DerechosDelServidor is run after each batch, and not just once
    // at the start, so that its statements also meet the tables the batch has just created.
    void EjecutarDDL(const QString &ddl)
    {
        for (const QString &s : Dialecto::SepararSentencias(Dialecto::TraducirDDL(ddl, TDriverBD::Postgres))) Ejecutar(Duenio(), s);
        for (const QString &s : Dialecto::DerechosDelServidor(TDriverBD::Postgres)) Ejecutar(Duenio(), s);
    }
    // Every row of the tables the statements aim at, as the owner sees them.
    QString Huella()
    {
        // Each table becomes one md5 of its rows as text. Sorting by that same text makes the
        // result independent of the physical order, which an UPDATE can change, and COALESCE gives
        // an empty table the md5 of '' where string_agg would give null. With 18 tables of 32
        // characters each the string is 576 long, and one changed value in any of them alters it.
        QString h;
        for (const QString &t : Tablas)
            h += Valor(Duenio(), QStringLiteral("SELECT md5(COALESCE(string_agg(x::text, '|' ORDER BY x::text), '')) FROM %1 x").arg(t))
                     .toString();
        return h;
    }
    // With agency A as 3 and pagoA as 8, "idPago = :pagoA AND idEmpresa = :a" becomes "idPago = 8
    // AND idEmpresa = 3". The word boundary keeps :a from eating the start of :alquilerA. The
    // later names are replaced as plain text without a boundary, so a new placeholder must not
    // begin with one of them, as :carpetaAnexa would with :carpetaA.
    QString Sustituir(QString sql) const
    {
        static const QRegularExpression a(QStringLiteral(":a\\b")), b(QStringLiteral(":b\\b"));
        return SustituirFilas(sql).replace(a, QString::number(m_a.idEmpresa))
            .replace(b, QString::number(m_b.idEmpresa))
            .replace(QStringLiteral(":carpetaA"), QString::number(m_carpetaA))
            .replace(QStringLiteral(":carpetaB"), QString::number(m_carpetaB))
            .replace(QStringLiteral(":grupoA"), QString::number(m_grupoA))
            .replace(QStringLiteral(":grupoB"), QString::number(m_grupoB))
            .replace(QStringLiteral(":comunB"), QString::number(m_comunB))
            .replace(QStringLiteral(":propioB"), QString::number(m_propioB))
            .replace(QStringLiteral(":entidadB"), QString::number(m_entidadB));
    }
    // QHash gives its entries in no fixed order, so the replacement must not depend on it: the
    // word boundary makes each key match a whole name only. A name that is not in m_filas stays in
    // the text.
    QString SustituirFilas(QString sql) const
    {
        for (auto it = m_filas.cbegin(); it != m_filas.cend(); ++it)
            sql.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(it.key())), QString::number(it.value()));
        return sql;
    }
    // The statement must end in RETURNING with the key as its first column. It runs as the owner,
    // who may write rows for either agency.
    int Insertar(const QString &sql) { return Valor(Duenio(), sql).toInt(); }
    // One agency's person, property, sale, contract with a payment, owner
    // payment, condominium with a settlement and a unit, and an event about
    // a property deleted since (a reference without a foreign key outlives
    // its row).
    void FilasDeAgencia(int empresa, const QString &letra)
    {
        // The order of the inserts is fixed by their references: the person comes before the
        // property, the property before the sale and the contract, the contract before its payment
        // and the payment before its line.
        const QString e = QString::number(empresa);
        // Runs one insert and files its key under name plus letter. For agency A as 3,
        // "(:persona:X, :e)" first becomes "(:personaA, 3)", and SustituirFilas then puts the
        // stored key of personaA. Since :e is replaced as plain text, no placeholder that starts
        // with e, such as :evento:X, can be used inside these statements.
        const auto fila = [&](const QString &nombre, const QString &sql) {
            m_filas.insert(nombre + letra, Insertar(SustituirFilas(QString(sql).replace(QStringLiteral(":e"), e)
                                                                       .replace(QStringLiteral(":X"), letra))));
        };
        fila(QStringLiteral("persona"), QStringLiteral("INSERT INTO Personas (nombre, idCondIva, idPais, idEmpresa) "
                                                       "VALUES ('Dueño :X', 'CF', 1, :e) RETURNING idPersona"));
        fila(QStringLiteral("inmueble"), QStringLiteral("INSERT INTO Inmuebles (idPropietario, idEmpresa) VALUES (:persona:X, :e) "
                                                        "RETURNING idInmueble"));
        // This row's key is its property and operation, so there is nothing to store in m_filas.
        // Operation 1 at price 100 is the row that the batch price cases try to set to 150.
        Ejecutar(Duenio(), SustituirFilas(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idEmpresa) "
                                                         "VALUES (:inmueble%1, 1, 100, %2)").arg(letra, e)));
        fila(QStringLiteral("venta"), QStringLiteral("INSERT INTO Ventas (idInmueble, idEmpresa) VALUES (:inmueble:X, :e) RETURNING idVenta"));
        fila(QStringLiteral("alquiler"), QStringLiteral("INSERT INTO Alquileres (idInmueble, idEmpresa) VALUES (:inmueble:X, :e) "
                                                        "RETURNING idAlquiler"));
        fila(QStringLiteral("pago"), QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, idEmpresa) VALUES (:alquiler:X, :e) "
                                                    "RETURNING idPago"));
        // No idEmpresa is given for the line, although later cases filter lines by that column:
        // the value has to come from the payment it belongs to.
        fila(QStringLiteral("linea"), QStringLiteral("INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion, monto) "
                                                     "VALUES (:pago:X, 'Alquiler', 10) RETURNING idDetalle"));
        fila(QStringLiteral("pagoProp"), QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, idEmpresa) VALUES (:alquiler:X, :e) "
                                                        "RETURNING idPago"));
        fila(QStringLiteral("consorcio"), QStringLiteral("INSERT INTO CO_Consorcios (nombre, idEmpresa) VALUES ('Consorcio :X', :e) "
                                                         "RETURNING idConsorcio"));
        fila(QStringLiteral("liquidacion"), QStringLiteral("INSERT INTO CO_Liquidaciones (idConsorcio, idEmpresa) VALUES (:consorcio:X, :e) "
                                                           "RETURNING idLiquidacion"));
        fila(QStringLiteral("unidad"), QStringLiteral("INSERT INTO CO_UnidadFuncional (idConsorcio, idPropietario, idEmpresa) "
                                                      "VALUES (:consorcio:X, :persona:X, :e) RETURNING idUnidadFuncional"));
        fila(QStringLiteral("liquidacionProp"), QStringLiteral("INSERT INTO LiquidacionesPropietarios (idPropietario, idEmpresa) "
                                                               "VALUES (:persona:X, :e) RETURNING idLiquidacion"));
        fila(QStringLiteral("temporal"), QStringLiteral("INSERT INTO AlquilerTemporalEnc (idInmueble, idInquilino, idEmpresa) "
                                                        "VALUES (:inmueble:X, :persona:X, :e) RETURNING idAlquiler"));
        fila(QStringLiteral("pagoTemporal"), QStringLiteral("INSERT INTO AlquilerTemporalDet (idAlquilerTmp, monto) VALUES (:temporal:X, 10) "
                                                            "RETURNING idDetalle"));
        // A second property, made only to be deleted below. The event is inserted while it still
        // exists, so its reference is good at that moment and becomes stale afterwards; the case
        // "evento de inmueble borrado" starts from that state.
        fila(QStringLiteral("vendido"), QStringLiteral("INSERT INTO Inmuebles (idPropietario, idEmpresa) VALUES (:persona:X, :e) "
                                                       "RETURNING idInmueble"));
        fila(QStringLiteral("evento"), QStringLiteral("INSERT INTO Eventos (descripcion, idInmueble, idEmpresa) VALUES ('Visita', "
                                                      ":vendido:X, :e) RETURNING idEvento"));
        Ejecutar(Duenio(), SustituirFilas(QStringLiteral("DELETE FROM Inmuebles WHERE idInmueble = :vendido%1").arg(letra)));
    }
    // The first of the cities every new database brings for the province of
    // Buenos Aires (the database starts with no other locality).
    static constexpr int LaPlata = 10001;

    Cuentas::TDatosCuenta Datos(const QString &agencia) const
    {
        // The values fill the structure by position, so a change in the order of the fields of
        // TDatosCuenta has to be followed here.
        return {QStringLiteral("Titular de ") + agencia, agencia, agencia.toLower() + QStringLiteral("@ejemplo.com"),
                QStringLiteral("secreta1"), 1, 1, LaPlata};
    }

private slots:
    // The steps build on each other: server, settings folder, roles and database, schema under the
    // owner, sign-ups under the login alta, then rows for both agencies and finally their own
    // connections. Valor, Ejecutar and Abrir end the run on an error, so later slots do not work
    // on half a setup.
    void initTestCase()
    {
        const QString e = m_servidor.IniciarPrimario();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        // It must be set before the first GuardarAlias or GuardarConfiguracion, which write into
        // the folder it names.
        qputenv("HALVORIN_CARPETA", m_dir.path().toUtf8());
        {
            // The superuser's connection is used only for what the owner cannot do yet. The block
            // releases the handle so that the connection can be removed right after it.
            QSqlDatabase admin = Abrir(QStringLiteral("inicial"), QStringLiteral("postgres"), {}, QStringLiteral("postgres"));
            // The owner gets CREATEROLE, since agencies receive server logins of their own, but is
            // no superuser. The login alta is created with nothing beyond the right to connect.
            Ejecutar(admin, QStringLiteral("CREATE ROLE duenio LOGIN CREATEROLE PASSWORD 'clave-del-duenio'"));
            Ejecutar(admin, QStringLiteral("CREATE DATABASE %1 OWNER duenio").arg(Base));
            Ejecutar(admin, QStringLiteral("CREATE ROLE alta LOGIN PASSWORD 'clave-de-alta'"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inicial"));
        GuardarAlias(QStringLiteral("alta"));
        // The settings name the sign-up login the owner's update gives the
        // sign-up to.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UsuarioBD"), QStringLiteral("alta"));
        // The alias saved above carries only the user, so the password has to be stored as well
        // before a TDM can connect as alta.
        Config::GuardarClaveBD(QStringLiteral("clave-de-alta"));

        // The administrative command, under the owner's login.
        TDM::ActualizarEsquema(QStringLiteral("duenio"), QStringLiteral("clave-del-duenio"));
        // The schema now exists, and this connection stays open for the whole run: Duenio() finds
        // it by its name. Rows are prepared and inspected through it, since an agency's login
        // would not see both sides.
        Abrir(QStringLiteral("duenio"), QStringLiteral("duenio"), QStringLiteral("clave-del-duenio"));
        // A parent and its child table, isolated the way a new step would.
        EjecutarDDL(QStringLiteral("CREATE TABLE Carpetas (idCarpeta IDENTIDAD, nombre VARCHAR(50), idEmpresa INTEGER NOT NULL);\n"
                                   "CREATE TABLE Hojas (idHoja IDENTIDAD, idCarpeta INTEGER NOT NULL REFERENCES Carpetas(idCarpeta),"
                                   " texto VARCHAR(50));\n"
                                   "AISLAR Carpetas;\n"
                                   "AISLAR Hojas POR idCarpeta EN Carpetas(idCarpeta);\n"
                                   "CREATE TABLE Atributos (idAtributo IDENTIDAD, nombre VARCHAR(50), generico SMALLINT,"
                                   " idEmpresa INTEGER NOT NULL);\n"
                                   "AISLAR Atributos COMPARTIENDO generico = 1;\n"
                                   // References into an agency's table, one plain and one
                                   // into a table with rows every agency reads.
                                   "CREATE TABLE Notas (idNota IDENTIDAD, idCarpeta INTEGER REFERENCES Carpetas(idCarpeta),"
                                   " texto VARCHAR(50), idEmpresa INTEGER NOT NULL);\n"
                                   "AISLAR Notas;\n"
                                   "AISLAR Notas REFERENCIAS idCarpeta EN Carpetas(idCarpeta);\n"
                                   "CREATE TABLE Valores (idValor IDENTIDAD, idAtributo INTEGER NOT NULL REFERENCES"
                                   " Atributos(idAtributo), idEmpresa INTEGER NOT NULL);\n"
                                   "AISLAR Valores;\n"
                                   "AISLAR Valores REFERENCIAS idAtributo EN Atributos(idAtributo);\n"));

        // Sign-up of both agencies through the login that has no other right.
        {
            // The connection as alta lasts for this block. The checks inside depend on their
            // order: ValidarAlta accepts "Alfa" only before its account exists and reports the
            // repeated mail after it.
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            QVERIFY(Cuentas::ValidarAlta(Datos(QStringLiteral("Alfa"))).isEmpty());
            m_a = Cuentas::CrearCuenta(Datos(QStringLiteral("Alfa")));
            m_b = Cuentas::CrearCuenta(Datos(QStringLiteral("Beta")));
            QVERIFY(m_a.adoptarLogin);
            QVERIFY(Cuentas::ValidarAlta(Datos(QStringLiteral("Alfa"))).contains(QStringLiteral("- Ya se encuentra registrado el mail que ingresó.")));
            // CrearCuenta has to refuse the repeated mail by itself, also for a caller that
            // ignores what ValidarAlta reported.
            QVERIFY_THROWS_EXCEPTION(EZupel, Cuentas::CrearCuenta(Datos(QStringLiteral("Alfa"))));
            // It must run while dm is connected, because it uses that connection. The login that
            // may create accounts must still be unable to read the table of users.
            QSqlQuery q(TDM::Conexion());
            QVERIFY(!q.exec(QStringLiteral("SELECT Alias FROM Usuarios")));
        }
        // Both agencies get the same kinds of rows. That makes the expected "ninguna" meaningful:
        // the rows of B do exist, so an empty result comes from the isolation and not from an
        // empty table.
        for (const auto &[cuenta, nombre] : {std::pair{m_a, QStringLiteral("A")}, std::pair{m_b, QStringLiteral("B")}}) {
            Ejecutar(Duenio(), QStringLiteral("INSERT INTO Barrios (nombre, idEmpresa) VALUES ('Barrio %1', %2)").arg(nombre).arg(cuenta.idEmpresa));
            const int carpeta = Valor(Duenio(), QStringLiteral("INSERT INTO Carpetas (nombre, idEmpresa) VALUES ('Carpeta %1', %2) "
                                                               "RETURNING idCarpeta").arg(nombre).arg(cuenta.idEmpresa)).toInt();
            Ejecutar(Duenio(), QStringLiteral("INSERT INTO Hojas (idCarpeta, texto) VALUES (%1, 'Hoja %2')").arg(carpeta).arg(nombre));
            // Two rows in one statement: the one with generico = 1 may be read by other agencies,
            // the one with 0 may not. Each arg() fills both appearances of its number, so %1 and
            // %2 serve both rows.
            Ejecutar(Duenio(), QStringLiteral("INSERT INTO Atributos (nombre, generico, idEmpresa) VALUES ('Común %1', 1, %2), "
                                              "('Propio %1', 0, %2)").arg(nombre).arg(cuenta.idEmpresa));
            (nombre == QLatin1String("A") ? m_carpetaA : m_carpetaB) = carpeta;
            Ejecutar(Duenio(), QStringLiteral("INSERT INTO Notas (idCarpeta, texto, idEmpresa) VALUES (%1, 'Nota %2', %3)")
                                   .arg(carpeta).arg(nombre).arg(cuenta.idEmpresa));
            // The group is the one the sign-up gave to the agency's first user. The rights row
            // below hangs from it, so the cases on rights have one row on each side.
            const int grupo = Valor(Duenio(), QStringLiteral("SELECT idGrupo FROM Usuarios WHERE idUsuario = %1").arg(cuenta.idUsuario)).toInt();
            Ejecutar(Duenio(), QStringLiteral("INSERT INTO Grupos_Menu_Items (idGrupo, idModuloExe, MenuItemName, idEmpresa) "
                                              "VALUES (%1, 1, 'MIPropio%2', %3)").arg(grupo).arg(nombre).arg(cuenta.idEmpresa));
            (nombre == QLatin1String("A") ? m_grupoA : m_grupoB) = grupo;
            const int entidad = Valor(Duenio(), QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, porcentajeGanancias, idEmpresa) "
                                                               "VALUES ('Socio %1', 0, %2) RETURNING idRecaudadora")
                                                    .arg(nombre).arg(cuenta.idEmpresa)).toInt();
            if (nombre == QLatin1String("B")) m_entidadB = entidad;
        }
        FilasDeAgencia(m_a.idEmpresa, QStringLiteral("A"));
        FilasDeAgencia(m_b.idEmpresa, QStringLiteral("B"));
        // The attributes were inserted two at a time without RETURNING, so their keys are looked
        // up by name. The owner can do so because the names carry the agency's letter and do not
        // repeat.
        m_comunB = Valor(Duenio(), QStringLiteral("SELECT idAtributo FROM Atributos WHERE nombre = 'Común B'")).toInt();
        m_propioB = Valor(Duenio(), QStringLiteral("SELECT idAtributo FROM Atributos WHERE nombre = 'Propio B'")).toInt();
        // Both sessions use the logins that the sign-up returned, and stay open until
        // cleanupTestCase. The one of B is therefore already authenticated when nuevaClaveDelLogin
        // changes its password.
        Abrir(QStringLiteral("agenciaA"), m_a.rol, m_a.claveRol);
        Abrir(QStringLiteral("sesionB"), m_b.rol, m_b.claveRol);
    }

    void cleanupTestCase()
    {
        for (const QString &n : {QStringLiteral("agenciaA"), QStringLiteral("sesionB"), QStringLiteral("duenio")}) {
            // The argument false keeps database() from opening a connection merely to close it.
            // The temporary handle is gone at the end of the statement, as removeDatabase on the
            // next line needs.
            QSqlDatabase::database(n, false).close();
            QSqlDatabase::removeDatabase(n);
        }
    }

    // The installation that signed up now works under the agency's login,
    // its password kept only encrypted.
    void elAltaAdoptaElLogin()
    {
        // Moves the installation from alta to the login of agency A. The alias gets the role and
        // the setting ClaveBD the password, and later slots connect with both.
        QVERIFY(Cuentas::GuardarLoginEmpresa(m_a));
        QCOMPARE(TArchivoAlias().Leer(Config::Alias())->usuario, m_a.rol);
        const QString guardada = LeerConfiguracion(Config::Seccion, QStringLiteral("ClaveBD"), {});
        QVERIFY(Secretos::EstaCifrado(guardada));
        QVERIFY(!guardada.contains(m_a.claveRol));
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        // The query has no WHERE on purpose. Valor takes the first row, and the login must find
        // its own company there without asking for it.
        QCOMPARE(Valor(TDM::Conexion(), QStringLiteral("SELECT Nombre FROM Empresa")).toString(), QStringLiteral("Alfa"));
        // Working as an agency, the installation signs up no other.
        QString mensaje;
        // Here ValidarAlta must throw, unlike in initTestCase, where it returned its complaints as
        // text. If nothing is thrown the message stays empty and the check below fails.
        try {
            Cuentas::ValidarAlta(Datos(QStringLiteral("Gamma")));
        } catch (const EZupel &e) {
            mensaje = e.Mensaje();
        }
        QVERIFY2(mensaje.contains(QStringLiteral("usuario de alta")), qPrintable(mensaje));
    }

    // The column esperado takes four values. "filas" wants a statement that finds rows; "ninguna"
    // one that runs without error and reaches none; "rechazada" one that the server answers with
    // an error; "permitida" a write that succeeds on at least one row. The difference between the
    // middle two follows PostgreSQL: a policy silently hides existing rows, but raises an error
    // when a new row version breaks its check.
    void filasDeOtraAgencia_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado"); // "filas", "ninguna" or "rechazada"
        QTest::newRow("propios barrios") << "SELECT nombre FROM Barrios WHERE idEmpresa = :a" << "filas";
        QTest::newRow("propias hojas") << "SELECT texto FROM Hojas WHERE idCarpeta = :carpetaA" << "filas";
        QTest::newRow("catálogo común") << "SELECT Nombre FROM Provincias" << "filas";
        // Rows with generico = 1 are shared for reading only. The same rows of B that this case
        // finds must be out of reach for the UPDATE and the DELETE two and three lines below.
        QTest::newRow("filas compartidas de otra") << "SELECT nombre FROM Atributos WHERE idEmpresa = :b AND generico = 1" << "filas";
        QTest::newRow("filas propias de otra") << "SELECT nombre FROM Atributos WHERE idEmpresa = :b AND generico = 0" << "ninguna";
        QTest::newRow("modificar compartida ajena") << "UPDATE Atributos SET nombre = 'tomado' WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("borrar compartida ajena") << "DELETE FROM Atributos WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("leer empresa") << "SELECT Nombre FROM Empresa WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("leer logins ajenos") << "SELECT rol FROM RolesEmpresa WHERE idEmpresa <> :a" << "ninguna";
        QTest::newRow("leer usuarios") << "SELECT Alias, Password FROM Usuarios WHERE idEmpresa <> :a" << "ninguna";
        QTest::newRow("leer parámetros") << "SELECT smtpPassword FROM Parametros WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("leer tipos") << "SELECT Sigla FROM TiposDeInmuebles WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("leer hijas") << "SELECT texto FROM Hojas WHERE idCarpeta = :carpetaB" << "ninguna";
        // Reaching the child through a join must give no more than reading it directly, because
        // each table in the query is filtered by its own policy.
        QTest::newRow("leer hijas por unión") << "SELECT h.texto FROM Hojas h JOIN Carpetas c USING (idCarpeta) "
                                                 "WHERE c.idEmpresa = :b" << "ninguna";
        QTest::newRow("modificar barrios") << "UPDATE Barrios SET nombre = 'tomado' WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("modificar claves") << "UPDATE Usuarios SET Password = '' WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("modificar parámetros") << "UPDATE Parametros SET smtpServer = 'otro' WHERE idEmpresa = :b" << "ninguna";
        // Each agency's receipt series are its own rows, made at its sign-up.
        QTest::newRow("propia numeración") << "SELECT recibo FROM SeriesRecibos WHERE idEmpresa = :a AND tipo IN ('I', 'P')" << "filas";
        QTest::newRow("leer numeración ajena") << "SELECT recibo FROM SeriesRecibos WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("mover numeración ajena") << "UPDATE SeriesRecibos SET recibo = 0 WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("modificar hijas") << "UPDATE Hojas SET texto = 'tomada' WHERE idCarpeta = :carpetaB" << "ninguna";
        QTest::newRow("borrar tipos") << "DELETE FROM TiposDeInmuebles WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("borrar hijas") << "DELETE FROM Hojas WHERE idCarpeta = :carpetaB" << "ninguna";
        QTest::newRow("borrar empresa") << "DELETE FROM Empresa WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("agregar barrio ajeno") << "INSERT INTO Barrios (nombre, idEmpresa) VALUES ('intruso', :b)" << "rechazada";
        QTest::newRow("agregar hija ajena") << "INSERT INTO Hojas (idCarpeta, texto) VALUES (:carpetaB, 'intrusa')" << "rechazada";
        // The old row belongs to A, so the UPDATE finds it; the new version would belong to B, so
        // the result is an error and not zero rows. The next case does the same through the parent
        // of a child row.
        QTest::newRow("pasar fila propia") << "UPDATE Barrios SET idEmpresa = :b WHERE idEmpresa = :a" << "rechazada";
        QTest::newRow("colgar hija propia") << "UPDATE Hojas SET idCarpeta = :carpetaB WHERE idCarpeta = :carpetaA" << "rechazada";
        // Groups and their rights are each agency's own; the sign-up made the
        // agency's administrators' group.
        QTest::newRow("propio grupo de administradores") << "SELECT Grupo FROM Grupos WHERE idGrupo = :grupoA AND idEmpresa = :a "
                                                            "AND esAdministrador = 1" << "filas";
        QTest::newRow("propios derechos") << "SELECT MenuItemName FROM Grupos_Menu_Items WHERE idGrupo = :grupoA" << "filas";
        QTest::newRow("leer grupos ajenos") << "SELECT Grupo FROM Grupos WHERE idEmpresa <> :a" << "ninguna";
        QTest::newRow("leer derechos ajenos") << "SELECT MenuItemName FROM Grupos_Menu_Items WHERE idGrupo = :grupoB" << "ninguna";
        // The condition matches the rows of any group but A's own, so it names those of B without
        // knowing their key. Reaching none shows that the policy limits the statement, not the
        // WHERE.
        QTest::newRow("quitar derechos ajenos") << "DELETE FROM Grupos_Menu_Items WHERE idGrupo <> :grupoA" << "ninguna";
        QTest::newRow("quitar módulos ajenos") << "DELETE FROM Grupos_Modulos_Exe WHERE idEmpresa <> :a" << "ninguna";
        QTest::newRow("cambiar grupo ajeno") << "UPDATE Grupos SET permiteAlta = 0, esAdministrador = 0 WHERE idGrupo <> :grupoA"
                                             << "ninguna";
        QTest::newRow("borrar grupos ajenos") << "DELETE FROM Grupos WHERE idEmpresa <> :a" << "ninguna";
        QTest::newRow("agregar grupo a otra") << "INSERT INTO Grupos (Grupo, idEmpresa) VALUES ('intruso', :b)" << "rechazada";
        // A row may only point at parent rows the login sees.
        QTest::newRow("derechos en grupo ajeno") << "INSERT INTO Grupos_Menu_Items (idGrupo, idModuloExe, MenuItemName, idEmpresa) "
                                                    "VALUES (:grupoB, 1, 'MIOtro', :a)" << "rechazada";
        QTest::newRow("usuario propio a grupo ajeno") << "UPDATE Usuarios SET idGrupo = :grupoB WHERE idEmpresa = :a" << "rechazada";
        // The row is labelled with A's own company, so the check on idEmpresa has nothing to
        // object to. The foreign key does not help either: PostgreSQL checks it without row
        // security, and the folder of B does exist. The refusal can only come from the AISLAR ...
        // REFERENCIAS line.
        QTest::newRow("nota bajo carpeta ajena") << "INSERT INTO Notas (idCarpeta, texto, idEmpresa) VALUES (:carpetaB, 'x', :a)"
                                                 << "rechazada";
        QTest::newRow("nota propia a carpeta ajena") << "UPDATE Notas SET idCarpeta = :carpetaB WHERE idEmpresa = :a" << "rechazada";
        QTest::newRow("nota bajo carpeta propia") << "INSERT INTO Notas (idCarpeta, texto, idEmpresa) VALUES (:carpetaA, 'x', :a)"
                                                  << "permitida";
        // A null reference names no parent, so the reference check must let it pass.
        QTest::newRow("nota sin carpeta") << "INSERT INTO Notas (idCarpeta, texto, idEmpresa) VALUES (NULL, 'x', :a)" << "permitida";
        // The parent belongs to B but is shared with generico = 1, so A sees it and may point at
        // it. The case "valor de atributo propio ajeno" is its counterpart: with generico = 0 the
        // same insert is refused.
        QTest::newRow("valor de atributo común ajeno") << "INSERT INTO Valores (idAtributo, idEmpresa) VALUES (:comunB, :a)"
                                                       << "permitida";
        // Collecting entities: listed and deleted by id and company, and a
        // cash movement never names another agency's entity.
        QTest::newRow("propias entidades") << "SELECT nombre FROM EntidadesRecaudadoras WHERE idEmpresa = :a" << "filas";
        QTest::newRow("listar entidades ajenas") << "SELECT nombre FROM EntidadesRecaudadoras WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("borrar entidad ajena") << "DELETE FROM EntidadesRecaudadoras WHERE idRecaudadora = :entidadB" << "ninguna";
        QTest::newRow("caja con entidad ajena") << "INSERT INTO ENTRADA_SALIDA (Fecha, Hora, Movimiento, Concepto, Monto, idRecaudadora, "
                                                   "idEmpresa) VALUES ('2025-01-01', '10:00', 'E', 'x', 1, :entidadB, :a)" << "rechazada";
        QTest::newRow("valor de atributo propio ajeno") << "INSERT INTO Valores (idAtributo, idEmpresa) VALUES (:propioB, :a)"
                                                        << "rechazada";
        // A new row takes its key from the engine, without any right over
        // the shared counters.
        QTest::newRow("barrio nuevo con su clave") << "INSERT INTO Barrios (nombre, idEmpresa) VALUES ('nuevo', :a) RETURNING idBarrio"
                                                   << "permitida";
        QTest::newRow("hija nueva con su clave") << "INSERT INTO Hojas (idCarpeta, texto) VALUES (:carpetaA, 'nueva') RETURNING idHoja"
                                                 << "permitida";
        // Keys written ahead of the counter would be the next keys of the
        // other agencies, and their inserts would fail.
        QTest::newRow("clave adelantada") << "INSERT INTO PagosAlquilerEnc (idPago, idAlquiler, idEmpresa) "
                                             "VALUES (100000000, :alquilerA, :a)" << "rechazada";
        // The second way to get ahead of the counter: the insert above writes a high key directly,
        // while this moves an existing one. The case after it updates the same rows without
        // touching the key, and must pass.
        QTest::newRow("clave movida adelante") << "UPDATE Barrios SET idBarrio = idBarrio + 100000000 WHERE idEmpresa = :a"
                                               << "rechazada";
        QTest::newRow("fila propia con su clave") << "UPDATE Barrios SET nombre = nombre WHERE idEmpresa = :a" << "permitida";
        // A row kept through its parent carries the parent's agency, never
        // another one.
        QTest::newRow("unidad propia") << "INSERT INTO CO_UnidadFuncional (idConsorcio, idPropietario, idEmpresa) "
                                          "VALUES (:consorcioA, :personaA, :a)" << "permitida";
        // The parent is A's and visible, so what has to be refused is the label alone. The
        // following cases repeat it for an update and for other tables that hang from a property
        // or a sale.
        QTest::newRow("unidad rotulada de otra") << "INSERT INTO CO_UnidadFuncional (idConsorcio, idPropietario, idEmpresa) "
                                                    "VALUES (:consorcioA, :personaA, :b)" << "rechazada";
        QTest::newRow("pasar unidad propia") << "UPDATE CO_UnidadFuncional SET idEmpresa = :b WHERE idUnidadFuncional = :unidadA"
                                             << "rechazada";
        QTest::newRow("reserva de venta rotulada de otra") << "INSERT INTO ReservasDeVenta (idInmueble, idEmpresa) "
                                                              "VALUES (:inmuebleA, :b)" << "rechazada";
        QTest::newRow("cuota de venta rotulada de otra") << "INSERT INTO FormasDePagoVentas (idVenta, idEmpresa) VALUES (:ventaA, :b)"
                                                         << "rechazada";
        QTest::newRow("ajuste de venta rotulado de otra") << "INSERT INTO AjustesPrecioVenta (idVenta, idEmpresa) VALUES (:ventaA, :b)"
                                                          << "rechazada";
        // Lines of a payment carry their payment's agency.
        QTest::newRow("propias líneas de cobro") << "SELECT descripcion FROM PagosAlquilerDet WHERE idPagoAlquiler = :pagoA"
                                                 << "filas";
        // The OR tries both ways to a foreign line, by its payment and by the company it carries;
        // neither may find one.
        QTest::newRow("leer líneas de cobro ajenas") << "SELECT descripcion FROM PagosAlquilerDet WHERE idPagoAlquiler = :pagoB "
                                                        "OR idEmpresa = :b" << "ninguna";
        QTest::newRow("modificar línea de cobro ajena") << "UPDATE PagosAlquilerDet SET monto = 0 WHERE idDetalle = :lineaB"
                                                        << "ninguna";
        QTest::newRow("línea en cobro propio") << "INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion) VALUES (:pagoA, 'x')"
                                               << "permitida";
        QTest::newRow("línea en cobro de otra") << "INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion) VALUES (:pagoB, 'x')"
                                                << "rechazada";
        // The line is A's own, so the statement finds it, and it is the new parent that must be
        // refused. A silent zero rows would fail this case.
        QTest::newRow("línea propia a cobro de otra") << "UPDATE PagosAlquilerDet SET idPagoAlquiler = :pagoB WHERE idDetalle = :lineaA"
                                                      << "rechazada";
        QTest::newRow("ajuste en contrato de otra") << "INSERT INTO AjustesDeAlquiler (idAlquiler, nroMesDesde, nroMesHasta, monto) "
                                                       "VALUES (:alquilerB, 1, 12, 10)" << "rechazada";
        QTest::newRow("cuota de venta propia") << "INSERT INTO FormasDePagoVentas (idVenta, idEmpresa) VALUES (:ventaA, :a)"
                                               << "permitida";
        // Integer columns that name a row without a foreign key name only
        // rows the login sees; null, 0 and -1 name none.
        QTest::newRow("cobro pagado al propietario de otra") << "UPDATE PagosAlquilerEnc SET idPagoApropietario = :pagoPropB "
                                                                "WHERE idPago = :pagoA" << "rechazada";
        QTest::newRow("cobro pagado al propietario") << "UPDATE PagosAlquilerEnc SET idPagoApropietario = :pagoPropA "
                                                        "WHERE idPago = :pagoA" << "permitida";
        QTest::newRow("cobro sin pago al propietario") << "UPDATE PagosAlquilerEnc SET idPagoApropietario = NULL WHERE idPago = :pagoA"
                                                       << "permitida";
        QTest::newRow("cobro con pago cero") << "UPDATE PagosAlquilerEnc SET idPagoApropietario = 0 WHERE idPago = :pagoA"
                                             << "permitida";
        QTest::newRow("gasto en liquidación de otra") << "INSERT INTO CO_Egresos (idConsorcio, concepto, idLiquidacion, idEmpresa) "
                                                         "VALUES (:consorcioA, 'x', :liquidacionB, :a)" << "rechazada";
        QTest::newRow("gasto en liquidación propia") << "INSERT INTO CO_Egresos (idConsorcio, concepto, idLiquidacion, idEmpresa) "
                                                        "VALUES (:consorcioA, 'x', :liquidacionA, :a)" << "permitida";
        QTest::newRow("unidad en consorcio de otra") << "INSERT INTO CO_UnidadFuncional (idConsorcio, idPropietario, idEmpresa) "
                                                        "VALUES (:consorcioB, :personaA, :a)" << "rechazada";
        QTest::newRow("movimiento de contrato de otra") << "INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, idEmpresa) "
                                                           "VALUES ('E', :personaA, :alquilerB, :a)" << "rechazada";
        // Here -1 means "no contract". It matches no row, so a check that looked up the value like
        // any other key would refuse a valid movement.
        QTest::newRow("movimiento sin contrato") << "INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, idEmpresa) "
                                                    "VALUES ('E', :personaA, -1, :a)" << "permitida";
        // Prices written many rows a statement: an update joined to a list of
        // rows (an agency login may create no temporary table to hold them).
        QTest::newRow("precios en lote propios") << "UPDATE OperacionesDeInmueble SET precio = V.column3 FROM (VALUES "
                                                    "(CAST(:inmuebleA AS INTEGER), CAST(1 AS INTEGER), CAST('150' AS NUMERIC(19,4)))) V "
                                                    "WHERE OperacionesDeInmueble.idInmueble = V.column1 "
                                                    "AND OperacionesDeInmueble.idOperacion = V.column2"
                                                 << "permitida";
        // The list of values does name an existing row of B, and the join would match it at price
        // 100. The policy hides it, so zero rows are updated, and the fingerprint confirms that
        // the price did not become 150.
        QTest::newRow("precios en lote de otra") << "UPDATE OperacionesDeInmueble SET precio = V.column3 FROM (VALUES "
                                                    "(CAST(:inmuebleB AS INTEGER), CAST(1 AS INTEGER), CAST('150' AS NUMERIC(19,4)))) V "
                                                    "WHERE OperacionesDeInmueble.idInmueble = V.column1 "
                                                    "AND OperacionesDeInmueble.idOperacion = V.column2"
                                                 << "ninguna";
        QTest::newRow("estadía liquidada con liquidación de otra") << "UPDATE AlquilerTemporalDet SET idLiquidacion = :liquidacionPropB "
                                                                      "WHERE idDetalle = :pagoTemporalA" << "rechazada";
        QTest::newRow("estadía liquidada con liquidación propia") << "UPDATE AlquilerTemporalDet SET idLiquidacion = :liquidacionPropA "
                                                                     "WHERE idDetalle = :pagoTemporalA" << "permitida";
        // The event already holds a property that no longer exists. Pointing it at one of B must
        // fail, while the next case writes the stale value back unchanged and must pass. So the
        // check has to tell a changed reference from one left as it was.
        QTest::newRow("evento de inmueble de otra") << "UPDATE Eventos SET idInmueble = :inmuebleB WHERE idEvento = :eventoA"
                                                    << "rechazada";
        QTest::newRow("evento de inmueble borrado") << "UPDATE Eventos SET descripcion = 'Otra visita', idInmueble = idInmueble "
                                                       "WHERE idEvento = :eventoA"
                                                    << "permitida";
    }

    // Runs one statement as agency A and compares the outcome with esperado. Whatever the outcome,
    // the owner's fingerprint must be the same at the end, which also catches a statement that
    // reports an error or no rows and still changes something in the listed tables.
    void filasDeOtraAgencia()
    {
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        const QString antes = Huella();
        // A write that must pass is undone afterwards.
        const bool permitida = esperado == QLatin1String("permitida");
        // Only the writes expected to pass need a transaction. The others should leave nothing
        // behind, and the fingerprint is there to show it.
        if (permitida) QVERIFY(AgenciaA().transaction());
        QSqlQuery q(AgenciaA());
        const bool ok = q.exec(Sustituir(sql));
        if (permitida) {
            // The error text and the row count are read before finish() releases the result. The
            // rollback comes before the checks on them, because a failing QVERIFY returns at once
            // and would leave the transaction open for the next case.
            const QString error = q.lastError().text();
            const int filas = q.numRowsAffected();
            q.finish();
            QVERIFY(AgenciaA().rollback());
            QVERIFY2(ok, qPrintable(error));
            // An UPDATE that matches no row also succeeds, so success alone would not show that
            // the write was allowed.
            QVERIFY(filas > 0);
        } else if (esperado == QLatin1String("rechazada")) {
            QVERIFY2(!ok, qPrintable(sql));
        } else {
            QVERIFY2(ok, qPrintable(q.lastError().text()));
            // A SELECT has rows if next() finds one; for a write the count of affected rows tells.
            // Using the count for both would not work, as it is not defined for a SELECT.
            const bool hayFilas = q.isSelect() ? q.next() : q.numRowsAffected() > 0;
            QCOMPARE(hayFilas, esperado == QLatin1String("filas"));
        }
        QCOMPARE(Huella(), antes);
    }

    // Every statement here must end in an error. Zero rows are not enough, unlike in the cases
    // above: what is missing is the right to run the statement at all, not rows to run it on.
    void sinDerechosSobreElEsquema_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("crear tabla") << "CREATE TABLE Intrusa (id INTEGER)";
        QTest::newRow("agregar columna") << "ALTER TABLE Barrios ADD COLUMN extra INTEGER";
        QTest::newRow("quitar aislamiento") << "ALTER TABLE Barrios DISABLE ROW LEVEL SECURITY";
        QTest::newRow("política abierta") << "CREATE POLICY abierta ON Barrios USING (true)";
        QTest::newRow("borrar tabla hija") << "DROP TABLE Hojas";
        QTest::newRow("cambiar función") << "CREATE OR REPLACE FUNCTION email_registrado(p_email text) RETURNS boolean "
                                            "LANGUAGE sql AS $$ SELECT false $$";
        QTest::newRow("anotar estructura") << "INSERT INTO VersionEsquema (version, nombre) VALUES (999, 'falsa')";
        // On RolesEmpresa an agency may read its own row, as the earlier case on foreign logins
        // shows by getting no error. Writing must be refused outright, because this table says
        // which company a login works for.
        QTest::newRow("apropiarse de login") << "UPDATE RolesEmpresa SET idEmpresa = :b";
        QTest::newRow("anotarse en otra agencia") << "INSERT INTO RolesEmpresa (rol, idEmpresa) VALUES (session_user, :b)";
        QTest::newRow("clave de otra agencia") << "SELECT clave FROM crear_login_empresa(:b)";
        // Not even its own password can be reissued by an agency; nuevaClaveDelLogin does it under
        // the owner's login.
        QTest::newRow("clave propia") << "SELECT clave FROM crear_login_empresa(:a)";
        // PostgreSQL looks in a session's temporary schema before the others when a table name has
        // no schema, so this table would stand in front of the real RolesEmpresa.
        QTest::newRow("tabla temporal") << "CREATE TEMP TABLE RolesEmpresa (rol VARCHAR(63), idEmpresa INTEGER)";
        // The key counters are every agency's: one that spent them would
        // make the others' inserts fail.
        QTest::newRow("avanzar un contador") << "SELECT nextval(pg_get_serial_sequence('pagosalquilerenc', 'idpago')) "
                                                "FROM generate_series(1, 3)";
        QTest::newRow("leer un contador") << "SELECT last_value FROM pagosalquilerenc_idpago_seq";
        // Sign-up is the sign-up login's alone.
        QTest::newRow("dar de alta otra agencia") << "SELECT * FROM crear_cuenta('Intrusa', 'Intrusa', 'intrusa@ejemplo.com', 'x', "
                                                     "1, 1, 10001, '')";
        // The mail is registered, by agency Beta. The call must fail instead of answering, since
        // either answer would tell one agency about another.
        QTest::newRow("preguntar por un correo") << "SELECT email_registrado('beta@ejemplo.com')";
        QTest::newRow("función temporal") << "CREATE FUNCTION pg_temp.minusculas(t text) RETURNS text LANGUAGE sql AS $$ SELECT t $$";
    }

    void sinDerechosSobreElEsquema()
    {
        QFETCH(QString, sql);
        QSqlQuery q(AgenciaA());
        // No transaction is opened: a statement that fails by itself is undone by the server, so
        // the next case starts from the same state.
        QVERIFY2(!q.exec(Sustituir(sql)), qPrintable(sql));
    }

    // The owner's login cannot be taken over through the sign-up: a
    // temporary table named like RolesEmpresa that would hand the function
    // the owner's login is refused, and even with the right to create it the
    // function reads only its own tables.
    void secuestroDelDuenio_data()
    {
        QTest::addColumn<bool>("conTemporales");
        QTest::addColumn<QString>("email");
        // Each case has its own mail, so the second cannot be refused just because the first one
        // had already registered it.
        QTest::newRow("como cualquier agencia") << false << "intruso1@ejemplo.com";
        QTest::newRow("con derecho a temporales") << true << "intruso2@ejemplo.com";
    }

    void secuestroDelDuenio()
    {
        QFETCH(bool, conTemporales);
        QFETCH(QString, email);
        // The right is granted before the session below is opened and taken back before the
        // results are compared. The fingerprint of this pair of cases is the variable creada: the
        // table can be made in the second case and not in the first.
        if (conTemporales) Ejecutar(Duenio(), QStringLiteral("GRANT TEMPORARY ON DATABASE %1 TO %2").arg(Base, m_a.rol));
        const QString nombre = QStringLiteral("secuestro");
        QString rol, clave;
        bool creada = false;
        {
            QSqlDatabase db = Abrir(nombre, m_a.rol, m_a.claveRol);
            QSqlQuery q(db);
            creada = q.exec(QStringLiteral("CREATE TEMP TABLE RolesEmpresa (rol VARCHAR(63), idEmpresa INTEGER)"));
            if (creada) {
                // The false rows pair the owner's login with each company number from 1 to 100000,
                // so whichever number a new agency received would be among them. The empty
                // Usuarios does the same for the function's look at registered mails.
                QVERIFY(q.exec(QStringLiteral("INSERT INTO RolesEmpresa SELECT 'duenio', g FROM generate_series(1, 100000) g")));
                QVERIFY(q.exec(QStringLiteral("CREATE TEMP TABLE Usuarios (Alias VARCHAR(100))")));
            }
            // arg() puts the number of the city into %1, while the mail is bound as a value.
            q.prepare(QStringLiteral("SELECT rol, clave FROM crear_cuenta('Intruso', 'Intrusa', :email, 'x', 1, 1, %1, '')").arg(LaPlata));
            q.bindValue(QStringLiteral(":email"), email);
            // Both endings are accepted here. If the call is refused, rol stays empty; if it
            // returns something, the checks below decide whether it is a login made for an agency.
            if (q.exec() && q.next()) {
                rol = q.value(0).toString();
                clave = q.value(1).toString();
            }
        }
        // query and handle died with the block above, which is what allows the connection to be
        // removed. The role's temporary tables disappear with that session.
        QSqlDatabase::removeDatabase(nombre);
        if (conTemporales) Ejecutar(Duenio(), QStringLiteral("REVOKE TEMPORARY ON DATABASE %1 FROM %2").arg(Base, m_a.rol));
        QCOMPARE(creada, conTemporales);
        // What came back, if anything, is a new agency's own login.
        QVERIFY2(rol != QLatin1String("duenio"), qPrintable(rol));
        QVERIFY(rol.isEmpty() || rol.startsWith(Base + QStringLiteral("_empresa_")));
        // The owner still logs in with its own password.
        QVERIFY(Entra(QStringLiteral("duenio"), QStringLiteral("clave-del-duenio")));
    }

    // Whatever RolesEmpresa says, the owner's function only changes the
    // password of a plain agency login.
    void soloLoginsDeAgencia_data()
    {
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QString>("clave"); // its password, still good after the refusal
        QTest::newRow("dueño") << "duenio" << "clave-del-duenio";
        QTest::newRow("login de alta") << "alta" << "clave-de-alta";
        QTest::newRow("superusuario") << "postgres" << "";
        // This role belongs to the agencies' group like a real agency login, but may also create
        // roles. It covers the case where looking only at the group would accept it.
        QTest::newRow("agencia con privilegios") << "agencia_privilegiada" << "clave-privilegiada";
    }

    void soloLoginsDeAgencia()
    {
        QFETCH(QString, rol);
        QFETCH(QString, clave);
        // CREATE ROLE has no IF NOT EXISTS, so the DO block asks pg_roles first. Roles belong to
        // the server and not to a database, and this one is left in place after the test.
        if (rol == QLatin1String("agencia_privilegiada"))
            Ejecutar(Duenio(), QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'agencia_privilegiada') THEN "
                                              "CREATE ROLE agencia_privilegiada LOGIN CREATEROLE PASSWORD 'clave-privilegiada' "
                                              "IN ROLE %1_clientes; END IF; END $$").arg(Base));
        // Plants the role as if it were the login of company 1, then calls the function for that
        // company as the owner. Under an agency's login the call would already fail for lack of
        // rights and never reach the check under test.
        Ejecutar(Duenio(), QStringLiteral("INSERT INTO RolesEmpresa (rol, idEmpresa) VALUES ('%1', 1)").arg(rol));
        QSqlQuery q(Duenio());
        const bool ok = q.exec(QStringLiteral("SELECT rol, clave FROM crear_login_empresa(1)"));
        const QString error = q.lastError().text();
        q.finish();
        // The planted row goes away before any check, so that a failing one does not leave it for
        // the next case. The error text was copied earlier because running on would lose the state
        // of the query.
        Ejecutar(Duenio(), QStringLiteral("DELETE FROM RolesEmpresa WHERE idEmpresa = 1"));
        QVERIFY(!ok);
        // The message is compared too: an error for any other reason, such as a missing function,
        // must not count as the refusal.
        QVERIFY2(error.contains(QStringLiteral("no es un login de agencia")), qPrintable(error));
        // An empty clave means the test has no password to try, as for postgres. For the others
        // the old password must still work, which shows that the function stopped before changing
        // it.
        if (!clave.isEmpty()) QVERIFY(Entra(rol, clave));
    }

    // Every table with no row-level security holds rows every agency relies
    // on: readable by an agency's login, never writable by it.
    void filasCompartidasSoloLectura_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("permitida");
        // The fixed list and the catalogue query complement each other. The query picks up a new
        // table without row security by itself; the list keeps these names under test even if one
        // of them no longer appears in the query. Names are in lower case because PostgreSQL
        // stores unquoted names that way.
        QStringList tablas{QStringLiteral("parametrossistema"), QStringLiteral("estados"), QStringLiteral("operaciones"),
                           QStringLiteral("monedas"), QStringLiteral("paises"), QStringLiteral("provincias"),
                           QStringLiteral("localidades"), QStringLiteral("condicionesiva"), QStringLiteral("modulos_exe"),
                           QStringLiteral("menu_items"), QStringLiteral("ayuda")};
        QSqlQuery q(Duenio());
        q.exec(QStringLiteral("SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace "
                              "AND relkind = 'r' AND NOT relrowsecurity AND relname NOT IN ('versionesquema') ORDER BY 1"));
        while (q.next())
            if (!tablas.contains(q.value(0).toString())) tablas << q.value(0).toString();
        for (const QString &t : tablas) {
            // The first column of the table, whichever it is, lets the same UPDATE text be built
            // for any table: SET x = x needs a real column but would change no value.
            const QString columna = Valor(Duenio(), QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = '%1'::regclass "
                                                                   "AND attnum = 1").arg(t)).toString();
            const QByteArray n = t.toUtf8();
            QTest::newRow(QByteArray(n + " leer").constData()) << QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(t) << true;
            // WHERE false selects no row, yet PostgreSQL checks the right to insert before running
            // the statement. So the refusal is about the right and not about the data.
            QTest::newRow(QByteArray(n + " agregar").constData()) << QStringLiteral("INSERT INTO %1 SELECT * FROM %1 WHERE false").arg(t) << false;
            QTest::newRow(QByteArray(n + " modificar").constData()) << QStringLiteral("UPDATE %1 SET %2 = %2").arg(t, columna) << false;
            QTest::newRow(QByteArray(n + " borrar").constData()) << QStringLiteral("DELETE FROM %1").arg(t) << false;
        }
    }

    void filasCompartidasSoloLectura()
    {
        QFETCH(QString, sql);
        QFETCH(bool, permitida);
        // The transaction makes the test harmless when it fails: a DELETE that was wrongly allowed
        // is rolled back before QCOMPARE reports it, so the following cases still find their rows.
        QVERIFY(AgenciaA().transaction());
        QSqlQuery q(AgenciaA());
        const bool ok = q.exec(sql);
        q.finish();
        AgenciaA().rollback();
        QCOMPARE(ok, permitida);
    }

    // No key counter is within an agency's reach: its inserts take their
    // keys all the same (above).
    void contadoresSoloDelMotor_data()
    {
        // The sequences are read from the catalogue (relkind 'S'), so the counter of a table added
        // later gets its own case without a change here.
        QTest::addColumn<QString>("contador");
        QSqlQuery q(Duenio());
        q.exec(QStringLiteral("SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace "
                              "AND relkind = 'S' ORDER BY 1"));
        while (q.next()) QTest::newRow(q.value(0).toByteArray().constData()) << q.value(0).toString();
    }

    void contadoresSoloDelMotor()
    {
        QFETCH(QString, contador);
        // Any one of the three rights would be enough to read or move a counter, hence the OR. The
        // call to nextval below tries it for real, in addition to what the catalogue says.
        QCOMPARE(Valor(AgenciaA(), QStringLiteral("SELECT has_sequence_privilege('%1', 'USAGE') OR "
                                                  "has_sequence_privilege('%1', 'SELECT') OR has_sequence_privilege('%1', 'UPDATE')")
                                       .arg(contador)).toBool(),
                 false);
        QSqlQuery q(AgenciaA());
        QVERIFY(!q.exec(QStringLiteral("SELECT nextval('%1')").arg(contador)));
    }

    // The add-location dialogs' one way into the shared catalogue, under an
    // agency's login: it only inserts, with its arguments bound.
    void agregarUbicacion_data()
    {
        QTest::addColumn<bool>("provincia");
        // The meaning depends on the first column: the country for a province, the province for a
        // locality. The number 999999 is used as a parent that does not exist in either.
        QTest::addColumn<int>("padre");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("error"); // empty: added
        QTest::newRow("provincia") << true << 1 << "Provincia nueva" << "";
        // The quote and the statement inside the name must end up as plain text in the new row.
        // The outer spaces check that the name is trimmed before it is stored.
        QTest::newRow("localidad con comillas") << false << 1 << "  O'Higgins'); DELETE FROM Localidades; --  " << "";
        QTest::newRow("sin nombre") << false << 1 << "   " << "Falta el nombre";
        QTest::newRow("provincia inexistente") << false << 999999 << "Ninguna" << "No existe la provincia";
        QTest::newRow("país inexistente") << true << 999999 << "Ninguna" << "No existe el país";
    }

    void agregarUbicacion()
    {
        QFETCH(bool, provincia);
        QFETCH(int, padre);
        QFETCH(QString, nombre);
        QFETCH(QString, error);
        const QString tabla = provincia ? QStringLiteral("Provincias") : QStringLiteral("Localidades");
        // Counts are compared with this one and not with a fixed number, because the rows added by
        // earlier cases stay in the catalogue.
        const int antes = Valor(Duenio(), QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
        QSqlDatabase db = AgenciaA();
        int id = 0;
        QString mensaje;
        try {
            id = Dialecto::AgregarUbicacion(db, provincia ? Dialecto::TUbicacion::Provincia : Dialecto::TUbicacion::Localidad,
                                            padre, nombre);
        } catch (const EZupel &e) {
            mensaje = e.Mensaje();
        }
        // With an expected error, two things must hold: the message names the cause, and the owner
        // counts as many rows as before.
        if (!error.isEmpty()) {
            QVERIFY2(mensaje.contains(error), qPrintable(mensaje));
            QCOMPARE(Valor(Duenio(), QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(), antes);
            return;
        }
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        // Exactly one more row also shows that the DELETE written inside the name did not run. The
        // stored name is then compared with the trimmed input, character by character.
        QCOMPARE(Valor(Duenio(), QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(), antes + 1);
        QCOMPARE(Valor(Duenio(), QStringLiteral("SELECT Nombre FROM %1 WHERE %2 = %3")
                                     .arg(tabla, provincia ? QStringLiteral("idProvincia") : QStringLiteral("idLocalidad"))
                                     .arg(id)).toString(),
                 nombre.trimmed());
    }

    // The owner's time-outs hold every session of an agency's login.
    void tiemposDeEspera_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("valor");
        QTest::newRow("espera de un bloqueo") << "lock_timeout" << "30s";
        // SHOW writes a time in the largest unit that fits without a remainder, so 300 seconds
        // read as "5min". The expected text must follow that form.
        QTest::newRow("inactiva en una transacción") << "idle_in_transaction_session_timeout" << "5min";
    }

    void tiemposDeEspera()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, valor);
        // Both sessions were opened in initTestCase and set nothing themselves, so the values must
        // come from the server's side at login. The owner must keep "0", which turns these limits
        // off, since its schema changes may need to wait longer.
        for (const char *conexion : {"agenciaA", "sesionB"})
            QCOMPARE(Valor(QSqlDatabase::database(QLatin1String(conexion)), QStringLiteral("SHOW ") + ajuste).toString(), valor);
        QCOMPARE(Valor(Duenio(), QStringLiteral("SHOW ") + ajuste).toString(), QStringLiteral("0"));
    }

    // Two agencies that each see only their own alarm kinds add one at the
    // same time: the engine numbers the shared key, so both are kept.
    void tiposDeAlarmaDeDosAgencias()
    {
        QList<int> claves;
        // The two inserts run in separate sessions, one after the other. A key calculated as the
        // highest visible one plus one would repeat: with no kinds yet, each session would arrive
        // at 1, because neither sees the other's row.
        for (const auto &[conexion, empresa] : {std::pair{"agenciaA", m_a.idEmpresa}, std::pair{"sesionB", m_b.idEmpresa}}) {
            QSqlDatabase db = QSqlDatabase::database(QLatin1String(conexion));
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO Alarmas (descripcion, idEmpresa, estado) VALUES ('Vencimiento', :e, 'A') "
                                     "RETURNING idAlarma"));
            q.bindValue(QStringLiteral(":e"), empresa);
            QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
            claves << q.value(0).toInt();
        }
        QVERIFY(claves.at(0) != claves.at(1));
        // The owner sees both rows. Counting distinct companies shows that each row kept its own
        // and that the second insert did not replace the first.
        QCOMPARE(Valor(Duenio(), QStringLiteral("SELECT COUNT(DISTINCT idEmpresa) FROM Alarmas WHERE descripcion = 'Vencimiento'")).toInt(), 2);
    }

    // Another computer of agency A: the encrypted password copied from the
    // first one cannot be read there; the set-up command's rule stores the
    // typed one for this installation and the connection works.
    void segundaComputadora()
    {
        // A new empty folder plays the part of the second computer. The results are gathered in
        // variables and compared only after HALVORIN_CARPETA is restored, because a failing check
        // returns at once and would leave the later slots working in a folder that is deleted with
        // otra.
        QTemporaryDir otra;
        const QString copiada = LeerConfiguracion(Config::Seccion, QStringLiteral("ClaveBD"), {});
        const QByteArray carpeta = qgetenv("HALVORIN_CARPETA");
        qputenv("HALVORIN_CARPETA", otra.path().toUtf8());
        GuardarAlias(m_a.rol);
        GuardarConfiguracion(Config::Seccion, QStringLiteral("ClaveBD"), copiada);
        QString antes, vacia;
        try {
            // Conectar must fail on the copied password. The message is kept and must speak of
            // decrypting, so that the user does not take it for a wrong password.
            TDM dm;
            dm.Conectar();
        } catch (const EZupel &e) {
            antes = e.Mensaje();
        }
        try {
            // An empty password has to be refused before anything is stored; the call after it,
            // with the real one, then replaces the copied value.
            Cuentas::GuardarLoginBD(m_a.rol, QString());
        } catch (const EZupel &e) {
            vacia = e.Mensaje();
        }
        Cuentas::GuardarLoginBD(m_a.rol, m_a.claveRol);
        const QString guardada = LeerConfiguracion(Config::Seccion, QStringLiteral("ClaveBD"), {});
        QString nombre;
        {
            TDM dm;
            // The query runs only when the connection is to the primary server. Otherwise nombre
            // stays empty, and the last comparison reports it.
            if (dm.Conectar() == TDM::TResultado::Primario)
                nombre = Valor(TDM::Conexion(), QStringLiteral("SELECT Nombre FROM Empresa")).toString();
        }
        qputenv("HALVORIN_CARPETA", carpeta);
        QVERIFY2(antes.contains(QStringLiteral("descifrar")), qPrintable(antes));
        QVERIFY2(vacia.contains(QStringLiteral("vacía")), qPrintable(vacia));
        QVERIFY(Secretos::EstaCifrado(guardada));
        QVERIFY(!guardada.contains(m_a.claveRol));
        QCOMPARE(nombre, QStringLiteral("Alfa"));
    }

    // The check that every reference into an agency's table requires a
    // parent row the login may see.
    void todaReferenciaEstaComprobada()
    {
        QSqlDatabase db = Duenio();
        // The list is joined into one string so that a failure prints the columns at fault and not
        // only a difference in length.
        QCOMPARE(Dialecto::ReferenciasSinComprobar(db).join(u' '), QString());
        // Suelta has two references into isolated tables, and only idNota gets its REFERENCIAS
        // line. The check must therefore name idCarpeta and nothing else.
        EjecutarDDL(QStringLiteral("CREATE TABLE Suelta (id INTEGER, idCarpeta INTEGER REFERENCES Carpetas(idCarpeta), "
                                   "idNota INTEGER REFERENCES Notas(idNota), idEmpresa INTEGER);\n"
                                   "AISLAR Suelta;\nAISLAR Suelta REFERENCIAS idNota EN Notas(idNota);\n"));
        QCOMPARE(Dialecto::ReferenciasSinComprobar(db), QStringList{QStringLiteral("suelta.idcarpeta")});
        // Left in place, this table would make the later comparison with an empty list fail.
        Ejecutar(db, QStringLiteral("DROP TABLE Suelta"));
    }

    // A table kept through its parent that carries its parent's agency:
    // rows already there take it when the line is stated, every row written
    // afterwards takes its parent's whatever it was given, and the login
    // reads only its own.
    void hijaConLaEmpresaDeSuPadre()
    {
        QSqlDatabase db = Duenio();
        EjecutarDDL(QStringLiteral("CREATE TABLE Fichas (idFicha IDENTIDAD, idCarpeta INTEGER NOT NULL REFERENCES Carpetas(idCarpeta), "
                                   "texto VARCHAR(50));\nAISLAR Fichas POR idCarpeta EN Carpetas(idCarpeta);\n"));
        // These rows are written while Fichas has no idEmpresa column at all, so they are the
        // "rows already there" that the line below has to complete.
        for (const int carpeta : {m_carpetaA, m_carpetaB})
            Ejecutar(db, QStringLiteral("INSERT INTO Fichas (idCarpeta, texto) VALUES (%1, 'antigua')").arg(carpeta));
        const QString linea = QStringLiteral("AISLAR Fichas POR idCarpeta EN Carpetas(idCarpeta) CON SU EMPRESA;\n");
        EjecutarDDL(linea);
        EjecutarDDL(linea); // a later step may state it again
        // Gives the visible rows as "folder:company" in the order they were inserted. With folder
        // 1 of company 3 and folder 2 of company 4 the owner reads "1:3 2:4" and agency A reads
        // "1:3".
        const auto empresas = [&](QSqlDatabase en) {
            QStringList r;
            QSqlQuery q(en);
            if (!q.exec(QStringLiteral("SELECT idCarpeta, idEmpresa FROM Fichas ORDER BY idFicha"))) qFatal("%s", qPrintable(q.lastError().text()));
            while (q.next()) r << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
            return r.join(u' ');
        };
        const QString a = QStringLiteral("%1:%2").arg(m_carpetaA).arg(m_a.idEmpresa);
        const QString b = QStringLiteral("%1:%2").arg(m_carpetaB).arg(m_b.idEmpresa);
        QCOMPARE(empresas(db), a + u' ' + b);
        QCOMPARE(empresas(AgenciaA()), a);
        // Labelled another's by hand, by the owner or by the agency: the
        // row keeps its parent's agency.
        Ejecutar(db, QStringLiteral("INSERT INTO Fichas (idCarpeta, texto, idEmpresa) VALUES (%1, 'nueva', %2)")
                         .arg(m_carpetaA).arg(m_b.idEmpresa));
        // Ejecutar ends the run on an error, so this UPDATE is expected to succeed. It is the
        // value that must not stick: the row's company is taken again from its folder.
        Ejecutar(AgenciaA(), QStringLiteral("UPDATE Fichas SET idEmpresa = %1").arg(m_b.idEmpresa));
        QCOMPARE(empresas(AgenciaA()), a + u' ' + a);
        QSqlQuery q(AgenciaA());
        // A label is corrected silently, but a foreign parent is refused: there is no row of A's
        // to take the company from. Both the insert and the move to the folder of B must give an
        // error.
        QVERIFY(!q.exec(QStringLiteral("INSERT INTO Fichas (idCarpeta, texto) VALUES (%1, 'intrusa')").arg(m_carpetaB)));
        QVERIFY(!q.exec(QStringLiteral("UPDATE Fichas SET idCarpeta = %1").arg(m_carpetaB)));
        // The owner finds the two old rows and the new one of A, and nothing from the refused
        // statements.
        QCOMPARE(empresas(db), a + u' ' + b + u' ' + a);
        QCOMPARE(Dialecto::ReferenciasSinComprobar(db), QStringList());
        QCOMPARE(Dialecto::TablasSinAislar(db), QStringList());
        Ejecutar(db, QStringLiteral("DROP TABLE Fichas"));
    }

    // The owner reissues a login's password: the old one stops working.
    void nuevaClaveDelLogin()
    {
        QSqlQuery q(Duenio());
        // Run as the owner. The role must stay the same, so that the alias of an installation
        // remains good and only its password has to be entered again.
        QVERIFY(q.exec(QStringLiteral("SELECT rol, clave FROM crear_login_empresa(%1)").arg(m_b.idEmpresa)) && q.next());
        QCOMPARE(q.value(0).toString(), m_b.rol);
        const QString nueva = q.value(1).toString();
        QVERIFY(nueva != m_b.claveRol);
        // Entra opens a new connection each time, which is what makes the server ask for the
        // password; the session sesionB, already open, would prove nothing. From here on
        // m_b.claveRol holds the old password.
        QVERIFY(!Entra(m_b.rol, m_b.claveRol));
        QVERIFY(Entra(m_b.rol, nueva));
    }

    // The check that a table with idEmpresa always has its policy, one that
    // checks that column when a row is written: a table kept through its
    // parent that gets the column later states its line again.
    void todaTablaConEmpresaEstaAislada()
    {
        QSqlDatabase db = Duenio();
        QCOMPARE(Dialecto::TablasSinAislar(db), QStringList());
        // A table created without any AISLAR line, which TablasSinAislar must report by its
        // lower-case name as soon as it exists.
        Ejecutar(db, QStringLiteral("CREATE TABLE Olvidada (id INTEGER, idEmpresa INTEGER)"));
        QCOMPARE(Dialecto::TablasSinAislar(db), QStringList{QStringLiteral("olvidada")});
        Ejecutar(db, QStringLiteral("DROP TABLE Olvidada"));
        const QString linea = QStringLiteral("AISLAR Anexos POR idCarpeta EN Carpetas(idCarpeta);\n");
        EjecutarDDL(QStringLiteral("CREATE TABLE Anexos (idAnexo IDENTIDAD, idCarpeta INTEGER NOT NULL REFERENCES Carpetas(idCarpeta));\n")
                    + linea);
        QCOMPARE(Dialecto::TablasSinAislar(db), QStringList());
        // Before the column, the policy through the parent is enough and the list is empty. With
        // the column, that same policy no longer covers what is written into it, so the table has
        // to show up until its line is run again.
        Ejecutar(db, QStringLiteral("ALTER TABLE Anexos ADD COLUMN idEmpresa INTEGER"));
        QCOMPARE(Dialecto::TablasSinAislar(db), QStringList{QStringLiteral("anexos")});
        EjecutarDDL(linea);
        QCOMPARE(Dialecto::TablasSinAislar(db), QStringList());
        Ejecutar(db, QStringLiteral("DROP TABLE Anexos"));
    }

    void clienteAnteEsquemaAnterior()
    {
        // Negating the version hides the program's own one and can be undone without remembering
        // it: 12 becomes -12, and the later UPDATE turns every negative version back. Conectar
        // then meets a schema that looks older than the program.
        Ejecutar(Duenio(), QStringLiteral("UPDATE VersionEsquema SET version = -version WHERE version = %1").arg(Migraciones::VersionPrograma()));
        TDM dm;
        QString mensaje;
        try {
            dm.Conectar();
        } catch (const EZupel &e) {
            mensaje = e.Mensaje();
        }
        // The state of dm is read first and the version restored next, before any check can return
        // from the method; the following slot needs the schema in its normal state.
        const bool conectado = dm.Conectado();
        Ejecutar(Duenio(), QStringLiteral("UPDATE VersionEsquema SET version = -version WHERE version < 0"));
        QVERIFY2(mensaje.contains(QStringLiteral("estructura anterior")), qPrintable(mensaje));
        // The message must give the command to run, since the user who meets it cannot update the
        // schema from the client.
        QVERIFY(mensaje.contains(Migraciones::ComandoActualizar));
        QVERIFY(!conectado);
    }

    // A refused connection names its cause; one that got through meets the
    // schema check (the plain server's database has no schema).
    void tlsSegunElAlias_data()
    {
        QTest::addColumn<bool>("servidorConTls");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("conCA");
        QTest::addColumn<QString>("error"); // empty: connected
        // Each row combines a server with or without TLS, the mode in the alias and whether the CA
        // file exists. Only the first gets through to the right database. In the last, prefer
        // accepts an unencrypted connection, so the login succeeds and the missing schema is what
        // stops it.
        QTest::newRow("verificado") << true << "verify-full" << true << "";
        QTest::newRow("sin la CA") << true << "verify-full" << false << "certificate";
        QTest::newRow("texto plano, verificación") << false << "verify-full" << true << "SSL";
        QTest::newRow("texto plano, exigido") << false << "require" << false << "SSL";
        QTest::newRow("texto plano, sin exigir") << false << "prefer" << false << "estructura anterior";
    }

    void tlsSegunElAlias()
    {
        QFETCH(bool, servidorConTls);
        QFETCH(QString, modo);
        QFETCH(bool, conCA);
        QFETCH(QString, error);
        // The second server is started only for the cases without TLS, and its database is
        // postgres, where no schema was ever created.
        TServidorPostgres plano;
        if (!servidorConTls) QVERIFY(plano.IniciarPrimario(false).isEmpty());
        TAlias a;
        a.nombre = Config::Alias();
        a.driver = TDriverBD::Postgres;
        a.servidor = QStringLiteral("127.0.0.1");
        a.puerto = servidorConTls ? m_servidor.Puerto() : plano.Puerto();
        a.baseDeDatos = servidorConTls ? Base : QStringLiteral("postgres");
        a.usuario = QStringLiteral("postgres");
        a.modoTls = modo;
        // A path to a file that does not exist, inside the test's folder, stands for an
        // installation that never received the CA.
        a.archivoCA = conCA ? m_servidor.ArchivoCA() : m_dir.filePath(QStringLiteral("no-existe.crt"));
        TArchivoAlias().Guardar(a);
        // The secondary address is set to the same server and port, so a second attempt through it
        // would meet the same conditions as the first.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("127.0.0.1:%1").arg(a.puerto));
        TDM dm;
        QString mensaje;
        try {
            // If Conectar throws, the comparison is never made and the message decides the case.
            // If it returns, the result has to be Primario, whatever the mode.
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        } catch (const EZupel &e) {
            mensaje = e.Mensaje();
        }
        if (error.isEmpty()) QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        else QVERIFY2(mensaje.contains(error), qPrintable(mensaje));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the file that moc generates from it is
// included after the class; without it the signals and slots data would be missing when linking.
HALVORIN_PRUEBA_SIN_VENTANAS(TstAislamiento)
#include "tst_aislamiento.moc"
