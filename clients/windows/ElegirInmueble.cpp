#include "clients/windows/ElegirInmueble.h"
#include "base/Error.h"
#include "clients/rules/BuscarInmueble.h"
#include "clients/rules/Inmueble.h"
#include "windows/RegistroVentanas.h"

TInmuebleElegido ElegirInmueble::PorId(int idInmueble)
{
    if (idInmueble <= 0) return {};
    try {
        TInmueble i;
        i.Cargar(idInmueble);
        return {i.idInmueble, i.Codigo, i.GetDescripcionInterna()};
    } catch (const EZupel &) {
        return {};
    }
}

TInmuebleElegido ElegirInmueble::Elegir(QWidget *padre, const QVariantMap &criterios)
{
    QVariantMap salida;
    if (RegistroVentanas::AbrirDialogo(QStringLiteral("TFBuscarInmueble"), padre, criterios, &salida) != 1) return {};
    return PorId(salida.value(QStringLiteral("idInmueble")).toInt());
}

TInmuebleElegido ElegirInmueble::PorCodigo(QWidget *padre, const QString &codigo, QChar modo)
{
    const BuscarInmueble::TEncontrado r = BuscarInmueble::BuscarPorCodigo(codigo.trimmed(), -1, modo, -1);
    if (r.encontrado) return PorId(r.idInmueble);
    QVariantMap criterios;
    if (modo == u'A') criterios.insert(QStringLiteral("idEstado"), 1);
    return Elegir(padre, criterios);
}
