/*
 * Maps a property code and a picture path to a local folder, a free file name and a web address,
 * and reads or writes the picture itself. Codes and names pass through ParteSegura before they
 * become part of a folder or address. Cargar tries the local file and then the server, blocking
 * its caller; TCargadorImagenes runs it on a worker thread and delivers the result of the latest
 * request only. Failures to write raise EZupel, while failures to load come back as a null image
 * with a state.
 */
#include "clients/rules/ImagenesInmueble.h"
#include "base/Configuracion.h"
#include "base/Direcciones.h"
#include "base/Error.h"
#include "clients/rules/Inmueble.h"
#include "net/Red.h"
#include "session/Globales.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>
#include <QThread>
#include <QUrl>

namespace {
bool EsControl(QChar c)
{
    // Other_Format takes in invisible characters such as the zero width space, U+200B.
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c == QChar(0x7f);
}

// Bytes that are no readable picture give a null image, not an exception.
QImage Decodificar(const QByteArray &bytes)
{
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    QImageReader lector(&b);
    lector.setAutoTransform(true);
    return lector.read();
}

// Short limits: a picture is small, and a dead server must cost the user
// seconds, not a minute.
constexpr int SegundosConexion = 5;
constexpr int SegundosTotal = 20;
}

// Gives a single path component: "A/12" becomes "A_12", and "..\x" becomes ".._x", which no longer
// climbs a folder.
QString ImagenesInmueble::ParteSegura(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (EsControl(c)) continue;
        r += (c == u'/' || c == u'\\') ? QChar(u'_') : c;
    }
    r = r.trimmed();
    // Tested after the cleaning, because " .. " or a name made of control characters turns into
    // one of these only then.
    if (r.isEmpty() || r == QLatin1String(".") || r == QLatin1String(".."))
        throw EZupel(QStringLiteral("El nombre «%1» no puede usarse como carpeta o archivo de imágenes.").arg(texto));
    return r;
}

// Accepts both separators on any platform: "C:\fotos\a.jpg" gives "a.jpg". A path that ends in a
// separator gives an empty name.
QString ImagenesInmueble::NombreDeArchivo(const QString &ruta) { return QString(ruta).replace(u'\\', u'/').section(u'/', -1); }

namespace {
QString Carpeta(const QString &codigo)
{
    // RutaDeCarpeta compares this text with absoluteFilePath(), so doubled slashes have to be
    // cleaned away first.
    return QDir::cleanPath(QDir::fromNativeSeparators(GetRutaInstalacion()) + QStringLiteral("/Imagenes/") +
                           ImagenesInmueble::ParteSegura(codigo));
}
EZupel SinCarpeta(const QString &carpeta)
{
    return EZupel(QStringLiteral("No se pudo cargar la imagen: : no se pudo crear la carpeta «%1».").arg(QDir::toNativeSeparators(carpeta)));
}
}

// Creates the folder with its parents; one that already exists is no error. RutaDeCarpeta gives
// the same path but creates nothing.
QString ImagenesInmueble::CarpetaDeInmueble(const QString &codigo)
{
    const QString carpeta = Carpeta(codigo);
    if (!QDir().mkpath(carpeta)) throw SinCarpeta(carpeta);
    return carpeta;
}

QString ImagenesInmueble::RutaDeCarpeta(const QString &codigo)
{
    const QString carpeta = Carpeta(codigo);
    // The nearest part of the path that exists must be a folder this user can write in.
    QFileInfo existente(carpeta);
    // Climbs one parent per turn until something exists. The last condition ends the loop on a
    // path that is its own parent, where it would otherwise never finish.
    while (!existente.exists() && !existente.isRoot() && existente.absoluteFilePath() != existente.absolutePath())
        existente = QFileInfo(existente.absolutePath());
    // An existing part that is a file fails at once. The write test is for a parent in which the
    // folder would have to be created.
    if (!existente.isDir() || (existente.absoluteFilePath() != carpeta && !existente.isWritable())) throw SinCarpeta(carpeta);
    return carpeta;
}

// Nothing is reserved: the same call gives the same name again until a row or a file takes it, so
// callers must add each row before asking for the next name.
QString ImagenesInmueble::RutaLibre(const QString &carpeta, const QString &archivoElegido, const QStringList &ocupadas)
{
    const QString nombre = ParteSegura(NombreDeArchivo(archivoElegido));
    QSet<QString> usados;
    for (const QString &o : ocupadas) usados.insert(NombreDeArchivo(o).toLower());
    const QFileInfo fi(nombre);
    // The number goes before the last suffix: "casa.v2.jpg" becomes "casa.v2_1.jpg", and a name
    // without suffix gets no dot.
    const QString base = fi.completeBaseName(), ext = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
    const QDir dir(carpeta);
    QString candidato = nombre;
    // Case is ignored: the file may travel to a disk or server that ignores it.
    for (int n = 1; usados.contains(candidato.toLower()) || dir.exists(candidato); ++n)
        candidato = base + u'_' + QString::number(n) + ext;
    return QDir::toNativeSeparators(dir.filePath(candidato));
}

// A path of exactly LargoMaximoRuta characters is still accepted.
QString ImagenesInmueble::ControlLargo(const QString &ruta)
{
    if (ruta.size() <= LargoMaximoRuta) return {};
    return QStringLiteral("- La ruta de la imagen tiene %1 caracteres y se admiten hasta %2; elija un archivo con una ruta más corta.")
        .arg(ruta.size())
        .arg(LargoMaximoRuta);
}

QString ImagenesInmueble::UrlImagen(const QString &codigo, const QString &ruta)
{
    // The company number is joined on directly, so this setting has to end in "/".
    const QString base = ParametrosEmpresa.UrlImagenesEmpresas;
    const QString nombre = NombreDeArchivo(ruta);
    if (Config::UrlServidorImagenes().trimmed().isEmpty() || nombre.isEmpty()) return {};
    // Encodes each part by itself, so "foto 1.jpg" becomes "foto%201.jpg" while the slashes
    // between the parts stay.
    auto cod = [](const QString &t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); };
    try {
        return base + QString::number(UsuarioActual.idEmpresa) + u'/' + cod(ParteSegura(codigo)) + u'/' + cod(ParteSegura(nombre));
    } catch (const EZupel &) {
        // A code or name that ParteSegura refuses gives no address, and Cargar then has just the
        // local file to try.
        return {};
    }
}

ImagenesInmueble::TResultado ImagenesInmueble::Cargar(const QString &ruta, const QString &url, const std::atomic_bool *cancelar)
{
    TResultado r;
    const QString local = QDir::fromNativeSeparators(QString(ruta).replace(u'\\', u'/'));
    if (!ruta.trimmed().isEmpty() && QFileInfo(local).isFile()) {
        QFile f(local);
        if (f.open(QIODevice::ReadOnly)) {
            r.bytes = f.readAll();
            r.local = true;
            // The local file reports 200 like a good download, so callers test one number. It is
            // final even if the decoding gave a null image; the server is asked only when the file
            // is missing or cannot be opened.
            r.estado = 200;
            r.imagen = Decodificar(r.bytes);
            return r;
        }
    }
    const QUrl segura = Direcciones::UrlSegura(url, Direcciones::TUso::Web);
    if (url.trimmed().isEmpty() || !segura.isValid()) return r;
    Red::TOpciones op;
    op.segundosConexion = SegundosConexion;
    op.segundosTotal = SegundosTotal;
    // Answers false once the flag is set, which lets a worker's download end early.
    if (cancelar) op.progreso = [cancelar](qint64, qint64) { return !cancelar->load(); };
    const Red::TRespuesta resp = Red::HttpGet(segura.toString(QUrl::FullyEncoded), op);
    r.estado = resp.estado;
    if (resp.estado == 200) {
        r.bytes = resp.cuerpo;
        r.imagen = Decodificar(r.bytes);
    }
    return r;
}

ImagenesInmueble::TResultado ImagenesInmueble::CargarDeInmueble(const QString &ruta, const QString &codigo)
{
    return Cargar(ruta, UrlImagen(codigo, ruta));
}

void ImagenesInmueble::GuardarReducida(const QImage &imagen, const QString &destino)
{
    // The format is named here, so the suffix of destino does not choose it: a path ending in .png
    // also receives JPEG data.
    QImageWriter w(QDir::fromNativeSeparators(destino), "jpeg");
    w.setQuality(50);
    if (imagen.isNull() || !w.write(imagen.convertToFormat(QImage::Format_RGB888)))
        throw EZupel(QStringLiteral("No se pudo cargar la imagen: : ") + (imagen.isNull() ? QStringLiteral("imagen vacía") : w.errorString()));
}

void ImagenesInmueble::CopiarSinCambios(const QString &origen, const QString &destino)
{
    QFile f(QDir::fromNativeSeparators(origen));
    // QFile::copy does not overwrite, so an existing destino is a failure too.
    if (!f.copy(QDir::fromNativeSeparators(destino)))
        throw EZupel(QStringLiteral("No se pudo copiar la imagen «%1»: %2").arg(origen, f.errorString()));
}

// ---------------------------------------------------------------------------

struct TCargadorImagenes::TTrabajo {
    // Set by the loader and read by the worker, hence atomic. The worker's lambda shares ownership
    // of the job, so the flag outlives its removal from m_trabajos.
    std::atomic_bool cancelar{false};
    QThread *hilo = nullptr;
};

TCargadorImagenes::TCargadorImagenes(QObject *parent) : QObject(parent) {}

TCargadorImagenes::~TCargadorImagenes()
{
    // All are told to stop before the first wait, so they wind down together and not one after
    // another. The waits are needed because the workers use this object and a running QThread must
    // not be destroyed.
    for (auto &t : m_trabajos) t->cancelar = true;
    for (auto &t : m_trabajos) {
        t->hilo->wait();
        delete t->hilo;
    }
}

int TCargadorImagenes::Pedir(const QString &ruta, const QString &codigo)
{
    // Cancels earlier requests and raises the number once; the next line raises it again, so the
    // first call goes from 0 to 1 to 2 and returns 2.
    Olvidar();
    const int pedido = ++m_pedido;
    const QString url = ImagenesInmueble::UrlImagen(codigo, ruta); // read here: the settings belong to this thread
    auto trabajo = std::make_shared<TTrabajo>();
    QThread *hilo = QThread::create([this, trabajo, ruta, url, pedido] {
        const ImagenesInmueble::TResultado r = ImagenesInmueble::Cargar(ruta, url, &trabajo->cancelar);
        if (trabajo->cancelar) return;
        // Queued, so Terminar and the signal run on this object's thread and not on the worker's.
        QMetaObject::invokeMethod(this, [this, pedido, r] { Terminar(pedido, r.imagen, r.estado); }, Qt::QueuedConnection);
    });
    trabajo->hilo = hilo;
    // Finished workers are reaped on the next request or at the end.
    std::erase_if(m_trabajos, [](const std::shared_ptr<TTrabajo> &t) {
        if (!t->hilo->isFinished()) return false;
        t->hilo->wait();
        delete t->hilo;
        return true;
    });
    m_trabajos.push_back(trabajo);
    hilo->start();
    return pedido;
}

void TCargadorImagenes::Olvidar()
{
    // Makes a result that is already queued stale; the flags below only reach workers that are
    // still running. Nothing is waited for here.
    ++m_pedido;
    for (auto &t : m_trabajos) t->cancelar = true;
}

void TCargadorImagenes::Terminar(int pedido, const QImage &imagen, int estado)
{
    // A worker may have queued its result just before it was cancelled; the number tells that late
    // picture from the one now wanted.
    if (pedido == m_pedido) emit Cargada(pedido, imagen, estado);
}
