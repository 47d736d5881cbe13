/*
 * Checks one follow-up of a request and turns it into the row that SolicitudABM caches. Validar
 * refuses a code without a property, and Fila relies on the id alone to decide whether there is
 * one.
 */
#include "clients/rules/SeguimientoDeSolicitudABM.h"

QStringList SeguimientoDeSolicitudABM::Validar(const QString &detalle, const QString &codigoInmueble, int idInmueble)
{
    QStringList l;
    if (detalle.trimmed().isEmpty()) l << QStringLiteral("- Falta indicar el detalle del seguimiento.");
    // Code "A12" with id 0 is refused; an empty code with id 0 is accepted, since the property is
    // optional.
    if (!codigoInmueble.trimmed().isEmpty() && idInmueble <= 0)
        l << QStringLiteral("- El código de inmueble ingresado no corresponde a ningún inmueble, búsquelo con (F4) o déjelo vacío.");
    return l;
}

QVariantMap SeguimientoDeSolicitudABM::Fila(const TSeguimiento &s)
{
    const bool conInmueble = s.idInmueble > 0;
    // The names match the markers and columns set in SolicitudABM::ConfigurarSeguimientos. Nombre,
    // descripcion and codigo serve only the grid, while the ids beside them are what gets written.
    // Without a property both idInmueble and codigo become nulls of their own type, so a leftover
    // code is not shown.
    return {{QStringLiteral("fecha"), s.fecha},
            {QStringLiteral("detalle"), s.detalle},
            {QStringLiteral("idInmueble"), conInmueble ? QVariant(s.idInmueble) : QVariant(QMetaType(QMetaType::Int))},
            {QStringLiteral("codigo"), conInmueble ? QVariant(s.codigo) : QVariant(QMetaType(QMetaType::QString))},
            {QStringLiteral("idUsuario"), s.idUsuario},
            {QStringLiteral("Nombre"), s.usuario},
            {QStringLiteral("idEstado"), s.idEstado},
            {QStringLiteral("descripcion"), s.estado},
            {QStringLiteral("respuesta"), s.respuesta},
            {QStringLiteral("diasRecordatorio"), s.diasRecordatorio}};
}

QString SeguimientoDeSolicitudABM::Titulo(QChar modo)
{
    if (modo == u'A') return QStringLiteral("Nuevo Seguimiento");
    if (modo == u'D') return QStringLiteral("Detalle del Seguimiento");
    if (modo == u'M') return QStringLiteral("Modificación del Seguimiento");
    // Modes other than the three above get the plain title.
    return QStringLiteral("Seguimiento");
}
