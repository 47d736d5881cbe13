#include "TFMenu.h"
#include "Globales.h"
#include "Mensajes.h"
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

TFMenu::TFMenu(QWidget *parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    setCentralWidget(m_area);
    setWindowTitle(QStringLiteral("Varentis"));
    resize(1024, 700);
    SetVentanaPrincipal(this);
    Mensajes::SetVentanaPadre(this);
}

bool TFMenu::Iniciar()
{
    statusBar()->addPermanentWidget(new QLabel(Sesion::EstadoServidor, this));
    return true;
}
