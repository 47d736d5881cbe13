// Precompiled for the libraries without windows: Qt Core, Gui (reports draw
// pages) and Sql, never Widgets, so a rule that reaches for a window fails
// to build.
#pragma once
#include <QtCore/QtCore>
#include <QtGui/QtGui>
#include <QtSql/QtSql>
