/*
 * Looks up a help code's link in the Ayuda table and hands it to the desktop, sending the user to
 * the WebFabricante() address when the link can't be read or opened.
 */
#include "Ayuda.h"
#include "Configuracion.h"
#include "Consulta.h"
#include "Error.h"
#include "Escritorio.h"
#include "Fabricante.h"
#include "Funciones.h"
#include "Mensajes.h"
#include <QDesktopServices>
#include <QUrl>

bool Ayuda::AbrirEnlaceWeb(const QString &link) { return Escritorio::AbrirEnlace(link); }

QString Ayuda::WebFabricante() { return Fabricante::UrlWeb(); }

void Ayuda::MostrarAyuda(const QString &codigo)
{
    bool abierta = false;
    try {
        TConsulta q(QStringLiteral("SELECT link FROM Ayuda WHERE codigo = :codigo"));
        q.Bind(QStringLiteral("codigo"), codigo).Exec();
        // A code with no row ends quietly; the message is kept for a failed query or link.
        if (!q.Next()) return;
        abierta = AbrirEnlaceWeb(ComoTexto(q.Valor(0)));
    } catch (const EZupel &) {
        abierta = false;
    }
    if (!abierta)
        Mensajes::Informacion(QStringLiteral("No fue posible acceder a la ayuda, por favor ingrese a ") + WebFabricante()
                              + QStringLiteral(" para más información"));
}
