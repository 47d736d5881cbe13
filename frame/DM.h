#pragma once
// TDM: the program's one database connection (DBZupel), the decision made at
// start-up between the primary server and, read-only, the secondary one, and
// the lookups many windows share.
#include "AliasBD.h"
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <memory>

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

    enum class TResultado { Primario, Secundario, SinConexion };

    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    // The connection sequence. Primary failure falls back to the secondary in
    // read-only mode; when both fail it raises EZupel with a Spanish message
    // that names both errors (the caller offers to retry or leave).
    // With BaseRemota on and no internet it shows the notice and returns
    // SinConexion.
    TResultado Conectar();
    void Desconectar();
    bool Conectado() const;

    static QSqlDatabase Conexion(); // DBZupel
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
    void AbrirBarrios(int idLocalidad);
    void AbrirUsuarios();
    void AbrirMonedas();
    void AbrirListasFijas() { AbrirMonedas(); }
    static QList<TOpcionFija> ListaFija(TListaFija lista);
    void AgregarPais(int idPais, bool &ok) { Q_UNUSED(idPais); ok = false; }
    // Add a province, locality or neighbourhood under the parent the user
    // chose (refused with a message when there is none): the add dialog is
    // shown modally; on OK the lookup of that level is reopened, ok is true
    // and the new id is returned.
    void AgregarProvincia(int idPais, bool &ok, int &idProvincia);
    void AgregarLocalidad(int idProvincia, bool &ok, int &idLocalidad);
    void AgregarBarrio(int idLocalidad, bool &ok, int &idBarrio);
    // Runs InicializarGlobales again after company data or settings change.
    void Reinicializar();

private:
    void ConectarAlias(const QString &nombre, bool soloLectura);
    static TAlias AliasPrimario();

    QSqlQueryModel m_paises, m_provincias, m_localidades, m_barrios, m_usuarios, m_monedas;
};

extern TDM *DM;
