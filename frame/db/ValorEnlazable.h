#pragma once
// A value as every statement binds it. Text holding half of a surrogate pair
// alone (pasted from a broken source) gets U+FFFD in its place: the embedded
// engine's conversion would take the next character as the missing half and
// lose it, and the server's would change the text on its own terms.
#include <QVariant>

QVariant ValorEnlazable(const QVariant &valor);
