#pragma once
// The about box: which server the program works on, the database and
// program versions, the computer's network address, and the maker's web and
// mail addresses. A click on the picture or on the panel closes it.
#include "base/CapaVentanas.h"
#include <QDialog>
#include <functional>

class QFormLayout;
class QLabel;
class TEtiquetaEnlace;

class TFAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit TFAcercaDe(QWidget *parent = nullptr);
    // The network-card address shown; unset, the one the login records (GetDireccionMAC).
    std::function<QString()> DireccionMAC;
    // The executable's version the Launcher recorded, or the one the program was built as.
    static QString VersionPrograma(const QString &informada);

    QLabel *LServidor;
    QLabel *lbVersion;
    QLabel *LVersionExe;
    QLabel *LMac;
    TEtiquetaEnlace *LWeb;
    TEtiquetaEnlace *LMail;
    TEtiquetaEnlace *Imagen;

protected:
    // Filled each time it is shown.
    void showEvent(QShowEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void Completar();
    QFormLayout *m_datos;
};
