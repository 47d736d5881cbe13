/*
 * Builds a percent-encoded FTP address from a server, a folder and a file name, and runs the
 * transfer on a libcurl easy handle driven through a multi handle. Host and names are checked
 * while the address is built, before the network is touched, and an EZupel raised on the way comes
 * back as a failed TResultado through Atrapar. The free calls make a handle and drop it; TSesion
 * keeps its handles, so it must set afresh the options that differ between a folder check and an
 * upload.
 */
#include "net/Ftp.h"
#include "base/Direcciones.h"
#include "base/Error.h"
#include "net/Red.h"
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>
#include "net/CurlCargado.h"

namespace {
// Format characters count too: invisible ones such as U+202E can make a name read differently from
// what it is. An FTP command ends at a line break, so none may reach a path.
bool EsControl(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c == QChar(0x7f)
           || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString SinControles(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (!EsControl(c)) r += c;
    return r;
}

Direcciones::THost LeerHost(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) t = t.mid(6);
    if (t.endsWith(u'/')) t.chop(1);
    Direcciones::THost h = Direcciones::LeerHost(t);
    if (t.isEmpty() || h.nombre.isEmpty())
        throw EZupel(QStringLiteral("El servidor FTP «%1» no es válido.").arg(SinControles(texto)));
    if (!h.puerto) h.puerto = 21;
    return h;
}

// A slash inside a part becomes %2F, so it cannot start a new folder; the result is plain ASCII,
// which makes the Latin-1 conversion lossless.
QString Codificar(const QString &parte) { return QString::fromLatin1(QUrl::toPercentEncoding(parte)); }

size_t Leer(char *buffer, size_t tam, size_t n, void *usuario)
{
    auto *archivo = static_cast<QFile *>(usuario);
    const qint64 leidos = archivo->read(buffer, qint64(tam * n));
    // A read error is -1, which as a size_t would be a huge count, so libcurl is told to abort; 0
    // means the end of the file.
    return leidos < 0 ? CURL_READFUNC_ABORT : size_t(leidos);
}

// The settings every transfer shares.
CURL *NuevaTransferencia(const Ftp::TServidor &s, const QByteArray &url, const Ftp::TOpciones &op, char *errbuf)
{
    // Must come before the first Curl call. The caller owns the returned handle and must keep
    // errbuf alive as long as it, since libcurl holds only the pointer.
    Red::IniciarCurl();
    CURL *e = Curl::easy_init();
    if (!e) throw EZupel(QStringLiteral("No se pudo iniciar la transferencia."));
    const QByteArray usuario = s.usuario.toUtf8(), clave = s.clave.toUtf8();
    Curl::easy_setopt(e, CURLOPT_URL, url.constData());
    Curl::easy_setopt(e, CURLOPT_ERRORBUFFER, errbuf);
    Curl::easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    Curl::easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
    const bool conCredenciales = !s.usuario.isEmpty();
    if (conCredenciales) {
        Curl::easy_setopt(e, CURLOPT_USERNAME, usuario.constData()); // libcurl keeps its own copies
        Curl::easy_setopt(e, CURLOPT_PASSWORD, clave.constData());
    }
    try {
        Red::PrepararTls(e, conCredenciales); // reads a setting, which may be unreadable
    } catch (...) {
        Curl::easy_cleanup(e);
        throw;
    }
    // Passive mode; the data connection goes to the host of the control
    // connection, whatever address the server's answer names.
    Curl::easy_setopt(e, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    // RETRY enters the folder again after trying to create it, even when creating failed, which
    // covers another client having made it meanwhile.
    Curl::easy_setopt(e, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    Curl::easy_setopt(e, CURLOPT_CONNECTTIMEOUT, long(op.segundosConexion));
    Curl::easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(op.segundosRespuesta));
    if (op.segundosSinDatos > 0) {
        Curl::easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        Curl::easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(op.segundosSinDatos));
    }
    return e;
}

// Runs the transfer with the multi interface so the start-up watch is ours
// and does not depend on when libcurl calls back.
// A given multi handle keeps the connection open for the next transfer.
Ftp::TResultado Ejecutar(CURL *e, const Ftp::TOpciones &op, qint64 total, const char *errbuf, CURLM *propio = nullptr)
{
    Ftp::TResultado r;
    CURLM *m = propio ? propio : Curl::multi_init();
    if (!m) { r.error = QStringLiteral("No se pudo iniciar la transferencia."); return r; }
    Curl::multi_add_handle(m, e);
    QElapsedTimer reloj;
    reloj.start();
    bool arranco = false;
    // No real count is -1, so the first pass reports 0 bytes.
    qint64 informado = -1;
    int activos = 1;
    CURLMcode mc = CURLM_OK;
    while (true) {
        mc = Curl::multi_perform(m, &activos);
        if (mc != CURLM_OK) break;
        curl_off_t enviados = 0;
        Curl::easy_getinfo(e, CURLINFO_SIZE_UPLOAD_T, &enviados);
        // A folder check sends no file bytes, so there the watch covers the whole call.
        if (enviados > 0) arranco = true;
        if (op.progreso && enviados != informado) {
            informado = enviados;
            op.progreso(enviados, total);
        }
        // Tested before the watch, so a transfer that ends right at the limit is not reported as
        // late.
        if (!activos) break;
        if (!arranco && op.msSinArranque > 0 && reloj.elapsed() >= op.msSinArranque) {
            r.sinArranque = true;
            break;
        }
        // Wakes early on socket activity; the 50 ms cap keeps the watch checked while the server
        // is silent.
        Curl::multi_poll(m, nullptr, 0, 50, nullptr);
    }
    CURLcode codigo = CURLE_OK;
    int quedan = 0;
    // The result has to be read before the handle is removed, which discards its pending messages.
    while (CURLMsg *msg = Curl::multi_info_read(m, &quedan))
        if (msg->msg == CURLMSG_DONE) codigo = msg->data.result;
    Curl::multi_remove_handle(m, e);
    if (!propio) Curl::multi_cleanup(m);
    // Comes first because a stopped transfer leaves mc and codigo at their OK values and would
    // otherwise pass as a success.
    if (r.sinArranque) {
        r.error = QStringLiteral("El servidor no respondió: la transferencia no comenzó dentro de los %1 segundos.")
                      .arg(QString::number(op.msSinArranque / 1000.0, 'g', 3));
    } else if (mc != CURLM_OK) {
        r.error = QString::fromUtf8(Curl::multi_strerror(mc));
    } else if (codigo != CURLE_OK) {
        r.error = Red::TextoDeError(codigo, errbuf);
    } else {
        r.ok = true;
    }
    return r;
}

template <typename F>
Ftp::TResultado Atrapar(F &&f)
{
    try {
        return f();
    } catch (const EZupel &e) {
        Ftp::TResultado r;
        r.error = e.Mensaje();
        return r;
    }
}
}

QString Ftp::NombreRemotoSeguro(const QString &nombre)
{
    QString t = nombre;
    // "C:\datos\logo.png" gives "logo.png", while "datos/" has an empty last part and is refused.
    t.replace(u'\\', u'/');
    // Cleaning comes before the test, so two dots with an invisible character between them are
    // still refused.
    t = SinControles(t.section(u'/', -1)).trimmed();
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String(".."))
        throw EZupel(QStringLiteral("El nombre del archivo «%1» no sirve para el servidor.").arg(SinControles(nombre)));
    return t;
}

QStringList Ftp::PartesCarpetaRemota(const QString &carpeta)
{
    QStringList partes;
    // Empty parts are skipped, so "/a//b" gives a and b, and a leading slash does not leave the
    // login folder.
    for (const QString &p : QString(carpeta).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts)) {
        // Refused, not dropped as in a file name: dropping would silently pick another folder.
        const bool control = std::any_of(p.begin(), p.end(), EsControl);
        if (control || p == QLatin1String(".") || p == QLatin1String(".."))
            throw EZupel(QStringLiteral("La carpeta remota «%1» no es válida.").arg(SinControles(carpeta)));
        partes << p;
    }
    return partes;
}

QString Ftp::Url(const TServidor &servidor, const QStringList &carpeta, const QString &archivo)
{
    const Direcciones::THost h = LeerHost(servidor.host);
    QString url = QStringLiteral("ftp://%1:%2/").arg(h.nombre).arg(h.puerto);
    for (const QString &p : carpeta) url += Codificar(p) + u'/';
    // Without a file the address keeps its final slash, which libcurl takes as a folder.
    if (!archivo.isEmpty()) url += Codificar(archivo);
    return url;
}

Ftp::TResultado Ftp::Conectar(const TServidor &servidor, const QString &carpeta, const TOpciones &opciones)
{
    return Atrapar([&] {
        const QByteArray url = Url(servidor, PartesCarpetaRemota(carpeta)).toUtf8();
        char errbuf[CURL_ERROR_SIZE] = {0};
        CURL *e = NuevaTransferencia(servidor, url, opciones, errbuf);
        // No listing and no file: log in and walk (creating) the folders.
        Curl::easy_setopt(e, CURLOPT_NOBODY, 1L);
        TResultado r = Ejecutar(e, opciones, 0, errbuf);
        Curl::easy_cleanup(e);
        return r;
    });
}

Ftp::TResultado Ftp::Subir(const TServidor &servidor, const QString &archivoLocal, const QString &carpeta,
                           const QString &nombreRemoto, const TOpciones &opciones)
{
    return Atrapar([&] {
        const QByteArray url = Url(servidor, PartesCarpetaRemota(carpeta), NombreRemotoSeguro(nombreRemoto)).toUtf8();
        QFile archivo(archivoLocal);
        if (!archivo.open(QIODevice::ReadOnly))
            throw EZupel(QStringLiteral("No se pudo leer el archivo «%1»: %2").arg(archivoLocal, archivo.errorString()));
        char errbuf[CURL_ERROR_SIZE] = {0};
        CURL *e = NuevaTransferencia(servidor, url, opciones, errbuf);
        Curl::easy_setopt(e, CURLOPT_UPLOAD, 1L);
        Curl::easy_setopt(e, CURLOPT_READFUNCTION, &Leer);
        Curl::easy_setopt(e, CURLOPT_READDATA, &archivo);
        Curl::easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(archivo.size()));
        TResultado r = Ejecutar(e, opciones, archivo.size(), errbuf);
        Curl::easy_cleanup(e);
        return r;
    });
}

// ---------------------------------------------------------------------------


Ftp::TSesion::TSesion(const TServidor &servidor, const TOpciones &opciones) : m_servidor(servidor), m_opciones(opciones) {}

Ftp::TSesion::~TSesion()
{
    // Ejecutar has already taken the easy handle out of the multi one. The open connection belongs
    // to the multi handle and closes with it.
    if (m_easy) Curl::easy_cleanup(static_cast<CURL *>(m_easy));
    if (m_multi) Curl::multi_cleanup(static_cast<CURLM *>(m_multi));
}

Ftp::TResultado Ftp::TSesion::Correr(const QString &url, QFile *archivo)
{
    m_url = url.toUtf8();
    // Made on the first call only. If that raises, m_easy stays null and the next call tries
    // again.
    if (!m_easy) {
        m_easy = NuevaTransferencia(m_servidor, m_url, m_opciones, m_errbuf);
        m_multi = Curl::multi_init();
    }
    CURL *e = static_cast<CURL *>(m_easy);
    // TextoDeError prefers this text, so what an earlier failure left must not remain.
    m_errbuf[0] = 0;
    Curl::easy_setopt(e, CURLOPT_URL, m_url.constData());
    Curl::easy_setopt(e, CURLOPT_NOBODY, archivo ? 0L : 1L);
    Curl::easy_setopt(e, CURLOPT_UPLOAD, archivo ? 1L : 0L);
    Curl::easy_setopt(e, CURLOPT_READFUNCTION, archivo ? &Leer : nullptr);
    // The QFile lives in Subir and is gone once it returns; this replaces the pointer before the
    // next transfer can read it.
    Curl::easy_setopt(e, CURLOPT_READDATA, archivo);
    Curl::easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(archivo ? archivo->size() : -1));
    return Ejecutar(e, m_opciones, archivo ? archivo->size() : 0, m_errbuf, static_cast<CURLM *>(m_multi));
}

Ftp::TResultado Ftp::TSesion::Conectar(const QString &carpeta)
{
    return Atrapar([&] { return Correr(Url(m_servidor, PartesCarpetaRemota(carpeta)), nullptr); });
}

Ftp::TResultado Ftp::TSesion::Subir(const QString &archivoLocal, const QString &carpeta, const QString &nombreRemoto)
{
    return Atrapar([&] {
        const QString url = Url(m_servidor, PartesCarpetaRemota(carpeta), NombreRemotoSeguro(nombreRemoto));
        QFile archivo(archivoLocal);
        if (!archivo.open(QIODevice::ReadOnly))
            throw EZupel(QStringLiteral("No se pudo leer el archivo «%1»: %2").arg(archivoLocal, archivo.errorString()));
        return Correr(url, &archivo);
    });
}
