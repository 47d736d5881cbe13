#pragma once
// What the owner window tests share: acting on the modal dialog a window
// opens, and a contract loaded as the windows receive it.
#include "contracts/rules/Alquiler.h"
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace ApoyoVentanasPropietarios {
// Acts on the next modal dialog of type T once it is shown; another dialog
// (or none) fails the test and is closed.
template <class T> void AlAbrir(std::function<void(T &)> hacer)
{
    QTimer::singleShot(0, [hacer] {
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!d) {
            if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
            QFAIL("no se abrió el diálogo esperado");
        }
        hacer(*d);
    });
}

inline TAlquiler Cargado(int idAlquiler)
{
    TAlquiler a;
    a.Cargar(idAlquiler);
    return a;
}
}
