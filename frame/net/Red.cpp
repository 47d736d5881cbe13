/*
 * Runs blocking libcurl GETs and holds the TLS rules that Ftp.cpp applies to its own handles.
 * HttpGet gathers the body through Escribir, into memory or a device, and HttpGetEsperando runs it
 * on a worker thread while an event loop keeps the window painted. The extra certificate file is
 * one setting shared by the whole process, which PrepararTls reads each time it sets up a handle.
 */
#include "net/Red.h"
#include "base/Configuracion.h"
#include <QFile>
#include <QCoreApplication>
#include <QEventLoop>
#include <QIODevice>
#include <QThread>
#include <QTimer>
#include <atomic>
#include "net/CurlCargado.h"

namespace {
struct TContexto {
    QByteArray *cuerpo = nullptr;
    QIODevice *destino = nullptr;
    const Red::TOpciones *opciones = nullptr;
};

size_t Escribir(char *datos, size_t tam, size_t n, void *user)
{
    auto *ctx = static_cast<TContexto *>(user);
    const size_t total = tam * n;
    // A device that takes less than it was given makes this return 0, which libcurl treats as a
    // write error and ends the transfer.
    if (ctx->destino) return ctx->destino->write(datos, qint64(total)) == qint64(total) ? total : 0;
    ctx->cuerpo->append(datos, qsizetype(total));
    return total;
}

int Progreso(void *user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t)
{
    auto *ctx = static_cast<TContexto *>(user);
    if (ctx->opciones->progreso && !ctx->opciones->progreso(qint64(dlnow), qint64(dltotal))) return 1;
    return 0;
}

QString &Certificados()
{
    static QString archivo;
    return archivo;
}
}

void Red::IniciarCurl() { Curl::Cargada(); }

void Red::ConfiarEnCertificados(const QString &archivoPem) { Certificados() = archivoPem; }

void Red::PrepararTls(void *curl, bool conCredenciales, bool tlsDesdeElInicio)
{
    CURL *c = static_cast<CURL *>(curl);
    Curl::easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl::easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!Certificados().isEmpty()) {
        const QByteArray ruta = QFile::encodeName(Certificados());
        Curl::easy_setopt(c, CURLOPT_CAINFO, ruta.constData()); // libcurl keeps its own copy
    }
    if (tlsDesdeElInicio) return;
    // A login without TLS would send the password in the clear, so ALL fails the transfer when the
    // server has no TLS; TRY carries on without it. The setting is read only when there are
    // credentials.
    const bool exigir = conCredenciales && !Config::PermitirSinTls();
    Curl::easy_setopt(c, CURLOPT_USE_SSL, long(exigir ? CURLUSESSL_ALL : CURLUSESSL_TRY));
}

QString Red::TextoDeError(int codigo, const char *detalle)
{
    if (codigo == CURLE_USE_SSL_FAILED)
        return QStringLiteral("El servidor no ofrece una conexión cifrada (TLS), y la clave no se envía sin cifrar. "
                              "Si ese servidor no puede usar TLS, active «PermitirSinTls» en la configuración.");
    return QString::fromUtf8(detalle && detalle[0] ? detalle : Curl::easy_strerror(CURLcode(codigo)));
}

Red::TRespuesta Red::HttpGet(const QString &url, const TOpciones &op, QIODevice *destino)
{
    IniciarCurl();
    TRespuesta r;
    CURL *curl = Curl::easy_init();
    if (!curl) { r.error = QStringLiteral("No se pudo iniciar la transferencia."); return r; }
    TContexto ctx{&r.cuerpo, destino, &op};
    const QByteArray u = url.toUtf8();
    char errbuf[CURL_ERROR_SIZE] = {0};
    Curl::easy_setopt(curl, CURLOPT_URL, u.constData());
    Curl::easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    Curl::easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Escribir);
    Curl::easy_setopt(curl, CURLOPT_WRITEDATA, &ctx);
    Curl::easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    Curl::easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(op.segundosConexion));
    Curl::easy_setopt(curl, CURLOPT_TIMEOUT, long(op.segundosTotal));
    if (op.segundosSinDatos > 0) {
        Curl::easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        Curl::easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(op.segundosSinDatos));
    }
    Curl::easy_setopt(curl, CURLOPT_FOLLOWLOCATION, op.seguirRedirecciones ? 1L : 0L);
    Curl::easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    if (op.soloHttp) {
        Curl::easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects have their own list, so a web page cannot lead on to another scheme.
        Curl::easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    if (op.progreso) {
        // Progress calls are off by default in libcurl.
        Curl::easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        Curl::easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progreso);
        Curl::easy_setopt(curl, CURLOPT_XFERINFODATA, &ctx);
    }
    const CURLcode c = Curl::easy_perform(curl);
    long estado = 0;
    // Read even after a failure: a transfer cut short halfway keeps the status it had received.
    Curl::easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &estado);
    r.estado = int(estado);
    if (c != CURLE_OK) {
        r.error = QString::fromUtf8(errbuf[0] ? errbuf : Curl::easy_strerror(c));
        r.cerradaPorServidor = c == CURLE_GOT_NOTHING || c == CURLE_PARTIAL_FILE;
        // Drops a half-received body; what went to destino stays written there.
        r.cuerpo.clear();
    }
    Curl::easy_cleanup(curl);
    return r;
}

void Red::EsperarSinBloquear(const std::function<void()> &trabajo)
{
    // Only the application's own thread has windows to keep painted; elsewhere the work runs
    // directly.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        trabajo();
        return;
    }
    QEventLoop espera;
    QThread *hilo = QThread::create(trabajo);
    // The signal comes from the worker thread and is queued here, so a job that ends before exec
    // still stops the loop.
    QObject::connect(hilo, &QThread::finished, &espera, &QEventLoop::quit);
    hilo->start();
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    // finished is emitted just before the thread ends, so it must be waited for before the delete.
    hilo->wait();
    delete hilo;
}

Red::TRespuesta Red::HttpGetEsperando(const QString &url, const TOpciones &op, QIODevice *destino)
{
    TRespuesta r;
    EsperarSinBloquear([&] { r = HttpGet(url, op, destino); });
    return r;
}
