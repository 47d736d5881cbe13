#pragma once
// FTP uploads over libcurl (the company logo, database backups). Passive
// mode; TLS is used whenever the server offers it, with the certificate and
// the host name checked; folders missing on the server are created.
//
// The calls block the calling thread: a window runs them through
// Red::EsperarSinBloquear so it keeps painting while the transfer goes on.
#include <QString>
#include <QStringList>
#include <functional>

class QFile;

namespace Ftp {
struct TServidor {
    QString host;    // "nombre", "nombre:puerto" or "[v6]:puerto"; a leading "ftp://" is accepted
    QString usuario;
    QString clave;   // in the clear, held only for the transfer
};

struct TOpciones {
    // Abort when not one byte of the file has gone out this long after the
    // call began (connection, login and folder changes included); 0 = off.
    // Once the file has started to move this watch stops.
    int msSinArranque = 0;
    int segundosConexion = 15;   // connect time-out
    int segundosRespuesta = 30;  // longest wait for any one answer of the server
    int segundosSinDatos = 60;   // a started transfer that moves nothing for this long is given up
    // Called on the transferring thread with the bytes sent and the file size.
    std::function<void(qint64 enviados, qint64 total)> progreso;
};

struct TResultado {
    bool ok = false;
    bool sinArranque = false; // the msSinArranque watch fired
    QString error;            // why it failed, fit to show
};

// The name a file gets on the server: only the last part of the path, with
// control characters dropped. Raises EZupel when nothing usable is left.
QString NombreRemotoSeguro(const QString &nombre);
// A remote folder split into its parts ("a/b/" -> a, b); "." and ".." parts
// and control characters are refused with EZupel. The folder is taken from
// the login folder of the user.
QStringList PartesCarpetaRemota(const QString &carpeta);
// The address libcurl is given: every part percent-encoded. Raises EZupel
// when the host is not a plain host name or address.
QString Url(const TServidor &servidor, const QStringList &carpeta, const QString &archivo = {});

// Logs in and makes sure the folder exists (created when missing).
TResultado Conectar(const TServidor &servidor, const QString &carpeta, const TOpciones &opciones);
// Uploads a local file into the folder (created when missing) under the
// given remote name, which is made safe with NombreRemotoSeguro.
TResultado Subir(const TServidor &servidor, const QString &archivoLocal, const QString &carpeta,
                 const QString &nombreRemoto, const TOpciones &opciones);

// One connection for a run of uploads: every call goes through the same
// libcurl handle, so the login (and TLS) is done once and later files only
// pay for their own transfer. The connection closes when the object goes.
// Blocks like the calls above; use it from one thread at a time.
class TSesion {
public:
    TSesion(const TServidor &servidor, const TOpciones &opciones);
    ~TSesion();
    TSesion(const TSesion &) = delete;
    TSesion &operator=(const TSesion &) = delete;
    TResultado Conectar(const QString &carpeta);
    TResultado Subir(const QString &archivoLocal, const QString &carpeta, const QString &nombreRemoto);

private:
    TResultado Correr(const QString &url, QFile *archivo);
    TServidor m_servidor;
    TOpciones m_opciones;
    void *m_easy = nullptr;
    void *m_multi = nullptr;
    QByteArray m_url;
    char m_errbuf[256] = {0}; // CURL_ERROR_SIZE
};
}
