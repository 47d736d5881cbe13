/*
 * Walks menu actions recursively, either to show or hide them by the loaded rights or to copy them
 * into a TItemMenu tree that the login registers. Both walks name an item through NombreDeAccion,
 * so the name registered is the one later checked. Rights are loaded before they are applied, and
 * the QMenuBar overloads treat a null bar as an empty list.
 */
#include "widgets/AccesosMenu.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <functional>

namespace {
QString NombreDeAccion(const QAction *a)
{
    if (!a->objectName().isEmpty()) return a->objectName();
    return a->menu() ? a->menu()->objectName() : QString();
}

QString SinAceleradores(QString texto)
{
    // A doubled mark stands for a literal ampersand, so it is parked as \x01 while the single ones
    // go: "&Altas && Bajas" becomes "Altas & Bajas".
    texto.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    texto.remove(u'&');
    texto.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return texto;
}
}

void Accesos::AplicarAMenu(const QList<QAction *> &acciones)
{
    for (QAction *a : acciones) {
        a->setVisible(TieneAcceso(NombreDeAccion(a)));
        // Goes down even when the parent was just hidden, so the items inside are set by their own
        // rights.
        if (a->menu()) AplicarAMenu(a->menu()->actions());
    }
}

TItemMenu Accesos::ArbolDeMenu(const QList<QAction *> &acciones)
{
    const std::function<QList<TItemMenu>(const QList<QAction *> &)> hijos = [&](const QList<QAction *> &lista) {
        QList<TItemMenu> items;
        for (const QAction *a : lista) {
            TItemMenu item{NombreDeAccion(a), a->isSeparator() ? QStringLiteral("-") : SinAceleradores(a->text()), {}};
            if (a->menu()) item.hijos = hijos(a->menu()->actions());
            items << item;
        }
        return items;
    };
    return {MenuPrincipal, MenuPrincipal, hijos(acciones)};
}

void AplicarAccesosMenu(TDM_Login &login, const QList<QAction *> &acciones)
{
    Accesos::Cargar(UsuarioActual.idGrupo, login.Modulo());
    Accesos::AplicarAMenu(acciones);
}

void ActualizarMenu(TDM_Login &login, const TItemMenu &raiz, const QList<QAction *> &acciones)
{
    const bool conCursor = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    if (conCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        login.RegistrarMenu(raiz);
        // Restored before the message opens, so the wait cursor does not stay over it.
        if (conCursor) QApplication::restoreOverrideCursor();
        Mensajes::Informacion(QStringLiteral("El menú se actualizó correctamente."));
    } catch (const EZupel &e) {
        if (conCursor) QApplication::restoreOverrideCursor();
        Mensajes::Error(QStringLiteral("No se pudo actualizar el menú\n") + e.Mensaje());
    }
    // Reached after a failed registration too, since the EZupel was caught above.
    AplicarAccesosMenu(login, acciones);
}

void ActualizarMenu(TDM_Login &login, QMenuBar *menu)
{
    const QList<QAction *> acciones = menu ? menu->actions() : QList<QAction *>();
    ActualizarMenu(login, Accesos::ArbolDeMenu(acciones), acciones);
}

void AplicarAccesosMenu(TDM_Login &login, QMenuBar *menu) { AplicarAccesosMenu(login, menu ? menu->actions() : QList<QAction *>()); }
