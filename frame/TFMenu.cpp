/*
 * Builds the main window around an MDI area and registers it as the parent for messages. Iniciar
 * then runs the modal login, and the server label reaches the status bar only after the login is
 * accepted.
 */
#include "TFMenu.h"
#include "Globales.h"
#include "LoginUsuario.h"
#include "Mensajes.h"
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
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
    if (!Loguearse()) return false;
    statusBar()->addPermanentWidget(new QLabel(Sesion::EstadoServidor, this));
    return true;
}

bool TFMenu::Loguearse()
{
    TFLoginUsuario login(this);
    login.SetMenu(menuBar());
    login.Inicializar(QCoreApplication::arguments());
    if (login.exec() != QDialog::Accepted) return false;
    // EmpresaActual can be null even after an accepted login; the constructor's title then stays.
    if (EmpresaActual()) setWindowTitle(EmpresaActual()->Nombre);
    return true;
}
