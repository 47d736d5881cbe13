#pragma once
// The rules of the comparable-property dialog of an appraisal: its titles,
// the checks of its accept, and the copy of its reference picture into the
// property's image folder.
#include <QString>
#include <QStringList>

namespace InmuebleComparableABM {
QString Titulo(QChar modo);
// "- Debe indicar la ubicación del Inmueble." / "- Debe indicar el valor del Inmueble.", in that order.
QStringList Validar(const QString &direccion, const QString &valor);
// Re-encodes the chosen picture at quality 50 into the property's image
// folder under its own file name. The row keeps the chosen file's path
// either way; a failure is returned as the text to show ("No se pudo cargar
// la imagen: : ..."), empty when the copy was written.
QString GuardarCopia(const QString &origen, const QString &codigo);
}
