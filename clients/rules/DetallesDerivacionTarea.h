#pragma once
// The answer history of one derivation, newest first.
#include <QDate>
#include <QList>
#include <QString>

struct TRespuestaTarea {
    QDate fecha;
    QString estado;
    QString usuario;
    QString respuesta; // the first 255 characters
};

namespace DetallesDerivacionTarea {
// 1 "Pendiente" ... 5 "Devuelta", other "No Definido".
QString TextoEstado(int idEstado);
QList<TRespuestaTarea> Historial(int idDerivacion);
}
