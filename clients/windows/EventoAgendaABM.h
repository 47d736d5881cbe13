#pragma once
// TFEventoAgendaABM: the event dialog of the commercial agenda. It creates
// ('A'), copies a received task into the user's own agenda ('C'), shows
// ('D'), changes ('M') and derives ('X') an event to other users.
//
//   TFEventoAgendaABM d(this);
//   d.Inicializar('M', idEvento);
//   d.exec();  // Accepted: saved or derived; the caller refreshes
#include "base/CapaVentanas.h"
#include "clients/rules/EventoAgendaABM.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class TCamposEvento;

class TFEventoAgendaABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFEventoAgendaABM(QWidget *parent = nullptr);
    // Raises EZupel when the event is not found.
    void Inicializar(QChar modo, int idEvento);
    void SetFecha(const QDate &fecha);
    QChar Modo() const { return m_modo; }
    int IdGuardado() const { return m_idGuardado; }

    void AAceptarExecute() override;
    void ADelegarExecute();
    void Button1Click(); // ">"
    void Button2Click(); // ">>"
    void Button4Click(); // "<<"

    TCamposEvento *Campos;
    QWidget *TSDerivar;
    QListWidget *LBUsuarios, *LBDelegar;
    QPushButton *Button1, *Button2, *Button4, *BDelegar;
    QDateEdit *DTPFechaDerivacion;
    QCheckBox *CBRecibirRespuesta;
    QLabel *LSinUsuarios;
    QToolBar *TBCerrar;

private:
    void AbrirDerivacion();
    void MostrarReceptores();
    QChar m_modo = u'A';
    int m_idGuardado = 0;
    QList<TUsuarioAgenda> m_usuarios;
    EventoAgendaABM::TReceptores m_receptores;
};
