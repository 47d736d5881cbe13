#pragma once
// The pictures of a property, wherever they are shown (the editor's image
// pages, the image dialogs, the property sheets, the appraisal layouts, the
// comparable dialog): one rule for where a picture lives and how it is read.
//
// A stored picture is a JPEG file `<installation>/Imagenes/<code>/<file>`.
// A machine that has that file shows it; a machine that lacks it asks the
// image server for `UrlImagenesEmpresas<company>/<code>/<file>`, the same
// tree the publishing window uploads to. Codes and file names become parts
// of a path only through ParteSegura, so nothing typed by a user can climb
// out of the images folder; a stored path may use either separator.
//
// No widgets: Cargar returns bytes and a decoded QImage and the caller shows
// it. Cargar blocks (the download is bounded by short time-outs and can be
// cancelled); a window uses TCargadorImagenes, which runs it on a worker
// thread and answers by a queued signal.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

namespace ImagenesInmueble {
// The longest stored path (rutaOrigen, ruta) the image table holds.
constexpr int LargoMaximoRuta = 255;

// A code or file name as one part of a path: "/" and "\" become "_",
// control characters are dropped, surrounding blanks trimmed. Raises EZupel
// when nothing usable is left or the part is "." or "..".
QString ParteSegura(const QString &texto);
// The file-name part of a stored path, whichever separator it uses.
QString NombreDeArchivo(const QString &ruta);

// `<installation>/Imagenes/<code>`, created when missing. Raises EZupel with
// the reason when it cannot be created.
QString CarpetaDeInmueble(const QString &codigo);
// The same folder, neither created nor required to exist: a picture is only
// written there once its property is saved. Raises EZupel, with the message
// of CarpetaDeInmueble, when the folder could not be created (a file in the
// way, a folder that cannot be written), so the user hears it on choosing the
// picture rather than after the save.
QString RutaDeCarpeta(const QString &codigo);
// A path in `carpeta` for a file called like `archivoElegido` that is not
// already a file there nor one of `ocupadas` (the other images' paths):
// "frente.jpg", else "frente_1.jpg", "frente_2.jpg", ...
QString RutaLibre(const QString &carpeta, const QString &archivoElegido, const QStringList &ocupadas = {});
// "- ..." line for a path longer than the table holds; empty when it fits.
QString ControlLargo(const QString &ruta);

// The image server's address of a stored picture of the current company.
QString UrlImagen(const QString &codigo, const QString &ruta);

struct TResultado {
    QByteArray bytes;  // the file or the server's answer, as read
    QImage imagen;     // decoded; null when nothing usable came
    int estado = 0;    // 200 for a local file or a good answer, else the HTTP status (0: no answer)
    bool local = false;
    bool Ok() const { return !imagen.isNull(); }
};
// Local file first; when it does not exist, the address `url` (empty: no
// download). `cancelar`, when given, stops a download in progress.
TResultado Cargar(const QString &ruta, const QString &url, const std::atomic_bool *cancelar = nullptr);
// Same, with the server address of the picture of that property code.
TResultado CargarDeInmueble(const QString &ruta, const QString &codigo);

// Writes the picture as JPEG at quality 50 (single images are stored
// smaller). Raises EZupel "No se pudo cargar la imagen: : ..." on failure.
void GuardarReducida(const QImage &imagen, const QString &destino);
// Copies the file byte for byte (images added several at once keep their
// encoding), overwriting nothing. Raises EZupel on failure.
void CopiarSinCambios(const QString &origen, const QString &destino);
}

// Loads pictures for a window off the interface thread. Each Pedir starts a
// new request and makes earlier ones stale: only the answer of the latest
// request is delivered. Dropping the object cancels and joins its workers.
class TCargadorImagenes : public QObject {
    Q_OBJECT
public:
    explicit TCargadorImagenes(QObject *parent = nullptr);
    ~TCargadorImagenes() override;
    // Starts loading; the answer comes through Cargada with the returned number.
    int Pedir(const QString &ruta, const QString &codigo);
    // Forgets the request in progress (its answer will not be delivered).
    void Olvidar();

signals:
    void Cargada(int pedido, const QImage &imagen, int estado);

private:
    struct TTrabajo;
    void Terminar(int pedido, const QImage &imagen, int estado);
    int m_pedido = 0;
    std::vector<std::shared_ptr<TTrabajo>> m_trabajos;
};
