#pragma once
// Small helpers the units of the tenant payment engine share (the engine
// and its concern classes): how a line's optional flags and ids are bound,
// the due-day rule, the receipt series of a contract and the closing words
// of every "another user changed it" message. Not for use outside them.
#include "session/SeriesRecibo.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class TAlquiler;

namespace ComunPagoAlquiler {
inline const QString Si = QStringLiteral("Sí"), No = QStringLiteral("No");
// A flag that may be unset (NULL) in the row.
QVariant Bandera(const std::optional<bool> &b);
std::optional<bool> Bandera(const QVariant &v);
// An id of 0 is no id: NULL in the row.
QVariant Id(int id);
// The day of `dia` in the month of `f`, the month's last day when it lacks it.
QDate DiaEnMes(const QDate &f, int dia);
// A contract with a collecting entity numbers its tenant receipts in the
// entity's series, any other in the company's tenant series.
SeriesRecibo::TSerie SerieDe(const TAlquiler &a);
// Appended to every refusal caused by another user's change.
extern const QString VuelvaAAbrir;
}
