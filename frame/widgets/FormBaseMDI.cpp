/*
 * Ties a module window to its work-area frame: it turns activation, whether of the frame or of a
 * window shown alone, into Activada, and an accepted close into Cerrada.
 */
#include "widgets/FormBaseMDI.h"
#include <QCloseEvent>
#include <QFrame>
#include <QMdiSubWindow>

TFFormBaseMDI::TFFormBaseMDI(QWidget *parent) : TFFormBase(parent), TituloListado(QStringLiteral("Listado de "))
{
    setAttribute(Qt::WA_DeleteOnClose);
    Panel2->setVisible(false);
    resize(1000, 650);
}

QMdiSubWindow *TFFormBaseMDI::SubVentana() const { return qobject_cast<QMdiSubWindow *>(parentWidget()); }

void TFFormBaseMDI::FormShowPrimeraVez()
{
    TFFormBase::FormShowPrimeraVez();
    QMdiSubWindow *sub = SubVentana();
    if (!sub) return;
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
        if ((ahora & Qt::WindowActive) && !(antes & Qt::WindowActive)) FormActivate();
    });
    sub->showMaximized();
    // The frame may have become active before the connection above existed, and that change would
    // go untold.
    if (sub->isActiveWindow() || (sub->windowState() & Qt::WindowActive)) FormActivate();
}

void TFFormBaseMDI::FormActivate() { emit Activada(windowTitle()); }

void TFFormBaseMDI::changeEvent(QEvent *e)
{
    TFFormBase::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !SubVentana() && isActiveWindow()) FormActivate();
}

void TFFormBaseMDI::FormClose(QCloseEvent *e) { e->accept(); }

void TFFormBaseMDI::closeEvent(QCloseEvent *e)
{
    FormClose(e);
    // FormClose may have ignored the event, and then the window is still open.
    if (e->isAccepted()) emit Cerrada();
}

void TFFormBaseMDI::ACerrarExecute()
{
    if (CerrarListaAbierta()) return;
    if (QMdiSubWindow *sub = SubVentana()) sub->close();
    else close();
}

void TFFormBaseMDI::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Ignored and not passed to the base class, so the key goes on to the parent widget.
        e->ignore();
        return;
    }
    TFFormBase::keyPressEvent(e);
}
