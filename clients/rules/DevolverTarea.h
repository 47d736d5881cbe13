#pragma once
// Returning a received task with an answer, or reopening a returned one: a
// history row and the derivation's latest answer and state, in one
// transaction (a history row never stands for an update that did not happen).
#include <QDate>
#include <QStringList>

namespace DevolverTarea {
inline const QString MensajeFaltaRespuesta = QStringLiteral("- Debe indicar la respuesta de la tarea.");
inline const QString Pregunta = QStringLiteral("¿Confirma devolver la tarea?");
inline const QString MensajeDevuelta = QStringLiteral("La tarea fué devuelta correctamente.");

QStringList Validar(bool respuestaObligatoria, const QString &respuesta);
void Guardar(int idDerivacion, int nuevoEstado, const QDate &fecha, const QString &respuesta);
}
