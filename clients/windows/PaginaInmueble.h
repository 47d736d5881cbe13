#pragma once
// TPaginaInmueble: what the property editor's tabs share. Each tab is one
// page over the editor's data module (TDM_Inmuebles): it builds its own
// boxes, lists and actions, binds the boxes named after a column to the
// property row, and shows itself for the mode the editor was opened in.
// Nothing is written to the database by a page: the editor's "Aceptar"
// saves the whole property.
//
//   auto *p = new TPaginaInmuebleGastos(dm, tabs);
//   p->Enlazar();             // after the data module opened the property
//   p->Mostrar(u'M', false);  // mode and whether the change is limited
//
// The shared pieces: the lists (a read-only grid and its buttons), the check
// boxes that write a column, and the persons shown by id with a picker when
// the id no longer belongs to the company.
#include "base/CapaVentanas.h"
#include "clients/rules/Persona.h"
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractItemModel;
class QAction;
class QCheckBox;
class QFormLayout;
class QLabel;
class QTableView;
class QToolButton;
class TDM_Inmuebles;
class TDBZupelLookupComboBox;
class TEtiquetaEnlace;

// An action whose trigger runs a method of its owner.
template <class O> QAction *NuevaAccion(O *dueno, const QString &texto, void (O::*metodo)())
{
    auto *a = new QAction(texto, dueno);
    QObject::connect(a, &QAction::triggered, dueno, [dueno, metodo] { (dueno->*metodo)(); });
    return a;
}

// The three ways a document of the property is given.
enum class TAccionDocumento { Vista, Pdf, Mail };

class TPaginaInmueble : public QWidget {
    Q_OBJECT
public:
    static inline const QString Puntos = QStringLiteral(".......................................................");

    TPaginaInmueble(TDM_Inmuebles *dm, QWidget *parent);
    // Binds the page's boxes named after a column (data-aware edits and
    // lists, and the check boxes) to the property row.
    virtual void Enlazar();
    // Shows the opened property for the mode ('A' new, 'C' in a contract,
    // 'D' view, 'M' change); limitada: a change that keeps owner and operations.
    virtual void Mostrar(QChar modo, bool limitada);

    // A read-only grid of one row at a time.
    static QTableView *Grilla(QAbstractItemModel *modelo, QWidget *padre);
    // The grid's current row, -1 when none.
    static int Fila(const QTableView *grilla);
    // Runs the action on the grid's current row, when there is one.
    static void ConFila(const QTableView *grilla, const std::function<void(int)> &accion);
    static QToolButton *Boton(QAction *a, QWidget *padre);
    static QWidget *EnFila(QWidget *padre, const QList<QWidget *> &controles);
    // The map picture: a click on it opens the map service by address.
    static TEtiquetaEnlace *ImagenMapa(const QString &nombre, QWidget *padre);
    // A list box named after a column, offering the column's fixed list.
    static TDBZupelLookupComboBox *ListaFija(const QString &campo, QWidget *padre);

protected:
    // A check box writing 1 or 0 to the column it is named after.
    QCheckBox *Casilla(const QString &campo, const QString &texto, QWidget *padre);
    bool Detalle() const { return m_modo == u'D'; }

    // The person of the company with that id; when there is none and a title
    // is given, the one picked in the person search under that title.
    std::optional<TPersona> BuscarPersona(int idPersona, const QString &tituloSiFalta = {});
    // The person picked in the person search under that title.
    std::optional<TPersona> ElegirPersona(const QString &titulo);
    // Labels of a person's data, each reading a field; dots for no person.
    using TEtiquetasPersona = QList<std::pair<QLabel *, QString TPersona::*>>;
    static void MostrarPersona(const TEtiquetasPersona &etiquetas, const std::optional<TPersona> &persona);
    // A dotted label as a row of the form.
    static QLabel *FilaPersona(QFormLayout *f, const QString &titulo, QWidget *padre);

    TDM_Inmuebles *m_dm;
    QChar m_modo = u'A';
    bool m_limitada = false;
};
