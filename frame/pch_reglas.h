// Precompiled for the libraries without windows: Qt Core and Sql, never
// Widgets, so a rule that reaches for a window fails to build. Units that
// draw (reports) include their Qt Gui headers themselves.
#pragma once
#include <QtCore/QtCore>
#include <QtSql/QtSql>
