#pragma once
// TFBienvenida: the welcome dialog with the first-steps videos and the
// company's choice to show it at every login.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QCheckBox;

class TFBienvenida : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFBienvenida(QWidget *parent = nullptr);

    QCheckBox *CBMostrar;
    // Keeps the choice in the session and in the company row at once.
    void CBMostrarClick();
    // Opens one of the video pages (a path under the maker's web server).
    void AbrirVideo(const QString &ruta);

    static QStringList RutasVideos();
};
