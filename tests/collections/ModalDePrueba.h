#pragma once
// For window tests that open a modal window: runs `hacer` on the modal
// window of type T as soon as it shows (the caller then triggers what
// opens it).
#include <QApplication>
#include <QTimer>
#include <functional>

template <class T> void CuandoAparezca(std::function<void(T *)> hacer)
{
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, hacer] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            hacer(w);
        }
    });
    t->start();
}
