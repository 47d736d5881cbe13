#pragma once
// How a test suite declares its main. Every suite of one folder and one kind
// (rules or windows) is linked into one program, whose main (Corredor.cpp)
// runs the suite its first argument names: a suite registers its main under
// its file's name instead of defining `main`.
//
//   HALVORIN_PRUEBA(TstX)               as QTEST_MAIN(TstX)
//   HALVORIN_PRUEBA_SIN_VENTANAS(TstX)  as QTEST_GUILESS_MAIN(TstX)
//   HALVORIN_PRUEBA_PROPIA(funcion)     a main of the suite's own,
//                                       int funcion(int argc, char *argv[])
#include <QtTest>

namespace Pruebas {
// Registers a suite's main under the name of its file without folder and
// extension (tests/frame/tst_valores.cpp: "tst_valores").
bool Registrar(const char *archivo, int (*principal)(int, char **));
} // namespace Pruebas

#define HALVORIN_PRUEBA_CON_APLICACION(Clase, ...)                                                 \
    namespace {                                                                                    \
    int HalvorinPrueba##Clase(int argc, char *argv[])                                              \
    {                                                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<Clase>();                              \
        __VA_ARGS__                                                                                \
        Clase tc;                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    const bool halvorinRegistrada##Clase = ::Pruebas::Registrar(__FILE__, &HalvorinPrueba##Clase); \
    }

// A window suite that links the frame's windows runs under the program's
// own application object, last guard included (windows/Aplicacion.h): a
// failure a window lets out is met there as the user would meet it.
#if defined(QT_WIDGETS_LIB) && __has_include("windows/Aplicacion.h")
#include "windows/Aplicacion.h"
using TAplicacionDePrueba = TAplicacion;
#define HALVORIN_PRUEBA(Clase) \
    HALVORIN_PRUEBA_CON_APLICACION(Clase, QTEST_QAPP_SETUP(TAplicacionDePrueba) QTEST_DISABLE_KEYPAD_NAVIGATION)
#else
#if defined(QT_WIDGETS_LIB)
#include <QApplication>
using TAplicacionDePrueba = QApplication;
#endif
#define HALVORIN_PRUEBA(Clase) HALVORIN_PRUEBA_CON_APLICACION(Clase, QTEST_MAIN_SETUP())
#endif
#define HALVORIN_PRUEBA_SIN_VENTANAS(Clase) HALVORIN_PRUEBA_CON_APLICACION(Clase, QTEST_QAPP_SETUP(QCoreApplication))
#define HALVORIN_PRUEBA_PROPIA(funcion)                                                \
    namespace {                                                                        \
    const bool halvorinRegistrada##funcion = ::Pruebas::Registrar(__FILE__, &funcion); \
    }
