#include "clients/rules/InmuebleComparableABM.h"
#include "base/Error.h"
#include "clients/rules/ImagenesInmueble.h"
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
        if (imagen.isNull()) throw EZupel(QStringLiteral("No se pudo cargar la imagen: : ") + lector.errorString());
        const QString nombre = ImagenesInmueble::ParteSegura(ImagenesInmueble::NombreDeArchivo(origen));
        ImagenesInmueble::GuardarReducida(imagen, QDir(ImagenesInmueble::CarpetaDeInmueble(codigo)).filePath(nombre));
        return {};
    } catch (const EZupel &e) {
        const QString t = e.Mensaje();
        return t.startsWith(QStringLiteral("No se pudo cargar la imagen")) ? t : QStringLiteral("No se pudo cargar la imagen: : ") + t;
    }
}
