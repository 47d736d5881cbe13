/*
 * Checks for a usable local network address without sending anything, and fetches a URL through
 * Red once Direcciones has accepted it.
 */
#include "net/FuncionesRed.h"
#include "base/Direcciones.h"
#include "base/Error.h"
#include "net/Red.h"
#include "net/InterfacesRed.h"

bool HayConexionInternet() { return InterfacesRed::HayDireccionExterna(); }

int DescargarURL(const QString &urlIn, QByteArray &datos)
{
    datos.clear();
    QString url = urlIn.trimmed();
    if (url.isEmpty()) throw EZupel(QStringLiteral("No URL specified"));
    const QUrl segura = Direcciones::UrlSegura(url, Direcciones::TUso::Web);
    // A refused URL gives 0, as no answer does, with datos empty.
    if (!segura.isValid()) return 0;
    Red::TOpciones op;
    const Red::TRespuesta r = Red::HttpGetEsperando(segura.toString(QUrl::FullyEncoded), op);
    if (r.estado == 200) datos = r.cuerpo;
    return r.estado;
}
