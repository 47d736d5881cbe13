#include "session/DMParametrosProyecto.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/FuncionesSesion.h"
#include "db/Transaccion.h"
#include <QNetworkInterface>

const QStringList TFDMParametrosProyecto::ColumnasProyecto = {
    QStringLiteral("CantCopiasReciboInq"), QStringLiteral("CantCopiasReciboProp"), QStringLiteral("MargenTopImpInq"),
    QStringLiteral("MargenleftImpInq"), QStringLiteral("porcMoraDiario"), QStringLiteral("MargenTopImpProp"),
    QStringLiteral("MargenleftImpProp"), QStringLiteral("NumSucursalInq"), QStringLiteral("NumSucursalProp"),
    QStringLiteral("NumReciboInq"), QStringLiteral("NumReciboProp"), QStringLiteral("CalculoComisionAlq"),
    QStringLiteral("idFormatoImpPagoInq"), QStringLiteral("idFormatoImpPagoProp"), QStringLiteral("MesesVistaReserva"),
    QStringLiteral("MesesVistaVenta"), QStringLiteral("topeFacturableAlq"), QStringLiteral("porcComisionAlq"),
    QStringLiteral("porcFacturableAlq"), QStringLiteral("AlqGarantizados"), QStringLiteral("cantMesesAvisoVtoContrato"),
    QStringLiteral("interesPagosparcialesCO"), QStringLiteral("permiteGastoFijoPorcetaje"),
    QStringLiteral("analizarComoCajaDiara"), QStringLiteral("verTasacionInmueble"), QStringLiteral("verCajaVentas"),
    QStringLiteral("verADAlquileres"), QStringLiteral("verADVentas"), QStringLiteral("verADSolicitudes"),
    QStringLiteral("verADConsorcios"), QStringLiteral("verADInternet"), QStringLiteral("verADCuentas"),
    QStringLiteral("verSaldoCtaCteConsorcios"), QStringLiteral("NoCapitalizarInteresesCO")};

QList<TFDMParametrosProyecto::TFormato> TFDMParametrosProyecto::LeerFormatos(const QString &tabla, int formatoActual)
{
    TConsulta q(QStringLiteral("SELECT idFormato, descripcion FROM %1 WHERE generico = 1 OR idFormato = :actual "
                               "ORDER BY descripcion")
                    .arg(Dialecto::Identificador(TDM::Conexion(), tabla)));
    q.Bind(QStringLiteral("actual"), formatoActual).Exec();
    QList<TFormato> lista;
    while (q.Next()) lista.append({q.Valor(0).toInt(), ComoTexto(q.Valor(1))});
    return lista;
}

void TFDMParametrosProyecto::Abrir()
{
    TFDMParametros::Abrir();
    qParametrosProyecto = LeerParametros(ColumnasProyecto);
    qFormatosImpPagosInq = LeerFormatos(QStringLiteral("FormatosImpresionPagosInq"),
                                        qParametrosProyecto.value(QStringLiteral("idFormatoImpPagoInq")).toInt());
    qFormatosImpPagosProp = LeerFormatos(QStringLiteral("FormatosImpresionPagosProp"),
                                         qParametrosProyecto.value(QStringLiteral("idFormatoImpPagoProp")).toInt());
    AbrirAccesos();
}

void TFDMParametrosProyecto::GuardarProyecto(bool comisionFacturable)
{
    QVariantMap valores;
    for (const QString &c : ColumnasProyecto) valores.insert(c, qParametrosProyecto.value(c));
    if (!comisionFacturable) valores[QStringLiteral("porcFacturableAlq")] = valores.value(QStringLiteral("porcComisionAlq"));
    ActualizarFilaEmpresa(QStringLiteral("Parametros"), valores, true);
}

void TFDMParametrosProyecto::AbrirAccesos()
{
    qControlAccesosEmpresa.clear();
    try {
        TConsulta q(QStringLiteral("SELECT idMacPermitida, macPermitida, descripcion FROM ControlAccesosEmpresa "
                                   "WHERE idEmpresa = :idEmpresa ORDER BY idMacPermitida"));
        SetParamEmpresa(q);
        q.Exec();
        while (q.Next()) qControlAccesosEmpresa.append({q.Valor(0).toInt(), ComoTexto(q.Valor(1)), ComoTexto(q.Valor(2))});
    } catch (const EZupel &) {
        // A database without the access table yet: the list stays empty and
        // the rest of the settings can still be edited.
    }
}

void TFDMParametrosProyecto::AgregarAcceso(const QString &mac, const QString &descripcion)
{
    if (!TieneTexto(mac) || !TieneTexto(descripcion)) throw EZupel(QStringLiteral("Por favor complete los campos en rojo"));
    TTransaccion t;
    TConsulta q(QStringLiteral("INSERT INTO ControlAccesosEmpresa (idEmpresa, macPermitida, descripcion) "
                               "VALUES (:idEmpresa, :mac, :descripcion)"));
    SetParamEmpresa(q);
    q.Bind(QStringLiteral("mac"), mac.trimmed()).Bind(QStringLiteral("descripcion"), descripcion.trimmed()).Exec();
    t.Confirmar();
    AbrirAccesos();
}

void TFDMParametrosProyecto::EliminarAcceso(int idMacPermitida)
{
    TTransaccion t;
    TConsulta q(QStringLiteral("DELETE FROM ControlAccesosEmpresa WHERE idMacPermitida = :id AND idEmpresa = :idEmpresa"));
    SetParamEmpresa(q);
    q.Bind(QStringLiteral("id"), idMacPermitida).Exec();
    t.Confirmar();
    AbrirAccesos();
}

QString TFDMParametrosProyecto::MacDeEstaPC()
{
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (!f.testFlag(QNetworkInterface::IsUp) || f.testFlag(QNetworkInterface::IsLoopBack)) continue;
        const QString mac = i.hardwareAddress();
        if (!mac.isEmpty() && mac != QLatin1String("00:00:00:00:00:00")) return mac;
    }
    return {};
}
