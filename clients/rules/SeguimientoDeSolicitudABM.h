#pragma once
// The rules of one follow-up of a request: what the dialog must hold before
// it is accepted, and the cached row the request editor keeps for it.
#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace SeguimientoDeSolicitudABM {
// Reminder interval in days: 1 to 60, 7 for a new follow-up.
constexpr int DiasMinimo = 1, DiasMaximo = 60, DiasPorDefecto = 7;

// "- ..." lines; empty when the follow-up may be accepted. A property code
// typed but not resolved to a property is refused: the follow-up would
// otherwise keep a property the user did not mean, or none at all.
QStringList Validar(const QString &detalle, const QString &codigoInmueble, int idInmueble);

struct TSeguimiento {
    QDate fecha;
    QString detalle;
    int idInmueble = 0; // 0: none
    QString codigo;
    int idUsuario = 0;
    QString usuario;
    int idEstado = 1;
    QString estado;
    QString respuesta;
    int diasRecordatorio = 0; // 0: no reminder
};
// The values of the editor's cached row (a property of 0 is stored as null).
QVariantMap Fila(const TSeguimiento &s);
QString Titulo(QChar modo);
}
