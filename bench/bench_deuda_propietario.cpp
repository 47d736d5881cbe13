// What the agency owes owners, at agency size: 20,000 guaranteed contracts
// of 240 months from 01/01/2024 with 100,000 collected tenant payments
// (January to May of every contract).
//   uno:     the owner debt of one contract of 24 months with 3 months owed
//            (April and May collected, June guaranteed and due), median of
//            20, beside the bare read of its payments.
//   columna: the owner column of the tenant debt report: the owner debt of
//            every one of the 20,000 contracts, each owing one month
//            (January; February to May paid out), computed set-based in the
//            report's chunks, beside its bare statements (the same texts and
//            values, every column read, nothing built) and beside the tenant
//            debt of the same contracts (the report's other column), medians
//            of 3.
//   por_contrato: the same column one contract at a time, as the report
//            computed it before (one run).
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_deuda_propietario [uno|columna|por_contrato]
#include "ApoyoBench.h"
#include "LlenadoPropietarios.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "collections/rules/DeudaAlquiler.h"
#include "collections/rules/DeudaPorAlquiler.h"
#include "owners/rules/DeudaPropietario.h"
#include "session/Globales.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Bench;

namespace {
// An owner payment the chosen months of the payments are marked with.
void PagarAlPropietario(const QString &condicion)
{
    const qint64 id = TConsulta(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, total, idEmpresa) "
                                               "VALUES ('2024-06-01', 1, 100, 1) RETURNING idPago")).InsertarDevolviendo();
    Ejecutar(QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = %1 WHERE %2").arg(id).arg(condicion));
}

void Uno()
{
    Ejecutar(QStringLiteral("UPDATE Alquileres SET duracionContrato = 24 WHERE idAlquiler = 1"));
    PagarAlPropietario(QStringLiteral("idAlquiler = 1 AND NroMesPagado <= 3"));
    const QDate hoy(2024, 6, 15);
    const TDeudaPropietario d = DeudaPropietario::Calcular(1, hoy);
    if (d.Mostrados().size() != 3) throw EZupel(QStringLiteral("se esperaban 3 meses adeudados"));
    for (const TMesDeudaProp &m : d.Mostrados())
        std::printf("  %s %d: %s%s\n", qPrintable(m.mes), m.anio, qPrintable(m.total.ToString()), m.idPagoAlquiler ? "" : " (garantizado)");
    std::printf("Lectura desnuda de los pagos del contrato:         %8.2f ms\n", Medir([] {
                    TConsulta q(QStringLiteral("SELECT * FROM PagosAlquilerEnc WHERE idAlquiler = 1"));
                    q.Exec();
                    const int columnas = q.Registro().count();
                    while (q.Next())
                        for (int c = 0; c < columnas; ++c) q.Valor(c);
                }, 20));
    std::printf("Deuda al propietario, 24 meses, 3 adeudados:       %8.2f ms  (total %s)\n",
                Medir([&] { DeudaPropietario::Calcular(1, hoy); }, 20), qPrintable(d.total.ToString()));
}

QList<int> Contratos()
{
    QList<int> ids;
    TConsulta q(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idEmpresa = 1 ORDER BY idAlquiler"));
    q.Exec();
    while (q.Next()) ids << q.Valor(0).toInt();
    return ids;
}

QList<QList<int>> Tramos(const QList<int> &ids)
{
    QList<QList<int>> r;
    for (qsizetype i = 0; i < ids.size(); i += DeudaPorAlquiler::ContratosPorTramo) r << ids.mid(i, DeudaPorAlquiler::ContratosPorTramo);
    return r;
}

// The bare side of one chunk: the statements the set-based owner debt sends
// for it (the same texts, the same values bound, every column of every row
// taken), without building anything from the rows.
void TramoDesnudo(const QList<int> &ids)
{
    QStringList nombres;
    QVariantMap p;
    for (int i = 0; i < ids.size(); ++i) {
        nombres << QStringLiteral(":a%1").arg(i);
        p.insert(QStringLiteral("a%1").arg(i), ids[i]);
    }
    const QString lista = nombres.join(u',');
    const QStringList sentencias{
        QStringLiteral("SELECT A.idAlquiler, A.cantMesesDeposito, A.duracionContrato, A.idRecaudadora, A.diaVto, A.diaVtoPropietario, "
                       "A.numCarpeta, A.diaInicialCalculoMora, A.fecha, A.fechaPrimerVto, A.fechaCancelacion, A.porcMoraDiario, "
                       "A.activo, A.sinLimite, A.cancelado, A.descInternaInmueble, A.NombrePropietario, A.montoAlquiler, A.idMoneda, "
                       "M.Nombre AS Moneda, A.porcComisionInmo, A.porcComisionFacturable, A.topeFacturable, A.ajusteComision, "
                       "A.obsOperacion, A.AlquilerGarantizado, A.idInmueble, A.idInquilino, "
                       "(SELECT R.idRescision FROM RescisionesAlquilerEnc R WHERE R.idAlquiler = A.idAlquiler) AS idRescision, "
                       "I.idPropietario AS xPropietario, I.idTipoInmueble AS xTipo, I.codigo AS xCodigo, I.direccion AS xDireccion, "
                       "I.numero AS xNumero, I.piso AS xPiso, I.dpto AS xDpto, T.Nombre AS xNombreTipo, "
                       "P.Nombre AS xNombrePropietario, P.idCondIVA AS xCondIva, Q.Nombre AS xInquilino "
                       "FROM Alquileres A LEFT JOIN Monedas M ON M.idMoneda = A.idMoneda "
                       "JOIN Inmuebles I ON I.idInmueble = A.idInmueble LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
                       "LEFT JOIN Personas P ON P.idPersona = I.idPropietario LEFT JOIN Personas Q ON Q.idPersona = A.idInquilino "
                       "WHERE A.idEmpresa = :idEmpresa AND A.idAlquiler IN (%1)"),
        QStringLiteral("SELECT idAlquiler, nroMesDesde, nroMesHasta, monto, topeFacturable, totalAlq "
                       "FROM AjustesDeAlquiler WHERE idAlquiler IN (%1) ORDER BY idAlquiler, idAjuste"),
        QStringLiteral("SELECT idPago, NroPago, NroPagoHasta, nroMesPagado, AnioPagado, nroMesPagadoHasta, AnioPagadoHasta, pagado, "
                       "idPagoApropietario, idAlquiler FROM PagosAlquilerEnc WHERE idAlquiler IN (%1) ORDER BY idAlquiler, NroPago, idPago"),
        QStringLiteral("SELECT P.idPago, P.idAlquiler, P.fecha, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, P.montoAlquiler, "
                       "P.montoAlquilerConDesctos, P.idMoneda, P.porcComisionInmo, P.ajusteComision, P.porcComisionFacturable, P.montoMora, "
                       "P.total, P.saldoUsadoCtaCte, P.fechaProxVto, P.NroMesPagadoHasta, P.AnioPagadoHasta, P.numRecibo, P.obs, I.idTipoInmueble, "
                       "T.Nombre AS tipo, I.codigo, I.direccion, Q.Nombre AS inquilino "
                       "FROM PagosAlquilerEnc P JOIN Alquileres A ON A.idAlquiler = P.idAlquiler "
                       "JOIN Inmuebles I ON I.idInmueble = A.idInmueble LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
                       "LEFT JOIN Personas Q ON Q.idPersona = A.idInquilino WHERE P.idAlquiler IN (%1) AND P.idPagoApropietario IS NULL"),
        QStringLiteral("SELECT D.idDetalle, D.idPagoAlquiler, D.descripcion, D.monto, D.idGastoFijoGenerico, G.codigo, D.entregaPagoAlProp, "
                       "D.trasladaMontoAFactura, D.incluirEnComision, D.imprimible, D.idGastoContrato, D.idConceptoProgramado, D.idAdelanto "
                       "FROM PagosAlquilerDet D LEFT JOIN GastosFijosGenericos G ON G.idGastoFijoGenerico = D.idGastoFijoGenerico "
                       "WHERE D.idPagoAlquiler IN (SELECT idPago FROM PagosAlquilerEnc WHERE idAlquiler IN (%1) AND idPagoApropietario IS NULL) "
                       "ORDER BY D.idPagoAlquiler, D.idDetalle"),
        QStringLiteral("SELECT idConcepto, descripcion, monto, mes, anio, idAlquiler FROM ConceptosProgramadosPropietarios "
                       "WHERE idPagoAplicado IS NULL AND idAlquiler IN (%1) ORDER BY idAlquiler, anio, mes, idConcepto"),
        QStringLiteral("SELECT idTipo, aplicaTopeFacturableAlq FROM TiposDeInmuebles WHERE idEmpresa = :idEmpresa")};
    for (const QString &sql : sentencias) {
        TConsulta q(sql.contains(QLatin1String("%1")) ? sql.arg(lista) : sql);
        if (sql.contains(QLatin1String("%1")))
            for (auto it = p.begin(); it != p.end(); ++it) q.Bind(it.key(), it.value());
        if (sql.contains(QLatin1String(":idEmpresa"))) q.Bind(QStringLiteral("idEmpresa"), 1);
        q.Exec();
        const int columnas = q.Registro().count();
        while (q.Next())
            for (int c = 0; c < columnas; ++c) q.Valor(c);
    }
}

void Columna()
{
    PagarAlPropietario(QStringLiteral("NroMesPagado >= 2"));
    const QDate hoy(2024, 6, 1);
    const QList<int> ids = Contratos();
    const QList<QList<int>> tramos = Tramos(ids);
    Currency inquilinos, propietarios;
    const double tInquilinos = Medir([&] {
        const QHash<int, TDatosDeuda> datos = DeudaAlquiler::CargarDatosDeuda(
            QStringLiteral("SELECT A.idAlquiler FROM Alquileres A WHERE A.idEmpresa = :idEmpresa"), {{QStringLiteral("idEmpresa"), 1}});
        inquilinos = Currency();
        for (const TDatosDeuda &d : datos) inquilinos += DeudaAlquiler::DeudaTotal(d, hoy);
    }, 3);
    const double tDesnudo = Medir([&] {
        for (const QList<int> &t : tramos) TramoDesnudo(t);
    }, 3);
    const double tPropietarios = Medir([&] {
        propietarios = Currency();
        for (const QList<int> &t : tramos)
            for (const Currency &d : DeudaPropietario::DeudasTotales(t, hoy)) propietarios += d;
    }, 3);
    std::printf("Deuda de inquilinos, %d contratos (programa):   %8.2f ms  (total %s)\n", int(ids.size()), tInquilinos,
                qPrintable(inquilinos.ToString()));
    std::printf("Columna de propietarios, lectura desnuda:          %8.2f ms  (%d tramos de %d)\n", tDesnudo, int(tramos.size()),
                DeudaPorAlquiler::ContratosPorTramo);
    std::printf("Columna de propietarios, en conjunto (programa):   %8.2f ms  (total %s)\n", tPropietarios,
                qPrintable(propietarios.ToString()));
    std::printf("  programa / desnuda: %.2f   programa / deuda de inquilinos: %.2f\n", tPropietarios / tDesnudo, tPropietarios / tInquilinos);
}

// The column as the report computed it before: one contract at a time.
void ColumnaPorContrato()
{
    PagarAlPropietario(QStringLiteral("NroMesPagado >= 2"));
    const QDate hoy(2024, 6, 1);
    const QList<int> ids = Contratos();
    QElapsedTimer reloj;
    reloj.start();
    Currency total;
    for (int id : ids) total += DeudaPropietario::DeudaTotal(id, hoy);
    std::printf("Columna de propietarios, contrato por contrato:    %8.2f ms  (total %s)\n", reloj.nsecsElapsed() / 1e6,
                qPrintable(total.ToString()));
}
}

int main(int argc, char **argv)
{
    return Bench::CorrerModos(argc, argv, {{"uno", Uno}, {"columna", Columna}, {"por_contrato", ColumnaPorContrato}});
}
