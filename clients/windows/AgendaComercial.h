#pragma once
// TFAgendaComercial: the agenda the main window opens. Day, week and general
// views of the events, the user's overdue events and, when the company works
// with tasks passed between users, the tasks the user passed on and the ones
// passed to the user, with counters that turn red while there are any.
// Events are created, changed, shown and derived through TFEventoAgendaABM;
// tasks are returned and reopened through TFDevolverTarea. On the read-only
// standby server every action that writes is disabled.
#include "base/CapaVentanas.h"
#include "clients/rules/AgendaComercial.h"
#include "widgets/FormBaseMDI.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class TGrillaAgenda;

class TFAgendaComercial : public TFFormBaseMDI {
    Q_OBJECT
public:
    explicit TFAgendaComercial(QWidget *parent = nullptr);
    // The date to show (today when the window opens).
    void SetFecha(const QDate &fecha);
    QDate Fecha() const;
    // The date "today" stands for (tests move it; the window uses the clock).
    void SetHoy(const QDate &hoy) { m_hoy = hoy; }

    // Refreshes.
    void RefrescarDia();
    void RefrescarSemana();
    void RefrescarGeneral();
    void RefrescarTareasDerivadas();
    void RefrescarTareasQueTeDerivaron();
    void AActualizarExecute();

    // Event actions.
    void AAgregarEventoVistaDiariaExecute();
    void AModificarEventoVistaDiariaExecute();
    void AEliminarEventoVistaDiariaExecute();
    void AVerDetallesEventosExecute();
    void ADerivarTareaADExecute();
    void AFinalizarEventoExecute();
    void AModificarEventoVencidoExecute();
    void ADerivarTareaVencidaExecute();
    void AEliminarEventoVencidoExecute();
    void AFinalizarEventoVencidoExecute();
    void AFinalizarTodosLosEventosExecute();
    void AAgregarEventoSemanalExecute();
    void AModificarEventoSemanalExecute();
    void AEliminarEventoSEmanalExecute();
    void AAgregarEventoGeneralExecute();
    void AModificarEventoGeneralExecute();
    void AEliminarEventoGeneralExecute();
    // Task actions.
    void AVerDetallesDerivacionExecute();
    void AFinalizarDerivacionExecute();
    void AReAbrirTareaExecute();
    void AEliminarTQMDExecute();
    void ADetallesDerivacionExecute();
    void AVerDetallesTQMDExecute();
    void AIngresarEnAgendaTQMDExecute();
    void ADevolverTareaTQMDExecute();
    void ADetallesDerivacionTQTDExecute();
    // Date navigation.
    void ACambioFechaExecute();
    void AirAhoyExecute();

    QCalendarWidget *Calendario;
    QComboBox *CBMes;
    QSpinBox *SEAnio;
    QLabel *LFecha;
    QLabel *LTareasDerivadas, *LTareasQueTeDerivaron, *PCantDerivadas, *PCantQueTeDerivaron;
    QTabWidget *PCAgenda;
    QWidget *TSVistaDiaria, *TSVistaSemanal, *TSVistaGeneral, *TSTareasDerivadas, *TSTareasQueTeDerivaron;
    TGrillaAgenda *DBGDia, *DBGVencidos, *DBGSemana, *DBGGeneral, *DBGTareasDerivadas, *DBGTareasQueTeDerivaron;
    QCheckBox *CBSoloPendientesDia, *CBSoloPendientesSemana, *CBFinalizados, *CBCancelados, *CBTDFinalizadas, *CBTQTDFinalizadas;
    QComboBox *CBUsuario;
    QLabel *LVencidos, *LInicioSemana, *LFinSemana;

    QAction *AAgregarEventoVistaDiaria, *AModificarEventoVistaDiaria, *AEliminarEventoVistaDiaria, *AVerDetallesEventos,
        *ADerivarTareaAD, *AFinalizarEvento, *AModificarEventoVencido, *ADerivarTareaVencida, *AEliminarEventoVencido,
        *AFinalizarEventoVencido, *AFinalizarTodosLosEventos, *AAgregarEventoSemanal, *AModificarEventoSemanal,
        *AEliminarEventoSEmanal, *AAgregarEventoGeneral, *AModificarEventoGeneral, *AEliminarEventoGeneral,
        *AVerDetallesDerivacion, *AFinalizarDerivacion, *AReAbrirTarea, *AEliminarTQMD, *ADetallesDerivacion,
        *AVerDetallesTQMD, *AIngresarEnAgendaTQMD, *ADevolverTareaTQMD, *ADetallesDerivacionTQTD, *AActualizar, *AirAhoy;

    // The rows each grid shows.
    QList<TFilaAgenda> EventosDia, EventosVencidos, EventosSemana, EventosGenerales;
    QList<TFilaTarea> TareasDerivadas, TareasQueTeDerivaron;

private:
    QWidget *CrearIzquierda();
    QWidget *CrearVistaDiaria();
    QWidget *CrearVistaSemanal();
    QWidget *CrearVistaGeneral();
    QWidget *CrearTareasDerivadas();
    QWidget *CrearTareasQueTeDerivaron();
    QAction *Accion(const QString &texto, void (TFAgendaComercial::*metodo)());
    void AplicarConfiguracion();
    // Enables each action by the selected row and, for writes, by the mode.
    void ActualizarAcciones();
    void MostrarContador(QLabel *panel, int cantidad);
    // Shared shapes of the actions.
    int EventoDe(const TGrillaAgenda *grilla, const QList<TFilaAgenda> &filas) const;
    const TFilaTarea *TareaDe(const TGrillaAgenda *grilla, const QList<TFilaTarea> &filas) const;
    void AgregarEvento(void (TFAgendaComercial::*refrescar)());
    void AbrirEvento(QChar modo, int idEvento, TGrillaAgenda *grilla, void (TFAgendaComercial::*refrescar)());
    void EliminarEvento(int idEvento, const QString &pregunta, void (TFAgendaComercial::*refrescar)());
    // A view read again after an action; `guardado`: it followed a save.
    void Refrescar(void (TFAgendaComercial::*refrescar)(), bool guardado);
    void FinalizarEvento(int idEvento);
    void Historial(const TFilaTarea *t);

    QDate Hoy() const;
    bool eventFilter(QObject *o, QEvent *e) override;
    QDate m_hoy;
    bool m_cambiandoFecha = false;
};
