#pragma once
// TCamposEvento: the fields of one agenda event as both event dialogs show
// them: date, hour or all day, title, property by code, state, assignee, the
// details and four related persons. It reads an event into the fields and
// gives it back; saving is the dialogs' business.
#include "base/CapaVentanas.h"
#include "clients/rules/Evento.h"
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TCampoInmueble;
class TCampoPersona;

class TCamposEvento : public QWidget {
    Q_OBJECT
public:
    // `estados`: how many states the state list offers (3 in the simple
    // agenda, 4 with "Derivada" in the commercial one).
    TCamposEvento(int estados, const QString &tituloDescripcion, const QString &tituloUsuario, QWidget *parent = nullptr);

    // The mode decides how a property code is looked up ('A' finds only an
    // available property).
    void SetModo(QChar modo);
    void Cargar(const TEvento &e);
    // The event as the fields hold it (idEvento as loaded).
    TEvento Leer() const;
    void SoloLectura();
    void SetFecha(const QDate &fecha);
    // Today, now, pending, the current user: a new event.
    void Nuevo();

    // The property code rule, run when the code box is left.
    void SalirDeCodigo();
    void CBTodoElDiaClick();
    void ABuscarInmuebleExecute();
    void AVerDetallesExecute();
    // The property held (0: none; a code box left blank holds none).
    int IdInmueble() const;

    QDateEdit *DTPFecha;
    QLabel *LHora;
    QLineEdit *EHora, *ETitulo;
    // The property field, and its own code box, button, action and label.
    TCampoInmueble *CInmueble;
    QLineEdit *ECodigo;
    QCheckBox *CBTodoElDia;
    QToolButton *BBuscarInmueble, *BVerDetalles;
    QLabel *LInmueble;
    QComboBox *CBEstado, *CBUsuario;
    QTabWidget *PCPaginas;
    QPlainTextEdit *MDetalle;
    TCampoPersona *Personas[4];
    QAction *ABuscarInmueble, *AVerDetalles;

private:
    QChar m_modo = u'A';
    int m_idEvento = 0;
};
