#pragma once
// Early termination of a contract: the dialog gathers a date and a reason;
// the contract list and the payments hub write it with Cancelar.
#include <QDate>
#include <QString>

namespace CancelarContrato {
// The contract column that receives the reason.
constexpr int LargoMaximoMotivo = 50;
QString TituloPorDefecto();
QString PreguntaConfirmacion();
// In one transaction: the contract cancelled and inactive with the date and
// reason, the property description and owner name frozen as they are now,
// and the property available again. Raises EZupel, writing nothing.
void Cancelar(int idAlquiler, const QDate &fecha, const QString &motivo);
}
