#pragma once
// A throwaway PostgreSQL 15 cluster for one test, started as the postgres
// user in a temporary folder on 127.0.0.1 (primary, or a streaming hot
// standby of another one). Needs root and Debian's postgresql-15.
// The superuser postgres logs in without a password; any other login by
// its password. With TLS the server's certificate (for 127.0.0.1 and
// localhost) is signed by a CA made for this server alone: ArchivoCA().
#include "base/AliasBD.h"
#include "db/DM.h"
#include <QString>
#include <QTemporaryDir>

class TServidorPostgres {
public:
    TServidorPostgres() = default;
    ~TServidorPostgres();
    // Empty string on success, else why it could not start.
    QString IniciarPrimario(bool conTls = true);
    QString IniciarStandbyDe(const TServidorPostgres &primario);
    void Detener();
    // Starts a stopped server again on its own port (as a server restarted
    // in the middle of the day: the clients' sessions are gone).
    QString Reanudar();
    // Makes `carpeta` the installation folder, with the alias "Varentis" to
    // this started primary's postgres database saved there, and brings the
    // schema up to date as the owner. Answers the alias (a test may point it
    // at a standby later).
    TAlias Instalar(const QString &carpeta) const;
    int Puerto() const { return m_puerto; }
    bool Activo() const { return m_activo; }
    static QString Binarios();
    QString ArchivoCA() const { return m_dir + QStringLiteral("/ca.crt"); }

private:
    QString Ejecutar(const QStringList &args, int msTimeout = 60000);
    QString Arrancar();
    QString ArrancarEn(int puerto);
    QString CrearCertificados(const QString &datos);
    QString m_dir;
    int m_puerto = 0;
    bool m_activo = false;
};

int PuertoLibre();

// A started primary installed in a folder of its own, with the program
// connected to it as the primary: the first steps of a test of the
// server's life (stopped, restarted, slow).
struct TPrimarioConectado {
    TServidorPostgres servidor;
    QTemporaryDir dir;
    TDM dm;
    // Empty on success, else why not.
    QString Iniciar()
    {
        if (QString e = servidor.IniciarPrimario(); !e.isEmpty()) return e;
        servidor.Instalar(dir.path());
        return dm.Conectar() == TDM::TResultado::Primario ? QString() : QStringLiteral("No se conectó al primario.");
    }
};
