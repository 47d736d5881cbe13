/*
 * Decides at start-up between the update window and the main program, and carries out the update
 * when asked. DecidirInicio restores the alias, then compares the version in Launcher.ini with the
 * one in a signed published file. DescargarActualizacion works from the m_ members that LeerInfo
 * filled: it fetches, checks and swaps in the program, then writes the alias and records the
 * version, in that order. Failures travel as EActualizacion, whose class name picks the user's
 * text, until DescargarInfo or DescargarActualizacion turns them into false and a MostrarFallo
 * call. An empty m_versionFinal means no information has passed its checks yet.
 */
#include "Launcher.h"
#include "base/AliasBD.h"
#include "net/FuncionesRed.h"
#include "net/Red.h"
#include "base/Rutas.h"
#include "base/TIniFile.h"
#include <QCryptographicHash>
#include <QDir>
#include <QHostAddress>
#include <QRegularExpression>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <sodium.h>
#include <unistd.h>

namespace {
// The section inside the downloaded information file; Launcher.ini has its own constant,
// ConfigLauncher::Seccion.
const QString SeccionInfo = QStringLiteral("Launcher");
constexpr qint64 LimiteInfo = 64 * 1024;   // the information file is a few lines
constexpr qint64 LimiteFirma = 4 * 1024;   // 64 bytes, or their base64 text
constexpr int SegundosSinDatos = 30;       // a stalled download gives up

QString Leer(const QString &clave, const QString &porDefecto = {})
{
    return TIniFile(Rutas::ArchivoLauncher()).ReadString(ConfigLauncher::Seccion, clave, porDefecto);
}

[[noreturn]] void Fallar(const QString &clase, const QString &mensaje, bool cerrada = false)
{
    throw EActualizacion(TFallo{clase, mensaje, cerrada});
}

// Meant for an answer whose Ok() is false. A transport error wins over the status, and this is
// where the server's closing of the connection enters the failure, to be used later by
// LineasDeError.
TFallo FalloDeRespuesta(const Red::TRespuesta &r, const QString &url)
{
    if (!r.error.isEmpty()) return {QStringLiteral("ERed"), r.error, r.cerradaPorServidor};
    return {QStringLiteral("EHTTP"), QStringLiteral("El servidor respondió HTTP %1 a «%2».").arg(r.estado).arg(url), false};
}

bool EsLoopback(const QString &host)
{
    const QHostAddress ip(host);
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || (!ip.isNull() && ip.isLoopback());
}

// The address as it stands in Launcher.ini, trimmed; without a scheme it is
// https. What the Launcher fetches decides what the program connects to and
// which build it installs: only https, a local file, or plain http to this
// same machine.
QString UrlDeConfiguracion(const QString &clave)
{
    QString url = Leer(clave).trimmed();
    if (url.isEmpty())
        Fallar(QStringLiteral("EConfiguracion"), QStringLiteral("Falta la dirección «%1» en «Launcher.ini».").arg(clave));
    // "localhost:8080/x" has no "://" and so becomes https too; plain http to this machine has to
    // be written out in full.
    if (!url.contains(QLatin1String("://"))) url.prepend(QStringLiteral("https://"));
    const QUrl u(url);
    const QString esquema = u.scheme().toLower();
    if (esquema == QLatin1String("https") || esquema == QLatin1String("file") ||
        (esquema == QLatin1String("http") && EsLoopback(u.host())))
        return url;
    Fallar(QStringLiteral("EConfiguracion"), QStringLiteral("La dirección «%1» de «Launcher.ini» («%2») no es segura: "
                                                            "las actualizaciones se obtienen solo por https.").arg(clave, url));
}

// A GET, or the local file an address names.
Red::TRespuesta Obtener(const QString &url, const Red::TOpciones &op, QIODevice *destino = nullptr)
{
    const QUrl u(url);
    // Network addresses leave here; what follows imitates a web answer for a local file, so
    // callers handle both through the same TRespuesta.
    if (u.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) return Red::HttpGetEsperando(url, op, destino);
    Red::TRespuesta r;
    QFile f(u.toLocalFile());
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("No se pudo leer «%1»: %2").arg(u.toLocalFile(), f.errorString());
        return r;
    }
    const QByteArray datos = f.readAll();
    // The callback is asked once, with the whole size, before anything reaches destino. Answering
    // false refuses the file, which is how the callers' size limits also hold for local files.
    if (op.progreso && !op.progreso(datos.size(), datos.size())) {
        r.error = QStringLiteral("«%1» es más grande de lo esperado.").arg(u.toLocalFile());
        return r;
    }
    if (destino) destino->write(datos);
    else r.cuerpo = datos;
    // A file that was read counts as an HTTP success, since callers look only at the answer and
    // not at where it came from.
    r.estado = 200;
    return r;
}

// Dotted numbers ("2.10.1"); empty when the text is not one.
QList<int> PartesVersion(const QString &version)
{
    // Nine digits at most keep each part inside an int: 999999999 fits, while ten digits could
    // overflow toInt() and turn into 0.
    static const QRegularExpression re(QStringLiteral("^\\d{1,9}(\\.\\d{1,9})*$"));
    if (!re.match(version.trimmed()).hasMatch()) return {};
    QList<int> partes;
    for (const QString &p : version.trimmed().split(u'.')) partes << p.toInt();
    while (partes.size() > 1 && partes.last() == 0) partes.removeLast();
    return partes;
}

void GuardarArchivo(const QString &ruta, const QByteArray &datos)
{
    // QSaveFile writes beside the target and replaces it at commit(), so a failed or short write
    // leaves the previous file whole.
    QSaveFile f(ruta);
    if (f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size() && f.commit()) return;
    Fallar(QStringLiteral("EArchivo"), QStringLiteral("No se pudo guardar «%1»: %2").arg(ruta, f.errorString()));
}

// A signing time: ISO 8601 with its zone ("2026-03-01T12:00:00Z"); a time
// without one means a different instant on each machine and is not taken.
QDateTime FechaDeFirma(const QString &texto)
{
    const QDateTime t = QDateTime::fromString(texto.trimmed(), Qt::ISODateWithMs);
    // Every refused text comes back as an invalid QDateTime, so callers need just one isValid()
    // test for missing, malformed and zoneless times.
    return t.isValid() && t.timeSpec() != Qt::LocalTime ? t : QDateTime();
}

bool EsHex(const QString &texto)
{
    // Capitals fail, so the text must be lowercased beforehand, as LeerInfo does. An empty text
    // passes, which is why InstalarPrograma checks the length as well.
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f'); });
}

// libsodium receives no length for the signature or the key and reads a fixed 64 and 32 bytes.
// Both must therefore have their exact size already, which DescargarFirma and ClavePublica ensure;
// the latter also initialises the library.
bool FirmaValida(const QByteArray &datos, const QByteArray &firma, const QByteArray &clave)
{
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(firma.constData()),
                                       reinterpret_cast<const unsigned char *>(datos.constData()), quint64(datos.size()),
                                       reinterpret_cast<const unsigned char *>(clave.constData())) == 0;
}

// Checks run from cheapest to dearest: size, hash, then signature. The bytes are read back through
// the temporary file rather than kept from the transfer, so what is checked is what was written.
void Verificar(QFile &archivo, qint64 tamanio, const QString &sha256, const QByteArray &firma, const QByteArray &clave)
{
    if (archivo.size() != tamanio)
        Fallar(QStringLiteral("EFirma"), QStringLiteral("El programa descargado mide %1 bytes y la información publicada indica %2.")
                                             .arg(archivo.size()).arg(tamanio));
    // The download left the position at the end of the file; without the rewind readAll() would
    // return nothing.
    archivo.seek(0);
    const QByteArray datos = archivo.readAll();
    // The size on disk was right, so a shorter read here is a reading error and is reported as
    // EArchivo, not as a bad signature.
    if (datos.size() != tamanio)
        Fallar(QStringLiteral("EArchivo"), QStringLiteral("No se pudo leer el programa descargado: %1").arg(archivo.errorString()));
    if (QString::fromLatin1(QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex()) != sha256)
        Fallar(QStringLiteral("EFirma"), QStringLiteral("La suma SHA-256 del programa descargado no coincide con la publicada."));
    if (!FirmaValida(datos, firma, clave))
        Fallar(QStringLiteral("EFirma"), QStringLiteral("La firma del programa descargado no es válida: no se instalará."));
}

// "host", "host:port" or "[v6]:port" into the alias.
void PonerServidor(TAlias &alias, const QString &servidor)
{
    QString host = servidor, puerto;
    if (servidor.startsWith(u'[')) {
        // For "[::1]:5433" the bracket closes at 4: the host is the 3 characters from 1, "::1",
        // and the port starts at 6, past "]:". With no port, mid() runs past the end and gives an
        // empty text.
        const auto fin = servidor.indexOf(u']');
        host = servidor.mid(1, fin - 1);
        puerto = servidor.mid(fin + 2);
    } else if (const auto i = servidor.indexOf(u':'); i >= 0) {
        host = servidor.left(i);
        puerto = servidor.mid(i + 1);
    }
    alias.servidor = host;
    // Without a port in the text the alias keeps the one it had: its default, or that of the
    // previous alias. toInt() is not checked here because ServidorAceptable has already limited
    // the port to 1..65535.
    if (!puerto.isEmpty()) alias.puerto = puerto.toInt();
}
}

// ---------------------------------------------------------------- settings

QString ConfigLauncher::Version() { return Leer(QStringLiteral("Version"), PorDefecto); }
QString ConfigLauncher::ServerIP() { return Leer(QStringLiteral("serverIP"), PorDefecto); }
QString ConfigLauncher::UrlDescarga() { return Leer(QStringLiteral("urlDescarga")); }
QString ConfigLauncher::UrlLauncherInfo() { return Leer(QStringLiteral("urlLauncherInfo")); }
QString ConfigLauncher::ClavePublica() { return Leer(QStringLiteral("ClavePublica")); }
QString ConfigLauncher::UrlGuiaInstalacion() { return Leer(QStringLiteral("urlGuiaInstalacion")); }
QString ConfigLauncher::SitioWeb() { return Leer(QStringLiteral("sitioWeb")); }
QString ConfigLauncher::Email() { return Leer(QStringLiteral("email")); }
QString ConfigLauncher::Telefono() { return Leer(QStringLiteral("telefono")); }

// A missing or unreadable value gives an invalid time, which LeerInfo takes as no earlier record
// to compare with.
QDateTime ConfigLauncher::FirmaAceptada() { return FechaDeFirma(Leer(QStringLiteral("firmaAceptada"))); }

void ConfigLauncher::RegistrarInstalacion(const QString &version, const QString &servidor, const QDateTime &firmado)
{
    QList<QPair<QString, QString>> valores{{QStringLiteral("Version"), version}, {QStringLiteral("serverIP"), servidor}};
    // A record never moves back: information older than it is refused anyway.
    const QDateTime aceptada = FirmaAceptada();
    // The time is stored in UTC so that the text carries its "Z" and FechaDeFirma can read it
    // back: 12:00+02:00 is written as 10:00:00.000Z. Milliseconds are kept because LeerInfo
    // compares the exact instant.
    if (firmado.isValid() && (!aceptada.isValid() || aceptada < firmado))
        valores.append({QStringLiteral("firmaAceptada"), firmado.toUTC().toString(Qt::ISODateWithMs)});
    TIniFile(Rutas::ArchivoLauncher()).WriteSection(Seccion, valores, false);
}

// ---------------------------------------------------------------- texts

bool EsFalloDeEscritura(const TFallo &fallo) { return fallo.clase == QLatin1String("EArchivo"); }

namespace {
// What happened, in the user's words, by the kind of failure.
QString Causa(const TFallo &fallo)
{
    // Added to the kinds of failure raised before the installed program is replaced; the write
    // failure at the end makes no such promise.
    const QString intacto = QStringLiteral(" No se cambió nada: Varentis quedó como estaba.");
    if (fallo.clase == QLatin1String("EFirma"))
        return QStringLiteral("Lo descargado está dañado o no es auténtico (no coincide con lo que publicó Varentis).") + intacto;
    if (fallo.clase == QLatin1String("EVersion"))
        return QStringLiteral("La versión publicada es anterior a la instalada.") + intacto;
    if (fallo.clase == QLatin1String("EInfo"))
        return QStringLiteral("La información publicada de la actualización no es válida.") + intacto;
    if (fallo.clase == QLatin1String("EConfiguracion"))
        return QStringLiteral("Falta o no es válida la configuración del actualizador («Launcher.ini»).") + intacto;
    if (fallo.clase == QLatin1String("ERed") || fallo.clase == QLatin1String("EHTTP"))
        return QStringLiteral("No se pudo obtener la actualización del servidor de Varentis.") + intacto;
    // Reached by EArchivo, but also by any class not named above, so a new kind of failure needs
    // its own branch or it will be blamed on the folder.
    return QStringLiteral("No se pudo escribir en la carpeta de instalación (%1).")
        .arg(QDir::toNativeSeparators(Rutas::CarpetaInstalacion()));
}
}

QStringList LineasDeError(const TFallo &fallo)
{
    const QString separador(161, u'-');
    QStringList l;
    l << QStringLiteral("Se detectó un error al actualizar Varentis.") << separador << Causa(fallo);
    // Only a failed write is about the folder's permissions.
    if (EsFalloDeEscritura(fallo))
        l << QStringLiteral("Por favor cierre el actualizador de Varentis y reintente con un usuario que pueda escribir en la "
                            "carpeta de instalación (%1).").arg(QDir::toNativeSeparators(Rutas::CarpetaInstalacion()))
          << QStringLiteral("Ver pestaña \"%1\"").arg(TextosLauncher::SolapaPermisos);
    l << separador;
    // Independent of the failure's class: a signature that could not be fetched is an EFirma, yet
    // it keeps this flag and still gets the network advice.
    if (fallo.conexionCerrada) {
        l << TextosLauncher::Bloqueo << QStringLiteral("Ver pestaña \"%1\"").arg(TextosLauncher::SolapaBloqueo);
        const QString guia = ConfigLauncher::UrlGuiaInstalacion();
        if (!guia.isEmpty()) l << QStringLiteral("En el siguiente link encontrará la solución definitiva:") << guia;
        l << separador;
    }
    l << QStringLiteral("Detalle técnico: ") + fallo.clase + QStringLiteral(": ") + fallo.mensaje << separador << QString()
      << QStringLiteral("Si el error persiste, por favor comuníquese con Varentis:");
    // Contact lines with no value in Launcher.ini are left out, so no label appears alone.
    if (const QString s = ConfigLauncher::SitioWeb(); !s.isEmpty()) l << QStringLiteral("Web: ") + s;
    if (const QString s = ConfigLauncher::Email(); !s.isEmpty()) l << QStringLiteral("E-mail: ") + s;
    if (const QString s = ConfigLauncher::Telefono(); !s.isEmpty()) l << QStringLiteral("Teléfono: ") + s;
    return l;
}

// Integer division drops the remainder: 1536 of 10240 bytes reads "1 / 10 KB".
QString TextoProgreso(qint64 recibidos, qint64 esperado)
{
    return QStringLiteral("Progreso descarga %1 / %2 KB").arg(recibidos / 1024).arg(esperado / 1024);
}

bool ServidorAceptable(const QString &texto)
{
    if (!TArchivoAlias::EsServidorValido(texto)) return false;
    // A colon before the closing bracket belongs to an IPv6 address, not to a port: in "[::1]" the
    // last colon is at 2 and the bracket at 4, so there is no port to check. In "[::1]:5433" the
    // colon at 5 comes after it. Without brackets cierre is -1 and any colon starts a port.
    const auto cierre = texto.lastIndexOf(u']');
    const auto dosPuntos = texto.lastIndexOf(u':');
    if (dosPuntos < 0 || dosPuntos < cierre) return true;
    // An empty or non-numeric port becomes 0 and falls out of the range together with "db:0" and
    // "db:70000".
    const int puerto = texto.mid(dosPuntos + 1).toInt();
    return puerto >= 1 && puerto <= 65535;
}

// ---------------------------------------------------------------- TLauncher

TLauncher::TLauncher(QObject *parent) : QObject(parent), HayConexion(&HayConexionInternet) {}

QString TLauncher::RutaPrograma() { return Rutas::EnCarpeta(NombrePrograma); }

bool TLauncher::ExistePrograma() { return QFileInfo(RutaPrograma()).isFile(); }

void TLauncher::Informar(const TFallo &fallo)
{
    // With no handler set the failure goes unseen, but the callers still return their result as
    // usual.
    if (MostrarFallo) MostrarFallo(fallo);
}

// With the program present, a failed check for updates counts as no update, so being offline or
// getting a bad answer does not keep the user from working.
TLauncher::TAccion TLauncher::DecidirInicio()
{
    RecrearAlias();
    if (!ExistePrograma()) {
        // The result is ignored on purpose: the window opens either way, and
        // DescargarActualizacion asks for the information again if this read left it empty.
        CargarVersiones();
        return TAccion::MostrarVentana;
    }
    return ActualizacionNecesaria() ? TAccion::MostrarVentana : TAccion::IniciarPrograma;
}

// The installed values are loaded first because VersionAnterior and ActualizarAlias compare the
// published ones against them.
bool TLauncher::CargarVersiones()
{
    m_versionInstalada = ConfigLauncher::Version();
    m_servidorInstalado = ConfigLauncher::ServerIP();
    return DescargarInfo();
}

// Lists compare number by number, so "2.10.1" is higher than "2.9" because 10 > 9, which a text
// comparison would get wrong. When one list begins the other, the shorter is lower: [2] < [2, 1].
int CompararVersiones(const QString &a, const QString &b)
{
    const QList<int> x = PartesVersion(a), y = PartesVersion(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

bool TLauncher::ActualizacionNecesaria()
{
    if (!HayConexion()) return false;
    // The order matters: CargarVersiones fills both versions before they are compared, and
    // VersionAnterior reports a lower one, which a bare comparison would drop silently. Equal
    // versions need no update.
    return CargarVersiones() && !VersionAnterior() && CompararVersiones(m_versionFinal, m_versionInstalada) > 0;
}

bool TLauncher::VersionAnterior()
{
    if (CompararVersiones(m_versionFinal, m_versionInstalada) >= 0) return false;
    Informar({QStringLiteral("EVersion"), QStringLiteral("La versión publicada (%1) es anterior a la instalada (%2): no se instala.")
                                              .arg(m_versionFinal, m_versionInstalada)});
    return true;
}

bool TLauncher::DescargarInfo()
{
    // Only EActualizacion is turned into false; any other exception goes on to the caller.
    try {
        LeerInfo();
        return true;
    } catch (const EActualizacion &e) {
        Informar(e.Fallo());
        return false;
    }
}

void TLauncher::LeerInfo()
{
    // Clearing first means a failure further down cannot leave values of an earlier read behind.
    // The members are filled at the very end, after the checks, so they describe either one
    // accepted file or nothing.
    m_versionFinal.clear();
    m_servidorFinal.clear();
    m_firmado = QDateTime();
    m_sha256.clear();
    m_tamanio = 0;
    const QString url = UrlDeConfiguracion(QStringLiteral("urlLauncherInfo"));
    Red::TOpciones op;
    op.progreso = [](qint64 recibidos, qint64) { return recibidos <= LimiteInfo; };
    const Red::TRespuesta r = Obtener(url, op);
    if (!r.Ok()) throw EActualizacion(FalloDeRespuesta(r, url));
    // Signed with the program's key: it names the server every client
    // connects to and the build that gets installed.
    if (!FirmaValida(r.cuerpo, DescargarFirma(url, QStringLiteral("de la información de la actualización")), ClavePublica()))
        Fallar(QStringLiteral("EFirma"), QStringLiteral("La firma de la información de la actualización no es válida: "
                                                        "no se usa."));
    // Saved only after the signature matched the received bytes, then read back as an ini file.
    // The fields are checked later, so the file can stay on disk even when its contents are
    // refused below.
    const QString ruta = Rutas::EnCarpeta(ArchivoInfo);
    GuardarArchivo(ruta, r.cuerpo);
    const TIniFile info(ruta);
    const QString version = info.ReadString(SeccionInfo, QStringLiteral("version"), QString());
    const QString servidor = info.ReadString(SeccionInfo, QStringLiteral("serverIP"), QString());
    if (version.isEmpty())
        Fallar(QStringLiteral("EInfo"), QStringLiteral("La información de la actualización no indica la versión («version»)."));
    if (PartesVersion(version).isEmpty())
        Fallar(QStringLiteral("EInfo"), QStringLiteral("La información de la actualización no indica una versión válida "
                                                       "(«version»): «%1».").arg(version));
    if (!ServidorAceptable(servidor))
        Fallar(QStringLiteral("EInfo"), QStringLiteral("La información de la actualización no indica un servidor válido («serverIP»): «%1».")
                                            .arg(servidor));
    const QString textoFirma = info.ReadString(SeccionInfo, QStringLiteral("firmado"), QString());
    const QDateTime firmado = FechaDeFirma(textoFirma);
    if (!firmado.isValid())
        Fallar(QStringLiteral("EInfo"), QStringLiteral("La información de la actualización no indica cuándo fue firmada, con su zona "
                                                       "horaria («firmado»): «%1».").arg(textoFirma));
    const QDateTime aceptada = ConfigLauncher::FirmaAceptada();
    // Strictly older is refused; the same instant is accepted. Once an update is recorded, the
    // next start normally reads that same file again, and refusing it would report an error on an
    // up-to-date installation.
    if (aceptada.isValid() && firmado < aceptada)
        Fallar(QStringLiteral("EFirma"), QStringLiteral("La información de la actualización fue firmada el %1, antes que la última "
                                                        "aceptada (%2): es una copia vieja y no se usa.")
                                             .arg(firmado.toUTC().toString(Qt::ISODate), aceptada.toUTC().toString(Qt::ISODate)));
    m_firmado = firmado;
    m_versionFinal = version;
    m_servidorFinal = servidor;
    // Lowercase because toHex() produces lowercase and Verificar compares the texts exactly. A
    // missing or non-numeric size becomes 0; neither field is checked here, but InstalarPrograma
    // refuses them before downloading.
    m_sha256 = info.ReadString(SeccionInfo, QStringLiteral("sha256"), QString()).toLower();
    m_tamanio = info.ReadString(SeccionInfo, QStringLiteral("tamanio"), QString()).toLongLong();
}

QByteArray TLauncher::ClavePublica() const
{
    // sodium_init() may be called repeatedly: it gives 1 when already initialised, and only a
    // negative result is a failure.
    if (sodium_init() < 0) Fallar(QStringLiteral("EFirma"), QStringLiteral("No se pudo iniciar la biblioteca criptográfica."));
    // By default Qt skips characters that are not base64; aborting makes a mistyped key fail
    // instead of decoding into different bytes.
    const auto clave = QByteArray::fromBase64Encoding(ConfigLauncher::ClavePublica().trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!clave || clave.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        Fallar(QStringLiteral("EFirma"), QStringLiteral("Falta la clave pública que verifica el programa («ClavePublica» en "
                                                        "«Launcher.ini») o no es válida: no se usa información ni se instala "
                                                        "un programa sin verificar su firma."));
    return *clave;
}

QByteArray TLauncher::DescargarFirma(const QString &urlFirmado, const QString &deQue)
{
    QUrl u(urlFirmado);
    // The suffix goes on the path and not on the whole address, so a query stays behind it:
    // "info.ini?a=1" asks for "info.ini.sig?a=1".
    u.setPath(u.path() + QStringLiteral(".sig"));
    const QString url = u.toString(QUrl::FullyEncoded);
    Red::TOpciones op;
    op.progreso = [](qint64 recibidos, qint64) { return recibidos <= LimiteFirma; };
    const Red::TRespuesta r = Obtener(url, op);
    if (!r.Ok()) {
        TFallo f = FalloDeRespuesta(r, url);
        f.mensaje = QStringLiteral("No se pudo obtener la firma %1: ").arg(deQue) + f.mensaje;
        // A signature that cannot be obtained counts as a failed verification. The original text
        // and the closed-connection flag are kept for the error lines.
        f.clase = QStringLiteral("EFirma");
        throw EActualizacion(f);
    }
    QByteArray firma = r.cuerpo;
    // Exactly 64 bytes are taken as the raw signature. Anything else is tried as base64, where 64
    // bytes take 88 characters; trimming allows a final line break. Text that does not decode
    // becomes empty and fails the size check below.
    if (firma.size() != crypto_sign_BYTES) {
        const auto texto = QByteArray::fromBase64Encoding(firma.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
        firma = texto ? *texto : QByteArray();
    }
    if (firma.size() != crypto_sign_BYTES)
        Fallar(QStringLiteral("EFirma"), QStringLiteral("La firma publicada %1 («%2») no tiene el formato esperado.").arg(deQue, url));
    return firma;
}

void TLauncher::InstalarPrograma(const QByteArray &clave)
{
    // Refused before any transfer starts. A SHA-256 is 32 bytes, hence 64 hexadecimal digits.
    if (m_sha256.size() != 64 || !EsHex(m_sha256) || m_tamanio <= 0)
        Fallar(QStringLiteral("EInfo"), QStringLiteral("La información de la actualización no indica el tamaño («tamanio») y la "
                                                       "suma SHA-256 («sha256») del programa."));
    const QString url = UrlDeConfiguracion(QStringLiteral("urlDescarga"));
    const QString carpeta = Rutas::CarpetaInstalacion();
    // Created in the installation folder so that the final rename stays within one file system,
    // where it can replace the program in one step. It also finds out early whether the folder can
    // be written. Any throw below destroys tmp and deletes the partial download.
    QTemporaryFile tmp(QDir(carpeta).filePath(NombrePrograma + QStringLiteral(".descarga.XXXXXX")));
    if (!tmp.open())
        Fallar(QStringLiteral("EArchivo"), QStringLiteral("No se pudo crear un archivo en la carpeta de instalación «%1»: %2")
                                               .arg(QDir::toNativeSeparators(carpeta), tmp.errorString()));

    const qint64 esperado = m_tamanio;
    bool excedido = false;
    qint64 ultimo = -1;
    Red::TOpciones op;
    op.segundosTotal = 0;
    op.segundosSinDatos = SegundosSinDatos;
    // Runs during the transfer and captures local variables by reference, which works because
    // Obtener returns before they go out of scope. With 1000 bytes expected, 1000 continues and
    // 1001 stops.
    op.progreso = [&](qint64 recibidos, qint64) {
        if (recibidos > esperado) {
            excedido = true;
            return false;
        }
        // Starting ultimo at -1 lets the first call through even with 0 bytes; repeated calls with
        // the same count emit nothing.
        if (recibidos != ultimo) emit ProgresoDescarga(ultimo = recibidos, esperado);
        return true;
    };
    const Red::TRespuesta r = Obtener(url, op, &tmp);
    // Looked at before Ok(), because stopping the transfer can also leave an error in the answer,
    // which would then be shown as a network failure.
    if (excedido)
        Fallar(QStringLiteral("EFirma"), QStringLiteral("El programa descargado supera el tamaño publicado (%1 bytes).").arg(esperado));
    if (!r.Ok()) throw EActualizacion(FalloDeRespuesta(r, url));
    // flush() hands Qt's buffer to the system and fsync() forces it to disk. Without both before
    // the rename, a power cut could leave the program's name on incomplete contents.
    if (!tmp.flush() || ::fsync(tmp.handle()) != 0)
        Fallar(QStringLiteral("EArchivo"), QStringLiteral("No se pudo guardar el programa descargado: %1").arg(tmp.errorString()));

    // Nothing is made executable or put in place until this returns. The signature is fetched
    // while the arguments are prepared, so a missing one stops the installation too.
    Verificar(tmp, esperado, m_sha256, DescargarFirma(url, QStringLiteral("del programa")), clave);

    // Temporary files are created for their owner alone; these permissions (755) let other users
    // of the machine run the program.
    if (!tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                            QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther))
        Fallar(QStringLiteral("EArchivo"), QStringLiteral("No se pudo marcar como ejecutable el programa descargado: %1").arg(tmp.errorString()));
    tmp.close();
    // rename() replaces the old program in one step: a crash leaves either one, whole.
    std::error_code ec;
    // The error_code form reports failure without throwing; a filesystem_error would slip past the
    // catch for EActualizacion in DescargarActualizacion.
    std::filesystem::rename(QFile::encodeName(tmp.fileName()).toStdString(), QFile::encodeName(RutaPrograma()).toStdString(), ec);
    if (ec)
        Fallar(QStringLiteral("EArchivo"), QStringLiteral("No se pudo reemplazar «%1»: %2")
                                               .arg(QDir::toNativeSeparators(RutaPrograma()), QString::fromLocal8Bit(ec.message().c_str())));
    // From here the file is the installed program, no longer a temporary one, so the destructor
    // has nothing to clean up.
    tmp.setAutoRemove(false);
}

bool TLauncher::DescargarActualizacion()
{
    // Information already read by CargarVersiones is used again; it is fetched here only when none
    // was accepted.
    if (m_versionFinal.isEmpty() && !DescargarInfo()) return false;
    // Relies on CargarVersiones having filled the installed version: an empty one counts as the
    // lowest and nothing would be older. An equal version goes on, so the same build can be
    // installed again.
    if (VersionAnterior()) return false;
    try {
        InstalarPrograma(ClavePublica());
    } catch (const EActualizacion &e) {
        Informar(e.Fallo());
        return false;
    }
    // The version is recorded last: until then the next start offers the
    // update again, which also retries the alias.
    ActualizarAlias();
    // Runs after ActualizarAlias, which may throw and so leaves the old version recorded. The
    // members below change last because ActualizarAlias needs the old m_servidorInstalado to
    // notice a change of server.
    ConfigLauncher::RegistrarInstalacion(m_versionFinal, m_servidorFinal, m_firmado);
    m_versionInstalada = m_versionFinal;
    m_servidorInstalado = m_servidorFinal;
    return true;
}

void TLauncher::RecrearAlias()
{
    const QString servidor = ConfigLauncher::ServerIP();
    // The default address means nothing has been installed, so there is no server to point an
    // alias at.
    if (servidor == ConfigLauncher::PorDefecto || !ServidorAceptable(servidor)) return;
    try {
        // An alias that can be read is left alone even if its server differs from the recorded
        // one; changes of server go through ActualizarAlias.
        if (TArchivoAlias().Leer(NombreAlias)) return;
    } catch (const EZupel &) {
        // A damaged alias is replaced whole.
    }
    try {
        GuardarAlias(std::nullopt, servidor);
    } catch (const EZupel &) {
        // An alias file that cannot be written does not stop the start: the
        // update retries it, and the program names the file it cannot use.
    }
}

void TLauncher::GuardarAlias(const std::optional<TAlias> &previo, const QString &servidor)
{
    TAlias alias;
    // An alias for another driver passes on only its user name; its port and remaining settings
    // belong to a different kind of database.
    if (previo && previo->driver == TDriverBD::Postgres) {
        alias = *previo; // keeps its port, database, login name and TLS settings
    } else {
        alias.nombre = NombreAlias;
        alias.baseDeDatos = QStringLiteral("varentis");
        if (previo) alias.usuario = previo->usuario;
    }
    alias.driver = TDriverBD::Postgres;
    // Goes after the copy so the new server replaces the old one. With 5433 in the previous alias,
    // "db2" keeps 5433 and "db2:6000" changes it.
    PonerServidor(alias, servidor);
    TArchivoAlias().Guardar(alias);
}

void TLauncher::ActualizarAlias()
{
    if (m_servidorFinal.isEmpty()) return; // the information was never read
    TArchivoAlias archivo;
    std::optional<TAlias> previo;
    try {
        previo = archivo.Leer(NombreAlias);
    } catch (const EZupel &) {
        // A damaged alias is replaced whole.
    }
    const bool cambio = m_servidorFinal != m_servidorInstalado;
    // With the same server, an existing alias is kept, and a missing one is created unless the
    // server is the default address. A damaged alias leaves previo empty and so counts as missing.
    // Unlike in RecrearAlias, a failed write reaches the caller.
    if (!cambio && (previo || m_servidorFinal == ConfigLauncher::PorDefecto)) return;
    GuardarAlias(previo, m_servidorFinal);
}

void TLauncher::IniciarPrograma()
{
    QProcess p;
    // Program and arguments are set separately, so spaces in the installation path do not split
    // it.
    p.setProgram(RutaPrograma());
    p.setArguments({});
    p.setWorkingDirectory(Rutas::CarpetaInstalacion());
    // Started detached, the main program keeps running after the launcher closes.
    if (!p.startDetached())
        throw EZupel(QStringLiteral("No se pudo iniciar Varentis («%1»): %2").arg(QDir::toNativeSeparators(RutaPrograma()), p.errorString()));
}
