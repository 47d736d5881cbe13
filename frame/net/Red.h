#pragma once
// Network transfers over libcurl. Each call is self-contained (its own easy
// handle), so it may run on any thread.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace Red {
struct TOpciones {
    int segundosConexion = 10;   // connect time-out
    int segundosTotal = 60;      // whole transfer; 0 = no limit
    int segundosSinDatos = 0;    // abort when no byte moves for this long; 0 = off
    bool seguirRedirecciones = true;
    bool soloHttp = true;        // refuse every scheme but http and https
    // Called from the transferring thread with bytes done and total (0 when
    // unknown); return false to cancel.
    std::function<bool(qint64, qint64)> progreso;
};

struct TRespuesta {
    int estado = 0;       // HTTP status, 0 when no answer
    QByteArray cuerpo;    // only for HttpGet
    QString error;        // libcurl's text when the transfer failed
    // The server closed the connection without an answer or before the whole
    // body came (often a proxy or filter between us and the server).
    bool cerradaPorServidor = false;
    bool Ok() const { return estado == 200 && error.isEmpty(); }
};

// Blocking GET on the calling thread; the body goes to `destino` when given,
// else into the answer.
TRespuesta HttpGet(const QString &url, const TOpciones &opciones, QIODevice *destino = nullptr);
// The same on a worker thread while the calling (user-interface) thread keeps
// painting; user input is held back until it returns, so no window is
// re-entered meanwhile.
TRespuesta HttpGetEsperando(const QString &url, const TOpciones &opciones, QIODevice *destino = nullptr);
// Runs `trabajo` on a worker thread and waits as HttpGetEsperando does.
void EsperarSinBloquear(const std::function<void()> &trabajo);

// libcurl loaded and started, once whichever thread asks first; throws
// EZupel with the reason when the library cannot be loaded.
void IniciarCurl();
// The TLS rules of a mail or file-transfer handle (a CURL *): certificates
// and host names always checked; when the handle logs in, TLS is required
// (CURLUSESSL_ALL) unless the setting PermitirSinTls is on, otherwise it is
// used whenever the server offers it. `tlsDesdeElInicio`: the scheme
// already speaks TLS (smtps), nothing to negotiate.
void PrepararTls(void *curl, bool conCredenciales, bool tlsDesdeElInicio = false);
// A libcurl failure in words fit to show; a refused plain channel says why.
QString TextoDeError(int codigoCurl, const char *detalle);
// Extra certificates trusted besides the system's (a PEM file), for a
// private server with a certificate of its own; empty: the system's only.
void ConfiarEnCertificados(const QString &archivoPem);
}
