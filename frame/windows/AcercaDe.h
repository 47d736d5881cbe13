#pragma once
// The about box: which server the program works on, the database and
// program versions, the computer's network address, and the maker's web and
// mail addresses. A click on the picture or on the panel closes it.
#include <QDialog>
#include <functional>

class QLabel;
class TEtiquetaEnlace;

class TFAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit TFAcercaDe(QWidget *parent = nullptr);
    // The network-card address shown (the one the login records).
    std::function<QString()> DireccionMAC;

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
};
