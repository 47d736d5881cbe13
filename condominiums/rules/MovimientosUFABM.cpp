#include "condominiums/rules/MovimientosUFABM.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "clients/rules/Persona.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "session/SeriesRecibo.h"

using namespace MovimientosUFABM;

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
int Empresa() { return Sesion::UsuarioActual.idEmpresa; }

// The charge's condominium, with the charge row held until the commit.
int ConsorcioDelCargo(QSqlDatabase db, int idMovimiento)
{
    TConsulta q(db, QStringLiteral("SELECT U.idConsorcio FROM CO_Movimientos M JOIN CO_UnidadFuncional U "
                                   "ON U.idUnidadFuncional = M.idUnidadFuncional WHERE M.idMovimiento = :m AND M.idEmpresa = :e"));
    q.Bind(QStringLiteral("m"), idMovimiento).Bind(QStringLiteral("e"), Empresa());
    const QVariant c = q.Escalar();
    if (!c.isValid() || c.isNull()) throw EZupel(S("No se encontró el cargo %1.").arg(idMovimiento));
    return c.toInt();
}

QString TomarNumero(QSqlDatabase db, int idConsorcio)
{
    if (!Sesion::ParametrosEmpresa.generarNroReciboConsorcios) return {};
    const auto serie = Sesion::ParametrosEmpresa.nroReciboPorConsorcio ? SeriesRecibo::TSerie::DeConsorcio(idConsorcio, Empresa())
                                                                      : SeriesRecibo::TSerie::Inquilinos(Empresa());
    return SeriesRecibo::Tomar(serie, db);
}

QString InsertarPago(QSqlDatabase db, int idMovimiento, const QDate &fecha, Currency monto, Currency intereses, Currency total,
                     Currency base)
{
    const QString numero = TomarNumero(db, ConsorcioDelCargo(db, idMovimiento));
    static const QString sql = QStringLiteral(
        "INSERT INTO CO_PagosMovimiento (idMovimiento, fecha, monto, intereses, total, baseCalInteres, nroRecibo, fechaAlta, "
        "idUsuario, idEmpresa, estado) VALUES (:idMovimiento, :fecha, :monto, :intereses, :total, :base, :nroRecibo, :fechaAlta, "
        ":idUsuario, :idEmpresa, :estado)");
    QVariantMap v{{QStringLiteral("idMovimiento"), idMovimiento},
                  {QStringLiteral("fecha"), FechaParaBD(fecha)},
                  {QStringLiteral("monto"), monto.ToVariant()},
                  {QStringLiteral("intereses"), intereses.ToVariant()},
                  {QStringLiteral("total"), total.ToVariant()},
                  {QStringLiteral("base"), base.ToVariant()},
                  {QStringLiteral("nroRecibo"), numero.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(numero)}};
    SetCamposAuditoria(v, u'A');
    TConsulta q(db, sql);
    Enlazar(q, sql, v);
    q.Exec();
    return numero;
}
}

TEncabezado MovimientosUFABM::Encabezado(int idUnidadFuncional)
{
    TConsulta q(QStringLiteral("SELECT U.ubicacion, U.idConsorcio, U.idPropietario, P.Nombre, C.nombre, C.direccion "
                               "FROM CO_UnidadFuncional U JOIN CO_Consorcios C ON C.idConsorcio = U.idConsorcio "
                               "LEFT JOIN Personas P ON P.idPersona = U.idPropietario "
                               "WHERE U.idUnidadFuncional = :u AND C.idEmpresa = :e"));
    q.Bind(QStringLiteral("u"), idUnidadFuncional).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (!q.Next()) throw EZupel(S("No se encontró la unidad funcional %1.").arg(idUnidadFuncional));
    TEncabezado h;
    h.idUnidadFuncional = idUnidadFuncional;
    h.ubicacion = ComoTexto(q.Valor(0));
    h.idConsorcio = q.Valor(1).toInt();
    h.idPropietario = NVL(q.Valor(2), 0).toInt();
    h.propietario = ComoTexto(q.Valor(3));
    h.consorcio = ComoTexto(q.Valor(4));
    h.direccion = ComoTexto(q.Valor(5));
    return h;
}

Currency MovimientosUFABM::SaldoCtaCte(const TEncabezado &unidad)
{
    TPersona p;
    p.idPersona = unidad.idPropietario;
    return p.GetSaldoCtaCteDeConsorcio(unidad.idConsorcio);
}

QList<TFila> MovimientosUFABM::Cuenta(int idUnidadFuncional, const QDate &hoy)
{
    TConsulta q(QStringLiteral("SELECT %1, M.fecha, M.concepto, M.idLiquidacion FROM CO_Movimientos M "
                               "WHERE M.idUnidadFuncional = :u AND M.idEmpresa = :e ORDER BY M.idMovimiento DESC")
                    .arg(SaldoCargoUF::ColumnasCargo()));
    q.Bind(QStringLiteral("u"), idUnidadFuncional).Bind(QStringLiteral("e"), Empresa()).Exec();
    const bool parciales = Sesion::ParametrosEmpresa.interesPagosparcialesCO;
    QList<TFila> filas;
    while (q.Next()) {
        TFila f;
        f.cargo = SaldoCargoUF::CargoDeConsulta(q);
        f.fecha = ComoFecha(q.Valor(QStringLiteral("fecha")));
        f.concepto = ComoTexto(q.Valor(QStringLiteral("concepto")));
        f.idLiquidacion = NVL(q.Valor(QStringLiteral("idLiquidacion")), 0).toInt();
        f.esUltimo = filas.isEmpty();
        f.calculo = SaldoCargoUF::CalcularSaldoCargo(f.cargo, hoy, f.esUltimo, parciales);
        filas << f;
    }
    return filas;
}

Currency MovimientosUFABM::SaldoTotal(const QList<TFila> &filas) { return filas.isEmpty() ? Currency() : filas.first().calculo.saldo; }

TBotones MovimientosUFABM::Botones(const QList<TFila> &filas, int fila)
{
    TBotones b;
    b.detallePagos = !filas.isEmpty();
    if (fila < 0 || fila >= filas.size()) return b;
    const TFila &f = filas[fila];
    b.pagos = f.esUltimo && f.calculo.saldo != Currency();
    b.marcarSaldado = !f.esUltimo && !f.cargo.saldado;
    b.marcarNoSaldado = !f.esUltimo && f.cargo.saldado;
    return b;
}

QString MovimientosUFABM::ConceptoRecibo(const QString &concepto, const QString &consorcio, const QString &direccion)
{
    if (!Sesion::ParametrosEmpresa.generarNroReciboConsorcios) return concepto;
    if (Sesion::ParametrosEmpresa.nroReciboPorConsorcio) return QStringLiteral("Expensas ") + consorcio + QStringLiteral(". ") + concepto;
    return QStringLiteral("Expensas ") + consorcio + QStringLiteral(". Para entregar al ADM. del Consorcio : ") + direccion +
           QStringLiteral(". ") + concepto;
}

QStringList MovimientosUFABM::ValidarTotal(const TPagoTotal &p)
{
    if (!(p.total > Currency())) return {QStringLiteral("- Por favor indique el monto a pagar")};
    return {};
}

QString MovimientosUFABM::AsentarPagoTotal(const TPagoTotal &p)
{
    const QStringList faltas = ValidarTotal(p);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    TConsulta saldar(db, QStringLiteral("UPDATE CO_Movimientos SET saldado = 1 WHERE idMovimiento = :m AND idEmpresa = :e AND saldado = 0"));
    saldar.Bind(QStringLiteral("m"), p.idMovimiento).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (saldar.FilasAfectadas() == 0) throw EZupel(MensajeCargoSaldado());
    const QString numero = InsertarPago(db, p.idMovimiento, p.fecha, p.monto, p.intereses, p.total, Currency());
    t.Confirmar();
    return numero;
}

QStringList MovimientosUFABM::ValidarParcial(const TPagoParcial &p)
{
    if (!(p.aCuenta > Currency())) return {QStringLiteral("- Por favor indique el monto a pagar")};
    if (p.aCuenta >= -p.deuda)
        return {S("- No puede registrar un pago parcial con monto mayor o igual a la deuda. Si desea asentar la totalidad del pago, "
                  "por favor ingrese a la opción asentar pago total.")};
    return {};
}

QString MovimientosUFABM::AsentarPagoParcial(const TPagoParcial &p)
{
    const QStringList faltas = ValidarParcial(p);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    // The charge must still be open: held until the commit.
    TConsulta abierto(db, QStringLiteral("UPDATE CO_Movimientos SET saldado = 0 WHERE idMovimiento = :m AND idEmpresa = :e AND saldado = 0"));
    abierto.Bind(QStringLiteral("m"), p.idMovimiento).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (abierto.FilasAfectadas() == 0) throw EZupel(MensajeCargoSaldado());
    const QString numero = InsertarPago(db, p.idMovimiento, p.fecha, p.aCuenta, Currency(), p.aCuenta, p.Saldo());
    t.Confirmar();
    return numero;
}

QList<TPago> MovimientosUFABM::Pagos(int idMovimiento)
{
    TConsulta q(QStringLiteral("SELECT idPagoMovimiento, fecha, monto, intereses, total, baseCalInteres, nroRecibo FROM CO_PagosMovimiento "
                               "WHERE idMovimiento = :m AND idEmpresa = :e ORDER BY idPagoMovimiento DESC"));
    q.Bind(QStringLiteral("m"), idMovimiento).Bind(QStringLiteral("e"), Empresa()).Exec();
    QList<TPago> pagos;
    while (q.Next()) {
        TPago p;
        p.idPagoMovimiento = q.Valor(0).toInt();
        p.fecha = ComoFecha(q.Valor(1));
        p.monto = Currency::FromVariant(q.Valor(2));
        p.intereses = Currency::FromVariant(q.Valor(3));
        p.total = Currency::FromVariant(q.Valor(4));
        p.base = Currency::FromVariant(q.Valor(5));
        p.nroRecibo = ComoTexto(q.Valor(6));
        pagos << p;
    }
    return pagos;
}

void MovimientosUFABM::EliminarPago(int idPagoMovimiento)
{
    QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    TConsulta c(db, QStringLiteral("SELECT idMovimiento FROM CO_PagosMovimiento WHERE idPagoMovimiento = :p AND idEmpresa = :e"));
    c.Bind(QStringLiteral("p"), idPagoMovimiento).Bind(QStringLiteral("e"), Empresa());
    const QVariant idMovimiento = c.Escalar();
    if (!idMovimiento.isValid() || idMovimiento.isNull()) throw EZupel(S("No se encontró el pago %1.").arg(idPagoMovimiento));
    TConsulta reabrir(db, QStringLiteral("UPDATE CO_Movimientos SET saldado = 0 WHERE idMovimiento = :m"));
    reabrir.Bind(QStringLiteral("m"), idMovimiento).Exec();
    TConsulta d(db, QStringLiteral("DELETE FROM CO_PagosMovimiento WHERE idPagoMovimiento = :p AND idPagoMovimiento = "
                                   "(SELECT MAX(P2.idPagoMovimiento) FROM CO_PagosMovimiento P2 WHERE P2.idMovimiento = :m)"));
    d.Bind(QStringLiteral("p"), idPagoMovimiento).Bind(QStringLiteral("m"), idMovimiento).Exec();
    if (d.FilasAfectadas() == 0) throw EZupel(MensajePagosPrevios());
    t.Confirmar();
}

void MovimientosUFABM::MarcarSaldado(int idMovimiento, bool saldado)
{
    TTransaccion t;
    TConsulta q(QStringLiteral("UPDATE CO_Movimientos SET saldado = :s WHERE idMovimiento = :m AND idEmpresa = :e"));
    q.Bind(QStringLiteral("s"), saldado ? 1 : 0).Bind(QStringLiteral("m"), idMovimiento).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (q.FilasAfectadas() == 0) throw EZupel(S("No se encontró el cargo %1.").arg(idMovimiento));
    t.Confirmar();
}

QString MovimientosUFABM::MensajeCargoSaldado() { return QStringLiteral("El cargo ya fue saldado."); }
QString MovimientosUFABM::MensajePagosPrevios() { return QStringLiteral("No puede eliminar el pago. Antes debe eliminar los pagos previos"); }
