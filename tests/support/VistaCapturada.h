#pragma once
// A preview window caught when it opens inside what a test runs (a save, a
// print started from a dialog): its first page's texts and whether it
// offers saving as a PDF, read and then closed. Start() before the action;
// the preview is looked for until it shows.
#include "widgets/VistaPrevia.h"
#include <QApplication>
#include <QStringList>
#include <QTimer>

class TVistaCapturada : public QObject {
public:
    TVistaCapturada()
    {
        m_buscar.setInterval(20);
        connect(&m_buscar, &QTimer::timeout, this, [this] {
            auto *v = qobject_cast<TFVistaPrevia *>(QApplication::activeModalWidget());
            if (!v) return;
            m_buscar.stop();
            textos = v->Documento().Textos(0);
            guardable = v->AGuardarPDF->isEnabled() && v->AGuardarPDF->isVisible();
            v->close();
        });
    }
    void Empezar() { m_buscar.start(); }

    QStringList textos;     // of the first page
    bool guardable = false; // "save as PDF" offered

private:
    QTimer m_buscar;
};
