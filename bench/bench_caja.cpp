// The cash book at agency size: about 200,000 money rows of one agency over
// five years (100,000 tenant payments, 30,000 payments on account, advances,
// temporary-rental lines, contract expenses, owner payouts, current-account
// movements, sale instalments and their payments on account, deposits,
// quotes and 10,000 cash rows over six entities) beside a second agency
// with a tenth of them. Each figure is a median, beside its bare side: the
// statements that run sent (recorded once) replayed, prepared beforehand,
// every row read; the export beside the bare read of its rows.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_caja
#include "ApoyoBench.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "report/ExportarPlanilla.h"
#include "sales_cash/rules/Caja.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;
using namespace Caja;

namespace {
// Must stay the same day as the literal in Dia, which places the rows. The whole-history
// measurements take it as their first day.
const QDate Inicio(2021, 1, 1);

// A date `expr` days after the first of the five years.
QString Dia(const QString &expr)
{
    // The result is SQL text for the connected engine, not a date. The database evaluates `expr`
    // for each inserted row, so it may use the column i.
    return Dialecto::FechaMasDias(TDM::Conexion(), QStringLiteral("'2021-01-01'"), expr);
}
// Llenar calls it with MIN(id) right after an insert and subtracts 1, so that base + i is the id
// of row i. This holds only if the ids were handed out consecutively in the order of i.
int Base(const QString &sql) { return TConsulta(sql).Escalar().toInt(); }

// Fills parents before children, because each later insert computes its foreign keys from the base
// ids read just before it. The data depends only on i, with no random values, so two runs load the
// same rows. Each .arg() applies only to the literal it follows, so the text of `dia` never passes
// through it.
void Llenar()
{
    // 1826 is the number of days from 2021 to 2025, one leap year included. Offsets run from 0 to
    // 1825, so i = 1825 falls on 2025-12-31 and i = 1826 is back on 2021-01-01.
    const QString dia = Dia(QStringLiteral("i % 1826"));
    // B1 to B2000 become the owners and B2001 to B4000 the tenants of the contracts below.
    Ejecutar(Serie(4000) + QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) SELECT 'B' || i, 1, 'CF', 1 FROM n"));
    // Looked up by name, so people already in the table don't shift the base.
    const int p = Base(QStringLiteral("SELECT MIN(idPersona) FROM Personas WHERE Nombre = 'B1'")) - 1;
    // Property i belongs to person Bi. The owner payouts further down rely on this pairing.
    Ejecutar(Serie(2000) + QStringLiteral("INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
                                          "SELECT %1 + i, 1, 'C' || i, 'Calle ' || i, 3, 1 FROM n").arg(p));
    const int inm = Base(QStringLiteral("SELECT MIN(idInmueble) FROM Inmuebles WHERE codigo = 'C1'")) - 1;
    Ejecutar(Serie(2000) + QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda) "
                                          "SELECT %1 + i, 1, 50000, 1 FROM n").arg(inm));
    // Six entities: two add as entries, one subtracts, three share profits.
    Ejecutar(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, sumaComoEntrada, restaComoSalida, divideGanancias, porcentajeGanancias, "
                            "idEmpresa) VALUES ('E1', 1, 0, 0, 0, 1), ('E2', 1, 0, 0, 0, 1), ('E3', 0, 1, 0, 0, 1), ('E4', 0, 0, 1, 33, 1), "
                            "('E5', 0, 0, 1, 33, 1), ('E6', 0, 0, 1, 34, 1)"));
    // From here ent + 1 is E1 and ent + 6 is E6.
    const int ent = Base(QStringLiteral("SELECT MIN(idRecaudadora) FROM EntidadesRecaudadoras WHERE nombre = 'E1'")) - 1;
    // Contract i joins property i with tenant B(2000 + i), and every third one is collected by E1.
    // The space in "i % 3" matters: written as "%3" it would be a place marker and .arg() would
    // replace it.
    Ejecutar(Serie(2000) + QStringLiteral("INSERT INTO Alquileres (idInmueble, idInquilino, idRecaudadora, numCarpeta, idMoneda, activo, idEmpresa) "
                                          "SELECT %1 + i, %2 + 2000 + i, CASE WHEN i % 3 = 0 THEN %3 + 1 ELSE NULL END, i, 1, 1, 1 FROM n")
                                   .arg(inm).arg(p).arg(ent));
    // There is no WHERE, so this needs a table that held no contracts before. The expression alq +
    // 1 + i % 2000 then stays within the 2,000 contracts: i = 1999 gives the last one and i = 2000
    // the first.
    const int alq = Base(QStringLiteral("SELECT MIN(idAlquiler) FROM Alquileres")) - 1;
    // 100,000 paid payments (one in ten deposited) and 15,000 unpaid ones.
    Ejecutar(Serie(115000) + QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, fecha, hora, pagado, aCuenta, montoAlquilerCobrado, "
                                            "porcComisionInmo, montoMora, depositadoEnBanco, idUsuario, idEmpresa) "
                                            "SELECT %1 + 1 + i % 2000, ").arg(alq)
             + dia + QStringLiteral(", '10:00', CASE WHEN i <= 100000 THEN 1 ELSE 0 END, 50000, 50000, 5, (i % 7) * 10, "
                                    "CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, 1, 1 FROM n"));
    // Payments 1 to 100,000 are paid and 100,001 to 115,000 unpaid. Below, even i goes to paid
    // payment i / 2, so i = 30,000 lands on 15,000. Odd i goes to an unpaid one: i = 1 and i =
    // 15,001 both land on 100,002, so 7,500 unpaid payments get two each.
    const int pago = Base(QStringLiteral("SELECT MIN(idPago) FROM PagosAlquilerEnc")) - 1;
    // Half of the payments on account of paid payments, half of unpaid ones.
    Ejecutar(Serie(30000) + QStringLiteral("INSERT INTO PagosACuentaDePagoAlquiler (idPagoAlquiler, fecha, hora, aCuenta, moraAlaFecha, "
                                           "depositadoEnBanco, idUsuario, idEmpresa) SELECT %1 + CASE WHEN i % 2 = 0 THEN i / 2 "
                                           "ELSE 100001 + i % 15000 END, ").arg(pago)
             + dia + QStringLiteral(", '11:00', 1000, 10, 0, 1, 1 FROM n"));
    Ejecutar(Serie(5000) + QStringLiteral("INSERT INTO AdelantosAlquiler (idAlquiler, fecha, monto, idUsuario, idEmpresa) SELECT %1 + 1 + i % 2000, ")
                               .arg(alq)
             + dia + QStringLiteral(", 1000, 1, 1 FROM n"));
    Ejecutar(Serie(100) + QStringLiteral("INSERT INTO AlquilerTemporalEnc (idInmueble, idInquilino, idMoneda, idEmpresa) SELECT %1 + i, %2 + i, 1, 1 FROM n")
                              .arg(inm).arg(p));
    // The 10,000 lines below spread over these 100 rentals, 100 lines each.
    const int tmp = Base(QStringLiteral("SELECT MIN(idAlquiler) FROM AlquilerTemporalEnc")) - 1;
    Ejecutar(Serie(10000) + QStringLiteral("INSERT INTO AlquilerTemporalDet (idAlquilerTmp, fecha, hora, descripcion, monto, comision, idUsuario) "
                                           "SELECT %1 + 1 + i % 100, ").arg(tmp)
             + dia + QStringLiteral(", '12:00', 'Estadía', 1050, 10, 1 FROM n"));
    // The expense type and cobrarEnNroPago both follow the parity of i: even rows have type 1 with
    // 0, odd rows type 6 with 1. Amount and paid amount are equal, so each expense is fully paid.
    Ejecutar(Serie(5000) + QStringLiteral("INSERT INTO GastosNuevoAlquiler (idAlquiler, idTipoGastoContrato, descripcion, monto, fechaPago, montoPagado, "
                                          "cobrarEnNroPago, idUsuario, idEmpresa) SELECT %1 + 1 + i % 2000, CASE WHEN i % 2 = 0 THEN 1 ELSE 6 END, "
                                          "'Gasto', 300, ").arg(alq)
             + dia + QStringLiteral(", 300, i % 2, 1, 1 FROM n"));
    // Contract and owner use the same offset, which keeps each payout with the owner of the
    // contract's property. The entity depends on the row and not on the contract: i = 3 and i =
    // 2003 are both for contract 4, but only the first carries E1.
    Ejecutar(Serie(20000) + QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idAlquiler, idPropietario, total, honorariosInmo, idMoneda, "
                                           "idRecaudadora, idEmpresa) SELECT ")
             + dia + QStringLiteral(", %1 + 1 + i % 2000, %2 + 1 + i % 2000, 45000, 2500, 1, CASE WHEN i % 3 = 0 THEN %3 + 1 ELSE NULL END, 1 FROM n")
                         .arg(alq).arg(p).arg(ent));
    Ejecutar(Serie(5000) + QStringLiteral("INSERT INTO LiquidacionesPropietarios (fecha, idPropietario, total, depositadoEnBanco, idEmpresa) SELECT ")
             + dia + QStringLiteral(", %1 + 1 + i % 2000, 40000, 0, 1 FROM n").arg(p));
    const int liq = Base(QStringLiteral("SELECT MIN(idLiquidacion) FROM LiquidacionesPropietarios")) - 1;
    // Both tables get the same rows, three per settlement. Since 5000 is not a multiple of 3,
    // exactly one of the three is 'Honorarios': settlement 2 gets i = 1, 5001 and 10,001, and only
    // 5001 divides by 3.
    for (const QString &t : {QStringLiteral("IngresosLiquidacion"), QStringLiteral("EgresosLiquidacion")})
        Ejecutar(Serie(15000) + QStringLiteral("INSERT INTO %1 (idLiquidacion, descripcion, monto) SELECT %2 + 1 + i % 5000, "
                                               "CASE WHEN i % 3 = 0 THEN 'Honorarios' ELSE 'Otro' END, 1000 FROM n")
                                    .arg(t).arg(liq));
    // 4000 is even, so a person's movements all have the same parity of i and are all 'E' or all
    // 'S'.
    Ejecutar(Serie(5000) + QStringLiteral("INSERT INTO MovimientosCtaCte (tipo, idPersona, fecha, concepto, monto, idMoneda, idEmpresa) "
                                          "SELECT CASE WHEN i % 2 = 0 THEN 'E' ELSE 'S' END, %1 + 1 + i % 4000, ").arg(p)
             + dia + QStringLiteral(", 'Mov', 200, 1, 1 FROM n"));
    Ejecutar(Serie(1000) + QStringLiteral("INSERT INTO Ventas (fecha, idInmueble, idComprador, cancelado, descripcionInternaInmueble, idEmpresa) SELECT ")
             + dia + QStringLiteral(", %1 + i, %2 + i, 0, 'Casa ' || i, 1 FROM n").arg(inm).arg(p));
    const int venta = Base(QStringLiteral("SELECT MIN(idVenta) FROM Ventas")) - 1;
    // Each sale gets 12 instalments, 10 paid and 2 unpaid. An unpaid one has a NULL payment date
    // and 0 paid; a paid one is paid on its due date, as `dia` gives both.
    Ejecutar(Serie(12000) + QStringLiteral("INSERT INTO FormasDePagoVentas (idVenta, descripcion, fechaVto, fechapago, monto, pagado, honorariosInmo, "
                                           "idMoneda, idEmpresa) SELECT %1 + 1 + i % 1000, 'Cuota ' || i, ").arg(venta)
             + dia + QStringLiteral(", CASE WHEN i <= 10000 THEN ") + dia
             + QStringLiteral(" ELSE NULL END, 1000, CASE WHEN i <= 10000 THEN 1000 ELSE 0 END, 30, 1, 1 FROM n"));
    const int cuota = Base(QStringLiteral("SELECT MIN(idFormaDePago) FROM FormasDePagoVentas")) - 1;
    // Offsets 10,001 to 12,000 reach only the unpaid instalments. Each gets two or three payments
    // of 100, so at most 300 of its 1000 is covered.
    Ejecutar(Serie(5000) + QStringLiteral("INSERT INTO PagosACuentaDePagoVenta (idPagoVenta, fecha, aCuenta, moraAlafecha, idEmpresa) "
                                          "SELECT %1 + 10001 + i % 2000, ").arg(cuota)
             + dia + QStringLiteral(", 100, 0, 1 FROM n"));
    Ejecutar(Serie(500) + QStringLiteral("INSERT INTO ReservasDeVenta (idInmueble, fecha, senia, idMonedaSenia, honorariosInmo, "
                                         "descripcionInternaInmueble, idEmpresa) SELECT %1 + i, ").arg(inm)
             + dia + QStringLiteral(", 5000, 1, 100, 'Reserva ' || i, 1 FROM n"));
    // Odd rows are marked for the cash book. The entity is set only on multiples of 4, so a marked
    // quote has none.
    Ejecutar(Serie(2000) + QStringLiteral("INSERT INTO Presupuestos (fecha, idPersona, detalle, total, incluirEnCaja, idRecaudadora, idEmpresa) SELECT ")
             + dia + QStringLiteral(", %1 + i, 'Tasación ' || i, 500, i % 2, CASE WHEN i % 4 = 0 THEN %2 + 1 ELSE NULL END, 1 FROM n")
                         .arg(p).arg(ent));
    // The entity comes from i % 6 and the direction from i % 3, so each entity has a single
    // direction: E1 and E4 get only 'S', the other four only 'E'.
    Ejecutar(Serie(10000) + QStringLiteral("INSERT INTO ENTRADA_SALIDA (Fecha, Hora, Concepto, idRecaudadora, Movimiento, Monto, idUsuario, idEmpresa) "
                                           "SELECT ") + dia
             + QStringLiteral(", '09:00', 'Mov ' || i, %1 + 1 + i % 6, CASE WHEN i % 3 = 0 THEN 'S' ELSE 'E' END, 100, 1, 1 FROM n").arg(ent));
    // The second agency: a tenth as many rows.
    Ejecutar(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre) VALUES (2, 'Otra') ON CONFLICT (idEmpresa) DO NOTHING"));
    // These payments hang on the first agency's contracts, so their own idEmpresa is what keeps
    // them out of its figures. A query that filtered by contract alone would count them.
    Ejecutar(Serie(10000) + QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, fecha, hora, pagado, aCuenta, montoAlquilerCobrado, "
                                           "porcComisionInmo, montoMora, depositadoEnBanco, idUsuario, idEmpresa) SELECT %1 + 1 + i % 2000, ")
                                .arg(alq)
             + dia + QStringLiteral(", '10:00', 1, 40000, 40000, 5, 0, 0, 1, 2 FROM n"));
    Ejecutar(Serie(1000) + QStringLiteral("INSERT INTO ENTRADA_SALIDA (Fecha, Hora, Concepto, Movimiento, Monto, idUsuario, idEmpresa) SELECT ") + dia
             + QStringLiteral(", '09:00', 'Otra', 'E', 100, 1, 2 FROM n"));
    // Must come last, so that the planner's statistics describe the full tables; timings with
    // stale ones could rest on other plans. PostgreSQL refuses VACUUM inside a transaction block,
    // so Llenar can't be wrapped in one.
    Ejecutar(Dialecto::EsPostgres(TDM::Conexion()) ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

// The target is only printed beside the figures. Nothing compares it with them.
void Linea(const char *que, double ms, double desnuda, double meta)
{
    std::printf("%-62s %9.1f ms   (desnuda %8.1f ms, meta %6.0f ms)\n", que, ms, desnuda, meta);
}

// A cash list opened as a window opens it: the first page.
void AbrirLista(TConsultaLista &l, const TConsultaCaja &c)
{
    // The text and all parameters go into the template before Abrir, which runs the query.
    l.Plantilla().SetSQL(c.sql);
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it) l.Plantilla().SetParametro(it.key(), it.value());
    // The lists are always opened for agency 1, the large one.
    l.Plantilla().SetParametro(QStringLiteral("idEmpresa"), 1);
    l.Abrir();
}
}

// Fills the database once, then measures on that same data; the measurements only read it, so they
// can be reordered. An EZupel ends the run with exit code 1, keeping the figures already printed.
// A figure over its target still exits with 0.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TBaseBench bd;
    bd.Conectar();
    try {
        QElapsedTimer llenado;
        llenado.start();
        Llenar();
        std::printf("Motor: %s, llenado en %.1f s\n", qPrintable(bd.Motor()), llenado.elapsed() / 1000.0);
        // The month must lie within the filled years. June 2025 is day offsets 1612 to 1641, which
        // hold 54 paid payments a day, 1,620 in all.
        const QDate mesDesde(2025, 6, 1), mesHasta(2025, 6, 30);
        // The values go in by position, so they must follow the field order of TFiltroBalance.
        const TFiltroBalance historia{false, false, Inicio, mesHasta}, mes{false, true, mesDesde, mesHasta};
        for (const auto &[nombre, f, meta] : {std::tuple{"Detalle del balance, toda la historia (B1, B3, B2 9999)", historia, 1000.0},
                                              std::tuple{"Detalle del balance, un mes", mes, 200.0}}) {
            // Balance and list are built anew in each run, so no run reuses the objects of the one
            // before. Capturing the structured binding `f` in a lambda needs C++20.
            const auto detalle = [&] {
                TBalance b = Balance(f);
                TConsultaLista l;
                AbrirLista(l, DetalleEntradas(f, CodAdministracion));
            };
            // The same lambda feeds both sides, so they cover the same statements. C++ leaves the
            // order of evaluating arguments open, so neither measurement may depend on the other
            // having run first.
            Linea(nombre, Medir(detalle), MedirDesnuda(detalle), meta);
            // Each part is a median of its own, so the parts need not add up to the line above.
            // The separate total is not part of `detalle`.
            std::printf("  de ello: B1 y B3 %.1f ms, primera página de B2 9999 %.1f ms (su total es la línea de B1; sumado aparte %.1f ms)\n", Medir([&] { Balance(f); }),
                        Medir([&] {
                            TConsultaLista l;
                            AbrirLista(l, DetalleEntradas(f, CodAdministracion));
                        }),
                        Medir([&] { Total(DetalleEntradas(f, CodAdministracion)); }));
        }
        // The general window's processing: every movement (first page and
        // total), the balance with the fee split, and the totals tab.
        const auto procesar = [](bool fechas, const QDate &desde, const QDate &hasta) {
            // A new module for each run, so what an earlier run opened is not there to be reused.
            TDMCaja dm;
            TFiltroMovimientos f;
            f.consideraFechas = fechas;
            f.desde = desde;
            f.hasta = hasta;
            // Has to precede the list, which takes its query from dm.movimientos.
            dm.AbrirMovimientos(f);
            TConsultaLista l;
            AbrirLista(l, dm.movimientos);
            // `fechas` reaches only the movements filter. This call and the next get desde and
            // hasta whatever its value.
            dm.AbrirCajaAlquileres(-1, desde, hasta);
            dm.AbrirCajaVentas(-1, -1, desde, hasta);
        };
        {
            const auto mesGeneral = [&] { procesar(true, mesDesde, mesHasta); };
            Linea("Caja general, un mes (movimientos, balance, totales)", Medir(mesGeneral), MedirDesnuda(mesGeneral), 1000);
            const auto historiaGeneral = [&] { procesar(false, mesDesde, mesHasta); };
            // Three runs are asked for on both sides, so that the two medians rest on the same
            // number of runs.
            Linea("Caja general, toda la historia", MedianaDeCorridas(historiaGeneral, 3), MedirDesnuda(historiaGeneral, 3), 3000);
        }
        for (const auto &[nombre, desde, meta] : {std::tuple{"Caja ventas, un mes", mesDesde, 300.0},
                                                   std::tuple{"Caja ventas, toda la historia", Inicio, 1000.0}}) {
            // AbrirCajaVentas comes first because both lists take their queries from the module it
            // prepares. The two measurements differ only in the first day.
            const auto ventas = [&] {
                TDMCaja dm;
                dm.AbrirCajaVentas(-1, -1, desde, mesHasta);
                TConsultaLista a, b;
                AbrirLista(a, dm.pagosVenta);
                AbrirLista(b, dm.pendientesVenta);
            };
            Linea(nombre, Medir(ventas), MedirDesnuda(ventas), meta);
        }
        {
            TDMCaja dm;
            // Opened once before the timing, and the module is kept between runs. What is measured
            // is therefore opening the balance again on a module in use, unlike the lambdas above
            // that create their own.
            dm.AbrirBalance(mes);
            const auto reabrir = [&] { dm.AbrirBalance(mes); };
            Linea("División de honorarios reabierta tras un retiro (un mes)", Medir(reabrir), MedirDesnuda(reabrir), 500);
        }
        // The export: every movement of about 60,000 rows.
        {
            // The range covers 881 of the 1,826 days, and 48,454 of the 100,000 paid payments are
            // dated in it. Changing the dates or the fill changes the size of the export.
            TFiltroMovimientos f;
            f.desde = QDate(2021, 1, 1);
            f.hasta = QDate(2023, 5, 31);
            f.incluirAlquileresTmp = f.incluirGastos = false;
            TConsultaLista l;
            AbrirLista(l, Movimientos(f));
            // Opening leaves only the first page read. Reading to the end makes FilasLeidas the
            // full row count, which the report prints and the bare read below uses.
            l.LeerHasta(std::numeric_limits<int>::max());
            const int filas = l.FilasLeidas();
            // The folder and the exported file are deleted when this block ends.
            QTemporaryDir dir;
            const QList<TColumnaExportada> columnas = {{QStringLiteral("Fecha"), QStringLiteral("Fecha"), TTipoColumna::Fecha},
                                                       {QStringLiteral("Hora"), QStringLiteral("Hora"), TTipoColumna::Texto},
                                                       {QStringLiteral("Movimiento"), QStringLiteral("Movimiento"), TTipoColumna::Texto},
                                                       {QStringLiteral("Detalle"), QStringLiteral("Detalle"), TTipoColumna::Texto},
                                                       {QStringLiteral("Total"), QStringLiteral("Total"), TTipoColumna::Importe},
                                                       {QStringLiteral("moneda"), QStringLiteral("Moneda"), TTipoColumna::Texto},
                                                       {QStringLiteral("Usuario"), QStringLiteral("Usuario"), TTipoColumna::Texto}};
            // All three runs write to the same path, so the later ones find the file already
            // there. The empty callback ignores the two numbers it is given.
            const double ms = MedianaDeCorridas([&] {
                ExportarPlanilla::Exportar(l, columnas, ExportarPlanilla::TVariante::Informe, QStringLiteral("Moviminetos de Caja"),
                                           dir.filePath(QStringLiteral("m.xls")), [](int, int) {});
            }, 3);
            std::printf("Exportar %d movimientos a planilla %39.1f ms   (lectura desnuda %8.1f ms, meta  10000 ms)\n", filas, ms,
                        ListaDesnuda(l, filas));
        }
    } catch (const EZupel &e) {
        std::printf("Error: %s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
