#include "collections/rules/PagosAlquiler.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include <QStringList>

namespace PagosAlquiler {
namespace {
QSqlDatabase Con(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }

// Runs each statement with the one parameter :id, in order.
void Ejecutar(const QSqlDatabase &db, const QStringList &sentencias, int id)
{
    for (const QString &sql : sentencias) {
        TConsulta q(db, sql);
        q.Bind(QStringLiteral("id"), id).Exec();
    }
}
}

void EliminarLiquidacion(int idLiquidacion, const QSqlDatabase &db)
{
    const QSqlDatabase c = Con(db);
    // The settlement's owner payments, and the guaranteed months among the
    // tenant payments they paid out (written unpaid by the settlement).
    const QString propios = QStringLiteral("SELECT idPago FROM PagosAlquilerPropEnc WHERE idLiquidacion = :id");
    const QString garantizados = QStringLiteral("SELECT idPago FROM PagosAlquilerEnc WHERE pagado = 0 AND idPagoApropietario IN (")
                                 + propios + u')';
    TTransaccion t(c);
    Ejecutar(c, {QStringLiteral("DELETE FROM IngresosLiquidacion WHERE idLiquidacion = :id"),
                 QStringLiteral("DELETE FROM EgresosLiquidacion WHERE idLiquidacion = :id"),
                 QStringLiteral("UPDATE ConceptosProgramadosPropietarios SET idPagoAplicado = NULL WHERE idPagoAplicado IN (") + propios + u')',
                 QStringLiteral("UPDATE ConceptosProgramadosInquilinos SET idPagoAplicado = NULL WHERE idPagoAplicado IN (") + garantizados + u')',
                 QStringLiteral("UPDATE AdelantosAlquiler SET idPagoAplicado = NULL WHERE idPagoAplicado IN (") + garantizados + u')',
                 QStringLiteral("UPDATE GastosNuevoAlquiler SET fechaPago = NULL, montoPagado = NULL, idPagoCobrado = NULL "
                                "WHERE idPagoCobrado IN (") + garantizados + u')',
                 QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = NULL WHERE pagado = 1 AND idPagoApropietario IN (")
                     + propios + u')',
                 QStringLiteral("DELETE FROM MovimientosCtaCte WHERE idPagoAlquiler IN (") + garantizados + u')',
                 QStringLiteral("DELETE FROM PagosAlquilerDet WHERE idPagoAlquiler IN (") + garantizados + u')',
                 QStringLiteral("DELETE FROM ComprobantesPagoAlquiler WHERE idPagoAlquiler IN (") + garantizados + u')',
                 QStringLiteral("DELETE FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler IN (") + garantizados + u')',
                 QStringLiteral("DELETE FROM PagosAlquilerEnc WHERE idPago IN (") + garantizados + u')',
                 QStringLiteral("DELETE FROM PagosAlquilerPropDet WHERE idPagoAlquilerProp IN (") + propios + u')',
                 QStringLiteral("DELETE FROM PagosAlquilerPropEnc WHERE idLiquidacion = :id"),
                 QStringLiteral("DELETE FROM LiquidacionesPropietarios WHERE idLiquidacion = :id")},
             idLiquidacion);
    t.Confirmar();
}

void EliminarFacturacion(int idFactura, const QSqlDatabase &db)
{
    const QSqlDatabase c = Con(db);
    TTransaccion t(c);
    Ejecutar(c, {QStringLiteral("DELETE FROM FacturasPropietariosDet WHERE idFactura = :id"),
                 QStringLiteral("UPDATE PagosAlquilerPropEnc SET idFacturacion = NULL WHERE idFacturacion = :id"),
                 QStringLiteral("DELETE FROM FacturasPropietariosEnc WHERE idFactura = :id")},
             idFactura);
    t.Confirmar();
}
}
