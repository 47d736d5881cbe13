#pragma once
// Runs a widget test on the screen of a common laptop, 1366x768: the
// offscreen platform with that one screen. A run on a real X server (xcb,
// with or without a window manager) keeps its own screen.
#include "Prueba.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QTest>

template <class TPrueba> int EjecutarEnPantallaPortatil(int argc, char *argv[])
{
    QTemporaryFile config(QDir::tempPath() + QStringLiteral("/pantalla-XXXXXX.json"));
    if (!config.open()) return 2;
    config.write(R"({"screens": [{"name": "portatil", "x": 0, "y": 0, "width": 1366, "height": 768,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.flush();
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toUtf8());
    TAplicacionDePrueba app(argc, argv);
    TPrueba t;
    return QTest::qExec(&t, argc, argv);
}
