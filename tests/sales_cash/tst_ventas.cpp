// Sale reservations, sales and deeds: the instalment generator, the plan
// rules, the property's state and owner through each save, one unfinished
// sale per property (also with two users at once), and saves that fail
// leaving nothing behind.
#include "Prueba.h"
#include "FixturaVentas.h"
#include "Carrera.h"
#include "clients/rules/Inmueble.h"
#include "sales_cash/rules/GeneradorCuotasVenta.h"
#include "sales_cash/rules/SeguimientoDePagosVenta.h"
#include "sales_cash/rules/Ventas.h"
#include <QTest>
#include <memory>

using namespace FixturaVentas;
using FormaDePagoVentaABM::TPlan;

// Checks the sale rules by saving through the real modules and reading the tables back. Qt Test
// runs each private slot; a slot ending in _data fills a table, and the slot of the same name runs
// once for each of its rows, fetching the columns by name. The slots share one m_base, so rows
// written by one test can still be there for the next. For that reason a test that needs a
// property creates its own, and row counts are either filtered by an id or compared with a count
// taken beforehand. QCOMPARE and QVERIFY leave the slot at the first failure, so later checks can
// rely on earlier ones.
class TstVentas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    // Qt Test calls this once before the first test, not before each one, so m_base lives through
    // the whole run.
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    // Releases m_base after the last test, instead of leaving it to the destruction of the test
    // object.
    void cleanupTestCase() { m_base.reset(); }

    // Instalment numbers, amounts and due dates month after month, a day the
    // month lacks cut to its end and carried on from there.
    void generarCuotas_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::addColumn<QDate>("primerVto"); // null: no due dates
        QTest::addColumn<QStringList>("descripciones");
        QTest::addColumn<QList<QDate>>("vencimientos");
        // The twelve months cross the year end: number 10 falls in December 2025 and number 11 in
        // January 2026.
        QTest::newRow("doce desde marzo") << 12 << 1 << 12 << QDate(2025, 3, 15)
            << QStringList{"Cuota 1 de 12", "Cuota 2 de 12", "Cuota 3 de 12", "Cuota 4 de 12", "Cuota 5 de 12", "Cuota 6 de 12",
                           "Cuota 7 de 12", "Cuota 8 de 12", "Cuota 9 de 12", "Cuota 10 de 12", "Cuota 11 de 12", "Cuota 12 de 12"}
            << QList<QDate>{QDate(2025, 3, 15), QDate(2025, 4, 15), QDate(2025, 5, 15), QDate(2025, 6, 15), QDate(2025, 7, 15),
                            QDate(2025, 8, 15), QDate(2025, 9, 15), QDate(2025, 10, 15), QDate(2025, 11, 15), QDate(2025, 12, 15),
                            QDate(2026, 1, 15), QDate(2026, 2, 15)};
        // Each date is counted from the one before it, not from the first. 31 January gives 29
        // February in a leap year, and March then falls on the 29th. Adding whole months to the
        // first date would give 31 March and 30 April, and this row would fail.
        QTest::newRow("31 de enero bisiesto") << 4 << 1 << 4 << QDate(2024, 1, 31)
            << QStringList{"Cuota 1 de 4", "Cuota 2 de 4", "Cuota 3 de 4", "Cuota 4 de 4"}
            << QList<QDate>{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 29), QDate(2024, 4, 29)};
        // The same cut in a common year: February ends on the 28th, and March stays on the 28th.
        QTest::newRow("31 de enero comun") << 3 << 1 << 3 << QDate(2025, 1, 31)
            << QStringList{"Cuota 1 de 3", "Cuota 2 de 3", "Cuota 3 de 3"}
            << QList<QDate>{QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 28)};
        // primerVto belongs to the first instalment generated, not to number 1: number 4 is due on
        // 10 May itself. The text still counts against the total of 12, although three instalments
        // come out.
        QTest::newRow("4 a 6 de 12") << 12 << 4 << 6 << QDate(2025, 5, 10)
            << QStringList{"Cuota 4 de 12", "Cuota 5 de 12", "Cuota 6 de 12"}
            << QList<QDate>{QDate(2025, 5, 10), QDate(2025, 6, 10), QDate(2025, 7, 10)};
        // An empty range, from 5 to 4, gives an empty list and no error.
        QTest::newRow("hasta menor que desde") << 12 << 5 << 4 << QDate(2025, 5, 10) << QStringList{} << QList<QDate>{};
        QTest::newRow("sin vencimientos") << 2 << 1 << 2 << QDate() << QStringList{"Cuota 1 de 2", "Cuota 2 de 2"}
                                          << QList<QDate>{QDate(), QDate()};
    }
    void generarCuotas()
    {
        QFETCH(int, total);
        QFETCH(int, desde);
        QFETCH(int, hasta);
        QFETCH(QDate, primerVto);
        QFETCH(QStringList, descripciones);
        QFETCH(QList<QDate>, vencimientos);
        // Starts from the module's own initial values so that the fields not set below keep their
        // defaults.
        GeneradorCuotasVenta::TParametros p = GeneradorCuotasVenta::ParametrosIniciales(1);
        p.total = total;
        p.desde = desde;
        p.hasta = hasta;
        p.monto = M(QStringLiteral("1000"));
        p.honorariosInmo = M(QStringLiteral("50"));
        p.interesMoraDiario = M(QStringLiteral("0.1"));
        // The validity of the date column decides the switch, so the row with a null QDate also
        // turns due dates off.
        p.conVencimiento = primerVto.isValid();
        p.primerVto = primerVto;
        const auto cuotas = GeneradorCuotasVenta::GenerarCuotas(p);
        // The sizes are compared before the loop because it indexes both expected lists by the
        // position in cuotas. A longer result stops here instead of reading past their end.
        QCOMPARE(cuotas.size(), descripciones.size());
        for (int i = 0; i < cuotas.size(); ++i) {
            QCOMPARE(cuotas[i].descripcion, descripciones[i]);
            QCOMPARE(cuotas[i].fechaVto, vencimientos[i]);
            QCOMPARE(cuotas[i].monto, M(QStringLiteral("1000")));
            QCOMPARE(cuotas[i].honorariosInmo, M(QStringLiteral("50")));
            // Daily late interest needs a due date to run from: with dates the 0.1 is copied to
            // each instalment, without them it comes out as zero even though p holds 0.1.
            QCOMPARE(cuotas[i].interesMoraDiario, primerVto.isValid() ? M(QStringLiteral("0.1")) : Currency());
            // A generated instalment starts unpaid, with no pay date and a paid amount of zero.
            QVERIFY(!cuotas[i].fechaPago.isValid());
            QCOMPARE(cuotas[i].pagado, Currency());
        }
    }

    // The checks of the generator and of one item, each in its order.
    void validaciones()
    {
        // Passing 0 leaves the parameters without a currency, which is what brings out the third
        // line expected below. The tests that generate instalments pass 1.
        GeneradorCuotasVenta::TParametros p = GeneradorCuotasVenta::ParametrosIniciales(0);
        QCOMPARE(p.descripcion, QStringLiteral("Cuota"));
        QCOMPARE(p.primerVto.day(), 10);
        // A description made of blanks counts as missing.
        p.descripcion = QStringLiteral("  ");
        // Comparing the whole list fixes the order of the messages as well as their text. The
        // amount was left at its initial value, which is reported as not greater than zero.
        QCOMPARE(GeneradorCuotasVenta::Validar(p),
                 (QStringList{QString::fromUtf8("- Falta indicar la descripción de la cuota."), "- Debe indicar un monto mayor a cero.",
                              "- Falta indicar la moneda del pago."}));
        FormaDePagoVentaABM::TItemPlan i;
        // A negative amount gets the same message as zero. The description and currency are left
        // at their defaults and are reported too.
        i.monto = M(QStringLiteral("-1"));
        QCOMPARE(FormaDePagoVentaABM::Validar(i),
                 (QStringList{QString::fromUtf8("- Falta indicar la descripción de la forma de pago."),
                              "- Debe indicar un monto mayor a cero.", "- Falta indicar la moneda del pago."}));
        i = Item(QStringLiteral("Anticipo"), QStringLiteral("10"));
        i.pagado = M(QStringLiteral("-5")); // the paid amount is not checked
        QVERIFY(FormaDePagoVentaABM::Validar(i).isEmpty());
    }

    // A sale's paid instalment can be neither changed nor removed, alone or
    // with the whole plan; a reservation's plan has no such rule.
    void cuotasPagadas()
    {
        auto plan = FormaDePagoVentaABM::NuevoPlan(TPlan::Venta);
        FormaDePagoVentaABM::TItemPlan pagada = Item(QStringLiteral("Anticipo"), QStringLiteral("500"));
        pagada.fechaPago = QDate(2025, 1, 5);
        pagada.pagado = M(QStringLiteral("500"));
        // The order matters: the unpaid instalment becomes row 0 and the paid one row 1, and the
        // checks below address them by index.
        plan->Agregar(FormaDePagoVentaABM::Fila(TPlan::Venta, Item(QStringLiteral("Cuota"), QStringLiteral("100")), TModoFormaDePagoVentaABM::Alta));
        plan->Agregar(FormaDePagoVentaABM::Fila(TPlan::Venta, pagada, TModoFormaDePagoVentaABM::Alta));
        const QString noModificar = QString::fromUtf8("No es posible modificar una cuota con pagos imputados");
        const QString noEliminar = QString::fromUtf8("No es posible eliminar una cuota con pagos imputados");
        // These checks answer with text: an empty string means the change is allowed, anything
        // else is the message to show.
        QCOMPARE(FormaDePagoVentaABM::NoModificable(*plan, 0, TPlan::Venta), QString());
        QCOMPARE(FormaDePagoVentaABM::NoModificable(*plan, 1, TPlan::Venta), noModificar);
        QCOMPARE(FormaDePagoVentaABM::NoEliminable(*plan, 1, TPlan::Venta), noEliminar);
        // One paid row among two is enough to block clearing the whole plan.
        QCOMPARE(FormaDePagoVentaABM::NoEliminablesTodas(*plan, TPlan::Venta), noEliminar);
        // The checks just answer; both rows are still in the plan after being asked.
        QCOMPARE(plan->Filas(), 2);
        // The plan kind passed as an argument selects the rule, so the very same paid row is
        // accepted when it is treated as part of a reservation.
        QCOMPARE(FormaDePagoVentaABM::NoModificable(*plan, 1, TPlan::Reserva), QString());
        QCOMPARE(FormaDePagoVentaABM::NoEliminablesTodas(*plan, TPlan::Reserva), QString());
        // Eliminar on the plan does not apply the rule itself: it takes out the paid row without
        // complaint. Code that removes a row of a sale has to ask NoEliminable first. With the
        // paid row gone, the remaining one no longer blocks anything.
        plan->Eliminar(1);
        QCOMPARE(FormaDePagoVentaABM::NoEliminablesTodas(*plan, TPlan::Venta), QString());
    }

    // A failure while appending: the reservation reports it and goes on, the
    // sale reports it and stops, keeping what was appended.
    void fallaAlAgregar_data()
    {
        QTest::addColumn<int>("plan");
        QTest::addColumn<int>("agregadas");
        QTest::addColumn<int>("avisos");
        // Four instalments are generated and the second one fails. The reservation appends 1, 3
        // and 4, which makes three rows; the sale stops with just the first. Both report the
        // failure once.
        QTest::newRow("reserva sigue") << int(TPlan::Reserva) << 3 << 1;
        QTest::newRow("venta se detiene") << int(TPlan::Venta) << 1 << 1;
    }
    void fallaAlAgregar()
    {
        QFETCH(int, plan);
        QFETCH(int, agregadas);
        QFETCH(int, avisos);
        GeneradorCuotasVenta::TParametros p = GeneradorCuotasVenta::ParametrosIniciales(1);
        p.monto = M(QStringLiteral("100"));
        // Only the upper end is set here. The initial lower end is 1, so the range 1 to 4 gives
        // four instalments.
        p.total = p.hasta = 4;
        auto filas = FormaDePagoVentaABM::NuevoPlan(TPlan(plan));
        QStringList mensajes;
        int llamada = 0;
        // The last two arguments are where messages go and how a row is appended. Replacing the
        // second one lets the test fail at a chosen row without touching the plan's own code.
        const int n = FormaDePagoVentaABM::AgregarCuotas(
            *filas, TPlan(plan), GeneradorCuotasVenta::GenerarCuotas(p), [&](const QString &m) { mensajes << m; },
            [&](TFilasEnCache &f, const QVariantMap &fila) {
                // Throws before Agregar is reached, so the failing instalment leaves no row
                // behind.
                if (++llamada == 2) throw EZupel(QStringLiteral("sin memoria"));
                f.Agregar(fila);
            });
        // The returned number must match the rows really in the plan, not the number of
        // instalments generated.
        QCOMPARE(n, agregadas);
        QCOMPARE(filas->Filas(), agregadas);
        QCOMPARE(mensajes.size(), avisos);
        // The message joins a fixed sentence and the exception's own text with a carriage return,
        // so the cause reaches the user.
        QCOMPARE(mensajes.first(), QString::fromUtf8("No se pudo realizar la operación.\rsin memoria"));
    }

    // A new reservation reserves only an available property; a change of a
    // stored one leaves the state alone.
    void estadoReserva_data()
    {
        // States are stored as numbers, and the row names tell their meaning: 1 available, 3
        // rented, 4 reserved.
        QTest::addColumn<int>("antes");
        QTest::addColumn<TModoReservaDeVentaABM>("modo");
        QTest::addColumn<int>("despues");
        QTest::newRow("disponible, alta") << 1 << TModoReservaDeVentaABM::Alta << 4;
        QTest::newRow("alquilado, alta") << 3 << TModoReservaDeVentaABM::Alta << 3;
        QTest::newRow("reservado, alta") << 4 << TModoReservaDeVentaABM::Alta << 4;
        QTest::newRow("disponible, modificacion") << 1 << TModoReservaDeVentaABM::Modificacion << 1;
    }
    void estadoReserva()
    {
        QFETCH(int, antes);
        QFETCH(TModoReservaDeVentaABM, modo);
        QFETCH(int, despues);
        // For a change, the property starts out rented, so that creating the reservation leaves
        // its state alone. The state is then set to 1 by hand, and a change that wrongly reserved
        // again would show up as 4.
        const int inm = Inmueble(modo == TModoReservaDeVentaABM::Modificacion ? 3 : antes);
        auto plan = FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva);
        plan->Agregar(FormaDePagoVentaABM::Fila(TPlan::Reserva, Item(QStringLiteral("Anticipo"), QStringLiteral("5000")), TModoFormaDePagoVentaABM::Alta));
        ReservaDeVentaABM::TDatosReservaVenta d = DatosReserva(inm);
        // The new id goes back into d, because the later Modificacion uses d to say which
        // reservation it changes.
        d.idReserva = ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, d, *plan);
        if (modo == TModoReservaDeVentaABM::Modificacion) {
            // Written straight to the table so that no saving rule takes part in setting the
            // state.
            EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = :e WHERE idInmueble = :id"),
                        {{QStringLiteral("e"), antes}, {QStringLiteral("id"), inm}});
            d.obsReserva = QStringLiteral("cambiada");
            ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Modificacion, d, *plan);
        }
        QCOMPARE(Estado(inm), despues);
        // In the change row the same plan object is saved twice. One stored item shows that the
        // first save left it no longer pending, so the second did not insert it again.
        QCOMPARE(Contar(QStringLiteral("FormasDePagoReservasVenta"), QStringLiteral("idReserva = %1").arg(d.idReserva)), 1);
    }

    // The property's sale terms follow the reservation even when it was
    // picked under another sale operation; without operation 2 it saves.
    void operacionDeVenta_data()
    {
        QTest::addColumn<int>("operacion");
        QTest::addColumn<int>("filasVenta");
        QTest::newRow("venta") << 2 << 1;
        QTest::newRow("solo preventa") << 3 << 0;
        QTest::newRow("sin operaciones") << 0 << 0;
    }
    void operacionDeVenta()
    {
        QFETCH(int, operacion);
        QFETCH(int, filasVenta);
        const int inm = Inmueble(1, operacion);
        // A property picked under operation 3 is also given a row for operation 2. Its price of 1
        // and currency of 1 differ from the values saved below, so the count can tell an updated
        // row from an untouched one.
        if (operacion == 3)
            EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                                       "VALUES (:id, 2, '1', 1, 1)"), {{QStringLiteral("id"), inm}});
        ReservaDeVentaABM::TDatosReservaVenta d = DatosReserva(inm);
        d.montoTotalVenta = M(QStringLiteral("250000.5"));
        d.idMoneda = 2;
        // 80 characters, longer than the 50 that the last check expects to find stored: the note
        // is cut rather than making the save fail.
        d.obsOperacion = QString(80, u'x');
        auto plan = FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva);
        ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, d, *plan);
        // For operation 3 the row inserted above is the one that receives the terms, so one match
        // is expected in place of the table's 0. With no operation at all, the save must still
        // succeed and must not create a row.
        const int esperadas = operacion == 3 ? 1 : filasVenta;
        QCOMPARE(Contar(QStringLiteral("OperacionesDeInmueble"),
                        QStringLiteral("idInmueble = %1 AND idOperacion = 2 AND idMoneda = 2 AND precio = 250000.5").arg(inm)),
                 esperadas);
        // Without a row for operation 2 there is no note to measure.
        if (esperadas)
            QCOMPARE(Valor(QStringLiteral("SELECT obs FROM OperacionesDeInmueble WHERE idInmueble = :id AND idOperacion = 2"), inm)
                         .toString().size(), 50);
    }

    // Deposit, deposit currency and fees depend on one another: with a deposit of zero neither
    // fees nor a currency may be given, and a deposit above zero needs its currency. Each failing
    // row breaks this in its own way, and the last row satisfies it.
    void validarReserva_data()
    {
        QTest::addColumn<QString>("senia");
        QTest::addColumn<int>("monedaSenia");
        QTest::addColumn<QString>("honorarios");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("honorarios sin seña") << "0" << 0 << "100" << "1000"
                                              << QStringList{QString::fromUtf8("- Debe indicar el monto de seña para los honorarios ingresados.")};
        QTest::newRow("moneda sin seña") << "0" << 1 << "0" << "1000"
                                         << QStringList{QString::fromUtf8("- No indique moneda de seña si el monto es cero.")};
        QTest::newRow("seña sin moneda") << "10" << 0 << "0" << "1000"
                                         << QStringList{QString::fromUtf8("- Si indica un monto de seña debe indicar la moneda del mismo.")};
        // Price 0, fees of 100 and a currency with no deposit break three rules at once. All are
        // reported together, price first, instead of stopping at the first.
        QTest::newRow("tres juntas") << "0" << 1 << "100" << "0"
            << QStringList{QString::fromUtf8("- Debe indicar un precio de venta mayor a cero."),
                           QString::fromUtf8("- Debe indicar el monto de seña para los honorarios ingresados."),
                           QString::fromUtf8("- No indique moneda de seña si el monto es cero.")};
        QTest::newRow("completa") << "10" << 1 << "5" << "1000" << QStringList{};
    }
    void validarReserva()
    {
        QFETCH(QString, senia);
        QFETCH(int, monedaSenia);
        QFETCH(QString, honorarios);
        QFETCH(QString, precio);
        QFETCH(QStringList, lineas);
        // Just four fields are replaced in a reservation that is otherwise complete, so an extra
        // line in the result would point to a rule the row did not mean to break.
        ReservaDeVentaABM::TDatosReservaVenta d = DatosReserva(Inmueble(1));
        d.senia = M(senia);
        d.idMonedaSenia = monedaSenia;
        d.honorariosInmo = M(honorarios);
        d.montoTotalVenta = M(precio);
        QCOMPARE(ReservaDeVentaABM::Validar(d), lineas);
        // A default reservation gives five lines with the missing property first, which pins both
        // the number of checks and which one leads.
        ReservaDeVentaABM::TDatosReservaVenta vacia;
        QCOMPARE(ReservaDeVentaABM::Validar(vacia).first(), QString::fromUtf8("- Debe indicar el inmueble a reservar."));
        QCOMPARE(ReservaDeVentaABM::Validar(vacia).size(), 5);
    }

    // What a stored reservation shows: the property and owner as they were,
    // the signing data only while "Activar Edición" is ticked, and the
    // commission labels.
    void reservaGuardada()
    {
        const int inm = Inmueble(1);
        ReservaDeVentaABM::TDatosReservaVenta d = DatosReserva(inm);
        d.horaFirmaBoleto = QStringLiteral("10:30");
        d.lugarFirmaBoleto = QStringLiteral("Escribanía");
        auto plan = FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva);
        const int id = ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, d, *plan);
        // The owner's name is read now, because the next step gives the property another owner and
        // the reservation must still show this one.
        const QString duenio = Valor(QStringLiteral("SELECT P.Nombre FROM Personas P JOIN Inmuebles I ON I.idPropietario = P.idPersona "
                                                    "WHERE I.idInmueble = :id"), inm).toString();
        GuardarPropietarioInmueble(inm, FixturaAlquiler::Persona(QStringLiteral("Otro dueño")));
        ReservaDeVentaABM::TDatosReservaVenta leida = ReservaDeVentaABM::CargarDatos(id);
        QCOMPARE(leida.propietarioAlaFecha, duenio);
        QVERIFY(!leida.descripcionInmueble.isEmpty());
        QCOMPARE(leida.horaFirmaBoleto, QStringLiteral("10:30"));
        // A null signing date stands for the unticked box. The time and place are still filled in
        // leida, so the NULLs found below come from the save dropping them along with the date.
        leida.fechaFirmaBoleto = QDate();
        ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Modificacion, leida, *plan);
        QCOMPARE(Contar(QStringLiteral("ReservasDeVenta"), QStringLiteral("idReserva = %1 AND fechaFirmaBoleto IS NULL AND "
                                                                          "horaFirmaBoleto IS NULL AND lugarFirmaBoleto IS NULL").arg(id)), 1);
        // Changing the reservation must not refresh the kept name from the property, whose owner
        // is somebody else by now.
        QCOMPARE(ReservaDeVentaABM::CargarDatos(id).propietarioAlaFecha, duenio);
        // The commission is a percentage: 3 percent of 100000 is 3000. The third argument of
        // TotalComision is a signed adjustment added to it, so -500 leaves 2500.
        QCOMPARE(ReservaDeVentaABM::MontoComision(M("100000"), M("3")), M("3000"));
        QCOMPARE(ReservaDeVentaABM::TotalComision(M("100000"), M("3"), M("-500")), M("2500"));
        QVERIFY(ReservaDeVentaABM::HoraValida(QStringLiteral("23:59")));
        // An empty time is accepted because it is optional; the last valid time is 23:59, and
        // 24:00 is refused.
        QVERIFY(ReservaDeVentaABM::HoraValida(QString()));
        QVERIFY(!ReservaDeVentaABM::HoraValida(QStringLiteral("24:00")));
    }

    // A failure at the last step (the property's sale terms) leaves no
    // reservation, no plan item and the property's state as it was.
    void reservaFallida()
    {
        const int inm = Inmueble(1);
        // Other tests have left rows in these tables, so the counts are taken first and compared
        // afterwards.
        const int reservas = Contar(QStringLiteral("ReservasDeVenta")), items = Contar(QStringLiteral("FormasDePagoReservasVenta"));
        auto plan = FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva);
        plan->Agregar(FormaDePagoVentaABM::Fila(TPlan::Reserva, Item(QStringLiteral("Anticipo"), QStringLiteral("5000")), TModoFormaDePagoVentaABM::Alta));
        {
            // The provoked failure is tied to this block. It has to be gone before the retry
            // below, which writes the same table.
            FixturaCiclo::TFallaAlModificar falla(QStringLiteral("OperacionesDeInmueble"));
            QVERIFY(Error([&] { ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, DatosReserva(inm), *plan); }).contains(QStringLiteral("falla provocada")));
        }
        QCOMPARE(Contar(QStringLiteral("ReservasDeVenta")), reservas);
        QCOMPARE(Contar(QStringLiteral("FormasDePagoReservasVenta")), items);
        // A reservation that went through would have set the state to 4, so 1 shows that the state
        // change was undone together with the rows.
        QCOMPARE(Estado(inm), 1);
        // The plan is still pending: a retried save writes it.
        ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, DatosReserva(inm), *plan);
        // Exactly one more item. Had the failed save marked the plan as written, the retry would
        // have skipped it and the count would have stayed at items.
        QCOMPARE(Contar(QStringLiteral("FormasDePagoReservasVenta")), items + 1);
    }

    // A new sale marks an available or reserved property sold and leaves any
    // other state; the buyer becomes the owner.
    void estadoVenta_data()
    {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("despues");
        // 2 means sold. Both available and reserved for sale lead there, while rented and reserved
        // for rental, 3 and 5, stay as they are.
        QTest::newRow("disponible") << 1 << 2;
        QTest::newRow("reservado para venta") << 4 << 2;
        QTest::newRow("alquilado") << 3 << 3;
        QTest::newRow("reservado para alquiler") << 5 << 5;
    }
    void estadoVenta()
    {
        QFETCH(int, antes);
        QFETCH(int, despues);
        const int inm = Inmueble(antes);
        VentaABM::TDatosVenta d;
        // Venta also hands back the data it saved through the pointer, which is needed to know the
        // buyer.
        const int id = Venta(inm, {QStringLiteral("1000"), QStringLiteral("1000")}, &d);
        QCOMPARE(Estado(inm), despues);
        // Ownership moves in every row of the table, including those where the state does not
        // change.
        QCOMPARE(Propietario(inm), d.idComprador);
        QCOMPARE(Cuotas(id).size(), 2);
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idVenta = %1 AND cancelado = 0 AND idEmpresa = 1").arg(id)), 1);
    }

    // A sale made from a reservation takes its persons, terms and plan (no
    // pay data) and makes it effective; the former owner's name is the one
    // the reservation kept.
    void ventaDesdeReserva()
    {
        const int inm = Inmueble(1);
        ReservaDeVentaABM::TDatosReservaVenta r = DatosReserva(inm);
        r.idEscribano = FixturaAlquiler::Persona(QStringLiteral("Escribano"));
        r.senia = M(QStringLiteral("2000"));
        r.idMonedaSenia = 1;
        r.honorariosInmo = M(QStringLiteral("300"));
        r.plazoEscriturizacionDesde = 30;
        r.plazoEscriturizacionHasta = 60;
        auto plan = FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva);
        plan->Agregar(FormaDePagoVentaABM::Fila(TPlan::Reserva, Item(QStringLiteral("Anticipo"), QStringLiteral("5000"), QDate(2025, 2, 1)), TModoFormaDePagoVentaABM::Alta));
        plan->Agregar(FormaDePagoVentaABM::Fila(TPlan::Reserva, Item(QStringLiteral("Saldo"), QStringLiteral("95000"), QDate(2025, 3, 1)), TModoFormaDePagoVentaABM::Alta));
        const int idReserva = ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, r, *plan);
        // Kept now for comparison, since saving the sale makes the buyer the owner of the
        // property.
        const QString exDuenio = ReservaDeVentaABM::CargarDatos(idReserva).propietarioAlaFecha;
        QCOMPARE(Estado(inm), 4);

        auto cuotas = FormaDePagoVentaABM::NuevoPlan(TPlan::Venta);
        // One call returns the sale's data and fills cuotas with the reservation's plan. Nothing
        // is stored until Guardar.
        VentaABM::TDatosVenta d = VentaABM::CargarDesdeReserva(idReserva, *cuotas);
        QCOMPARE(d.idComprador, r.idComprador);
        QCOMPARE(d.idEscribano, r.idEscribano);
        QCOMPARE(d.seniaReserva, M(QStringLiteral("2000")));
        QCOMPARE(d.montoTotalVenta, r.montoTotalVenta);
        QCOMPARE(d.plazoEscriturizacionHasta, 60);
        // The draft is dated today by CargarDesdeReserva.
        QCOMPARE(d.fecha, QDate::currentDate());
        QCOMPARE(cuotas->Filas(), 2);
        // Drawing it up writes nothing: the reservation stays pending.
        QCOMPARE(ReservaDeVentaABM::CargarDatos(idReserva).idVenta, 0);

        // Guardar is not told about the reservation separately: d carries the link, and so the
        // reservation ends up with the id of the new sale.
        const int id = VentaABM::Guardar(TModoVentaABM::Alta, d, *cuotas);
        QCOMPARE(ReservaDeVentaABM::CargarDatos(idReserva).idVenta, id);
        QCOMPARE(Estado(inm), 2);
        QCOMPARE(Propietario(inm), r.idComprador);
        const VentaABM::TDatosVenta leida = VentaABM::CargarDatos(id);
        QCOMPARE(leida.propietarioAlaFecha, exDuenio);
        QCOMPARE(Contar(QStringLiteral("FormasDePagoVentas"),
                        QStringLiteral("idVenta = %1 AND fechapago IS NULL AND pagado = 0 AND idEmpresa = 1").arg(id)), 2);
        // A second sale from the same reservation is refused.
        auto otra = FormaDePagoVentaABM::NuevoPlan(TPlan::Venta);
        // The reservation already has its sale, so loading from it again must raise an error. A
        // separate plan is used so that the first sale's cuotas stay out of it.
        QVERIFY(!Error([&] { VentaABM::CargarDesdeReserva(idReserva, *otra); }).isEmpty());
    }

    // A direct sale has no reservation deposit: stored empty, also when it
    // is saved again, and its follow-up shows no "Seña:" row; a 0 stored by
    // earlier versions for a direct sale is no deposit either (no
    // reservation was made into that sale), and a save stores it empty. A
    // sale from a reservation keeps its deposit, 0 included.
    void seniaDeLaVenta_data()
    {
        QTest::addColumn<QString>("senia");  // of the reservation; empty: a direct sale
        QTest::addColumn<QString>("previa"); // a direct sale's stored 0 of earlier versions; empty: none
        QTest::addColumn<QString>("guardada"); // empty: NULL
        QTest::addColumn<bool>("seMuestra");
        QTest::newRow("venta directa") << "" << "" << "" << false;
        QTest::newRow("venta directa con 0 de antes") << "" << "0" << "" << false;
        QTest::newRow("desde una reserva con seña") << "2000" << "" << "2000" << true;
        QTest::newRow("desde una reserva sin seña") << "0" << "" << "0" << true;
    }
    void seniaDeLaVenta()
    {
        QFETCH(QString, senia);
        QFETCH(QString, previa);
        QFETCH(QString, guardada);
        QFETCH(bool, seMuestra);
        const int inm = Inmueble(1);
        auto cuotas = FormaDePagoVentaABM::NuevoPlan(TPlan::Venta);
        VentaABM::TDatosVenta d = DatosVenta(inm);
        // An empty text and "0" mean different things here: empty skips the reservation and makes
        // a direct sale, "0" makes a reservation whose deposit is zero.
        if (!senia.isEmpty()) {
            ReservaDeVentaABM::TDatosReservaVenta r = DatosReserva(inm);
            r.senia = M(senia);
            // The currency follows the deposit, because a currency without a deposit breaks the
            // reservation's rules.
            r.idMonedaSenia = r.senia.EsCero() ? 0 : 1;
            auto plan = FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva);
            d = VentaABM::CargarDesdeReserva(ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, r, *plan), *cuotas);
        }
        const int id = VentaABM::Guardar(TModoVentaABM::Alta, d, *cuotas);
        // The 0 is put in by SQL after the save, since saving a direct sale stores NULL and could
        // not produce it.
        if (!previa.isEmpty())
            EjecutarSQL(QStringLiteral("UPDATE Ventas SET seniaReserva = :s WHERE idVenta = :v"), {{QStringLiteral("s"), previa}, {QStringLiteral("v"), id}});
        // Checked before the sale is saved again, so the stored 0 itself must already count as no
        // deposit.
        QCOMPARE(SeguimientoDePagosVenta::Cabecera(id).conSenia, seMuestra);
        // Saved again, as the sale dialog saves a change.
        auto otras = FormaDePagoVentaABM::NuevoPlan(TPlan::Venta);
        VentaABM::Guardar(TModoVentaABM::Modificacion, VentaABM::CargarDatos(id), *otras);
        const QVariant v = Valor(QStringLiteral("SELECT seniaReserva FROM Ventas WHERE idVenta = :id"), id);
        // NULL and 0 have to be told apart here. Reading the value as an amount first could hide
        // the difference, so the null test comes before the amount is compared.
        QCOMPARE(v.isNull(), guardada.isEmpty());
        if (!guardada.isEmpty()) QCOMPARE(Currency::FromVariant(v), M(guardada));
        QCOMPARE(SeguimientoDePagosVenta::Cabecera(id).conSenia, seMuestra);
    }

    // The audit columns keep the letter of the mode each row was written in:
    // 'A' for a new reservation, sale or instalment, 'M' once changed.
    void letraDeAuditoria()
    {
        ReservaDeVentaABM::TDatosReservaVenta r = DatosReserva(Inmueble(1));
        auto plan = FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva);
        const int reserva = ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, r, *plan);
        QCOMPARE(Contar(QStringLiteral("ReservasDeVenta"), QStringLiteral("idReserva = %1 AND estado = 'A'").arg(reserva)), 1);
        ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Modificacion, ReservaDeVentaABM::CargarDatos(reserva), *plan);
        QCOMPARE(Contar(QStringLiteral("ReservasDeVenta"), QStringLiteral("idReserva = %1 AND estado = 'M'").arg(reserva)), 1);

        const int venta = Venta(Inmueble(1), {QStringLiteral("1000")});
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idVenta = %1 AND estado = 'A'").arg(venta)), 1);
        QCOMPARE(Contar(QStringLiteral("FormasDePagoVentas"), QStringLiteral("idVenta = %1 AND estado = 'A'").arg(venta)), 1);
        auto cuotas = FormaDePagoVentaABM::NuevoPlan(TPlan::Venta);
        FormaDePagoVentaABM::CargarPlan(*cuotas, TPlan::Venta, venta);
        // The row is replaced by its own contents in mode Modificacion. Nothing but the mode
        // differs, so the stored 'M' must come from the mode and not from a changed value.
        cuotas->Modificar(0, FormaDePagoVentaABM::Fila(TPlan::Venta, FormaDePagoVentaABM::Item(cuotas->Fila(0)),
                                                       TModoFormaDePagoVentaABM::Modificacion));
        VentaABM::Guardar(TModoVentaABM::Modificacion, VentaABM::CargarDatos(venta), *cuotas);
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idVenta = %1 AND estado = 'M'").arg(venta)), 1);
        QCOMPARE(Contar(QStringLiteral("FormasDePagoVentas"), QStringLiteral("idVenta = %1 AND estado = 'M'").arg(venta)), 1);
    }

    // Changing the buyer moves the ownership and keeps the former owner's name.
    void cambioDeComprador()
    {
        const int inm = Inmueble(1);
        VentaABM::TDatosVenta d;
        const int id = Venta(inm, {QStringLiteral("1000")}, &d);
        VentaABM::TDatosVenta m = VentaABM::CargarDatos(id);
        const QString exDuenio = m.propietarioAlaFecha;
        // Without this check, the later comparison could pass with two empty names.
        QVERIFY(!exDuenio.isEmpty());
        m.idComprador = FixturaAlquiler::Persona(QStringLiteral("Nuevo comprador"));
        m.idConyugueVendedor = FixturaAlquiler::Persona(QStringLiteral("Cónyuge"));
        auto cuotas = FormaDePagoVentaABM::NuevoPlan(TPlan::Venta);
        // The stored instalments are loaded first, so the change is saved with the sale's own
        // plan.
        FormaDePagoVentaABM::CargarPlan(*cuotas, TPlan::Venta, id);
        VentaABM::Guardar(TModoVentaABM::Modificacion, m, *cuotas);
        QCOMPARE(Propietario(inm), m.idComprador);
        const VentaABM::TDatosVenta leida = VentaABM::CargarDatos(id);
        // At the time of this save the property belongs to the first buyer. Taking the name from
        // the property again would store that buyer instead of the owner before the sale.
        QCOMPARE(leida.propietarioAlaFecha, exDuenio);
        QCOMPARE(leida.idConyugueVendedor, m.idConyugueVendedor);
        QCOMPARE(Estado(inm), 2);
    }

    // At most one unfinished sale per property; a finished or cancelled one
    // does not block a resale.
    void otraVentaSinFinalizar()
    {
        const int inm = Inmueble(1);
        const int primera = Venta(inm, {QStringLiteral("1000")});
        const int ventas = Contar(QStringLiteral("Ventas"));
        // The second sale is refused with the exact message of the rule, and the count below shows
        // that it left no row.
        QCOMPARE(Error([&] { Venta(inm, {QStringLiteral("500")}); }), VentaABM::MensajeOtraVenta());
        QCOMPARE(Contar(QStringLiteral("Ventas")), ventas);
        // Deed and every instalment paid: finished.
        VentaABM::GuardarEscriturizacion(primera, {0, QDate(2025, 6, 1), {}, {}, {}});
        EjecutarSQL(QStringLiteral("UPDATE FormasDePagoVentas SET fechapago = :f, pagado = monto WHERE idVenta = :v"),
                    {{QStringLiteral("f"), QDate(2025, 6, 1)}, {QStringLiteral("v"), primera}});
        const int segunda = Venta(inm, {QStringLiteral("500")});
        QVERIFY(segunda > primera);
        // This sale has neither a deed nor payments, so cancelling it is the one thing that clears
        // the way for the third.
        Ventas::Cancelar(segunda, QDate(2025, 7, 1), QStringLiteral("desistió"));
        QVERIFY(Venta(inm, {QStringLiteral("700")}) > segunda);
    }

    // Two users selling the same property at once: one sale stands.
    void ventasALaVez()
    {
        const int inm = Inmueble(1);
        // Each user gets separate data and a separate plan, as two open dialogs would have.
        VentaABM::TDatosVenta a = DatosVenta(inm), b = DatosVenta(inm);
        auto ca = FormaDePagoVentaABM::NuevoPlan(TPlan::Venta), cb = FormaDePagoVentaABM::NuevoPlan(TPlan::Venta);
        // The text returned is the error of the second save. The first one is expected to stand,
        // which is why the owner is compared with a's buyer at the end.
        const QString error = Carrera::SegundoUsuario([&] { VentaABM::Guardar(TModoVentaABM::Alta, a, *ca); },
                                                      [&] { VentaABM::Guardar(TModoVentaABM::Alta, b, *cb); });
        QCOMPARE(error, VentaABM::MensajeOtraVenta());
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idInmueble = %1").arg(inm)), 1);
        QCOMPARE(Propietario(inm), a.idComprador);
    }

    // The deed: a new one is linked, a change keeps its link, and after the
    // deed was cancelled a new deed is a new row.
    void escrituracion()
    {
        const int id = Venta(Inmueble(1), {QStringLiteral("1000")});
        // With no deed stored, loading gives a draft with id 0 and today's date instead of
        // failing.
        VentaABM::TEscriturizacion e = VentaABM::CargarEscriturizacion(id);
        QCOMPARE(e.idEscriturizacion, 0);
        QCOMPARE(e.fecha, QDate::currentDate());
        e.multaComprador = M(QStringLiteral("150.5"));
        const int primera = VentaABM::GuardarEscriturizacion(id, e);
        QCOMPARE(Valor(QStringLiteral("SELECT idEscriturizacion FROM Ventas WHERE idVenta = :id"), id).toInt(), primera);
        e = VentaABM::CargarEscriturizacion(id);
        QCOMPARE(e.idEscriturizacion, primera);
        QCOMPARE(e.multaComprador, M(QStringLiteral("150.5")));
        e.multaVendedor = M(QStringLiteral("20"));
        // The id read back is not 0, so this save updates the same deed and returns the same id.
        QCOMPARE(VentaABM::GuardarEscriturizacion(id, e), primera);
        QCOMPARE(Valor(QStringLiteral("SELECT idEscriturizacion FROM Ventas WHERE idVenta = :id"), id).toInt(), primera);
        // Cancelling clears the link in the sale and also deletes the deed's row, as the next two
        // checks show.
        Ventas::CancelarEscrituracion(id);
        QVERIFY(Valor(QStringLiteral("SELECT idEscriturizacion FROM Ventas WHERE idVenta = :id"), id).isNull());
        QCOMPARE(Contar(QStringLiteral("EscriturizacionesVentas"), QStringLiteral("idVenta = %1").arg(id)), 0);
        // After the cancellation, loading yields a fresh draft, so saving it inserts a row with
        // another id and links that one to the sale.
        const int segunda = VentaABM::GuardarEscriturizacion(id, VentaABM::CargarEscriturizacion(id));
        QVERIFY(segunda != primera);
        QCOMPARE(Valor(QStringLiteral("SELECT idEscriturizacion FROM Ventas WHERE idVenta = :id"), id).toInt(), segunda);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file:
// the code that moc generates for it has to be compiled where the class is visible.
HALVORIN_PRUEBA_SIN_VENTANAS(TstVentas)
#include "tst_ventas.moc"
