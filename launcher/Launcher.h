#pragma once
// The rules of the update-and-start program, without windows: whether the
// main program must be installed or updated, the published update
// information, the download with its checks, the primary alias and the start
// of the main program. The windows only gather clicks and show results.
#include "base/AliasBD.h"
#include "base/Error.h"
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What went wrong while fetching the update information or the program: a
// short name of the kind of failure (shown as the technical detail), its
// text, and whether the server closed the connection without answering.
struct TFallo {
    QString clase;
    QString mensaje;
    bool conexionCerrada = false;
};

class EActualizacion : public EZupel {
public:
    explicit EActualizacion(TFallo fallo)
        : EZupel(fallo.clase + QStringLiteral(": ") + fallo.mensaje), m_fallo(std::move(fallo)) {}
    const TFallo &Fallo() const { return m_fallo; }

private:
    TFallo m_fallo;
};

// Texts shared by the error lines and the error window. The advice fits the
// machines the programs run on: a writable installation folder, and a network
// that lets the download through.
namespace TextosLauncher {
inline const QString SolapaPermisos = QStringLiteral("Permisos de la carpeta");
inline const QString SolapaBloqueo = QStringLiteral("Bloqueo de la descarga");
inline const QString Bloqueo = QStringLiteral(
    "Es probable que un proxy o cortafuegos de su red esté bloqueando a Varentis, esto ocurre al sincronizar Varentis "
    "ya que requiere descargar archivos ejecutables desde Internet.");
}

// Launcher.ini (installation folder), section "Launcher". Each access reads
// the file afresh: the main program writes "Version" too.
namespace ConfigLauncher {
inline const QString Seccion = QStringLiteral("Launcher");
// Default of "Version" and "serverIP": nothing installed yet.
inline const QString PorDefecto = QStringLiteral("0.0.0.0");
QString Version();            // "Version", "0.0.0.0"
QString ServerIP();           // "serverIP", "0.0.0.0"
QString UrlDescarga();        // "urlDescarga", ""
QString UrlLauncherInfo();    // "urlLauncherInfo", ""
// Base64 of the Ed25519 public key that signs the published program.
QString ClavePublica();       // "ClavePublica", ""
// Where the user is sent when something goes wrong, and the maker's contact.
QString UrlGuiaInstalacion(); // "urlGuiaInstalacion", ""
QString SitioWeb();           // "sitioWeb", ""
QString Email();              // "email", ""
QString Telefono();           // "telefono", ""
// Records the installed version and server, and the signing time of the
// information they came from ("firmaAceptada"), in one rewrite of the file.
void RegistrarInstalacion(const QString &version, const QString &servidor, const QDateTime &firmado);
// The signing time of the newest update information this installation was
// updated from (UTC, ISO 8601); invalid when none yet. Information signed
// before it is refused, so an old signed file served again cannot take the
// installation back to an older server or build.
QDateTime FirmaAceptada();
}

// The lines the error window shows for a failure, in order: its cause in
// the user's words (the folder-permission advice only for a failed write).
bool EsFalloDeEscritura(const TFallo &fallo);
QStringList LineasDeError(const TFallo &fallo);
// "Progreso descarga %d / %d KB", whole kilobytes, truncated.
QString TextoProgreso(qint64 recibidos, qint64 esperado);
// Compares dotted version numbers: -1, 0 or 1 (a text that is not one counts
// as the lowest).
int CompararVersiones(const QString &a, const QString &b);
// A database server as the update information may give it: a host name or
// address, with an optional ":port"; nothing that could add alias keys.
bool ServidorAceptable(const QString &texto);

class TLauncher : public QObject {
    Q_OBJECT
public:
    enum class TAccion { MostrarVentana, IniciarPrograma };
    inline static const QString NombrePrograma = QStringLiteral("Halvorin");
    inline static const QString NombreAlias = QStringLiteral("Varentis");
    inline static const QString ArchivoInfo = QStringLiteral("LauncherInfo.ini");

    explicit TLauncher(QObject *parent = nullptr);

    // Whether the machine is online (the real check unless a test sets another).
    std::function<bool()> HayConexion;
    // Shows a failed fetch of the information or of the program; the update
    // window installs the error window here.
    std::function<void(const TFallo &)> MostrarFallo;

    static QString RutaPrograma(); // absolute, in the installation folder
    static bool ExistePrograma();

    // The start-up decision (first the primary alias is recreated when it is
    // missing): without the main program, load the versions and
    // show the window; with it, show the window only when an update is due;
    // otherwise start the main program.
    TAccion DecidirInicio();
    // Reads the installed version and server, then the published ones.
    // False when the information could not be read (the failure was shown).
    bool CargarVersiones();
    // False at once when offline; true when the information was read and
    // its version is higher than the installed one (dotted numbers: "1.0"
    // and "1.0.0" are the same; a lower one is reported and refused).
    bool ActualizacionNecesaria();
    bool DescargarInfo();
    // Downloads the program to a temporary file in the installation folder,
    // checks its size, SHA-256 and signature, and only then puts it in place
    // with its run bit; then the alias, and last the recorded version. A
    // failed download or check is shown through MostrarFallo (nothing
    // changed) and gives false; a failure of the alias or of the record
    // raises EZupel, and the next start offers the update again.
    bool DescargarActualizacion();
    // Creates or replaces the primary alias when the server changed, or when
    // it is missing and the information names a server.
    void ActualizarAlias();
    // Starts the main program by its absolute path, with no arguments, in
    // the installation folder; raises EZupel when it could not be started.
    void IniciarPrograma();

    const QString &VersionInstalada() const { return m_versionInstalada; }
    const QString &ServidorInstalado() const { return m_servidorInstalado; }
    const QString &VersionFinal() const { return m_versionFinal; }
    const QString &ServidorFinal() const { return m_servidorFinal; }

signals:
    // Emitted from the transfer thread; connect it queued.
    void ProgresoDescarga(qint64 recibidos, qint64 esperado);

private:
    void LeerInfo();
    void Informar(const TFallo &fallo);
    // The signature published beside a file: its address plus ".sig".
    QByteArray DescargarFirma(const QString &urlFirmado, const QString &deQue);
    // Reports and answers true when the published version is lower than the
    // installed one: an older build is never installed over a newer one.
    bool VersionAnterior();
    // Every start: the primary alias, when missing, from the recorded server.
    void RecrearAlias();
    void GuardarAlias(const std::optional<TAlias> &previo, const QString &servidor);
    QByteArray ClavePublica() const;
    void InstalarPrograma(const QByteArray &clave);

    QString m_versionInstalada;
    QString m_servidorInstalado;
    QString m_versionFinal;
    QString m_servidorFinal;
    QString m_sha256;
    qint64 m_tamanio = 0;
    QDateTime m_firmado;
};
