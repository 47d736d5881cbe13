// Sales at agency size: 5,000 sales of 60 instalments each and 50,000
// payments on account. Times generating 240 instalments into a plan, saving
// a new sale that holds them, the payment follow-up of a sale with 240
// instalments and 240 payments on account, a price adjustment over 240 open
// instalments, and the sales list (its first page as the window opens it,
// also with "Ver solo ventas con saldo") beside its bare statement, and the
// count of its rows apart.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   build/bin/bench_ventas [ventas]
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include "sales_cash/rules/AjustePrecioVentaABM.h"
#include "sales_cash/rules/FormaDePagoVentaABM.h"
#include "sales_cash/rules/GeneradorCuotasVenta.h"
#include "sales_cash/rules/SeguimientoDePagosVenta.h"
#include "sales_cash/rules/VentaABM.h"
#include "sales_cash/rules/Ventas.h"
#include <QApplication>
#include <cstdio>

using namespace Bench;

namespace {
// Runs a statement that yields a single value. The callers that look for the highest id wrap it in
// COALESCE, so an empty table gives 0 and numbering starts from there.
int Maximo(const QString &sql) { return TConsulta(sql).Escalar().toInt(); }

// Sale i on property i bought by person i; instalment j of a sale paid when
// j is below 40; every sixth instalment with a payment on account.
void Llenar(int ventas)
{
    const bool pg = Dialecto::EsPostgres(TDM::Conexion());
    // Inside a CASE, PostgreSQL would take the quoted date as text and refuse to store it in a
    // date column, hence the cast; SQLite takes the literal as it is.
    const auto fecha = [pg](const QString &texto) { return pg ? QStringLiteral("CAST(%1 AS DATE)").arg(texto) : texto; };
    // Read before the insert, so that the new persons can be addressed as persona0 + i. This
    // counts on the database handing out consecutive ids after the current maximum; the same holds
    // for inmueble0, venta0 and cuota0.
    const int persona0 = Maximo(QStringLiteral("SELECT COALESCE(MAX(idPersona), 0) FROM Personas"));
    Ejecutar(Serie(ventas) + QStringLiteral("INSERT INTO Personas (Nombre, idPais, Direccion, idCondIva, idEmpresa) "
                                            "SELECT 'Comprador ' || i, 1, 'Calle ' || i, 'CF', 1 FROM n"));
    const int inmueble0 = Maximo(QStringLiteral("SELECT COALESCE(MAX(idInmueble), 0) FROM Inmuebles"));
    Ejecutar(Serie(ventas) + QStringLiteral("INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
                                            "SELECT %1 + i, 1, 'S' || i, 'Calle ' || i, 2, 1 FROM n").arg(persona0));
    Ejecutar(Serie(ventas) + QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                                            "SELECT %1 + i, 2, 60000, 1, 1 FROM n").arg(inmueble0));
    const int venta0 = Maximo(QStringLiteral("SELECT COALESCE(MAX(idVenta), 0) FROM Ventas"));
    // The modulo is written with a space before its number so that arg() doesn't take it for a
    // place marker. Every fiftieth sale is cancelled, 100 out of 5,000.
    Ejecutar(Serie(ventas) + QStringLiteral("INSERT INTO Ventas (fecha, idInmueble, idComprador, idEmpresa, cancelado, montoTotalVenta, "
                                            "idMoneda, descripcionInternaInmueble) SELECT %1, %2 + i, %3 + i, 1, "
                                            "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END, 60000, 1, 'Casa en calle ' || i FROM n")
                                .arg(fecha(QStringLiteral("'2024-03-01'"))).arg(inmueble0).arg(persona0));
    const int cuota0 = Maximo(QStringLiteral("SELECT COALESCE(MAX(idFormaDePago), 0) FROM FormasDePagoVentas"));
    // Sixty consecutive numbers make one sale: i = 60 is instalment 60 of the first sale, i = 61
    // is instalment 1 of the second. Instalments 1 to 40 get a payment date and 900 paid out of
    // 1000.5, and 41 to 60 stay unpaid with a null date.
    Ejecutar(Serie(ventas * 60) + QStringLiteral(
        "INSERT INTO FormasDePagoVentas (idVenta, descripcion, fechaVto, fechapago, monto, pagado, idMoneda, liquidado, idEmpresa) "
        "SELECT %1 + 1 + (i - 1) / 60, 'Cuota ' || (1 + (i - 1) % 60) || ' de 60', %2, "
        "CASE WHEN (i - 1) % 60 < 40 THEN %2 ELSE NULL END, 1000.5, CASE WHEN (i - 1) % 60 < 40 THEN 900 ELSE 0 END, 1, 0, 1 FROM n")
                 .arg(venta0).arg(fecha(QStringLiteral("'2024-04-10'"))));
    // Steps through the instalments in sixes from cuota0. With 5,000 sales the last i is 50,000,
    // which lands on instalment 300,000, the last one inserted.
    Ejecutar(Serie(ventas * 10) + QStringLiteral(
        "INSERT INTO PagosACuentaDePagoVenta (idPagoVenta, fecha, aCuenta, moraAlafecha, idEmpresa) "
        "SELECT %1 + 6 * i, %2, 50.25, 1, 1 FROM n").arg(cuota0).arg(fecha(QStringLiteral("'2024-05-10'"))));
    // The server plans from statistics, which a bulk fill leaves stale.
    if (pg) Ejecutar(QStringLiteral("ANALYZE"));
}

// Creates an owner and a property of that owner and returns the property's id, so each sale saved
// by the bench has a property to itself. The static counter gives the codes N1, N2 and so on
// across calls.
int NuevoInmueble()
{
    static int n = 0;
    const int persona = int(TConsulta(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) VALUES "
                                                     "('Dueño', 1, 'CF', 1) RETURNING idPersona")).InsertarDevolviendo());
    TConsulta q(QStringLiteral("INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
                               "VALUES (:p, 1, :c, 'Calle', 1, 1) RETURNING idInmueble"));
    return int(q.Bind(QStringLiteral("p"), persona).Bind(QStringLiteral("c"), QStringLiteral("N%1").arg(++n)).InsertarDevolviendo());
}

// Starts from the initial parameters and overrides only what the bench needs: the whole range up
// to instalment 240, 1000 each. The first due date is a 31st, a day many of the following months
// lack.
GeneradorCuotasVenta::TParametros Parametros240()
{
    GeneradorCuotasVenta::TParametros p = GeneradorCuotasVenta::ParametrosIniciales(1);
    p.total = p.hasta = 240;
    p.monto = Currency::FromInt(1000);
    p.conVencimiento = true;
    p.primerVto = QDate(2025, 1, 31);
    return p;
}

// Generates the instalments and appends them to a new plan, which the caller then owns. Saving is
// left to VentaABM::Guardar, so timing this alone leaves that cost out.
std::unique_ptr<TFilasEnCache> Plan240()
{
    auto plan = FormaDePagoVentaABM::NuevoPlan(FormaDePagoVentaABM::TPlan::Venta);
    FormaDePagoVentaABM::AgregarCuotas(*plan, FormaDePagoVentaABM::TPlan::Venta,
                                       GeneradorCuotasVenta::GenerarCuotas(Parametros240()), {});
    return plan;
}

// Saves a complete new sale and returns what Guardar gives back, used below as the sale's id. Each
// call adds a sale for good, so the lists measured at the end hold more than the filled ones. Its
// time includes creating the property and generating the plan.
int GuardarVenta()
{
    VentaABM::TDatosVenta d = VentaABM::DatosNuevos();
    d.idInmueble = NuevoInmueble();
    d.idComprador = d.idMartillero = Maximo(QStringLiteral("SELECT MIN(idPersona) FROM Personas WHERE idEmpresa = 1"));
    // Equals the plan: 240 instalments of 1000.
    d.montoTotalVenta = Currency::FromInt(240000);
    d.idMoneda = 1;
    auto plan = Plan240();
    return VentaABM::Guardar(TModoVentaABM::Alta, d, *plan);
}

// Opens the list as its window does: the query and its first page.
void AbrirLista(TConsultaLista &q, bool soloConSaldo)
{
    q.Plantilla().SetSQL(Ventas::SQLListado(soloConSaldo));
    q.Plantilla().SetParametro(QStringLiteral("idEmpresa"), 1);
    // The values of the filter the window starts with, copied by name into the template; they must
    // be there before the list is opened.
    const QVariantMap p = Ventas::Parametros(false, Ventas::FiltroInicial());
    for (auto it = p.begin(); it != p.end(); ++it) q.Plantilla().SetParametro(it.key(), it.value());
    q.Abrir();
}
}

int main(int argc, char **argv)
{
    // Has to come before the QApplication, which picks its platform when built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int ventas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    TBaseBench bd;
    bd.Conectar();
    Llenar(ventas);
    std::printf("Motor: %s, %d ventas, %d cuotas, %d pagos a cuenta\n", qPrintable(bd.Motor()), ventas, ventas * 60, ventas * 10);

    std::printf("%-48s %8.2f ms\n", "Generar 240 cuotas y agregarlas al plan", Medir([] { Plan240(); }, 21));
    std::printf("%-48s %8.1f ms\n", "Guardar una venta nueva con 240 cuotas", Medir([] { GuardarVenta(); }));

    // One sale of 240 instalments, each paid and with a payment on account.
    const int venta = GuardarVenta();
    {
        // Groups the 480 writes below into one transaction, which spares a commit for each of
        // them.
        TTransaccion t;
        TConsulta q(QStringLiteral("SELECT idFormaDePago FROM FormasDePagoVentas WHERE idVenta = :v"));
        q.Bind(QStringLiteral("v"), venta).Exec();
        // The ids are gathered first, so the payments are not written while the query over the
        // same table is still being read.
        QList<int> ids;
        while (q.Next()) ids << q.Valor(0).toInt();
        // One payment record serves all the instalments: 500 paid on each of 1000.
        FormaDePagoVentaABM::TItemPlan pago;
        pago.fechaPago = QDate(2025, 2, 1);
        pago.pagado = Currency::FromInt(500);
        for (int id : ids) {
            SeguimientoDePagosVenta::AsentarPago(id, pago, false);
            SeguimientoDePagosVenta::AgregarPagoACuenta(id, QDate(2025, 3, 1), Currency(), Currency::FromInt(100));
        }
        // Commits before the measurements that follow, so they read settled data.
        t.Confirmar();
    }
    int filas = 0;
    // The header is read first because the totals need its reservation deposit; they are worked
    // out from the instalments already loaded.
    const double seguimiento = Medir([&] {
        const auto cab = SeguimientoDePagosVenta::Cabecera(venta);
        const auto cuotas = SeguimientoDePagosVenta::Cuotas(venta);
        SeguimientoDePagosVenta::Totales(cuotas, cab.seniaReserva);
        filas = int(cuotas.size());
    });
    // The bare side reads just the sale's instalment rows, without the payments on account, and
    // steps over them without asking for values.
    const double desnudo = Medir([&] {
        TConsulta q(QStringLiteral("SELECT * FROM FormasDePagoVentas WHERE idVenta = :v"));
        q.Bind(QStringLiteral("v"), venta).Exec();
        while (q.Next()) {}
    });
    std::printf("%-48s %8.2f ms (%d cuotas), consulta desnuda %.2f ms\n", "Seguimiento de pagos con 240 pagos a cuenta", seguimiento,
                filas, desnudo);

    // A separate sale, since the one above already has a payment on every instalment.
    const int abierta = GuardarVenta();
    const double ajuste = Medir([&] {
        // Built anew in each run, because Confirmar stores the adjustment and the next run has to
        // start from the value the sale has by then.
        AjustePrecioVentaABM::TAjuste a = AjustePrecioVentaABM::Nuevo(abierta);
        // 101 % of the origin value: 240000 becomes 242400. The single line passed to Confirmar
        // carries the matching 1 %, so the two must be changed together.
        a.valorFinal = Currency::Porcentaje(a.valorOrigen, Currency::FromInt(101));
        AjustePrecioVentaABM::VistaPrevia(abierta, a.valorFinal);
        AjustePrecioVentaABM::Confirmar(a, {AjustePrecioVentaABM::NuevaLinea(QStringLiteral("Índice"), a.valorOrigen, Currency::FromInt(1))});
    });
    std::printf("%-48s %8.1f ms\n", "Ajuste de precios sobre 240 cuotas abiertas", ajuste);

    for (const bool soloConSaldo : {false, true}) {
        // A new list for each variant, so nothing read for one is left over for the other.
        TConsultaLista q;
        const double abrir = MedianaDeCorridas([&] { AbrirLista(q, soloConSaldo); }, 5);
        // Takes its statement and parameters from q, so it has to follow AbrirLista, which sets
        // them.
        const double bare = ListaDesnuda(q, TConsultaLista::PaginaInicial);
        // The window never counts its rows; the count is timed apart.
        int n = 0;
        const double contar = MedianaDeCorridas([&] { n = q.ContarFilas(); }, 3);
        std::printf("Listado de ventas (%s): %6d filas, abrir %8.1f ms, primera página desnuda %8.1f ms, contar %8.1f ms\n",
                    soloConSaldo ? "con saldo" : "todas    ", n, abrir, bare, contar);
    }
    return 0;
}
