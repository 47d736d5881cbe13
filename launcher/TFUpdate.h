#pragma once
// The update window of the Launcher: the installed and the published version,
// the download with its progress, and the start of the main program.
#include "base/CapaVentanas.h"
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class TLauncher;

class TFUpdate : public QDialog {
    Q_OBJECT
public:
    explicit TFUpdate(TLauncher &launcher, QWidget *parent = nullptr);
    ~TFUpdate() override;
    // Second step of the construction: ties the window to the launcher's
    // progress and failures.
    void Inicializar();

    void MostrarVersiones();
    // "Actualizar Varentis": one try per run; the window keeps painting and
    // takes no input while the transfer runs on its own thread.
    void DescargarActualizacion();
    // Starts the main program; a failure is reported and gives false.
    bool EjecutarVarentis();

    QLabel *lblTitulo;
    QLabel *lblAyuda;
    QLabel *lblVersionInstalada;
    QLabel *lblVersionFinal;
    QProgressBar *pbDescarga;
    QLabel *lblProgreso;
    QPushButton *btnActualizar;
    QPushButton *btnEjecutar;
    QLabel *lblProblemas;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void Progreso(qint64 recibidos, qint64 esperado);

    TLauncher &m_launcher;
    bool m_descargando = false;
};

// The program block: the start-up decision, at most one modal showing of the
// window, then the end of the program. Returns the program's exit code.
int EjecutarLauncher(TLauncher &launcher);
