#pragma once
// The main window's entries as data, and the rules that decide which of them
// a user sees and may use. No widget here: the main window (TFMenu) builds
// its menu, side bar and start-screen panels from these tables and asks
// TVisibilidadMenu what to show; the tests drive the rules as a table.
//
// Three rules act on the same elements, and an element is visible (or
// enabled) only when every rule that touches it allows it:
// - the user group's menu rights: menu items by component name; side-bar
//   groups, buttons, start-screen panels and links follow the menu item of
//   the place they reach (an item is reachable only when its parents are);
// - the company settings (Parametros, OpcionesEmpresa, system flags);
// - the read-only mode (secondary server).
// Besides, an entry is enabled only while there is something to open: the
// windows of other parts of the program are registered by class name
// (RegistroVentanas.h) as they are built; until then their entries show
// their caption, disabled.
#include "session/DM_Login.h"
#include "session/Globales.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace MenuPrincipal {

// One item of the main menu. Separators have the caption "-".
struct TItem {
    QString nombre;  // component name: the key of the rights catalogue (Menu_Items)
    QString caption;
    QString padre;   // "" for the menus of the menu bar
    QString accion;  // the entry it runs; "" for a submenu or a separator
};
// Every item, parents before children, in display order.
const QList<TItem> &Items();
const TItem *BuscarItem(const QString &nombre);

// The menu tree for the rights catalogue (Menu_Items), rooted at "Menu
// Principal", without separators.
TItemMenu Arbol();

// Side bar: groups in display order, each with its big-icon buttons.
struct TBoton {
    QString nombre;
    int icono;       // index in the side-bar picture list (IconoBoton)
    QString accion;
    QString sigue;   // the menu item whose visibility it follows ("" = none)
    QString hint;
};
struct TGrupo {
    QString nombre;
    QString caption;
    QString sigue;   // "" = not driven by rights
    QList<TBoton> botones;
};
const QList<TGrupo> &Grupos();
// The picture file (resource path) of a side-bar icon index.
QString IconoBoton(int indice);

// Start screen: the five panels and the links on them.
struct TEnlacePanel {
    QString nombre;
    QString caption;
    QString accion;
    QString sigue;
    bool ocultaEnLectura = false; // the shortcuts for new records
};
struct TPanel {
    QString nombre;
    QString titulo;
    QString sigue;
    QList<TEnlacePanel> enlaces;
};
const QList<TPanel> &Paneles();

// The start screen's figures (the labels the dashboard fills): each opens the
// list it counts, under the rules of that list's menu item.
struct TCifraPanel {
    QString nombre;
    QString accion;
    QString sigue;
};
const QList<TCifraPanel> &Cifras();

// The entries that open a window (or run an operation) of another part of
// the program: entry -> what it opens. The main window runs them through
// RegistroVentanas with this name; until it is registered the entry is
// disabled. `forma` says how the main window expects it opened.
struct TDestino {
    QString accion;
    QString destino; // class name (or operation name) to register
    QString forma;
};
const QList<TDestino> &Destinos();
QString DestinoDe(const QString &accion); // "" when the entry is the main window's own

// The entries the main window runs itself (login, settings, help...).
QStringList AccionesPropias();
}

// The input of the rules.
struct TEntradaVisibilidad {
    // May the user's group reach this menu item (by component name)?
    std::function<bool(const QString &item)> acceso;
    TParametros parametros;
    TOpcionesEmpresa opciones;
    bool modoLectura = false;
    // Has this entry something to open now?
    std::function<bool(const QString &accion)> disponible;
};

class TVisibilidadMenu {
public:
    explicit TVisibilidadMenu(TEntradaVisibilidad entrada);

    // For every menu item, side-bar group and button, start-screen panel and
    // link, the clickable labels and the emergency banner. An unknown name is
    // neither visible nor enabled.
    bool Visible(const QString &elemento) const;
    bool Habilitado(const QString &elemento) const;
    // The entry an element runs now ("" for containers). The clock opens the
    // agenda once it exists, the calendar until then.
    QString Accion(const QString &elemento) const;

    // Every element the rules know.
    static QStringList Elementos();

private:
    struct TElemento;
    const TElemento *Buscar(const QString &nombre) const;
    TElemento Resolver(const TElemento &e) const;
    bool ItemVisible(const QString &nombre) const;
    bool ItemHabilitado(const QString &nombre) const;
    bool EntradaDisponible(const QString &accion) const;

    TEntradaVisibilidad m_e;
};
