#pragma once
// The main window: an MDI frame that module windows open in.
#include <QMainWindow>

class QMdiArea;

class TFMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMenu(QWidget *parent = nullptr);
    // Second step of construction: login and session; false ends the program.
    bool Iniciar();
    QMdiArea *Area() const { return m_area; }

private:
    QMdiArea *m_area;
};
