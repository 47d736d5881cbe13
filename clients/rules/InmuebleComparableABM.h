#pragma once
// The rules of the comparable-property dialog of an appraisal: its titles,
// the checks of its accept, and the copy of its reference picture into the
// property's image folder.
#include "base/Currency.h"
#include <QString>
#include <QStringList>
#include <QVariant>

class TFilasEnCache;

// What the editor answers for one comparable: the columns it edits, the
// place ids as the row or the company gave them (null: none).
struct TInmuebleComparable {
    QVariant idPais, idProvincia, idLocalidad;
    QString direccion, piso, depto, medidas, superficie;
    Currency valor;
    QString descripcion, nombreFuente, telefonoFuente, linkFuente, rutaImagen;
};

namespace InmuebleComparableABM {
QString Titulo(QChar modo);
// "- Debe indicar la ubicación del Inmueble." / "- Debe indicar el valor del Inmueble.", in that order.
QStringList Validar(const QString &direccion, const QString &valor);
// Re-encodes the chosen picture at quality 50 into the property's image
// folder under its own file name. The row keeps the chosen file's path
// either way; a failure is returned as the text to show ("No se pudo cargar
// la imagen: : ..."), empty when the copy was written.
QString GuardarCopia(const QString &origen, const QString &codigo);
// Writes the comparable into the property's cached list with its audit
// fields: a new row when fila is -1, else only the edited columns of that
// row, so its other columns stay as they were.
void Escribir(TFilasEnCache &lista, int fila, const TInmuebleComparable &c);
}
