#pragma once
// TFImagenesAPublicar: the company's pictures with their upload state, and
// the upload of the ones this machine has to the image server (all of them,
// or the selected row). The upload runs on a worker thread with its own
// FTP connection and reports by queued signals, so the window keeps
// answering and can stop the run; the marks are written here, on the
// window's thread, as each file arrives.
//
// A module window of its own rather than the report base: the list can hold
// hundreds of thousands of rows and its state column looks at the disk only
// for the rows on screen.
#include "base/CapaVentanas.h"
#include "clients/rules/ImagenesAPublicar.h"
#include "widgets/FormBaseMDI.h"
#include <atomic>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTableView;
class QThread;

class TFImagenesAPublicar : public TFFormBaseMDI {
    Q_OBJECT
public:
    explicit TFImagenesAPublicar(QWidget *parent = nullptr);
    ~TFImagenesAPublicar() override;

    ImagenesAPublicar::TModelo *qInforme;
    QTableView *DBSGInforme;
    QCheckBox *CBSoloWeb;
    QWidget *PProgreso;
    QProgressBar *GProgreso, *GImagenActual;
    QLabel *LProcesadas;
    QAction *AProcesar, *ASincronizar, *ASincronizarImagen, *ADetener, *AVerInmueble;

    void AProcesarExecute();
    void ASincronizarExecute();          // asks first
    void SincronizarImagenes();          // every row
    void SincronizarImagenSeleccionada();
    void AVerInmuebleExecute();
    bool Sincronizando() const { return m_hilo != nullptr; }

signals:
    // A run ended (after its messages); tests wait on it.
    void SincronizacionTerminada(bool ok);

protected:
    void FormShowPrimeraVez() override;
    void FormClose(QCloseEvent *e) override;

private:
    void Correr(const QVector<ImagenesAPublicar::TFila> &filas, bool unaFila);
    void Terminado(const ImagenesAPublicar::TResultado &r, bool unaFila, int filaActual);
    void MostrarAvance(const ImagenesAPublicar::TAvance &a);
    void Detener();
    QThread *m_hilo = nullptr;
    std::atomic_bool m_detener{false};
};
