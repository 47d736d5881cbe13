/*
 * Turns what the image dialog or a list of files gives into column maps for rows of qImagenes, and
 * checks whether an image of some kind may be added. Elegir decodes a file and picks its path
 * without writing; Agregar or Modificar later build the map, encode the picture into a pending
 * file and hand the row over. AgregarVarias does this in one pass and copies the files as they
 * are. The functions keep no state of their own: the rows in the data module tell which names and
 * flags are taken.
 */
#include "clients/rules/ImagenABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "clients/rules/ImagenesInmueble.h"
#include "clients/rules/MDInmuebles.h"
#include "db/FilasEnCache.h"
#include "db/Registro.h"
#include "session/FuncionesSesion.h"
#include <QImageReader>

using ImagenABM::TTipo;

namespace {
const QString CTitulo = QStringLiteral("titulo"), COrigen = QStringLiteral("rutaOrigen"), CRuta = QStringLiteral("ruta"),
              CPrincipal = QStringLiteral("fotoPrincipal"), CWeb = QStringLiteral("publicarEnWeb"), CMapa = QStringLiteral("mapa"),
              CSincronizada = QStringLiteral("sincronizada");

QVariant Bit(bool b) { return b ? 1 : 0; }

// The flags of the kinds: main 1/1, public (the box, 0)/1, private 0/0, map 0/1 with mapa 1.
void PonerBanderas(QVariantMap &v, TTipo tipo, const ImagenABM::TDatos &d)
{
    // Each case writes all three columns, so changing a row to another kind leaves no flag of the
    // old one behind.
    switch (tipo) {
    case TTipo::Principal: v[CPrincipal] = 1; v[CWeb] = 1; v[CMapa] = QVariant(); break;
    case TTipo::Publica: v[CPrincipal] = Bit(d.fotoPrincipal); v[CWeb] = 1; v[CMapa] = QVariant(); break;
    case TTipo::Privada: v[CPrincipal] = 0; v[CWeb] = 0; v[CMapa] = QVariant(); break;
    case TTipo::Ubicacion: v[CPrincipal] = 0; v[CWeb] = 1; v[CMapa] = 1; break;
    case TTipo::Varias: v[CPrincipal] = QVariant(); v[CWeb] = 1; v[CMapa] = QVariant(); break;
    }
}

// Stops at the first row whose flag is set; with no rows the answer is false. Rows still waiting
// for the save count too.
bool AlgunaCon(const TDM_Inmuebles &dm, const QString &campo)
{
    for (int i = 0; i < dm.qImagenes->Filas(); ++i)
        if (ComoBool(dm.qImagenes->Valor(i, campo))) return true;
    return false;
}
}

ImagenABM::TConfiguracion ImagenABM::Configuracion(TTipo tipo)
{
    switch (tipo) {
    case TTipo::Principal: return {true, true, QStringLiteral("Imagen principal")};
    case TTipo::Publica: return {false, true, QStringLiteral("Imagen pública")};
    case TTipo::Privada: return {false, false, QStringLiteral("Imagen privada")};
    // These two leave the switch for the common return below it.
    case TTipo::Ubicacion:
    case TTipo::Varias: break;
    }
    return {false, false, QStringLiteral("Ubicación")};
}

QVariantMap ImagenABM::ValoresAlta(TTipo tipo, const TDatos &d)
{
    QVariantMap v{{CTitulo, d.titulo}, {COrigen, d.rutaOrigen}, {CRuta, d.ruta}, {CSincronizada, QVariant()}};
    PonerBanderas(v, tipo, d);
    SetCamposAuditoria(v, u'A');
    return v;
}

// sincronizada is missing from the first map on purpose: whether it is written depends on the
// kind.
QVariantMap ImagenABM::ValoresModificacion(TTipo tipo, const TDatos &d)
{
    QVariantMap v{{CTitulo, d.titulo}, {COrigen, d.rutaOrigen}, {CRuta, d.ruta}};
    PonerBanderas(v, tipo, d);
    // For the map image the key is left out, not set to null, because the queries of
    // ImagenesAPublicar read null as unsynchronised.
    if (tipo != TTipo::Ubicacion) v[CSincronizada] = 0;
    SetCamposAuditoria(v, u'M');
    return v;
}

TTipo ImagenABM::TipoParaModificar(TTipo pagina, const QVariant &fotoPrincipal, const QVariant &mapa)
{
    // Only the public page can hold rows of another kind. With mapa 1 the answer is Ubicacion, so
    // Modificar writes mapa 1 again; Publica would have put null there.
    if (pagina != TTipo::Publica) return pagina;
    if (ComoBool(NVL(mapa, 0))) return TTipo::Ubicacion;
    if (ComoBool(NVL(fotoPrincipal, 0))) return TTipo::Principal;
    return pagina;
}

QString ImagenABM::ControlAlta(const TDM_Inmuebles &dm, TTipo tipo)
{
    // The code, which names the folder, comes from the type.
    if (dm.qInmueble->Valor(QStringLiteral("idTipoInmueble")).toInt() <= 0 || dm.Codigo().trimmed().isEmpty())
        return QStringLiteral("Por favor seleccione un tipo de inmueble");
    // The kinds other than Principal and Ubicacion have no limit here and need just the property
    // type and code.
    if (tipo == TTipo::Principal && AlgunaCon(dm, CPrincipal))
        return QStringLiteral("Solo se puede agregar una imagen principal para el inmueble.");
    if (tipo == TTipo::Ubicacion && AlgunaCon(dm, CMapa))
        return QStringLiteral("Solo se puede agregar una imagen mapa para el inmueble.");
    return {};
}

QStringList ImagenABM::Validar(const QString &titulo, const QString &ruta, const QString &rutaOrigen)
{
    QStringList e;
    if (titulo.trimmed().isEmpty()) e << QStringLiteral("- Debe indicar un título para la imagen.");
    if (ruta.trimmed().isEmpty()) e << QStringLiteral("- Debe indicar el archivo de imagen.");
    // An empty rutaOrigen passes, having length 0. The message holds the length, so two paths that
    // are equally too long give the same line, which removeDuplicates reduces to one.
    for (const QString &r : {ruta, rutaOrigen})
        if (const QString l = ImagenesInmueble::ControlLargo(r); !l.isEmpty()) e << l;
    e.removeDuplicates();
    return e;
}

// Leaving out `excepto` keeps a row being changed from counting its own path as taken; -1 matches
// no index.
QStringList ImagenABM::RutasOcupadas(const TDM_Inmuebles &dm, int excepto)
{
    QStringList r;
    for (int i = 0; i < dm.qImagenes->Filas(); ++i)
        if (i != excepto) r << ComoTexto(dm.qImagenes->Valor(i, CRuta));
    return r;
}

ImagenABM::TEleccion ImagenABM::Elegir(const QString &codigo, const QString &archivo, const QStringList &ocupadas)
{
    QImageReader lector(archivo);
    // Applies the turn stored in the file's metadata to the pixels, since the re-encoded copy will
    // not carry that metadata.
    lector.setAutoTransform(true);
    TEleccion e;
    e.imagen = lector.read();
    if (e.imagen.isNull()) throw EZupel(QStringLiteral("No se pudo cargar la imagen: : ") + lector.errorString());
    e.imagen = e.imagen.convertToFormat(QImage::Format_RGB888); // 24-bit colour, never grey
    e.ruta = ImagenesInmueble::RutaLibre(ImagenesInmueble::RutaDeCarpeta(codigo), archivo, ocupadas);
    e.rutaOrigen = archivo;
    return e;
}

namespace {
// The chosen picture, re-encoded into the temporary folder, as the row's pending file.
void Preparar(TDM_Inmuebles &dm, QVariantMap &v, const ImagenABM::TDatos &d)
{
    // Without a new picture the map gets no pending column, so a change of title alone writes no
    // file.
    if (d.imagen.isNull()) return;
    const QString pendiente = dm.NuevoArchivoPendiente(d.ruta);
    ImagenesInmueble::GuardarReducida(d.imagen, pendiente);
    v[TDM_Inmuebles::ColumnaPendiente] = pendiente;
}
}

int ImagenABM::Agregar(TDM_Inmuebles &dm, TTipo tipo, const TDatos &d)
{
    QVariantMap v = ValoresAlta(tipo, d);
    // Runs before the row is added: if the encoding throws, qImagenes is still as it was.
    Preparar(dm, v, d);
    return dm.qImagenes->Agregar(v);
}

void ImagenABM::Modificar(TDM_Inmuebles &dm, int fila, TTipo tipo, const TDatos &d)
{
    QVariantMap v = ValoresModificacion(tipo, d);
    Preparar(dm, v, d);
    dm.qImagenes->Modificar(fila, v);
}

void ImagenABM::AgregarVarias(TDM_Inmuebles &dm, const QString &codigo, const QStringList &archivos)
{
    const QString carpeta = ImagenesInmueble::RutaDeCarpeta(codigo);
    for (int n = 0; n < archivos.size(); ++n) {
        // The taken names are read again for each file so that rows added by earlier turns count:
        // two files called foto.jpg become foto.jpg and foto_1.jpg.
        const QString ruta = ImagenesInmueble::RutaLibre(carpeta, archivos.at(n), RutasOcupadas(dm));
        // mid(2) cuts the "- " that ControlLargo puts in front for the list shown by Validar.
        for (const QString &r : {ruta, archivos.at(n)})
            if (const QString l = ImagenesInmueble::ControlLargo(r); !l.isEmpty()) throw EZupel(l.mid(2));
        const QString pendiente = dm.NuevoArchivoPendiente(ruta);
        ImagenesInmueble::CopiarSinCambios(archivos.at(n), pendiente);
        // The fields not given keep their defaults, so imagen is null; the pending file was
        // already made by the copy above.
        QVariantMap v = ValoresAlta(TTipo::Varias, {QStringLiteral("Imagen ") + QString::number(n), archivos.at(n), ruta});
        v[TDM_Inmuebles::ColumnaPendiente] = pendiente;
        dm.qImagenes->Agregar(v);
    }
}
