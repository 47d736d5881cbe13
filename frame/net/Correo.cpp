/*
 * Builds one SMTP message and sends it through libcurl, turning an EZupel raised on the way into a
 * text for the caller. Enviar wraps EnviarOLanzar, which checks server, sender, recipients and
 * attachment before touching libcurl, then fills a handle, performs the transfer and returns an
 * empty text or the error. EnviarSinBloquear takes the same path through Red::EsperarSinBloquear.
 * The handle only points at the lists, the message parts and the error buffer, so these must stay
 * alive until the transfer ends. The program's own account is read from the configuration, its
 * password passing through Secretos.
 */
#include "net/Correo.h"
#include "base/Claves.h"
#include "base/Configuracion.h"
#include "base/Direcciones.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "net/Red.h"
#include "base/Secretos.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include "net/CurlCargado.h"
#include <memory>
#include <sodium.h>

namespace {
struct TDestino {
    QString url;
    bool tlsDesdeElInicio = false;
};

// "host", "host:port", "smtp://host:port" or "smtps://host:port"; nothing
// else reaches the address handed to libcurl.
TDestino Destino(const Correo::TServidor &s)
{
    QString resto = s.servidor.trimmed();
    bool smtps = false;
    if (resto.startsWith(QLatin1String("smtps://"), Qt::CaseInsensitive)) {
        smtps = true;
        resto = resto.mid(8);
    } else if (resto.startsWith(QLatin1String("smtp://"), Qt::CaseInsensitive)) {
        resto = resto.mid(7);
    }
    if (resto.endsWith(u'/')) resto.chop(1);
    if (resto.isEmpty()) throw EZupel(QStringLiteral("No hay un servidor de correo configurado."));
    const Direcciones::THost host = Direcciones::LeerHost(resto);
    if (host.nombre.isEmpty())
        throw EZupel(QStringLiteral("El servidor de correo «%1» no es válido.").arg(s.servidor));
    resto = host.nombre;
    // A port written in the server text wins over the separate setting; 0 means none was written.
    const int puerto = host.puerto ? host.puerto : s.puerto;
    if (puerto <= 0 || puerto > 65535)
        throw EZupel(QStringLiteral("El servidor de correo «%1» no es válido.").arg(s.servidor));
    smtps = smtps || puerto == 465;
    return {QStringLiteral("%1://%2:%3").arg(smtps ? QStringLiteral("smtps") : QStringLiteral("smtp"), resto).arg(puerto), smtps};
}

// A header value of free text: line breaks and other control characters
// become blanks; text beyond ASCII goes as RFC 2047 encoded words.
QByteArray CabeceraTexto(const QString &texto)
{
    QString limpio;
    for (QChar c : texto) limpio += (c.unicode() < 32 || c.unicode() == 127) ? QChar(u' ') : c;
    bool ascii = true;
    for (QChar c : limpio) ascii = ascii && c.unicode() < 128;
    // Pure ASCII goes out as it is. A single character beyond it sends the whole text through the
    // encoded words below, blanks included, since readers drop the blank between two adjacent
    // words.
    if (ascii) return limpio.toLatin1();
    QByteArray salida;
    QByteArray trozo;
    const auto cerrar = [&] {
        if (trozo.isEmpty()) return;
        if (!salida.isEmpty()) salida += ' ';
        salida += "=?UTF-8?B?" + trozo.toBase64() + "?=";
        trozo.clear();
    };
    // Whole characters only in each word, 45 bytes at most (60 encoded).
    for (qsizetype i = 0; i < limpio.size(); ++i) {
        // A surrogate pair is taken as one character of four UTF-8 bytes; split, neither half
        // could be converted.
        qsizetype largo = limpio.at(i).isHighSurrogate() && i + 1 < limpio.size() ? 2 : 1;
        const QByteArray bytes = limpio.mid(i, largo).toUtf8();
        // The word is closed before it would overflow: with 44 bytes held, a two-byte "ñ" would
        // make 46, so it starts the next word. 45 bytes become 60 in base64, and the 12 of the
        // wrapper make 72, within the 75 that RFC 2047 allows.
        if (trozo.size() + bytes.size() > 45) cerrar();
        trozo += bytes;
        i += largo - 1;
    }
    cerrar();
    return salida;
}

QByteArray CuerpoCrLf(const QString &cuerpo)
{
    QString t = cuerpo;
    // CRLF must be reduced to LF first; otherwise the next step would turn each one into two line
    // breaks. "a\r\nb\rc\n" ends as three lines, each closed by CRLF.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return t.toUtf8();
}

// Twelve random bytes give 24 hex digits, followed by whatever comes after the sender's last '@'.
// The caller has already validated the sender.
QByteArray IdMensaje(const QString &remitente)
{
    unsigned char azar[12];
    randombytes_buf(azar, sizeof azar);
    const QString dominio = remitente.section(u'@', -1);
    return "<" + QByteArray(reinterpret_cast<const char *>(azar), sizeof azar).toHex() + "@" + dominio.toLatin1() + ">";
}

// Judged by the extension alone, in either case; the file is not opened, and an unknown or absent
// extension falls back to the generic binary type.
QByteArray TipoDeArchivo(const QString &ruta)
{
    const QString ext = QFileInfo(ruta).suffix().toLower();
    if (ext == QLatin1String("pdf")) return "application/pdf";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "image/jpeg";
    if (ext == QLatin1String("png")) return "image/png";
    if (ext == QLatin1String("txt")) return "text/plain";
    return "application/octet-stream";
}

struct TLiberarCurl {
    void operator()(CURL *c) const { Curl::easy_cleanup(c); }
};
struct TLiberarLista {
    void operator()(curl_slist *l) const { Curl::slist_free_all(l); }
};
struct TLiberarMime {
    void operator()(curl_mime *m) const { Curl::mime_free(m); }
};

void Agregar(std::unique_ptr<curl_slist, TLiberarLista> &lista, const QByteArray &linea)
{
    curl_slist *nueva = Curl::slist_append(lista.get(), linea.constData());
    if (!nueva) throw EZupel(QStringLiteral("No hay memoria suficiente para armar el mail."));
    // slist_append returns the head of the extended list, normally the pointer already held, so
    // ownership is released before the reset, which would otherwise free the list just extended.
    // On failure the old list is intact and still owned.
    lista.release();
    lista.reset(nueva);
}

// Problems found while preparing the mail are thrown; a failure of the transfer itself is returned
// as text.
QString EnviarOLanzar(const Correo::TServidor &s, const Correo::TMensaje &msj)
{
    const TDestino destino = Destino(s);
    if (!Correo::DireccionValida(s.remitente))
        throw EZupel(QStringLiteral("La dirección del remitente «%1» no es válida.").arg(s.remitente));
    QStringList invalidas;
    const QStringList para = Correo::SepararDestinatarios(msj.destinatarios, &invalidas);
    // One bad address stops the whole mail, so it is not sent to some of the recipients while
    // another is silently left out.
    if (!invalidas.isEmpty())
        throw EZupel(QStringLiteral("La dirección de mail «%1» no es válida.").arg(invalidas.first()));
    if (para.isEmpty()) throw EZupel(QStringLiteral("Falta seleccionar el destinatario del mail."));
    if (!msj.adjunto.isEmpty() && !QFileInfo(msj.adjunto).isFile())
        throw EZupel(QStringLiteral("No se encontró el archivo adjunto «%1».").arg(msj.adjunto));

    Red::IniciarCurl();
    std::unique_ptr<CURL, TLiberarCurl> curl(Curl::easy_init());
    if (!curl) throw EZupel(QStringLiteral("No se pudo iniciar el envío del mail."));
    CURL *c = curl.get();
    // libcurl writes here during the transfer. It starts empty so that a failure without details
    // leaves no garbage to read.
    char errbuf[CURL_ERROR_SIZE] = {0};
    const QByteArray url = destino.url.toUtf8();
    const QByteArray usuario = s.usuario.toUtf8(), clave = s.clave.toUtf8();
    const QByteArray de = "<" + s.remitente.toUtf8() + ">";
    Curl::easy_setopt(c, CURLOPT_URL, url.constData());
    Curl::easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    Curl::easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable on a worker
    // thread. The L suffixes matter: easy_setopt is variadic and reads a long, and the wrapper
    // passes the type as given.
    Curl::easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    Curl::easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    // Seconds for the whole transfer, connection and attachment included, so a large file on a
    // slow line must fit in them.
    Curl::easy_setopt(c, CURLOPT_TIMEOUT, 120L);
    Red::PrepararTls(c, !s.usuario.isEmpty(), destino.tlsDesdeElInicio);
    if (!s.usuario.isEmpty()) {
        Curl::easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        Curl::easy_setopt(c, CURLOPT_PASSWORD, clave.constData());
    }
    Curl::easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());

    std::unique_ptr<curl_slist, TLiberarLista> rcpt, cabeceras;
    // These are the envelope recipients, who decide the delivery; the "To:" header below is only
    // what the reader sees. libcurl does not copy either list.
    for (const QString &d : para) Agregar(rcpt, "<" + d.toUtf8() + ">");
    Curl::easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    Agregar(cabeceras, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    Agregar(cabeceras, "From: " + s.remitente.toUtf8());
    Agregar(cabeceras, "To: " + para.join(QStringLiteral(", ")).toUtf8());
    // The subject is the only free text among the headers, hence the cleaning; the addresses have
    // already passed DireccionValida.
    Agregar(cabeceras, "Subject: " + CabeceraTexto(msj.asunto));
    Agregar(cabeceras, "Message-ID: " + IdMensaje(s.remitente));
    Curl::easy_setopt(c, CURLOPT_HTTPHEADER, cabeceras.get());

    std::unique_ptr<curl_mime, TLiberarMime> mime(Curl::mime_init(c));
    const QByteArray cuerpo = CuerpoCrLf(msj.cuerpo);
    curl_mimepart *texto = Curl::mime_addpart(mime.get());
    Curl::mime_data(texto, cuerpo.constData(), size_t(cuerpo.size()));
    Curl::mime_type(texto, "text/plain; charset=UTF-8");
    Curl::mime_encoder(texto, "quoted-printable");
    // Two encodings of the attachment: the path in the file system's, for opening it, and the bare
    // name in UTF-8, for the recipient to see.
    const QByteArray ruta = QFile::encodeName(msj.adjunto);
    const QByteArray nombre = QFileInfo(msj.adjunto).fileName().toUtf8();
    if (!msj.adjunto.isEmpty()) {
        curl_mimepart *archivo = Curl::mime_addpart(mime.get());
        if (Curl::mime_filedata(archivo, ruta.constData()) != CURLE_OK)
            throw EZupel(QStringLiteral("No se pudo leer el archivo adjunto «%1».").arg(msj.adjunto));
        // Set after mime_filedata, which itself gives the part a name taken from the path.
        Curl::mime_filename(archivo, nombre.constData());
        Curl::mime_type(archivo, TipoDeArchivo(msj.adjunto).constData());
        Curl::mime_encoder(archivo, "base64");
    }
    Curl::easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode r = Curl::easy_perform(c);
    const QString error = r == CURLE_OK ? QString() : Red::TextoDeError(r, errbuf).trimmed();
    curl.reset(); // the handle goes before the message parts it points to
    return error;
}
}

bool Correo::DireccionValida(const QString &direccion)
{
    // Refuses blanks and control characters before EmailValido is asked, so no accepted address
    // can break a header line or the envelope.
    for (QChar c : direccion)
        if (c.unicode() < 33 || c.unicode() == 127) return false;
    return !direccion.isEmpty() && EmailValido(direccion);
}

// Order and duplicates are kept, and `invalidas` is added to, not cleared. Without it, bad parts
// are dropped unnoticed.
QStringList Correo::SepararDestinatarios(const QString &texto, QStringList *invalidas)
{
    QStringList validas;
    static const QRegularExpression separador(QStringLiteral("[,;]"));
    for (const QString &parte : texto.split(separador)) {
        const QString d = parte.trimmed();
        if (d.isEmpty()) continue;
        if (DireccionValida(d)) validas << d;
        else if (invalidas) *invalidas << d;
    }
    return validas;
}

QString Correo::Enviar(const TServidor &servidor, const TMensaje &mensaje)
{
    // Only EZupel becomes a text; another kind of exception goes on to the caller.
    try {
        return EnviarOLanzar(servidor, mensaje);
    } catch (const EZupel &e) {
        return e.Mensaje();
    }
}

QString Correo::EnviarSinBloquear(const TServidor &servidor, const TMensaje &mensaje)
{
    QString error;
    // The work writes `error` by reference, so this relies on the wait returning only once the
    // work has ended.
    Red::EsperarSinBloquear([&] { error = Enviar(servidor, mensaje); });
    return error;
}

Correo::TServidor Correo::ServidorDelPrograma()
{
    TServidor s;
    s.servidor = LeerConfiguracion(Seccion, QStringLiteral("Servidor"), QString()).trimmed();
    bool ok = false;
    const int puerto = LeerConfiguracion(Seccion, QStringLiteral("Puerto"), QStringLiteral("25")).trimmed().toInt(&ok);
    // Text that is no number falls back to 25; a number out of range, such as 70000, passes here
    // and is refused by Destino when sending.
    s.puerto = ok ? puerto : 25;
    s.usuario = LeerConfiguracion(Seccion, QStringLiteral("Usuario"), QString()).trimmed();
    const QString guardada = LeerConfiguracion(Seccion, QStringLiteral("Clave"), QString());
    // A password found in the clear is used as read this time and stored encrypted, so later calls
    // take the other branch.
    if (!guardada.isEmpty() && !Secretos::EstaCifrado(guardada)) {
        GuardarClaveDelPrograma(guardada);
        s.clave = guardada;
    } else {
        s.clave = Secretos::Descifrar(guardada);
    }
    s.remitente = LeerConfiguracion(Seccion, QStringLiteral("Remitente"), QString()).trimmed();
    // This serves only when the user name is itself a mail address, since EnviarOLanzar validates
    // the sender.
    if (s.remitente.isEmpty()) s.remitente = s.usuario;
    return s;
}

void Correo::GuardarClaveDelPrograma(const QString &clave)
{
    GuardarConfiguracion(Seccion, QStringLiteral("Clave"), Secretos::Cifrar(clave));
}
