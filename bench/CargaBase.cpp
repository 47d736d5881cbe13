#include "CargaBase.h"
#include "ApoyoBench.h"
#include "base/AliasBD.h"
#include "base/Claves.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Cuentas.h"
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QVariantMap>
#include <unistd.h>

namespace Carga {

QString EmailCliente(int cliente) { return QStringLiteral("cajero%1@ejemplo.com").arg(cliente); }

namespace {
const QString Binarios = QStringLiteral("/usr/lib/postgresql/15/bin/");
const QString BaseServidor = QStringLiteral("varentis");

int PuertoLibre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

void Ejecutar(const QString &sql, const QVariantMap &valores = {})
{
    TConsulta q(sql);
    q.Bind(valores);
    q.Exec();
}

int Entero(const QString &sql, const QVariantMap &valores)
{
    TConsulta q(sql);
    q.Bind(valores);
    return q.Escalar().toInt();
}

// The server's database for the agencies, made by the superuser.
void CrearBase(int puerto)
{
    const QString nombre = QStringLiteral("carga_admin");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(puerto);
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(QStringLiteral("postgres"));
        QSqlQuery q(db);
        if (!db.open()) error = db.lastError().text();
        else if (!q.exec(QStringLiteral("CREATE DATABASE ") + BaseServidor)) error = q.lastError().text();
    }
    QSqlDatabase::removeDatabase(nombre);
    if (!error.isEmpty()) throw EZupel(QStringLiteral("No se pudo crear la base del servidor: ") + error);
}

Cuentas::TCuentaCreada Registrar()
{
    // La Plata, the first city every new database brings.
    const Cuentas::TDatosCuenta d{QStringLiteral("Titular de la carga"), QStringLiteral("Inmobiliaria de la carga"),
                                  QStringLiteral("titular@ejemplo.com"), ClaveUsuarios, 1, 1, 10001};
    const QStringList errores = Cuentas::ValidarAlta(d);
    if (!errores.isEmpty()) throw EValidacion(errores);
    return Cuentas::CrearCuenta(d);
}

// Owners first, then one tenant per contract; property k of owner
// 1 + (k - 1) / 4; contract k on property k.
void Llenar(int empresa, int clientes)
{
    const int contratos = ContratosCompartidos + clientes * ContratosPorCliente;
    const int propietarios = contratos / ContratosPorPropietario;
    const QVariantMap e{{QStringLiteral("e"), empresa}};
    Ejecutar(Bench::Serie(propietarios + contratos) + QStringLiteral(
                 "INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) SELECT 'Persona ' || i, 1, 'CF', CAST(:e AS INTEGER) FROM n"),
             e);
    const int persona = Entero(QStringLiteral("SELECT MIN(idPersona) FROM Personas WHERE idEmpresa = :e"), e);
    const int tipo = Entero(QStringLiteral("SELECT MIN(idTipo) FROM TiposDeInmuebles WHERE idEmpresa = :e"), e);
    Ejecutar(Bench::Serie(contratos) + QStringLiteral(
                 "INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
                 "SELECT CAST(:p AS INTEGER) + (i - 1) / %1, CAST(:t AS INTEGER), 'C' || i, 'Calle ' || i, 3, CAST(:e AS INTEGER) FROM n")
                 .arg(ContratosPorPropietario),
             {{QStringLiteral("p"), persona}, {QStringLiteral("t"), tipo}, {QStringLiteral("e"), empresa}});
    for (const char *gasto : {"'Expensas', 1500", "'Agua', 800"})
        Ejecutar(QStringLiteral("INSERT INTO GastosFijosDeInmueble (idInmueble, descripcion, monto, aplicaEnero, aplicaFebrero, "
                                "aplicaMarzo, aplicaAbril, aplicaMayo, aplicaJunio, aplicaJulio, aplicaAgosto, aplicaSeptiembre, "
                                "aplicaOctubre, aplicaNoviembre, aplicaDiciembre, idEmpresa) "
                                "SELECT idInmueble, %1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, idEmpresa FROM Inmuebles WHERE idEmpresa = :e")
                     .arg(QLatin1String(gasto)),
                 e);
    const int inmueble = Entero(QStringLiteral("SELECT MIN(idInmueble) FROM Inmuebles WHERE idEmpresa = :e"), e);
    Ejecutar(QStringLiteral("INSERT INTO Alquileres (idInmueble, idInquilino, fecha, duracionContrato, diaVto, fechaPrimerVto, "
                            "montoAlquiler, idMoneda, porcComisionInmo, porcComisionFacturable, porcMoraDiario, diaInicialCalculoMora, "
                            "activo, numCarpeta, cantMesesDeposito, AlquilerGarantizado, idEmpresa) "
                            "SELECT idInmueble, idInmueble - CAST(:i AS INTEGER) + CAST(:q AS INTEGER), '%1', %3, 10, '%2', 100000, 1, "
                            "5, 5, 0.1, 1, 1, idInmueble, 1, (idInmueble - CAST(:i AS INTEGER)) % 2, idEmpresa "
                            "FROM Inmuebles WHERE idEmpresa = :e ORDER BY idInmueble")
                 .arg(InicioContratos.toString(Qt::ISODate), InicioContratos.addDays(9).toString(Qt::ISODate), QString::number(DuracionContratos)),
             {{QStringLiteral("i"), inmueble}, {QStringLiteral("q"), persona + propietarios}, {QStringLiteral("e"), empresa}});
    Ejecutar(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 0 WHERE idEmpresa = :e"),
             e);
}

// Contracts of other tenants, each with its share of `pagos` paid months
// (the agency's past), so every statement of a save meets an agency of its
// size: a statement that reads every payment of the agency shows there.
void LlenarHistoria(int empresa, int pagos)
{
    const int contratos = ContratosDeHistoria;
    const QVariantMap e{{QStringLiteral("e"), empresa}};
    const int personaAntes = Entero(QStringLiteral("SELECT COALESCE(MAX(idPersona), 0) FROM Personas"), {});
    Ejecutar(Bench::Serie(contratos + contratos / ContratosPorPropietario) + QStringLiteral(
                 "INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) SELECT 'Historia ' || i, 1, 'CF', CAST(:e AS INTEGER) FROM n"),
             e);
    const int persona = Entero(QStringLiteral("SELECT MIN(idPersona) FROM Personas WHERE idEmpresa = :e AND idPersona > :p"),
                               {{QStringLiteral("e"), empresa}, {QStringLiteral("p"), personaAntes}});
    const int tipo = Entero(QStringLiteral("SELECT MIN(idTipo) FROM TiposDeInmuebles WHERE idEmpresa = :e"), e);
    const int inmuebleAntes = Entero(QStringLiteral("SELECT COALESCE(MAX(idInmueble), 0) FROM Inmuebles"), {});
    Ejecutar(Bench::Serie(contratos) + QStringLiteral(
                 "INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
                 "SELECT CAST(:p AS INTEGER) + (i - 1) / %1, CAST(:t AS INTEGER), 'H' || i, 'Pasaje ' || i, 3, CAST(:e AS INTEGER) FROM n")
                 .arg(ContratosPorPropietario),
             {{QStringLiteral("p"), persona}, {QStringLiteral("t"), tipo}, {QStringLiteral("e"), empresa}});
    const int alquilerAntes = Entero(QStringLiteral("SELECT COALESCE(MAX(idAlquiler), 0) FROM Alquileres"), {});
    Ejecutar(QStringLiteral("INSERT INTO Alquileres (idInmueble, idInquilino, fecha, duracionContrato, diaVto, fechaPrimerVto, "
                            "montoAlquiler, idMoneda, porcComisionInmo, porcMoraDiario, diaInicialCalculoMora, activo, numCarpeta, "
                            "cantMesesDeposito, idEmpresa) "
                            "SELECT idInmueble, idInmueble - CAST(:i AS INTEGER) + CAST(:q AS INTEGER), '2010-01-01', 240, 10, "
                            "'2010-01-10', 100000, 1, 5, 0.1, 1, 1, idInmueble, 1, idEmpresa "
                            "FROM Inmuebles WHERE idEmpresa = :e AND idInmueble > :i ORDER BY idInmueble"),
             {{QStringLiteral("i"), inmuebleAntes}, {QStringLiteral("q"), persona + contratos / ContratosPorPropietario - 1},
              {QStringLiteral("e"), empresa}});
    // Payment k of each contract pays month k from January 2010.
    Ejecutar(Bench::Serie(pagos) + QStringLiteral(
                 "INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, fecha, fechaProxVto, pagado, total, "
                 "aCuenta, montoAlquiler, idMoneda, idEmpresa) "
                 "SELECT CAST(:a AS INTEGER) + 1 + (i - 1) % %1, 1 + (i - 1) / %1, 1 + ((i - 1) / %1) % 12, 2010 + ((i - 1) / %1) / 12, "
                 "'2010-01-15', '2010-02-10', 1, 100000, 100000, 100000, 1, CAST(:e AS INTEGER) FROM n")
                 .arg(contratos),
             {{QStringLiteral("a"), alquilerAntes}, {QStringLiteral("e"), empresa}});
}

// One user per client, in the agency's administrators' group.
void CrearUsuarios(const Cuentas::TCuentaCreada &c, int clientes)
{
    const int grupo = Entero(QStringLiteral("SELECT idGrupo FROM Usuarios WHERE idUsuario = :u"), {{QStringLiteral("u"), c.idUsuario}});
    const QString clave = Claves::Hash(ClaveUsuarios);
    for (int k = 1; k <= clientes; ++k)
        Ejecutar(QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa, estado) "
                                "VALUES (:n, :a, :c, :g, :e, 'A')"),
                 {{QStringLiteral("n"), QStringLiteral("Cajero %1").arg(k)}, {QStringLiteral("a"), EmailCliente(k)},
                  {QStringLiteral("c"), clave}, {QStringLiteral("g"), grupo}, {QStringLiteral("e"), c.idEmpresa}});
}
}

TServidorPg::~TServidorPg()
{
    if (!m_activo) return;
    try {
        Ejecutar({Binarios + QStringLiteral("pg_ctl"), QStringLiteral("-D"), m_dir.path() + QStringLiteral("/datos"),
                  QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    } catch (const EZupel &) {
        // the folder goes anyway
    }
}

void TServidorPg::Ejecutar(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + args);
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw EZupel(QStringLiteral("%1 falló: %2").arg(args.first(), QString::fromLocal8Bit(p.readAll())));
}

void TServidorPg::Iniciar()
{
    if (geteuid() != 0) throw EZupel(QStringLiteral("El servidor PostgreSQL de la carga se inicia como root (para usar el usuario postgres)."));
    if (!QFile::exists(Binarios + QStringLiteral("initdb"))) throw EZupel(QStringLiteral("Falta PostgreSQL 15 (paquete postgresql-15)."));
    QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), m_dir.path()});
    const QString datos = m_dir.path() + QStringLiteral("/datos");
    Ejecutar({Binarios + QStringLiteral("initdb"), QStringLiteral("-D"), datos, QStringLiteral("-U"), QStringLiteral("postgres"),
              QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")});
    // The agency's login by its password, as on a production server.
    QFile hba(datos + QStringLiteral("/pg_hba.conf"));
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || hba.write("local all all trust\n"
                     "host all postgres 127.0.0.1/32 trust\n"
                     "host all all 127.0.0.1/32 scram-sha-256\n") < 0)
        throw EZupel(QStringLiteral("No se pudo escribir pg_hba.conf."));
    hba.close();
    // The port is free when picked; another program may take it first.
    for (int intento = 0; !m_activo; ++intento) {
        m_puerto = PuertoLibre();
        try {
            Ejecutar({Binarios + QStringLiteral("pg_ctl"), QStringLiteral("-D"), datos, QStringLiteral("-l"),
                      m_dir.path() + QStringLiteral("/log"), QStringLiteral("-o"),
                      QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1").arg(m_puerto).arg(m_dir.path()),
                      QStringLiteral("-w"), QStringLiteral("start")});
            m_activo = true;
        } catch (const EZupel &) {
            if (intento == 4) throw;
        }
    }
}

int Preparar(const TServidorPg *servidor, int clientes, int historia, bool duenio)
{
    TAlias a = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
    if (servidor) {
        CrearBase(servidor->Puerto());
        a.driver = TDriverBD::Postgres;
        a.servidor = QStringLiteral("127.0.0.1");
        a.puerto = servidor->Puerto();
        a.baseDeDatos = BaseServidor;
        a.usuario = QStringLiteral("postgres");
    }
    TArchivoAlias().Guardar(a);
    // On the server the schema is the owner's job, as in production.
    if (servidor) TDM::ActualizarEsquema(a.usuario, {});
    TDM dm;
    if (dm.Conectar() != TDM::TResultado::Primario) throw EZupel(QStringLiteral("No se pudo conectar con la base."));
    const Cuentas::TCuentaCreada c = Registrar();
    Llenar(c.idEmpresa, clientes);
    if (historia > 0) LlenarHistoria(c.idEmpresa, historia * PagosDeHistoria);
    CrearUsuarios(c, clientes);
    if (servidor) {
        Bench::Ejecutar(QStringLiteral("VACUUM ANALYZE"));
        if (!duenio) Cuentas::GuardarLoginBD(c.rol, c.claveRol);
    }
    return c.idEmpresa;
}
}
