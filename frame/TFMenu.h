#pragma once
// The main window: an MDI frame that module windows open in.
#include <QMainWindow>

class QMdiArea;

class TFMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMenu(QWidget *parent = nullptr);
    // Second step of construction: login and session; false (the login was
    // cancelled) ends the program.
    bool Iniciar();
    // Runs the login window on this window's menu; true when a user logged in.
    bool Loguearse();
    QMdiArea *Area() const { return m_area; }

private:
    QMdiArea *m_area;
};
