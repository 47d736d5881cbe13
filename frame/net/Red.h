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
}
