#include "db/DM.h"
#include "db/ErrorBD.h"
#include "db/CerrojoSQLite.h"
#include "base/Configuracion.h"
#include "db/Dialecto.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "net/FuncionesRed.h"
#include "db/EstadoConexion.h"
#include "db/Migraciones.h"
#include "base/Rutas.h"
#include "base/ArchivoPrivado.h"
#include "db/ValorEnlazable.h"
#include "base/TIniFile.h"
#include "base/Memoria.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

TDM *DM = nullptr;

namespace {
// Held while the program's embedded database is open (see CerrojoSQLite.h).
TCerrojoSQLite &Cerrojo()
{
    static TCerrojoSQLite c;
    return c;
}

void AbrirModelo(QSqlQueryModel &m, const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    const QSqlDatabase db = TDM::Conexion();
    QSqlQuery q(db);
    q.prepare(sql);
    for (const auto &p : params) q.bindValue(p.first, ValorEnlazable(p.second));
    if (!q.exec()) throw EZupel(MensajeErrorBD(q.lastError(), db));
    m.setQuery(std::move(q));
    while (m.canFetchMore()) m.fetchMore();
}
}

TDM::TDM(QObject *parent) : QObject(parent)
{
    ConservarMemoriaLiberada();
    if (!DM) DM = this;
}

TDM::~TDM()
{
    Desconectar();
    if (DM == this) DM = nullptr;
}

bool TDM::UsaBaseRemota() { return Config::BaseRemota(); }
QString TDM::GetAlias() { return Config::Alias(); }
QString TDM::GetAliasSecundario() { return Config::AliasSecundario(); }
QString TDM::GetIpSecundario() { return Config::IpSecundario(); }

namespace {
thread_local QString conexionDelHilo;

// Whether the program's connection may be made again when found lost: only
// one Conectar made, on the thread it was made on.
struct TReconexion {
    bool activa = false;
    QThread *hilo = nullptr;
    bool fallida = false; // a reconnection failed and the event loop has not turned since
    // The connection was found lost during the user's action under way (the
    // event loop has not turned since): connecting again within that action
    // gets what is left of EsperaConexion from that moment, the primary and
    // the secondary together. The loss itself may have taken the whole of
    // EsperaRespuesta, and the user is told within the two.
    std::optional<QDeadlineTimer> plazo;
};

TReconexion &Reconexion()
{
    static TReconexion r;
    return r;
}

// Run when the user's action under way is over (the event loop turns).
void AlTerminarLaAccion(std::function<void()> tarea)
{
    if (auto *app = QCoreApplication::instance()) QMetaObject::invokeMethod(app, std::move(tarea), Qt::QueuedConnection);
}

QList<std::function<void(const QString &)>> &TareasAlReconectar()
{
    static QList<std::function<void(const QString &)>> tareas;
    return tareas;
}

struct TAvisoModo {
    QPointer<const QObject> contexto;
    std::function<void()> tarea;
};

QList<TAvisoModo> &AvisosModo()
{
    static QList<TAvisoModo> avisos;
    return avisos;
}

// Sets the mode and its text; the windows hear of a change of mode.
void FijarModo(bool lectura, const QString &estado)
{
    const bool cambio = Sesion::ModoLectura != lectura;
    Sesion::ModoLectura = lectura;
    Sesion::EstadoServidor = estado;
    if (!cambio) return;
    AvisosModo().removeIf([](const TAvisoModo &a) { return a.contexto.isNull(); });
    const QList<TAvisoModo> avisos = AvisosModo();
    for (const TAvisoModo &a : avisos)
        if (a.contexto) a.tarea();
}

QString Direccion(const TAlias &a)
{
    if (a.driver != TDriverBD::Postgres) return a.RutaSQLite();
    return a.puerto > 0 ? a.servidor + u':' + QString::number(a.puerto) : a.servidor;
}
}

void TDM::AlReconectar(std::function<void(const QString &)> tarea) { TareasAlReconectar() << std::move(tarea); }

void TDM::AlCambiarModo(const QObject *contexto, std::function<void()> tarea)
{
    AvisosModo() << TAvisoModo{contexto, std::move(tarea)};
}

int &TDM::TransaccionesAbiertas(const QString &conexion)
{
    thread_local QHash<QString, int> abiertas;
    return abiertas[conexion];
}

QSqlDatabase TDM::Conexion()
{
    if (!conexionDelHilo.isEmpty()) return QSqlDatabase::database(conexionDelHilo, false);
    QSqlDatabase db = QSqlDatabase::database(NombreConexion, false);
    const TReconexion &r = Reconexion();
    if (r.activa && !r.fallida && db.isValid() && !db.isOpen() && QThread::currentThread() == r.hilo
        && TransaccionesAbiertas(NombreConexion) == 0)
        Reconectar(db, r.plazo.value_or(QDeadlineTimer(QDeadlineTimer::Forever)));
    return db;
}

bool TDM::VolverAConectar(const QSqlDatabase &db)
{
    if (db.isOpen() || !conexionDelHilo.isEmpty() || db.connectionName() != NombreConexion) return db.isOpen();
    // Asked on purpose: tried now even when an attempt just failed.
    Reconexion().fallida = false;
    Conexion();
    return db.isOpen();
}

void TDM::AnotarFalla(QSqlDatabase db, const QSqlError &error)
{
    if (!EsConexionPerdida(error)) return;
    if (db.isOpen()) db.close();
    // The driver may have closed it itself. A loss found while one is
    // being dealt with in the same action is the same loss.
    TReconexion &r = Reconexion();
    if (db.connectionName() != NombreConexion || !r.activa || QThread::currentThread() != r.hilo || !QCoreApplication::instance()
        || r.plazo)
        return;
    r.plazo = QDeadlineTimer(Config::EsperasRed().conexion * 1000);
    AlTerminarLaAccion([] { Reconexion().plazo.reset(); });
}

TDM::TConexionDelHilo::TConexionDelHilo(const QSqlDatabase &db) : m_anterior(conexionDelHilo)
{
    conexionDelHilo = db.connectionName();
}

TDM::TConexionDelHilo::~TConexionDelHilo() { conexionDelHilo = m_anterior; }

bool TDM::Conectado() const { return Conexion().isOpen(); }

TAlias TDM::AliasPrimario()
{
    TArchivoAlias archivo;
    archivo.Comprobar();
    const QString nombre = GetAlias();
    if (auto a = archivo.Leer(nombre)) return *a;
    // Settings that name a server never end up on a new, empty embedded database.
    if (UsaBaseRemota())
        throw EZupel(QStringLiteral("El archivo de alias «%1» no tiene el alias «%2», y la configuración indica una base de "
                                    "datos en un servidor. Restaure ese archivo o vuelva a configurar la conexión.")
                         .arg(QDir::toNativeSeparators(archivo.Ruta()), nombre));
    // A fresh installation: the embedded database, created with no questions.
    TAlias a = TArchivoAlias::AliasEmbebido(nombre);
    archivo.Guardar(a);
    return a;
}

void TDM::CrearAliasSecundario()
{
    TAlias a = AliasPrimario();
    a.nombre = GetAliasSecundario();
    const QString ip = GetIpSecundario();
    if (a.driver == TDriverBD::Postgres) {
        const auto dosPuntos = ip.lastIndexOf(u':');
        const bool conPuerto = dosPuntos > 0 && !ip.endsWith(u']') && ip.count(u':') == 1;
        a.servidor = conPuerto ? ip.left(dosPuntos) : ip;
        if (conPuerto) a.puerto = ip.mid(dosPuntos + 1).toInt();
    } else if (ip.contains(u'/') || ip.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) {
        a.baseDeDatos = ip;
    } else {
        const QFileInfo fi(a.baseDeDatos);
        a.baseDeDatos = fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".copia.") + fi.suffix();
    }
    TArchivoAlias().Guardar(a);
}

TAlias TDM::LeerAlias(const QString &nombre)
{
    const auto alias = TArchivoAlias().Leer(nombre);
    if (!alias) throw EZupel(QStringLiteral("No existe el alias «%1» en el archivo de alias.").arg(nombre));
    return *alias;
}

void TDM::Abrir(QSqlDatabase &db, const TAlias &alias, bool soloLectura, const std::optional<TLogin> &login,
                const QDeadlineTimer &plazo)
{
    const bool sqlite = alias.driver == TDriverBD::SQLite;
    if (!sqlite) {
        db.setHostName(alias.servidor);
        db.setPort(alias.puerto);
        db.setDatabaseName(alias.baseDeDatos);
        // Within a deadline, connecting waits what is left of it, in whole
        // seconds as the client library counts them (and 2 at least: less is
        // not tried).
        const int espera = plazo.isForever() ? 0 : int(plazo.remainingTime() / 1000);
        if (!plazo.isForever() && espera < 2) throw EZupel(MensajeSinConexion());
        db.setConnectOptions(Dialecto::OpcionesConexion(alias, espera));
        if (login) {
            db.setUserName(login->usuario);
            db.setPassword(login->clave);
        } else {
            db.setUserName(alias.usuario.isEmpty() ? Config::UsuarioBD() : alias.usuario);
            db.setPassword(Config::ClaveBD());
        }
    } else {
        // The engine gives its journal and WAL files the database's own
        // permissions, so a database the program creates is its owner's only.
        if (!soloLectura) ArchivoPrivado::Crear(alias.RutaSQLite());
        Dialecto::PrepararMotorEmbebido();
        db.setDatabaseName(alias.RutaSQLite());
        // One writer at a time: a save waits for the others' commits (each
        // holds the file tens of milliseconds, a large settlement about a
        // second) rather than fail. 20 s lets a queue of a dozen users saving
        // at once through, and is as long as a user waits on a save before
        // being told to try again; writers begin IMMEDIATE, so the wait is
        // always for the lock, never a deadlock.
        const QString espera = QStringLiteral("QSQLITE_BUSY_TIMEOUT=20000");
        db.setConnectOptions(soloLectura ? espera + QStringLiteral(";QSQLITE_OPEN_READONLY") : espera);
    }
    // The engine makes its log and shared-memory files with the database's
    // own mode, even when it only reads (a log left with rows by a run that
    // did not end cleanly needs its shared memory): beside a protected file
    // they would be read-only, and would refuse every save of the next run
    // once the file is mended. What it makes takes the program's usual mode.
    QStringList faltaban;
    if (sqlite)
        for (const QString &f : Dialecto::ArchivosAlLado(alias.RutaSQLite()))
            if (!QFileInfo::exists(f)) faltaban << f;
    if (!db.open()) throw EZupel(MensajeErrorBD(db.lastError()));
    // What a reading connection cloned from it later waits is the usual time.
    if (!sqlite && !plazo.isForever()) db.setConnectOptions(Dialecto::OpcionesConexion(alias));
    // A file the system does not let this program write opens for reading
    // only: it is opened again as such before anything is read, so that
    // nothing is made beside it, and the session works read-only there.
    if (sqlite && !soloLectura && Dialecto::ArchivoSoloLectura(db)) {
        db.close();
        soloLectura = true;
        Dialecto::PrepararSoloLectura(db, alias.RutaSQLite(), db.connectOptions());
        if (!db.open()) throw EZupel(MensajeErrorBD(db.lastError()));
    }
    Dialecto::PrepararConexion(db, soloLectura);
    // An unreadable file opens lazily on SQLite: touch it now, reading its
    // catalog (a bare SELECT 1 never reads the file).
    QString error;
    {
        QSqlQuery prueba(db);
        if (!prueba.exec(sqlite ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master") : QStringLiteral("SELECT 1")))
            error = MensajeErrorBD(prueba.lastError());
    }
    if (!error.isEmpty()) {
        db.close();
        throw EZupel(error);
    }
    if (soloLectura)
        for (const QString &f : std::as_const(faltaban))
            if (QFileInfo::exists(f)) QFile::setPermissions(f, ArchivoPrivado::Permisos);
    // Where the system cannot give the guard the database still works, as
    // before; only the protection against a file peeked at is missing.
    if (sqlite) Cerrojo().Tomar(alias.RutaSQLite());
}

void TDM::ConectarAlias(const QString &nombre, bool soloLectura, const std::optional<TLogin> &login)
{
    const TAlias alias = LeerAlias(nombre);
    CerrarConexion();
    QSqlDatabase db = QSqlDatabase::addDatabase(
        alias.driver == TDriverBD::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), NombreConexion);
    try {
        Abrir(db, alias, soloLectura, login);
    } catch (const EZupel &) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(NombreConexion);
        throw;
    }
}

TDM::TResultado TDM::QuedarEnPrimario(QSqlDatabase &db)
{
    // A standby, or a server set to take no writes, reached at the primary's
    // address, or an embedded file the program may not write: the session
    // works read-only there, as on the secondary.
    if (Dialecto::ServidorSoloLectura(db)) {
        FijarModo(true, QStringLiteral("Secundario - ") + Direccion(LeerAlias(GetAlias())));
        return TResultado::Secundario;
    }
    FijarModo(false, QStringLiteral("Primario - ") + GetAlias());
    return TResultado::Primario;
}

TDM::TResultado TDM::QuedarEnSecundario()
{
    // Names what is really open: on the embedded engine the copy file the
    // address led to, not the address itself.
    const auto secundario = TArchivoAlias().Leer(GetAliasSecundario());
    const bool archivo = secundario && secundario->driver != TDriverBD::Postgres;
    FijarModo(true, QStringLiteral("Secundario - ") + (archivo ? secundario->baseDeDatos : GetIpSecundario()));
    return TResultado::Secundario;
}

TDM::TResultado TDM::Conectar()
{
    Reconexion() = {};
    // Settings that cannot be read stop the start-up: going on would mean
    // defaults, which may be a different database than the one meant.
    const QString ini = Rutas::ArchivoConfiguracion();
    if (const QString problema = TIniFile(ini).Problema(); !problema.isEmpty())
        throw EZupel(QStringLiteral("El archivo de configuración «%1» no se puede usar: %2. Corríjalo o restáurelo desde una "
                                    "copia.").arg(QDir::toNativeSeparators(ini), problema));
    const QString primario = AliasPrimario().nombre;
    if (UsaBaseRemota() && !HayConexionInternet()) {
        return TResultado::SinConexion;
    }
    QString errorPrimario;
    try {
        ConectarAlias(primario, false);
    } catch (const EZupel &e) {
        errorPrimario = e.Mensaje();
    }
    TResultado resultado = TResultado::Secundario;
    if (errorPrimario.isEmpty()) {
        // Start-up on the primary: the embedded schema is brought up to date
        // here, the server's only compared. Neither failure is a reason to
        // fall back; it is reported.
        try {
            QSqlDatabase db = Conexion();
            resultado = QuedarEnPrimario(db);
            Migraciones::PrepararCliente(db);
        } catch (const EZupel &) {
            Desconectar();
            throw;
        }
    } else {
        Desconectar();
        try {
            CrearAliasSecundario();
            ConectarAlias(GetAliasSecundario(), true);
        } catch (const EZupel &e) {
            Desconectar();
            throw EZupel(QStringLiteral("No se pudo conectar con la base de datos.\n\n"
                                        "Servidor principal (%1): %2\n\nServidor secundario (%3): %4")
                             .arg(GetAlias(), errorPrimario.trimmed(), GetIpSecundario(), e.Mensaje().trimmed()));
        }
        resultado = QuedarEnSecundario();
    }
    Reconexion().activa = true;
    Reconexion().hilo = QThread::currentThread();
    return resultado;
}

void TDM::Reconectar(QSqlDatabase &db, const QDeadlineTimer &plazo)
{
    // What belonged to the lost session goes first; the connection object
    // itself stays, so the handles and queries windows hold stay valid.
    for (const auto &tarea : std::as_const(TareasAlReconectar())) tarea(NombreConexion);
    Cerrojo().Soltar();
    db.close();
    const auto enLugar = [&db, &plazo](const QString &nombre, bool soloLectura) {
        const TAlias alias = LeerAlias(nombre);
        if (alias.driver != Dialecto::DriverDe(db)) throw EZupel(QStringLiteral("El alias «%1» usa otro motor.").arg(nombre));
        Abrir(db, alias, soloLectura, {}, plazo);
    };
    try {
        enLugar(GetAlias(), false);
        QuedarEnPrimario(db);
        Reconexion().plazo.reset();
        return;
    } catch (const EZupel &) {
        db.close();
    }
    try {
        CrearAliasSecundario();
        enLugar(GetAliasSecundario(), true);
        QuedarEnSecundario();
        Reconexion().plazo.reset();
        return;
    } catch (const EZupel &) {
        db.close();
    }
    // Neither answered: the statement that asked goes on without a
    // connection and says so. The next user action tries again.
    if (QCoreApplication::instance()) {
        Reconexion().fallida = true;
        AlTerminarLaAccion([] { Reconexion().fallida = false; });
    }
}

void TDM::ActualizarEsquema(const QString &usuario, const QString &clave)
{
    const QString nombre = AliasPrimario().nombre;
    const auto alias = TArchivoAlias().Leer(nombre);
    const bool servidor = alias && alias->driver == TDriverBD::Postgres && !usuario.isEmpty();
    try {
        ConectarAlias(nombre, false, servidor ? std::optional<TLogin>(TLogin{usuario, clave}) : std::nullopt);
        QSqlDatabase db = Conexion();
        Migraciones::Aplicar(db);
    } catch (const EZupel &) {
        CerrarConexion();
        throw;
    }
    CerrarConexion();
}

void TDM::Desconectar()
{
    for (QSqlQueryModel *m : {&m_paises, &m_provincias, &m_localidades, &m_barrios, &m_usuarios, &m_monedas}) m->clear();
    CerrarConexion();
}

namespace {
QList<std::function<void(const QString &)>> &TareasAlCerrar()
{
    static QList<std::function<void(const QString &)>> tareas;
    return tareas;
}
}

void TDM::AlCerrarConexion(std::function<void(const QString &)> tarea) { TareasAlCerrar() << std::move(tarea); }

void TDM::CerrarConexion()
{
    // Readers and kept statements belong to this connection: they go first,
    // and a reconnection starts without them. The file lock is
    // released next: the last connection to close must be free to fold the
    // log into the database and delete it.
    Reconexion().activa = false;
    for (const auto &tarea : std::as_const(TareasAlCerrar())) tarea(NombreConexion);
    Cerrojo().Soltar();
    if (QSqlDatabase::contains(NombreConexion)) {
        {
            QSqlDatabase db = QSqlDatabase::database(NombreConexion, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(NombreConexion);
    }
}

QSqlDatabase TDM::ClonarConexion(const QString &nombre)
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(NombreConexion, nombre);
    if (!db.open()) throw EZupel(MensajeErrorBD(db.lastError()));
    Dialecto::PrepararConexion(db, Sesion::ModoLectura);
    return db;
}

void TDM::AbrirPaises()
{
    AbrirModelo(m_paises, QStringLiteral("SELECT idPais, Nombre FROM Paises ORDER BY Nombre"));
}

void TDM::AbrirProvincias(int idPais)
{
    AbrirModelo(m_provincias, QStringLiteral("SELECT idProvincia, Nombre FROM Provincias WHERE idPais = :idPais ORDER BY Nombre"),
                {{QStringLiteral(":idPais"), idPais}});
}

void TDM::AbrirLocalidades(int idProvincia)
{
    AbrirModelo(m_localidades,
                QStringLiteral("SELECT idLocalidad, Nombre FROM Localidades WHERE idProvincia = :idProvincia ORDER BY Nombre"),
                {{QStringLiteral(":idProvincia"), idProvincia}});
}

void TDM::AbrirBarrios(int idLocalidad, int idEmpresa)
{
    AbrirModelo(m_barrios,
                QStringLiteral("SELECT idBarrio, Nombre FROM ("
                               " SELECT -1 AS idBarrio, '' AS Nombre"
                               " UNION SELECT -2, 'Sin definir'"
                               " UNION SELECT idBarrio, nombre FROM Barrios"
                               "  WHERE idEmpresa = :idEmpresa AND idLocalidad = :idLocalidad) b ORDER BY Nombre"),
                {{QStringLiteral(":idEmpresa"), idEmpresa}, {QStringLiteral(":idLocalidad"), idLocalidad}});
}

void TDM::AbrirUsuarios(int idEmpresa)
{
    AbrirModelo(m_usuarios,
                QStringLiteral("SELECT idUsuario, Nombre FROM ("
                               " SELECT -1 AS idUsuario, 'Sin definir' AS Nombre"
                               " UNION SELECT idUsuario, Nombre FROM Usuarios WHERE idEmpresa = :idEmpresa) u ORDER BY Nombre"),
                {{QStringLiteral(":idEmpresa"), idEmpresa}});
}

void TDM::AbrirMonedas()
{
    AbrirModelo(m_monedas, QStringLiteral("SELECT idMoneda, Nombre FROM Monedas ORDER BY Nombre"));
}


QList<TOpcionFija> TDM::ListaFija(TListaFija lista)
{
    switch (lista) {
    case TListaFija::TiposEstacionamiento:
        return {{1, QStringLiteral("No Posee")}, {2, QStringLiteral("Garaje")}, {3, QStringLiteral("Cochera")},
                {4, QStringLiteral("Sí, cubierto")}, {5, QStringLiteral("Sí, semicubierto")},
                {6, QStringLiteral("Sí, descubierto")}, {7, QStringLiteral("Sin definir")}};
    case TListaFija::TipoQuincho:
        return {{1, QStringLiteral("No Posee")}, {2, QStringLiteral("Sí, con baño")}, {3, QStringLiteral("Sí, con cocina")},
                {4, QStringLiteral("Sin definir")}};
    case TListaFija::TipoAgua:
        return {{1, QStringLiteral("No Posee")}, {2, QStringLiteral("Sí, corriente")}, {3, QStringLiteral("Sí, bomba")},
                {4, QStringLiteral("Sí, corriente y bomba")}, {5, QStringLiteral("Sin definir")}};
    case TListaFija::TipoCalefaccion:
        return {{1, QStringLiteral("No Posee")}, {2, QStringLiteral("Calefactores")}, {3, QStringLiteral("Calefacción central")},
                {4, QStringLiteral("Radiadores")}, {5, QStringLiteral("Sin definir")}};
    case TListaFija::TipoSistFrio:
        return {{1, QStringLiteral("No Posee")}, {2, QStringLiteral("Aire acondicionado")}, {3, QStringLiteral("Ventiladores")},
                {4, QStringLiteral("Aire central")}, {5, QStringLiteral("Sin definir")}};
    case TListaFija::TipoCocina:
        return {{1, QStringLiteral("No Posee")}, {2, QStringLiteral("Individual")}, {3, QStringLiteral("Cocina-comedor")}};
    case TListaFija::TipoLiving:
        return {{1, QStringLiteral("No Posee")}, {2, QStringLiteral("Individual")}, {3, QStringLiteral("Living-comedor")}};
    case TListaFija::TipoAptitud:
        return {{1, QStringLiteral("Sin definir")}, {2, QStringLiteral("Agricultura")}, {3, QStringLiteral("Ganadería")},
                {4, QStringLiteral("Mixto")}, {5, QStringLiteral("Otros")}};
    case TListaFija::TipoPosicion:
        return {{1, QStringLiteral("Sin definir")}, {2, QStringLiteral("Frente")}, {3, QStringLiteral("Contrafrente")},
                {4, QStringLiteral("Medio")}};
    case TListaFija::TipoEstado:
        return {{1, QStringLiteral("Sin definir")}, {2, QStringLiteral("Muy Buena")}, {3, QStringLiteral("Buena")},
                {4, QStringLiteral("Regular")}, {5, QStringLiteral("Mala")}};
    case TListaFija::TipoNegocio:
        return {{1, QStringLiteral("Sin definir")}, {2, QStringLiteral("Exclusivo")}, {3, QStringLiteral("No exclusivo")},
                {4, QStringLiteral("Colega")}};
    case TListaFija::TipoVendedor:
        return {{1, QStringLiteral("Sin definir")}, {2, QStringLiteral("Comercial")}, {3, QStringLiteral("Colega")}};
    }
    return {};
}

QString TDM::Firma(const QSqlDatabase &db)
{
    return QStringList{db.driverName(), db.databaseName(), db.hostName(), QString::number(db.port()), db.userName(),
                       db.connectOptions()}.join(QChar(0x1f));
}
