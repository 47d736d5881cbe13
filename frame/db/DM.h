#pragma once
// TDM: the program's one database connection (DBZupel), the decision made at
// start-up between the primary server and, read-only, the secondary one, and
// the lookups many windows share.
#include "base/AliasBD.h"
#include <QDeadlineTimer>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <functional>
#include <memory>
#include <optional>

struct TOpcionFija {
    int idTipo;
    QString descripcion;
};

enum class TListaFija {
    TiposEstacionamiento, TipoQuincho, TipoAgua, TipoCalefaccion, TipoSistFrio, TipoCocina,
    TipoLiving, TipoAptitud, TipoPosicion, TipoEstado, TipoNegocio, TipoVendedor
};

class TDM : public QObject {
    Q_OBJECT
public:
    static inline const QString NombreConexion = QStringLiteral("DBZupel");
    // Reading connections (db/Lectores) are named after their origin with
    // this mark.
    static inline const QString MarcaLector = QStringLiteral("#lector");
    static bool EsLector(const QString &conexion) { return conexion.contains(MarcaLector); }
    // What a connection is now (driver, database, host, port, user, options),
    // not its name: a reader of it follows this.
    static QString Firma(const QSqlDatabase &db);
    // Work that must run before the program's connection closes or
    // reconnects (its reading connections, its kept statements), given the
    // connection's name. Registered once by the unit that owns that state.
    static void AlCerrarConexion(std::function<void(const QString &)> tarea);
    // Work that must run when the program's connection is made again in
    // place (below): what belonged to the lost session (kept statements,
    // reading connections) is let go, while the objects that hold the
    // connection (queries of open windows) stay valid.
    static void AlReconectar(std::function<void(const QString &)> tarea);
    // Told, on the connection's thread, when a reconnection changed the
    // read-only mode; the subscription ends with `contexto`.
    static void AlCambiarModo(const QObject *contexto, std::function<void()> tarea);

    enum class TResultado { Primario, Secundario, SinConexion };
    // What the start-up tells the user when Conectar answers SinConexion.
    static inline const QString MensajeSinInternet = QStringLiteral(
        "Atención! No se detecta conexión a internet, no puede utilizar Varentis sin internet.");

    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    // The connection sequence. Primary failure falls back to the secondary in
    // read-only mode; when both fail it raises EZupel with a Spanish message
    // that names both errors (the caller offers to retry or leave). A
    // primary alias that leads to a server taking no writes (a standby, a
    // server set read-only) is worked read-only too, as the secondary.
    // With BaseRemota on and no internet it returns SinConexion without
    // trying (the caller shows MensajeSinInternet).
    //
    // A connection made here that is later lost (the server restarted, the
    // network dropped: the statement that met it failed, and the driver
    // marks the connection closed) is made again by the next use of
    // Conexion() on its thread outside a transaction, with the same sequence
    // and in place: every QSqlDatabase handle held keeps working. A
    // reconnection that fails is tried again only after the program went
    // back to its event loop (once per user action, not once per statement).
    TResultado Conectar();
    void Desconectar();
    bool Conectado() const;

    // The administrative command: brings the schema of the primary alias up
    // to date under the owner's login (name and password given here; an
    // empty name keeps the alias's own login) and leaves the connection
    // closed. Raises EZupel.
    static void ActualizarEsquema(const QString &usuario, const QString &clave);

    static QSqlDatabase Conexion(); // DBZupel, or the thread's own (below)
    // Makes `db` again, as the next statement would, when it is the
    // program's connection and was lost (at once, even when an attempt has
    // just failed); answers whether it is open.
    static bool VolverAConectar(const QSqlDatabase &db);
    // A statement on `db` failed with `error`. When the error says the
    // session is gone, the connection is closed now: the driver may still
    // hold it for open (libpq keeps a session the server ended as open until
    // it reads its end), and the next statement would meet it again instead
    // of connecting anew. Only one statement fails for a session lost. The
    // program's connection is then made again, within the same user action,
    // only within EsperaConexion from this moment (the primary, else the
    // secondary, together): finding the loss may have taken the whole of
    // EsperaRespuesta, and the user hears of it within the two.
    static void AnotarFalla(QSqlDatabase db, const QSqlError &error);
    // The transactions under way on a connection of this thread, by its
    // name, as TTransaccion counts them: a lost connection is not made
    // again under an open one (what followed would run outside it).
    static int &TransaccionesAbiertas(const QString &conexion);
    // While alive, Conexion() answers `db` on the thread that made the guard,
    // so the program's rules run unchanged on a connection of that thread (a
    // second user saving at the same moment, a worker). Guards nest; each
    // gives back the one before.
    class TConexionDelHilo {
    public:
        explicit TConexionDelHilo(const QSqlDatabase &db);
        ~TConexionDelHilo();
        TConexionDelHilo(const TConexionDelHilo &) = delete;
        TConexionDelHilo &operator=(const TConexionDelHilo &) = delete;

    private:
        QString m_anterior;
    };
    // A connection of its own for a worker thread, same server and mode.
    static QSqlDatabase ClonarConexion(const QString &nombre);

    static bool UsaBaseRemota();
    static QString GetAlias();
    static QString GetAliasSecundario();
    static QString GetIpSecundario();
    // Writes the secondary alias into the alias file, from the primary one
    // with the server (or, for the embedded database, the copy) of IpSecundario.
    static void CrearAliasSecundario();

    // Lookups.
    QSqlQueryModel *qPaises() { return &m_paises; }
    QSqlQueryModel *qProvincias() { return &m_provincias; }
    QSqlQueryModel *qLocalidades() { return &m_localidades; }
    QSqlQueryModel *qBarrios() { return &m_barrios; }
    QSqlQueryModel *qUsuarios() { return &m_usuarios; }
    QSqlQueryModel *qMonedas() { return &m_monedas; }
    void AbrirPaises();
    void AbrirProvincias(int idPais);
    void AbrirLocalidades(int idProvincia);
    // Rows -1 (empty name) and -2 "Sin definir" first, then the company's.
    void AbrirBarrios(int idLocalidad, int idEmpresa);
    void AbrirUsuarios(int idEmpresa); // the company's users, "Sin definir" first
    void AbrirMonedas();
    void AbrirListasFijas() { AbrirMonedas(); }
    static QList<TOpcionFija> ListaFija(TListaFija lista);
    void AgregarPais(int idPais, bool &ok) { Q_UNUSED(idPais); ok = false; }

private:
    struct TLogin { QString usuario, clave; };
    static void CerrarConexion();
    static void ConectarAlias(const QString &nombre, bool soloLectura, const std::optional<TLogin> &login = {});
    static void Abrir(QSqlDatabase &db, const TAlias &alias, bool soloLectura, const std::optional<TLogin> &login = {},
                      const QDeadlineTimer &plazo = QDeadlineTimer(QDeadlineTimer::Forever));
    static TAlias AliasPrimario();
    static TAlias LeerAlias(const QString &nombre);
    // The mode the opened primary allows (a server taking no writes is read-only).
    static TResultado QuedarEnPrimario(QSqlDatabase &db);
    static TResultado QuedarEnSecundario();
    // Made again in place, connecting within `plazo` (none: each alias its
    // own EsperaConexion).
    static void Reconectar(QSqlDatabase &db, const QDeadlineTimer &plazo);

    QSqlQueryModel m_paises, m_provincias, m_localidades, m_barrios, m_usuarios, m_monedas;
};

extern TDM *DM;
