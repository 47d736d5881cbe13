/*
 * Builds the SQL behind the start screen's figures and the debt filter of the contract lists, and
 * runs the figures' query on a worker thread. The text pieces nest: VencimientoDesde gives a due
 * date, the two conditions compare it with a date parameter, and Consulta embeds the joined form
 * in one SELECT. run() clones a connection, passes it to Leer and emits Listo or Fallo. Leer takes
 * the values by position, so the SELECT's column order and its array must change together.
 */
#include "session/DatosDashboard.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include <QSqlRecord>
#include <atomic>

namespace {
// The agenda keeps the state of an event in idEstado (1 pending); on a
// database that does not have the column yet every event is pending.
QString EventosPendientes(const QSqlDatabase &db)
{
    // A table that does not exist gives an empty record, so the filter is dropped in that case as
    // well.
    return db.record(QStringLiteral("Eventos")).contains(QStringLiteral("idEstado"))
        ? QStringLiteral(" AND COALESCE(E.idEstado, 1) = 1")
        : QString();
}

}

QString DatosDashboard::JoinsAlquilerConDeuda()
{
    // PV is grouped by contract, so it adds at most one row to each and COUNT(*) still counts
    // contracts. The LEFT JOINs keep contracts without a paid payment or a balance; their
    // ultimoVto or saldo is then null.
    return QStringLiteral("LEFT JOIN (SELECT idAlquiler, MAX(fechaProxVto) AS ultimoVto FROM PagosAlquilerEnc WHERE pagado = 1 "
                          "GROUP BY idAlquiler) PV ON PV.idAlquiler = A.idAlquiler "
                          "LEFT JOIN V_SaldosAlquileres S ON S.idAlquiler = A.idAlquiler ");
}

namespace {
// The next due date from the contract's latest paid due date `ultimoVto`.
QString VencimientoDesde(const QString &ultimoVto)
{
    // A single arg() fills both %1 places. With nothing paid, a start of 10 March and a first due
    // date of 1 March, COALESCE gives 1 March, which is before the start, so the result is 10
    // March.
    return QStringLiteral("CASE WHEN COALESCE(%1, A.fechaPrimerVto) < A.fecha THEN A.fecha "
                          "ELSE COALESCE(%1, A.fechaPrimerVto) END")
        .arg(ultimoVto);
}
}

QString DatosDashboard::ProximoVencimiento() { return VencimientoDesde(QStringLiteral("PV.ultimoVto")); }

QString DatosDashboard::CondicionAlquilerConDeuda(const QString &parametroFecha)
{
    // An inactive contract counts only through its balance. A residue of 0.00004 becomes 0.4 and
    // rounds to 0, no debt; a balance of 0.01 becomes 100 and counts.
    return QStringLiteral("((COALESCE(A.activo, 1) = 1 AND %1 < :%2) OR ROUND(COALESCE(S.saldo, 0) * 10000) > 0)")
        .arg(ProximoVencimiento(), parametroFecha);
}

QString DatosDashboard::ProximoVencimientoDelContrato()
{
    // MAX without GROUP BY gives one row even when the contract has no paid payment; its null then
    // falls back to the first due date.
    return QStringLiteral("(SELECT %1 FROM PagosAlquilerEnc PV WHERE PV.idAlquiler = A.idAlquiler AND PV.pagado = 1)")
        .arg(VencimientoDesde(QStringLiteral("MAX(PV.fechaProxVto)")));
}

QString DatosDashboard::SaldoDelContrato()
{
    // SUM over no rows is null, hence the COALESCE to 0.
    return QStringLiteral("(SELECT COALESCE(SUM(SP.saldo), 0) FROM V_SaldosDePagos SP WHERE SP.idAlquiler = A.idAlquiler)");
}

QString DatosDashboard::CondicionDeudaDelContrato(const QString &parametroFecha)
{
    return QStringLiteral("((COALESCE(A.activo, 1) = 1 AND %1 < :%2) OR A.idAlquiler IN "
                          "(SELECT S.idAlquiler FROM V_SaldosAlquileres S WHERE ROUND(S.saldo * 10000) > 0))")
        .arg(ProximoVencimientoDelContrato(), parametroFecha);
}

QString DatosDashboard::Consulta(const QSqlDatabase &db)
{
    // The parameter is named "fecha" like the one of the event counts, so one bound value serves
    // both.
    const QString deuda = QStringLiteral("A.idEmpresa = :idEmpresa AND COALESCE(A.archivado, 0) = 0 AND ")
                          + CondicionAlquilerConDeuda(QStringLiteral("fecha"));
    const QString pendientes = EventosPendientes(db);
    // The debt subquery D aggregates without GROUP BY, so it yields one row even with no contract
    // in debt, and the whole SELECT yields one row too. Three contracts in debt held by two
    // tenants give 3 and 2.
    return QStringLiteral(
               "SELECT"
               " (SELECT COUNT(*) FROM Personas WHERE idEmpresa = :idEmpresa) AS cantPersonas,"
               " D.morosos,"
               " (SELECT COUNT(*) FROM Inmuebles WHERE idEmpresa = :idEmpresa) AS cantInmuebles,"
               " (SELECT COUNT(*) FROM Inmuebles WHERE idEmpresa = :idEmpresa AND idEstado = 1) AS cantInmueblesDisponibles,"
               " (SELECT COUNT(*) FROM Alquileres WHERE idEmpresa = :idEmpresa AND activo = 1) AS cantAlquileres,"
               " D.cantAlquileresConDueda,"
               " (SELECT COUNT(*) FROM Ventas WHERE idEmpresa = :idEmpresa) AS cantVentas,"
               " (SELECT COUNT(*) FROM Eventos E WHERE E.idEmpresa = :idEmpresa AND E.idUsuario = :idUsuario"
               "   AND E.fecha = :fecha%2) AS cantEventos,"
               " (SELECT COUNT(*) FROM Eventos E WHERE E.idEmpresa = :idEmpresa AND E.idUsuario = :idUsuario"
               "   AND E.fecha < :fecha%2) AS cantEventosAnteriores,"
               " (SELECT COUNT(*) FROM CO_Consorcios WHERE idEmpresa = :idEmpresa) AS cantConsorcios,"
               " (SELECT COUNT(*) FROM SL_Solicitudes WHERE idEmpresa = :idEmpresa AND activa = 1) AS cantSolicitudes,"
               " (SELECT COUNT(*) FROM Imagenes WHERE idEmpresa = :idEmpresa AND COALESCE(sincronizada, 0) = 0)"
               "   AS cantImgNoSincronizadas,"
               " (SELECT COUNT(*) FROM Alquileres WHERE idEmpresa = :idEmpresa AND activo = 1"
               "   AND fechaFinContrato >= :fecha AND fechaFinContrato <= :limite) AS contratosAVencer"
               // The contracts in debt are found once for both of their figures.
               " FROM (SELECT COUNT(*) AS cantAlquileresConDueda, COUNT(DISTINCT A.idInquilino) AS morosos"
               "       FROM Alquileres A %3WHERE %1) D")
        .arg(deuda, pendientes, JoinsAlquilerConDeuda());
}

namespace {
// Qt finds connections by name, so overlapping runs need different ones; the counter is atomic
// because several workers may raise it at once.
std::atomic<quint64> g_conexiones{0};
}

TCifrasDashboard DatosDashboard::Leer(const QSqlDatabase &db, const TPedidoDashboard &p)
{
    TConsulta q(db, Consulta(db));
    // addMonths stays inside the target month: 31 January plus 1 month is the last day of
    // February.
    q.Bind(QStringLiteral("idEmpresa"), p.idEmpresa)
        .Bind(QStringLiteral("idUsuario"), p.idUsuario)
        .Bind(QStringLiteral("fecha"), p.fecha)
        .Bind(QStringLiteral("limite"), p.fecha.addMonths(p.mesesAviso));
    q.Exec();
    TCifrasDashboard c;
    if (!q.Next()) return c;
    // Pointers in the SELECT's column order. A new figure needs its column, its place here and a
    // higher loop bound.
    int *campos[] = {&c.cantPersonas, &c.morosos, &c.cantInmuebles, &c.cantInmueblesDisponibles, &c.cantAlquileres,
                     &c.cantAlquileresConDueda, &c.cantVentas, &c.cantEventos, &c.cantEventosAnteriores,
                     &c.cantConsorcios, &c.cantSolicitudes, &c.cantImgNoSincronizadas, &c.contratosAVencer};
    for (int i = 0; i < 13; ++i) *campos[i] = q.Valor(i).toInt(); // a null reads 0
    return c;
}

TTDatosDashboard::TTDatosDashboard(quint64 generacion, const TPedidoDashboard &pedido, QObject *parent)
    : QThread(parent), m_generacion(generacion), m_pedido(pedido)
{
    // The signals are emitted from the worker's thread, and a queued delivery can only carry a
    // registered type.
    qRegisterMetaType<TCifrasDashboard>();
}

void TTDatosDashboard::run()
{
    const QString nombre = QStringLiteral("Dashboard%1").arg(++g_conexiones);
    try {
        // Declared outside the inner block because the connection handle must be destroyed before
        // removeDatabase, while the figures are still needed for the signal.
        TCifrasDashboard cifras;
        {
            QSqlDatabase db = TDM::ClonarConexion(nombre);
            cifras = DatosDashboard::Leer(db, m_pedido);
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
        emit Listo(m_generacion, cifras);
    } catch (const std::exception &e) {
        // Unwinding has already destroyed the handle of the inner block, so the name can be
        // released here as well.
        QSqlDatabase::removeDatabase(nombre);
        emit Fallo(m_generacion, QString::fromUtf8(e.what()));
    }
}
