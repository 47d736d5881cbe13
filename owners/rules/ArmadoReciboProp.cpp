#include "owners/rules/ArmadoReciboProp.h"
#include "owners/rules/ReciboPropDoble.h"
#include "owners/rules/ReciboPropMembrete.h"
#include "owners/rules/ReciboPropSimple.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "report/ComprobanteGenerico.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace ReciboPropietario {
bool EsDeUnSoloAlquiler(int idFormato, bool unSoloAlquiler) { return unSoloAlquiler && idFormato >= 10 && idFormato <= 12; }

std::unique_ptr<TFImpresionPagoPropBase> CrearFormatoPagoProp(int idFormato, bool unSoloAlquiler)
{
    switch (idFormato) {
    case 1: return std::make_unique<TFImpresionPagoPropFA>();
    case 2: return std::make_unique<TFImpresionPagoPropFB>();
    case 3: return std::make_unique<TFImpresionPagoPropFC>();
    case 4: return std::make_unique<TFImpresionPagoPropFD>();
    case 5: return std::make_unique<TFImpresionPagoPropFE>();
    case 7: return std::make_unique<TFImpresionPagoPropFF>();
    case 8: return std::make_unique<TFImpresionPagoPropFG>();
    case 10:
        if (unSoloAlquiler) return std::make_unique<TFImpresionPagoPropGenericoDobleUnificado>();
        return std::make_unique<TFImpresionPagoPropGenericoDoble>();
    case 11:
        if (unSoloAlquiler) return std::make_unique<TFImpresionPagoPropDobleFAUnificado>();
        return std::make_unique<TFImpresionPagoPropDobleFA>();
    case 12:
        if (unSoloAlquiler) return std::make_unique<TFImpresionPagoPropGenerico2>();
        return std::make_unique<TFImpresionPagoPropGenericoDoble>();
    default: return std::make_unique<TFImpresionPagoPropGenerico>();
    }
}

std::vector<TAlquilerPagadoProp> AlquileresDelPago(int idPagoProp)
{
    TConsulta q(QStringLiteral(
        "SELECT P.idPago, P.idAlquiler, P.fecha, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, P.NroMesPagadoHasta, "
        "P.AnioPagadoHasta, P.total, P.montoAlquiler, P.montoAlquilerConDesctos, P.montoMora, P.topeFacturable, "
        "P.porcComisionFacturable, P.ajusteComision, I.direccion, T.Nombre, I.idTipoInmueble, "
        "(SELECT SUM(D.monto) FROM PagosAlquilerDet D WHERE D.idPagoAlquiler = P.idPago) AS lineas "
        "FROM PagosAlquilerEnc P JOIN Alquileres A ON A.idAlquiler = P.idAlquiler JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
        "LEFT JOIN Personas T ON T.idPersona = A.idInquilino "
        "WHERE P.idPagoApropietario = :id AND P.idEmpresa = :idEmpresa ORDER BY P.fecha, P.idPago"));
    q.Bind(QStringLiteral("id"), idPagoProp);
    SetParamEmpresa(q);
    q.Exec();
    std::vector<TAlquilerPagadoProp> r;
    const auto M = [&](int i) { return Currency::FromVariant(q.Valor(i)); };
    const auto N = [&](int i) { return NVL(q.Valor(i), 0).toInt(); };
    while (q.Next()) {
        TAlquilerPagadoProp a;
        a.idPagoAlquiler = N(0);
        a.idAlquiler = N(1);
        a.fecha = q.Valor(2).toDate();
        a.nroPago = N(3);
        a.nroPagoHasta = N(4);
        a.mes = N(5);
        a.anio = N(6);
        a.mesHasta = N(7);
        a.anioHasta = N(8);
        a.total = M(9) - M(19);
        a.montoAlquiler = M(10);
        a.montoAlquilerConDesctos = M(11);
        a.montoMora = M(12);
        a.topeFacturable = M(13);
        a.porcComisionFacturable = M(14);
        a.ajusteComision = M(15);
        a.inmueble = ComoTexto(q.Valor(16));
        a.inquilino = ComoTexto(q.Valor(17));
        a.idTipoInmueble = NVL(q.Valor(18), -1).toInt();
        r.push_back(a);
    }
    for (TAlquilerPagadoProp &a : r) a.lineas = FuncionesCobranzas::LineasDePago(a.idPagoAlquiler);
    return r;
}
}

QImage TGeneradorReciboProp::Logo(const QString &ruta, const QString &url)
{
    const QString clave = ruta + u'\n' + url;
    auto it = m_logos.constFind(clave);
    if (it != m_logos.constEnd()) return *it;
    const QImage logo = Logo::Cargar(ruta, url);
    m_logos.insert(clave, logo);
    return logo;
}

std::unique_ptr<TFImpresionPagoPropBase> TGeneradorReciboProp::Crear(int idFormato, const TDatosReciboProp &datos)
{
    auto r = ReciboPropietario::CrearFormatoPagoProp(idFormato, datos.UnSoloAlquiler());
    r->nombreArchivo = ReciboPropietario::NombrePdf(datos);
    const TContextoReciboProp c(datos, [this](const QString &ruta, const QString &url) { return Logo(ruta, url); });
    r->Armar(c);
    return r;
}

std::unique_ptr<TFImpresionPagoPropBase> TGeneradorReciboProp::Crear(const TDatosReciboProp &datos)
{
    return Crear(ParametrosEmpresa.idFormatoImpPagoProp, datos);
}

std::vector<TDocumentoImp> TGeneradorReciboProp::Impresiones(TFImpresionPagoPropBase &layout, bool conCopias, bool unSoloAlquiler)
{
    std::vector<TDocumentoImp> r;
    if (!conCopias || ReciboPropietario::EsDeUnSoloAlquiler(layout.Formato(), unSoloAlquiler)) {
        r.push_back(layout.Imprimir());
        return r;
    }
    r.push_back(layout.ImprimirOriginal());
    for (int i = 0; i < ParametrosEmpresa.CantCopiasReciboProp; ++i) r.push_back(layout.ImprimirDuplicado());
    return r;
}
