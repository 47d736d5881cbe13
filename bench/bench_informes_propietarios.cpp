// The owner reports and fee invoices at agency size: 5,000 owners, 20,000
// contracts (one in ten inactive), 100,000 tenant payments over two years,
// each paid out by an owner payment (100,000), 50,000 payments on account,
// and 20,000 fee invoices billing the first 20,000 owner payments.
//   best owners, whole history and one month: the list's first page and its
//     totals, as the window opens them (target 1 s);
//   tenants per owner: both queries and the grouping (1 s);
//   fee-invoice candidates of one owner and property (300 ms);
//   the fee invoices of one month: first page and totals (1 s);
// each a median beside the bare statement (the same text, read plainly).
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_informes_propietarios
#include "ApoyoBench.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "owners/rules/FacturacionPropietarios.h"
#include "owners/rules/InformeMejoresPropietarios.h"
#include "owners/rules/InquilinosPorPropietario.h"
#include "owners/rules/TotalesInforme.h"
#include "session/Globales.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Bench;

namespace {
// Gives back SQL text, not a date, written for the connected engine, so a connection must be open
// first. With "i % 730", row 152 falls on 2024-06-01 and row 730 wraps round to 2024-01-01.
QString Dia(const QString &expr) { return Dialecto::FechaMasDias(TDM::Conexion(), QStringLiteral("'2024-01-01'"), expr); }
// Reads one number. Llenar takes 1 from the lowest id found, so that base + i is the id of row i;
// this holds only while the ids of an insert run consecutively in the order of i.
int Base(const QString &sql) { return TConsulta(sql).Escalar().toInt(); }

// Fills the database and says how long it took.
void Llenar(const QString &motor)
{
    QElapsedTimer reloj;
    reloj.start();
    const QString dia = Dia(QStringLiteral("i % 730"));
    // Persons 1 to 5,000 become the owners and 5,001 to 25,000 the tenants; the inserts below
    // count on that split.
    Ejecutar(Serie(25000) + QStringLiteral("INSERT INTO Personas (Nombre, Telefonos, idPais, idCondIva, idEmpresa) "
                                           "SELECT 'Persona ' || i, '4555-' || i, 1, 'CF', 1 FROM n"));
    // Looked up by name, so persons already in the table do not shift the base.
    const int p = Base(QStringLiteral("SELECT MIN(idPersona) FROM Personas WHERE Nombre = 'Persona 1'")) - 1;
    // The owners repeat every 5,000 rows: Persona 1 gets properties 1, 5001, 10001 and 15001, four
    // per owner.
    Ejecutar(Serie(20000) + QStringLiteral("INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
                                           "SELECT %1 + 1 + (i - 1) % 5000, 1, 'C' || i, 'Calle ' || i, 3, 1 FROM n").arg(p));
    const int inm = Base(QStringLiteral("SELECT MIN(idInmueble) FROM Inmuebles WHERE codigo = 'C1'")) - 1;
    // Contract i joins property i with person 5000 + i. As 5,000 is a multiple of 10, the inactive
    // contracts gather on the same owners: all four of owner 10's are inactive, while owner 1 has
    // none.
    Ejecutar(Serie(20000) + QStringLiteral("INSERT INTO Alquileres (idInmueble, idInquilino, fecha, duracionContrato, idMoneda, activo, "
                                           "porcComisionInmo, numCarpeta, idEmpresa) SELECT %1 + i, %2 + 5000 + i, '2024-01-01', 24, 1, "
                                           "CASE WHEN i % 10 = 0 THEN 0 ELSE 1 END, 5, i, 1 FROM n").arg(inm).arg(p));
    const int alq = Base(QStringLiteral("SELECT MIN(idAlquiler) FROM Alquileres")) - 1;
    // Inserted before the tenant payments, which store these ids. Each owner gets 20 payments,
    // with fees from 100 to 106.
    Ejecutar(Serie(100000) + QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, idMoneda, honorariosInmo, total, numRecibo, "
                                            "mesPagado, anioPagado, idEmpresa) SELECT ") + dia
             + QStringLiteral(", %1 + 1 + (i - 1) % 5000, 1, 100 + i % 7, 2000, '0001-' || i, 1 + i % 12, 2024, 1 FROM n").arg(p));
    const int prop = Base(QStringLiteral("SELECT MIN(idPago) FROM PagosAlquilerPropEnc")) - 1;
    // Payment i is paid out by owner payment i, and both reach the same owner because 20,000 is a
    // multiple of 5,000: row 20001 falls on contract 1 and owner 1. The two halves of the text
    // take their own arg, since %1 is the contract base in the first and the owner payment base in
    // the second.
    Ejecutar(Serie(100000) + QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, pagado, fecha, "
                                            "montoAlquilerCobrado, porcComisionInmo, total, idMoneda, idPagoApropietario, idEmpresa) "
                                            "SELECT %1 + 1 + (i - 1) % 20000, 1, 1, 2024, 1, ").arg(alq)
             + dia + QStringLiteral(", 25000 + i % 100, 16.83, 26000, 1, %1 + i, 1 FROM n").arg(prop));
    const int pago = Base(QStringLiteral("SELECT MIN(idPago) FROM PagosAlquilerEnc")) - 1;
    // Goes to the even payments only: row 50,000 points at payment 100,000, the last one, so more
    // rows here would need more payments above.
    Ejecutar(Serie(50000) + QStringLiteral("INSERT INTO PagosACuentaDePagoAlquiler (idPagoAlquiler, fecha, aCuenta, moraAlaFecha, idEmpresa) "
                                           "SELECT %1 + 2 * i, ").arg(pago)
             + dia + QStringLiteral(", 10000, 100, 1 FROM n"));
    // Invoice i bills property i, whose owner is the same 1 + (i - 1) % 5000 used for the
    // properties.
    Ejecutar(Serie(20000) + QStringLiteral("INSERT INTO FacturasPropietariosEnc (fecha, idPropietario, idInmueble, idMoneda, total, nroSucursal, "
                                           "nroComprobante, estado, idEmpresa) SELECT ") + dia
             + QStringLiteral(", %1 + 1 + (i - 1) % 5000, %2 + 1 + (i - 1) % 20000, 1, 100, 1, i, 'A', 1 FROM n").arg(p).arg(inm));
    const int fac = Base(QStringLiteral("SELECT MIN(idFactura) FROM FacturasPropietariosEnc")) - 1;
    Ejecutar(Serie(20000) + QStringLiteral("INSERT INTO FacturasPropietariosDet (idFactura, idPagoAPropietario) SELECT %1 + i, %2 + i FROM n")
                                .arg(fac).arg(prop));
    // Writes the link from the payment's side too: payment prop + 7 gets invoice fac + 7, matching
    // the detail rows. Of each owner's 20 payments the first four end up invoiced and 16 stay
    // pending.
    Ejecutar(QStringLiteral("UPDATE PagosAlquilerPropEnc SET idFacturacion = idPago - %1 + %2 WHERE idPago <= %1 + 20000").arg(prop).arg(fac));
    // Refreshes the planner's statistics after the bulk load, so the timings do not rest on plans
    // made for empty tables. PostgreSQL refuses VACUUM inside a transaction block, so none may be
    // open here.
    Ejecutar(Dialecto::EsPostgres(TDM::Conexion()) ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    std::printf("Motor: %s, llenado en %.1f s\n", qPrintable(motor), reloj.elapsed() / 1000.0);
}

// The target is only printed beside the result; missing it does not change the exit code.
void Linea(const char *que, double ms, double desnuda, double meta)
{
    std::printf("%-58s %9.2f ms   (desnuda %8.2f ms, meta %6.0f ms)\n", que, ms, desnuda, meta);
}

// A statement read to the end, every column taken.
double Desnuda(const QString &sql, const QVariantMap &p)
{
    // The query is built, bound and run anew inside the timed body, so preparing it counts as well
    // as reading the rows.
    return Medir([&] {
        TConsulta q(sql);
        q.Bind(p);
        q.Exec();
        const int c = q.Registro().count();
        while (q.Next())
            for (int i = 0; i < c; ++i) q.Valor(i);
    });
}

// A report as its window opens it: the first page of the list, then its
// totals (summed apart, or read from the first row that carries them).
void Abrir(TConsultaLista &l, const QString &sql, const QVariantMap &p, const QString &columnaTotal)
{
    l.Plantilla().SetSQL(sql);
    for (auto it = p.begin(); it != p.end(); ++it) l.Plantilla().SetParametro(it.key(), it.value());
    l.Abrir();
    // An empty column name means that the statement carries its totals in the rows, so row 0 is
    // enough. An empty list has no row 0, and null values are passed instead.
    if (columnaTotal.isEmpty())
        TotalesInforme::EnLasFilas(l.EstaVacia() ? QVariant() : l.Valor(0, QStringLiteral("totalGeneral")),
                                   l.EstaVacia() ? QVariant() : l.Valor(0, QStringLiteral("cantidadGeneral")));
    else
        TotalesInforme::Sobre(l.Plantilla(), columnaTotal);
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TBaseBench bd;
    // Must come before Llenar, whose date expressions and statistics statement depend on the
    // connection's engine.
    bd.Conectar();
    try {
        Llenar(bd.Motor());
        // June 2024 is days 152 to 181 of the 730-day cycle, which picks 4,110 of the owner
        // payments and 840 of the fee invoices.
        const QDate desde(2024, 6, 1), hasta(2024, 6, 30);
        for (const auto &[nombre, fechas] : {std::pair{"Mejores propietarios, toda la historia", false},
                                              std::pair{"Mejores propietarios, un mes", true}}) {
            // Both rounds run the same statement text; only the flag given here tells the whole
            // history from the month.
            const QVariantMap p = InformeMejoresPropietarios::Parametros(fechas, desde, hasta);
            TConsultaLista l;
            // Opened once outside the timing, to give ListaDesnuda a list to work from. The timed
            // runs below build a new list each time, so no loaded page carries over.
            Abrir(l, InformeMejoresPropietarios::SQLInforme(), p, {});
            const double desnuda = ListaDesnuda(l, TConsultaLista::PaginaInicial);
            Linea(nombre, Medir([&] {
                      TConsultaLista v;
                      Abrir(v, InformeMejoresPropietarios::SQLInforme(), p, {});
                  }),
                  desnuda, 1000);
        }
        {
            const QVariantMap p{{QStringLiteral("e"), 1}};
            // The bare side is the join of active contracts alone, 18,000 rows, without the
            // grouping by owner.
            const double desnuda = Desnuda(QStringLiteral("SELECT I.idPropietario, T.Nombre FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                                          "JOIN Personas T ON T.idPersona = A.idInquilino WHERE A.idEmpresa = :e AND A.activo = 1"),
                                           p);
            Linea("Inquilinos por propietario (solo activos)", Medir([] { InquilinosPorPropietario::Listar(true); }), desnuda, 1000);
        }
        {
            // Persona 1 owns property C1 by the way Llenar deals them out, so the pair is a real
            // one.
            const int propietario = Base(QStringLiteral("SELECT MIN(idPersona) FROM Personas WHERE Nombre = 'Persona 1'"));
            const int inmueble = Base(QStringLiteral("SELECT MIN(idInmueble) FROM Inmuebles WHERE codigo = 'C1'"));
            const QDate limite(2025, 12, 31);
            const QVariantMap p{{QStringLiteral("e"), 1}, {QStringLiteral("p"), propietario}, {QStringLiteral("h"), limite}};
            // Filters by owner but not by property, so it reads the 16 pending payments of all
            // four properties. The limit drops none, as the last date filled is 2025-12-30.
            const double desnuda = Desnuda(QStringLiteral("SELECT idPago, fecha, numRecibo, total, honorariosInmo FROM PagosAlquilerPropEnc "
                                                          "WHERE idEmpresa = :e AND idPropietario = :p AND idMoneda = 1 AND fecha <= :h "
                                                          "AND idFacturacion IS NULL"),
                                           p);
            // Keeps the count of the last timed run, printed below so that a fast time over an
            // empty result would show.
            int n = 0;
            const double ms = Medir([&] { n = int(FacturacionPropietarios::RecibosAFacturar(propietario, inmueble, 1, limite).size()); });
            Linea("Facturación: recibos a facturar de un propietario", ms, desnuda, 300);
            std::printf("  (%d recibos ofrecidos)\n", n);
        }
        {
            const QVariantMap p = FacturacionPropietarios::ParametrosLista(desde, hasta);
            TConsultaLista l;
            // Naming a column here makes Abrir sum the totals apart, unlike the best owners
            // report, so that cost is part of the time.
            Abrir(l, FacturacionPropietarios::SQLLista(), p, QStringLiteral("Total"));
            const double desnuda = ListaDesnuda(l, TConsultaLista::PaginaInicial);
            Linea("Facturaciones de un mes", Medir([&] {
                      TConsultaLista v;
                      Abrir(v, FacturacionPropietarios::SQLLista(), p, QStringLiteral("Total"));
                  }),
                  desnuda, 1000);
        }
    } catch (const EZupel &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
