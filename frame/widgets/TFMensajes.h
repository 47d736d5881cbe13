#pragma once
// The list of validation failures ("- ..." lines) shown before a save.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QPlainTextEdit;

class TFMensajes : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFMensajes(QWidget *parent = nullptr);
    // Makes this window the message service's way of showing validation lines.
    static void Instalar();
    void AgregarMensaje(const QString &texto);
    void AgregarMensajes(const QStringList &lista, bool limpiar);
    void SetLinkSolucion(const QString &link);
    QString Texto() const;

    QAction *AVerVideoAyuda;
    QToolBar *TB_video;

private:
    QPlainTextEdit *Memo1;
    QString m_link;
};
