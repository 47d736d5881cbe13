/*
 * Builds the printed summary of one owner settlement in two stages: Datos gathers plain values,
 * and the report's constructor turns them into bands. Income lines are read back from the saved
 * rows, while expense lines are copied from the engine in memory, so income that has not been
 * saved does not appear. Rows share one running index, income first and expenses after, and the
 * group key, the group texts and the detail fields resolve it through EsIngreso and Linea. The
 * totals travel as ready texts and are not recomputed from the lines.
 */
#include "owners/rules/ImpresionLiquidacion.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "owners/rules/PeriodoEnLetras.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "session/FuncionesSesion.h"

namespace ResumenLiquidacion {
QString TextoPeriodo(int mes, int anio, int mesHasta, int anioHasta)
{
    // A mesHasta of 0 selects the single-month form. A range whose two ends are the same month
    // still counts as a range here, unlike in TextoPeriodoPago.
    return PeriodoEnLetras(mes, anio, mesHasta, anioHasta, mesHasta > 0, {.deAnios = QString()});
}

std::vector<TLineaResumenLiquidacion> IngresosGuardados(int idLiquidacion, const QSqlDatabase &db)
{
    // The join is there for the company filter: the settlement's header row carries idEmpresa, so
    // the id of another company's settlement yields no lines.
    const QString sql = QStringLiteral("SELECT I.descripcion, I.monto FROM IngresosLiquidacion I "
                                       "JOIN LiquidacionesPropietarios L ON L.idLiquidacion = I.idLiquidacion "
                                       "WHERE I.idLiquidacion = :id AND L.idEmpresa = :idEmpresa ORDER BY I.idIngresoLiquidacion");
    // An invalid connection, which is what the default argument gives, selects the constructor
    // that takes none. The pointer lets either form be chosen at run time.
    std::unique_ptr<TConsulta> q = db.isValid() ? std::make_unique<TConsulta>(db, sql) : std::make_unique<TConsulta>(sql);
    q->Bind(QStringLiteral("id"), idLiquidacion);
    SetParamEmpresa(*q);
    q->Exec();
    std::vector<TLineaResumenLiquidacion> r;
    // A null amount becomes a default Currency without going through FromVariant, and the line is
    // kept so that its description still prints.
    while (q->Next())
        r.push_back({q->Valor(0).toString().trimmed(), q->Valor(1).isNull() ? Currency() : Currency::FromVariant(q->Valor(1))});
    return r;
}

TDatosResumenLiquidacion Datos(const TFDMLiquidacionPropABM &liquidacion, const QString &totalIngresos, const QString &totalEgresos,
                               const QString &totalACobrar)
{
    TDatosResumenLiquidacion d;
    d.propietario = liquidacion.GetPropietario().Nombre;
    const TPeriodoLiquidacion p = liquidacion.GetPeriodo();
    d.mes = p.mes;
    d.anio = p.anio;
    d.mesHasta = p.mesHasta;
    d.anioHasta = p.anioHasta;
    d.ingresos = IngresosGuardados(liquidacion.GetIdLiquidacion());
    for (const TEgresoLiquidacion &e : liquidacion.Egresos()) d.egresos.push_back({e.descripcion.trimmed(), e.monto});
    d.totalIngresos = totalIngresos;
    d.totalEgresos = totalEgresos;
    d.totalACobrar = totalACobrar;
    return d;
}
}

// The band callbacks capture this and read m_datos when they are called, so the report must stay
// alive at the same address while they can run. The body reads m_datos because datos has already
// been moved from.
TFImpresionLiquidacion::TFImpresionLiquidacion(TDatosResumenLiquidacion datos) : m_datos(std::move(datos))
{
    SetTitulo(m_datos.propietario);
    titulo = QStringLiteral("Liquidación");
    nombreArchivo = QStringLiteral("Liquidacion");
    const double w = AnchoUtil();
    TBanda &t = BandaTitulo();
    t.alto = 27;
    // The listings' own period is two dates; a settlement's is months.
    for (const char *e : {"qrlFechaDesde", "qrlFechaHasta"}) SetVisible(QLatin1String(e), false);
    // The label takes the first 22 units of the row and the period text starts at 22, so the two
    // do not overlap.
    E(QStringLiteral("QRLabelPeriodo")).rect = QRectF(0, 20, 22, 6);
    E(QStringLiteral("QRLabelPeriodo")).alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    t.Texto(QStringLiteral("qrlPeriodo"), QRectF(22, 20, w - 22, 6),
            ResumenLiquidacion::TextoPeriodo(m_datos.mes, m_datos.anio, m_datos.mesHasta, m_datos.anioHasta), FuenteReporte(10));
    t.Texto(QStringLiteral("qrlEncabezado"), QRectF(w - 80, 11, 80, 7), QStringLiteral("Liquidación"), FuenteReporte(12, true),
            Qt::AlignRight | Qt::AlignVCenter);

    // Heading and detail share this left edge. The amount column is 43 wide and ends 2 short of
    // the right border, and the descriptions stop 2 before it.
    const double montoX = w - 45;
    BandaEncabezadoColumnas().Texto(QString(), QRectF(2, 0.5, montoX - 4, 6), QStringLiteral("Descripción"), FuenteReporte(9, true));
    BandaEncabezadoColumnas().Texto(QString(), QRectF(montoX, 0.5, 43, 6), QStringLiteral("Importe"), FuenteReporte(9, true),
                                    Qt::AlignRight | Qt::AlignVCenter);

    // With 2 income and 3 expense lines there are 5 rows: 0 and 1 are income, 2 to 4 are expenses.
    cantidadFilas = int(m_datos.ingresos.size() + m_datos.egresos.size());
    TBanda &grupo = AgregarBanda(TTipoBanda::EncabezadoGrupo, 7, QStringLiteral("BandaGrupo"));
    grupo.bordes = BordeIzquierda | BordeDerecha;
    // The key changes at most once, at the first expense row, because all income rows come first.
    // A side without lines has no row carrying its key.
    grupo.clave = [this](const TFila &f) { return QVariant(EsIngreso(f.fila)); };
    grupo.Campo(QStringLiteral("qrlGrupo"), QRectF(2, 1, w - 4, 6),
                [this](const TFila &f) { return EsIngreso(f.fila) ? QStringLiteral("Ingresos") : QStringLiteral("Egresos"); },
                FuenteReporte(10, true));

    TBanda &d = BandaDetalle();
    d.Campo(QStringLiteral("qrlDescripcion"), QRectF(6, 0.5, montoX - 8, 4.5), [this](const TFila &f) { return Linea(f.fila).descripcion; },
            FuenteReporte(9)).elidir = true;
    d.Campo(QStringLiteral("qrlMonto"), QRectF(montoX, 0.5, 43, 4.5),
            [this](const TFila &f) { return FormatearImporte(Linea(f.fila).monto, 2); }, FuenteReporte(9), Qt::AlignRight | Qt::AlignVCenter);

    TBanda &pie = AgregarBanda(TTipoBanda::PieGrupo, 7, QStringLiteral("BandaPieGrupo"));
    pie.bordes = BordeIzquierda | BordeDerecha | BordeAbajo;
    // The total is chosen from the row passed to the footer, so that row must belong to the group
    // being closed.
    pie.Campo(QStringLiteral("qrlTotalGrupo"), QRectF(2, 1, w - 4, 5),
              [this](const TFila &f) -> QString {
                  if (EsIngreso(f.fila)) return QStringLiteral("Ingresos: ") + m_datos.totalIngresos;
                  return QStringLiteral("Egresos: ") + m_datos.totalEgresos;
              },
              FuenteReporte(9, true), Qt::AlignRight | Qt::AlignVCenter);

    TBanda &r = BandaResumen();
    r.alto = 20;
    const QList<std::pair<QString, QString>> totales{{QStringLiteral("Ingresos:"), m_datos.totalIngresos},
                                                    {QStringLiteral("Egresos:"), m_datos.totalEgresos},
                                                    {QStringLiteral("Total a Cobrar:"), m_datos.totalACobrar}};
    // These names run parallel to totales and must keep its order and length. The rows start at 1,
    // 7 and 13, so the last ends at 18.5, inside the band's height of 20.
    const QStringList nombres{QStringLiteral("qrlIngresos"), QStringLiteral("qrlEgresos"), QStringLiteral("qrlTotalACobrar")};
    for (int i = 0; i < totales.size(); ++i) {
        const double y = 1 + i * 6;
        r.Texto(QString(), QRectF(w - 100, y, 50, 5.5), totales[i].first, FuenteReporte(10, true), Qt::AlignRight | Qt::AlignVCenter);
        r.Texto(nombres[i], QRectF(montoX, y, 43, 5.5), totales[i].second, FuenteReporte(10, i == 2), Qt::AlignRight | Qt::AlignVCenter);
    }
    AgregarNumeroDePagina();
    ImportesEnteros();
}

// Expects a row from 0 to cantidadFilas - 1, since the vector access does not check it. With 2
// income lines, row 3 gives egresos[3 - 2], the second expense.
const TLineaResumenLiquidacion &TFImpresionLiquidacion::Linea(int fila) const
{
    if (EsIngreso(fila)) return m_datos.ingresos[size_t(fila)];
    return m_datos.egresos[size_t(fila) - m_datos.ingresos.size()];
}
