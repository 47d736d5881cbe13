#pragma once
// Small helpers the writers of tenant payments share (the engine, its
// concern classes and the guaranteed month): how a line's optional flags and
// ids are bound, the due-day rule, the receipt series of a contract and the
// closing words of every "another user changed it" message. Not for use
// outside collections' rules.
#include "session/SeriesRecibo.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class TAlquiler;
struct TLineaPago;

namespace ComunPagoAlquiler {
inline const QString Si = QStringLiteral("Sí"), No = QStringLiteral("No");
// A flag that may be unset (NULL) in the row.
QVariant Bandera(const std::optional<bool> &b);
std::optional<bool> Bandera(const QVariant &v);
// An id of 0 is no id: NULL in the row.
QVariant Id(int id);
// The PagosAlquilerDet columns every writer of a line fills alike: its
// links (fixed expense, contract expense, scheduled concept, advance) and
// its flags. The text, the amount and the keys are each writer's own.
QVariantMap ColumnasDeLinea(const TLineaPago &l);
// The day of `dia` in the month of `f`, the month's last day when it lacks it.
QDate DiaEnMes(const QDate &f, int dia);
// A contract with a collecting entity numbers its tenant receipts in the
// entity's series, any other in the company's tenant series.
SeriesRecibo::TSerie SerieDe(const TAlquiler &a);
// Appended to every refusal caused by another user's change.
extern const QString VuelvaAAbrir;
}
