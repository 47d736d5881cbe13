/*
 * Checks, copies and writes one comparable property. The three steps are independent and the
 * caller orders them: the check sees the texts as typed, the picture copy works on the image
 * folder without touching any row, and the write changes the cached list with the record exactly
 * as given, picture path included.
 */
#include "clients/rules/InmuebleComparableABM.h"
#include "base/Error.h"
#include "clients/rules/ImagenesInmueble.h"
#include "db/FilasEnCache.h"
#include "session/FuncionesSesion.h"
#include <QDir>
#include <QImageReader>

QString InmuebleComparableABM::Titulo(QChar modo)
{
    if (modo == u'A') return QStringLiteral("Nuevo inmueble comparable");
    if (modo == u'M') return QStringLiteral("Modificación del inmueble");
    return QStringLiteral("Detalle del inmueble");
}

QStringList InmuebleComparableABM::Validar(const QString &direccion, const QString &valor)
{
    QStringList lineas;
    if (direccion.trimmed().isEmpty()) lineas << QStringLiteral("- Debe indicar la ubicación del Inmueble.");
    if (valor.trimmed().isEmpty()) lineas << QStringLiteral("- Debe indicar el valor del Inmueble.");
    return lineas;
}

QString InmuebleComparableABM::GuardarCopia(const QString &origen, const QString &codigo)
{
    try {
        QImageReader lector(origen);
        const QImage imagen = lector.read();
        // Thrown inside the try on purpose, so that an unreadable picture and a failed save leave
        // by the same catch as a returned text.
        if (imagen.isNull()) throw EZupel(QStringLiteral("No se pudo cargar la imagen: : ") + lector.errorString());
        const QString nombre = ImagenesInmueble::ParteSegura(ImagenesInmueble::NombreDeArchivo(origen));
        ImagenesInmueble::GuardarReducida(imagen, QDir(ImagenesInmueble::CarpetaDeInmueble(codigo)).filePath(nombre));
        return {};
    } catch (const EZupel &e) {
        const QString t = e.Mensaje();
        // The text thrown above already starts with the prefix, so it is returned as it is; an
        // error raised by the image helpers gets the prefix added once.
        return t.startsWith(QStringLiteral("No se pudo cargar la imagen")) ? t : QStringLiteral("No se pudo cargar la imagen: : ") + t;
    }
}

namespace {
QVariantMap Columnas(const TInmuebleComparable &c)
{
    // The keys are the column names of the cached list. When a row is modified, a column missing
    // from this map is not passed on, so a new editable field must be added here too.
    return {{QStringLiteral("idPais"), c.idPais},
            {QStringLiteral("idProvincia"), c.idProvincia},
            {QStringLiteral("idLocalidad"), c.idLocalidad},
            {QStringLiteral("direccion"), c.direccion},
            {QStringLiteral("piso"), c.piso},
            {QStringLiteral("depto"), c.depto},
            {QStringLiteral("medidas"), c.medidas},
            {QStringLiteral("superficie"), c.superficie},
            {QStringLiteral("valor"), c.valor.ToVariant()},
            {QStringLiteral("descripcion"), c.descripcion},
            {QStringLiteral("nombreFuente"), c.nombreFuente},
            {QStringLiteral("telefonoFuente"), c.telefonoFuente},
            {QStringLiteral("linkFuente"), c.linkFuente},
            {QStringLiteral("rutaImagen"), c.rutaImagen}};
}
}

void InmuebleComparableABM::Escribir(TFilasEnCache &lista, int fila, const TInmuebleComparable &c)
{
    QVariantMap valores = Columnas(c);
    const bool alta = fila < 0;
    // The audit fields go into the same map before the write, so they reach the row together with
    // the edited columns. Any negative fila counts as a new row.
    SetCamposAuditoria(valores, alta ? u'A' : u'M');
    if (alta) lista.Agregar(valores);
    else lista.Modificar(fila, valores);
}
