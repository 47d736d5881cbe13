#pragma once
// TFAgenda: the simple agenda of the company's events, one user's or all
// users', by day, month, overdue or upcoming. It opens with the view the
// main window chose (Sesion::ModoInicialAgenda). On the read-only standby
// server it adds, changes, deletes and finishes nothing.
#include "base/CapaVentanas.h"
#include "clients/rules/Agenda.h"
#include "widgets/FormBaseMDI.h"

class QCalendarWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TGrillaAgenda;

class TFAgenda : public TFFormBaseMDI {
    Q_OBJECT
public:
    explicit TFAgenda(QWidget *parent = nullptr);
    void SetHoy(const QDate &hoy) { m_hoy = hoy; }
    void SetFecha(const QDate &fecha);

    void AProcesarExecute();
    void AAgregarExecute();
    void AModificarExecute();
    void AEliminarExecute();
    void ACambioFechaExecute();
    void AIrAHoyExecute();
    void AOpcionesExecute();
    void AAceptarOpcionesExecute();
    void ACancelarOpcionesExecute();
    void AFinalizarExecute();

    QCalendarWidget *Calendario;
    QComboBox *CBMes, *CBUsuario, *CBVista;
    QSpinBox *SEAnio;
    QLabel *LDia, *LTitulo;
    QWidget *POpciones;
    TGrillaAgenda *DBGEventos;
    QPushButton *BAgregar, *BEliminar, *BModificar, *BOpciones;
    QAction *AAgregar, *AModificar, *AEliminar, *AFinalizar;
    QList<TFilaAgenda> EventosListados;
    Agenda::TVista Vista() const { return m_vista; }

private:
    void AplicarVista();
    // Writes what the dialog gathered: 'A' a new row, 'M' the selected one.
    bool Guardar(QChar modo, const TEvento &evento);
    // The list read again after an action; `guardado`: it followed a save.
    void Releer(bool guardado);
    QDate Hoy() const { return m_hoy.isValid() ? m_hoy : QDate::currentDate(); }
    Agenda::TVista m_vista = Agenda::Dia;
    QDate m_hoy;
    bool m_cambiandoFecha = false;
};
