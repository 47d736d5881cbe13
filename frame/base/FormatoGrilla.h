#pragma once
// The one display rule of the values a grid shows when its column declares
// no kind of its own: Argentine numbers ("1.500,50", two to four decimals,
// as the value carries them), dates as dd/MM/yyyy (with the time only when
// it has one), "Sí"/"No". The engines hand the same value over in different
// clothes (a decimal or a date may come as text, "1500.5000" or
// "2026-12-14"), so text that is exactly a decimal number or an ISO date is
// shown as one. Whole numbers (ids, street and folder numbers) and any other
// text are shown as they are.
#include <QString>
#include <QVariant>

QString TextoDeGrilla(const QVariant &valor);
