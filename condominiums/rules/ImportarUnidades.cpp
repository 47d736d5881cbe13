/*
 * Turns a sheet already read into unit rows for the grid, all in memory. Filas checks and builds
 * the whole list, and Reemplazar then swaps it in for what the grid held. A bad coefficient is
 * raised while building, so calling Filas first leaves the grid as it was.
 */
#include "condominiums/rules/ImportarUnidades.h"
#include "condominiums/rules/ConsorcioABM.h"
#include "base/Currency.h"
#include "base/Error.h"
#include "base/Funciones.h"

namespace {

// A numeric cell shows its integer part (truncated): "3", not "3.0".
QString TextoUbicacion(const TCeldaPlanilla &c)
{
    if (!c.numero) return c.texto.trimmed();
    Currency v;
    // A cell marked numeric whose text does not read as an amount keeps that text.
    if (!LeerImporte(c.texto.trimmed(), v)) return c.texto.trimmed();
    return QString::number(v.ParteEntera());
}
}

QString ImportarUnidades::Ubicacion(const TFilaPlanilla &f)
{
    // "A", "2" and a numeric 3.0 give "A - 2 3"; the separators stay even when the cells are
    // empty.
    return QString(f.Celda(3).texto.trimmed() + QStringLiteral(" - ") + f.Celda(4).texto.trimmed() + u' ' + TextoUbicacion(f.Celda(5)))
        .left(50);
}

QList<QVariantMap> ImportarUnidades::Filas(const TPlanilla &planilla, const QString &nombreArchivo)
{
    QList<QVariantMap> filas;
    for (const TFilaPlanilla &f : planilla.filas) {
        if (f.numero < 2) continue; // the heading
        ConsorcioABM::TUnidad u;
        // Sheet row 2 is unit 1; a row number absent from the sheet leaves a gap in the units'
        // numbers.
        u.numero = f.numero - 1;
        u.codExterno = f.Celda(1).texto.trimmed().left(50);
        u.ubicacion = Ubicacion(f);
        const QString coef = f.Celda(6).texto.trimmed();
        // An empty coefficient is no error: the unit keeps its starting value.
        if (!coef.isEmpty() && !LeerImporte(coef, u.coeficiente))
            throw EZupel(LectorPlanilla::MensajeError(nombreArchivo,
                                                       QStringLiteral("el coeficiente de la fila %1 no es un número: «%2»").arg(f.numero).arg(coef)));
        QString nombre = f.Celda(7).texto.trimmed().left(50);
        if (nombre.isEmpty()) nombre = SinDefinir;
        u.propietario = nombre;
        QVariantMap fila = ConsorcioABM::FilaUnidad(TModoUnidadFuncionalABM::Alta, u);
        fila.insert(QStringLiteral("propietarioNuevo"), 1);
        fila.insert(QStringLiteral("nombreNuevo"), nombre);
        fila.insert(QStringLiteral("codigoNuevo"), f.Celda(2).texto.trimmed().left(50));
        filas << fila;
    }
    return filas;
}

void ImportarUnidades::Reemplazar(TFilasEnCache &unidades, const QList<QVariantMap> &filas)
{
    while (unidades.Filas() > 0) unidades.Eliminar(unidades.Filas() - 1);
    for (const QVariantMap &f : filas) unidades.Agregar(f);
}

QString ImportarUnidades::Pregunta()
{
    return QStringLiteral("Al cargar las unidades desde un Excel se borrarán todos los datos generados ¿ desea continuar ?");
}
