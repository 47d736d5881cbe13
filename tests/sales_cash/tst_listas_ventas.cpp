// The reservation and sale lists: their queries (one row per sale, filters,
// search), the state text, colours and menus, and the delete, cancel and
// re-enable actions with the property's state.
#include "Prueba.h"
#include "FixturaVentas.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include "sales_cash/rules/ImpresionVentas.h"
#include "sales_cash/rules/ReservasDeVenta.h"
#include "sales_cash/rules/SeguimientoDePagosVenta.h"
#include "sales_cash/rules/Ventas.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

using namespace FixturaVentas;
using FormaDePagoVentaABM::TPlan;

namespace {
// The rows of a list query as the window runs it, keyed by the sale or
// reservation id (first column), with the named column.
QMap<int, QVariant> Filas(const QString &sql, const QVariantMap &parametros, const QString &columna,
                          const QString &busqueda = {}, const QString &patron = {})
{
    // Every query gets the company here, so callers pass only the parameters particular to their
    // list.
    TPlantillaSQL p;
    p.SetSQL(sql);
    p.SetParametro(QStringLiteral("idEmpresa"), 1);
    for (auto it = parametros.begin(); it != parametros.end(); ++it) p.SetParametro(it.key(), it.value());
    // The search is optional: busqueda is the SQL expression searched and patron the text looked
    // for in it.
    if (!busqueda.isEmpty()) p.SetBusqueda(busqueda, patron);
    QSqlQuery q(TDM::Conexion());
    p.Preparar(q, p.TextoFiltrado());
    // The helper returns a map, so it cannot use the QVERIFY macros, which return void from the
    // test. A failed query ends the run with the database's message instead.
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    QMap<int, QVariant> filas;
    while (q.next()) {
        const int id = q.value(0).toInt();
        // A sale that comes back twice has its value replaced by a marker, so any comparison of
        // that value fails. A check that uses only contains() would not notice the duplicate.
        if (filas.contains(id)) filas[id] = QStringLiteral("repetida");
        else filas[id] = q.value(q.record().indexOf(columna));
    }
    return filas;
}

// By default cancelled sales are included and the filter is the window's initial one, so a test
// names only what it changes.
QVariantMap ParametrosVentas(bool verCanceladas = true, TFiltrosInmuebles f = Ventas::FiltroInicial())
{
    return Ventas::Parametros(verCanceladas, f);
}

// Saves a new reservation whose plan has a single 5000 item and returns its id. The property keeps
// whatever state the caller created it with until Guardar runs.
int Reservar(int idInmueble)
{
    auto plan = FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva);
    plan->Agregar(FormaDePagoVentaABM::Fila(TPlan::Reserva, Item(QStringLiteral("Anticipo"), QStringLiteral("5000")), TModoFormaDePagoVentaABM::Alta));
    return ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, DatosReserva(idInmueble), *plan);
}

// Turns a reservation into a sale. The same plan object goes first to CargarDesdeReserva and then
// to Guardar, so the load has to come before the save.
int VentaDeReserva(int idReserva)
{
    auto cuotas = FormaDePagoVentaABM::NuevoPlan(TPlan::Venta);
    const VentaABM::TDatosVenta d = VentaABM::CargarDesdeReserva(idReserva, *cuotas);
    return VentaABM::Guardar(TModoVentaABM::Alta, d, *cuotas);
}

// A payment as the tracking panel would hand it over, with only the date and the paid amount set.
// Paying an instalment's full amount is how the tests leave nothing pending.
FormaDePagoVentaABM::TItemPlan Pago(const QString &pagado)
{
    FormaDePagoVentaABM::TItemPlan p;
    p.fechaPago = QDate(2025, 1, 10);
    p.pagado = M(pagado);
    return p;
}

// A list as its window opens it: the query, the company, the parameters and
// the search, the first page read.
std::unique_ptr<TConsultaLista> Lista(const QString &sql, const QVariantMap &parametros, const QString &busqueda = {},
                                      const QString &patron = {})
{
    // Same setup as Filas(), but through the class the windows use, which reads by pages. The
    // query, parameters and search must all be set before Abrir(). The caller owns the list and
    // has to keep it alive while a printout built on it is in use.
    auto l = std::make_unique<TConsultaLista>();
    l->Plantilla().SetSQL(sql);
    l->Plantilla().SetParametro(QStringLiteral("idEmpresa"), 1);
    for (auto it = parametros.begin(); it != parametros.end(); ++it) l->Plantilla().SetParametro(it.key(), it.value());
    if (!busqueda.isEmpty()) l->Plantilla().SetBusqueda(busqueda, patron);
    l->Abrir();
    return l;
}

// The printed texts of the row that shows `descripcion`, from its date to
// its state; empty when no page prints it.
QStringList FilaImpresa(const TDocumentoImp &doc, const QString &descripcion, int columnas)
{
    for (int p = 0; p < doc.CantidadPaginas(); ++p) {
        const QStringList t = doc.Textos(p);
        // The date is printed just before the description, so the row starts one text earlier.
        // With the description at 12 and 7 columns, the result is texts 11 to 17. The bounds check
        // skips a page where the description comes first or where too few texts follow it.
        const int i = int(t.indexOf(descripcion));
        if (i >= 1 && i - 1 + columnas <= t.size()) return t.mid(i - 1, columnas);
    }
    return {};
}

// Gives the sale or reservation a description of its own, a date and a
// phone to its buyer, so its printed row can be told from the others.
void Distinguir(const QString &tabla, const QString &clave, int id, const QString &descripcion, const QString &telefono)
{
    // Table and key column names cannot be bound as SQL values, so arg() puts them into the text,
    // while the id, description and date are bound. The fixed date is what the printed rows are
    // later expected to show as 04/03/2025.
    EjecutarSQL(QStringLiteral("UPDATE %1 SET descripcionInternaInmueble = :d, fecha = :f WHERE %2 = :id").arg(tabla, clave),
                {{QStringLiteral("id"), id}, {QStringLiteral("d"), descripcion}, {QStringLiteral("f"), QDate(2025, 3, 4)}});
    // The phone belongs to the person, not to the sale, so it is written on the buyer reached
    // through idComprador. Any other row with the same buyer would show it too.
    EjecutarSQL(QStringLiteral("UPDATE Personas SET Telefonos = :t WHERE idPersona = (SELECT idComprador FROM %1 WHERE %2 = :id)")
                    .arg(tabla, clave),
                {{QStringLiteral("t"), telefono}, {QStringLiteral("id"), id}});
}
}

class TstListasVentas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    // One database serves the whole class, so rows from earlier tests and data rows stay in it.
    // Tests therefore look rows up by id or by a unique description instead of counting the whole
    // list.
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }

    void estado_data()
    {
        QTest::addColumn<bool>("cancelada");
        QTest::addColumn<bool>("escritura");
        QTest::addColumn<bool>("pendientes");
        QTest::addColumn<QString>("texto");
        // Cancellation outranks the rest: this sale has its deed and nothing pending, and still
        // reads as cancelled.
        QTest::newRow("cancelada") << true << true << false << "Venta Cancelada";
        // The missing deed is reported even when everything is paid, so it is tested ahead of the
        // payments.
        QTest::newRow("sin escritura, todo pago") << false << false << false << QString::fromUtf8("Pendiente de Escriturización");
        QTest::newRow("con escritura y pendientes") << false << true << true << "Con pagos pendientes";
        QTest::newRow("finalizada") << false << true << false << "Finalizada";
    }
    void estado()
    {
        QFETCH(bool, cancelada);
        QFETCH(bool, escritura);
        QFETCH(bool, pendientes);
        QFETCH(QString, texto);
        QCOMPARE(Ventas::Estado(cancelada, escritura, pendientes), texto);
        // The list computes the same text.
        const int venta = Venta(Inmueble(1), {QStringLiteral("1000")});
        // The sale has a single instalment of 1000, so paying that amount in full clears all that
        // is pending.
        if (!pendientes) SeguimientoDePagosVenta::AsentarPago(Cuotas(venta).at(0), Pago(QStringLiteral("1000")), false);
        if (escritura) VentaABM::GuardarEscriturizacion(venta, VentaABM::CargarEscriturizacion(venta));
        // Cancelling comes last, so that the cancelled row has its payment and its deed recorded
        // first, as its flags say.
        if (cancelada) Ventas::Cancelar(venta, QDate(2025, 5, 1), QStringLiteral("motivo"));
        // The id is looked up in the map, so sales left by other rows do not interfere. A sale
        // listed twice would give the duplicate marker and fail here.
        QCOMPARE(Filas(Ventas::SQLListado(), ParametrosVentas(), QStringLiteral("Estado")).value(venta).toString(), texto);
    }

    void colores_data()
    {
        QTest::addColumn<bool>("cancelada");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<int>("color");
        // The balance is looked at before the cancellation: zero or less is green even for a
        // cancelled sale. Only with money still owed does cancelled (red) differ from current
        // (black).
        QTest::newRow("sin saldo") << false << "0" << int(Ventas::TColor::Verde);
        QTest::newRow("pagada de mas") << false << "-1" << int(Ventas::TColor::Verde);
        QTest::newRow("cancelada sin saldo") << true << "0" << int(Ventas::TColor::Verde);
        QTest::newRow("cancelada con saldo") << true << "10" << int(Ventas::TColor::Rojo);
        QTest::newRow("vigente con saldo") << false << "10" << int(Ventas::TColor::Negro);
    }
    void colores()
    {
        QFETCH(bool, cancelada);
        QFETCH(QString, saldo);
        QFETCH(int, color);
        QCOMPARE(int(Ventas::Color(cancelada, M(saldo))), color);
    }

    void acciones_data()
    {
        QTest::addColumn<bool>("cancelada");
        QTest::addColumn<bool>("escritura");
        QTest::addColumn<QList<bool>>("esperado"); // ver, asentar, submenú/modificar/eliminar/cancelar, rehabilitar
        // The third flag stands for four fields of TAcciones, because the test requires the other
        // three to equal modificar.
        QTest::newRow("vigente sin escritura") << false << false << QList<bool>{false, true, true, false};
        QTest::newRow("vigente con escritura") << false << true << QList<bool>{true, false, true, false};
        // Cancelling withdraws even the view of an existing deed; re-enabling is the only action
        // left.
        QTest::newRow("cancelada con escritura") << true << true << QList<bool>{false, false, false, true};
        QTest::newRow("cancelada sin escritura") << true << false << QList<bool>{false, false, false, true};
    }
    void acciones()
    {
        QFETCH(bool, cancelada);
        QFETCH(bool, escritura);
        QFETCH(QList<bool>, esperado);
        const Ventas::TAcciones a = Ventas::Acciones(true, cancelada, escritura);
        QCOMPARE((QList<bool>{a.verEscritura, a.asentarEscritura, a.modificar, a.rehabilitar}), esperado);
        QCOMPARE(a.escrituracion, a.modificar);
        QCOMPARE(a.eliminar, a.modificar);
        QCOMPARE(a.cancelar, a.modificar);
        // With the first argument false nothing is offered, although the same two flags after a
        // true would allow both modifying and recording the deed.
        const Ventas::TAcciones nada = Ventas::Acciones(false, false, false);
        QVERIFY(!nada.modificar && !nada.rehabilitar && !nada.asentarEscritura);
    }

    // Pending filter; an effective reservation can be neither deleted nor
    // offered again; deleting a pending one frees only a reserved property.
    void reservas()
    {
        // The two properties start in different states, 1 and 3. Reserving moves the first to 4
        // and leaves the second at 3.
        const int reservado = Inmueble(1), alquilado = Inmueble(3);
        const int r1 = Reservar(reservado), r2 = Reservar(alquilado);
        QCOMPARE(Estado(reservado), 4);
        QCOMPARE(Estado(alquilado), 3);
        // This third reservation becomes a sale, which makes it the effective one that the filter
        // must hide and the delete must refuse.
        const int r3 = Reservar(Inmueble(1));
        const int venta = VentaDeReserva(r3);
        // The column alias is spelled estato in the query, and the lookup has to use that
        // spelling: an unknown name would give an invalid value instead of an error.
        auto pendientes = Filas(ReservasDeVenta::SQLListado(), {{QStringLiteral("soloPendientes"), 1}}, QStringLiteral("estato"));
        QVERIFY(pendientes.contains(r1) && pendientes.contains(r2) && !pendientes.contains(r3));
        QCOMPARE(pendientes.value(r1).toString(), QStringLiteral("Pendiente"));
        auto todas = Filas(ReservasDeVenta::SQLListado(), {{QStringLiteral("soloPendientes"), 0}}, QStringLiteral("estato"));
        QCOMPARE(todas.value(r3).toString(), QStringLiteral("Efectivizada"));
        // An effective reservation still has its modify action enabled, though saving it is
        // refused further down. Only the action that turns it into a sale is withdrawn.
        QVERIFY(ReservasDeVenta::Acciones(true, true).modificar && !ReservasDeVenta::Acciones(true, true).efectivizar);
        QVERIFY(ReservasDeVenta::Acciones(true, false).efectivizar);
        QCOMPARE(Error([&] { ReservasDeVenta::Eliminar(r3); }), ReservasDeVenta::MensajeNoEliminable());
        // The refusal comes from Guardar itself, so it holds even for a caller that ignores the
        // menu state. The data is loaded unchanged and the plan is empty.
        QCOMPARE(Error([&] { ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Modificacion, ReservaDeVentaABM::CargarDatos(r3),
                                                        *FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva)); }),
                 ReservasDeVenta::MensajeNoModificable());
        ReservasDeVenta::Eliminar(r1);
        ReservasDeVenta::Eliminar(r2);
        // The property in state 4 returns to 1, while the one in state 3 is untouched, since the
        // reservation never changed it.
        QCOMPARE(Estado(reservado), 1);
        QCOMPARE(Estado(alquilado), 3);
        // The plan items go with their reservations and leave no orphan rows.
        QCOMPARE(Contar(QStringLiteral("FormasDePagoReservasVenta"), QStringLiteral("idReserva IN (%1, %2)").arg(r1).arg(r2)), 0);
        QVERIFY(venta > 0);
    }

    // Deleting a sale made from a reservation: the reservation is pending
    // again, nothing of the sale remains, the sold property is available and
    // the buyer stays its owner.
    void eliminarVenta()
    {
        const int inm = Inmueble(1);
        const int reserva = Reservar(inm);
        const int venta = VentaDeReserva(reserva);
        // Read after the sale, when the property already belongs to the buyer. The same value is
        // expected once the sale is deleted.
        const int comprador = Propietario(inm);
        const QList<int> ids = Cuotas(venta);
        // From here the sale gets rows in its dependent tables: a paid instalment, a payment on
        // account, a deed and a price adjustment with its detail. The delete then has something to
        // remove in each.
        SeguimientoDePagosVenta::AsentarPago(ids[0], Pago(QStringLiteral("1000")), false);
        SeguimientoDePagosVenta::AgregarPagoACuenta(ids[0], QDate(2025, 2, 1), {}, M(QStringLiteral("100")));
        VentaABM::GuardarEscriturizacion(venta, VentaABM::CargarEscriturizacion(venta));
        EjecutarSQL(QStringLiteral("INSERT INTO AjustesPrecioVenta (idVenta, saldoGenerado, idEmpresa) VALUES (:v, 1, 1)"),
                    {{QStringLiteral("v"), venta}});
        EjecutarSQL(QStringLiteral("INSERT INTO AjustesPrecioVentaDet (idAjuste, descripcion) SELECT idAjuste, 'x' FROM AjustesPrecioVenta "
                                   "WHERE idVenta = :v"), {{QStringLiteral("v"), venta}});
        {
            // Updates of Inmuebles fail while this object lives, so the delete breaks partway
            // through. The inner block ends its life before the delete that must succeed.
            FixturaCiclo::TFallaAlModificar falla(QStringLiteral("Inmuebles"));
            QVERIFY(Error([&] { Ventas::Eliminar(venta); }).contains(QStringLiteral("falla provocada")));
        }
        // The failed delete must have been undone as a whole: the sale, its payment on account and
        // the reservation's link are all still there.
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idVenta = %1").arg(venta)), 1);
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoVenta"), QStringLiteral("idPagoVenta = %1").arg(ids[0])), 1);
        QCOMPARE(ReservaDeVentaABM::CargarDatos(reserva).idVenta, venta);
        Ventas::Eliminar(venta);
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idVenta = %1").arg(venta)), 0);
        QCOMPARE(Contar(QStringLiteral("FormasDePagoVentas"), QStringLiteral("idVenta = %1").arg(venta)), 0);
        QCOMPARE(Contar(QStringLiteral("EscriturizacionesVentas"), QStringLiteral("idVenta = %1").arg(venta)), 0);
        QCOMPARE(Contar(QStringLiteral("AjustesPrecioVenta"), QStringLiteral("idVenta = %1").arg(venta)), 0);
        // An idVenta of 0 marks a reservation with no sale, which is what makes it pending again.
        QCOMPARE(ReservaDeVentaABM::CargarDatos(reserva).idVenta, 0);
        QCOMPARE(Estado(inm), 1);
        QCOMPARE(Propietario(inm), comprador);
        // The reservation can really be used again: a second sale is saved from it, with a higher
        // id than the deleted one.
        QVERIFY(VentaDeReserva(reserva) > venta);
    }

    // Cancel and re-enable move the property 2 -> 1 -> 2; re-enabling is
    // refused while another unfinished sale stands.
    void cancelarYRehabilitar()
    {
        const int inm = Inmueble(1);
        const int venta = Venta(inm, {QStringLiteral("1000")});
        Ventas::Cancelar(venta, QDate(2025, 4, 1), QStringLiteral("Desistió"));
        QCOMPARE(Estado(inm), 1);
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idVenta = %1 AND cancelado = 1 AND motivoCancelacion = 'Desistió'").arg(venta)), 1);
        Ventas::Rehabilitar(venta);
        QCOMPARE(Estado(inm), 2);
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idVenta = %1 AND cancelado = 0").arg(venta)), 1);
        // Cancelled a second time so that the property can be sold again. The new sale of 900 then
        // stands in the way of re-enabling the first.
        Ventas::Cancelar(venta, QDate(2025, 4, 2), QStringLiteral("Otra vez"));
        const int otra = Venta(inm, {QStringLiteral("900")});
        QCOMPARE(Error([&] { Ventas::Rehabilitar(venta); }), Ventas::MensajeRehabilitarConOtraVenta());
        // The refusal must leave no trace: the first sale is still cancelled.
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idVenta = %1 AND cancelado = 1").arg(venta)), 1);
        QVERIFY(otra > venta);
    }

    // One row per sale whatever the property's operations; the filters.
    void listadoVentas()
    {
        // The property gets two operations with different prices and currencies, 90000 in currency
        // 2 and 500 in currency 1. A plain join to them would list the sale twice.
        const int inm = Inmueble(1);
        EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) VALUES "
                                   "(:id, 3, '90000', 2, 1)"), {{QStringLiteral("id"), inm}});
        EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) VALUES "
                                   "(:id, 1, '500', 1, 1)"), {{QStringLiteral("id"), inm}});
        const int conSaldo = Venta(inm, {QStringLiteral("1000"), QStringLiteral("500.25")});
        const int saldada = Venta(Inmueble(1), {QStringLiteral("300")});
        SeguimientoDePagosVenta::AsentarPago(Cuotas(saldada).at(0), Pago(QStringLiteral("300")), false);
        const int cancelada = Venta(Inmueble(1), {QStringLiteral("200")});
        Ventas::Cancelar(cancelada, QDate(2025, 1, 1), QString());

        TFiltrosInmuebles f = Ventas::FiltroInicial();
        f.idOperacion = -2;
        auto filas = Filas(Ventas::SQLListado(), ParametrosVentas(true, f), QStringLiteral("MontoTotal"));
        // The total is the sum of the instalments, 1000 + 500.25. Had the two operations repeated
        // the row, the marker from Filas() would be here instead of the amount.
        QCOMPARE(Currency::FromVariant(filas.value(conSaldo)), M(QStringLiteral("1500.25")));
        f.rangoDePrecios = true;
        // The range applies to the prices of the property's operations, not to the sale's amount:
        // 90000 lies between 80000 and 200000, while the sale totals 1500.25.
        f.precioDesde = M(QStringLiteral("80000"));
        f.precioHasta = M(QStringLiteral("200000"));
        filas = Filas(Ventas::SQLListado(), ParametrosVentas(true, f), QStringLiteral("Saldo"));
        // Nothing has been paid on this sale, so its balance equals its total.
        QCOMPARE(Currency::FromVariant(filas.value(conSaldo)), M(QStringLiteral("1500.25")));
        f.idMoneda = 2;
        QVERIFY(Filas(Ventas::SQLListado(), ParametrosVentas(true, f), QStringLiteral("Saldo")).contains(conSaldo));
        // Raising the lower limit to 95000 leaves out the 90000 operation, and the 500 one is
        // below it too, so the sale drops out.
        f.precioDesde = M(QStringLiteral("95000"));
        QVERIFY(!Filas(Ventas::SQLListado(), ParametrosVentas(true, f), QStringLiteral("Saldo")).contains(conSaldo));

        // The argument true keeps only sales with a balance, so the settled one goes. The
        // cancelled one goes because the parameters ask not to show it.
        filas = Filas(Ventas::SQLListado(true), ParametrosVentas(false), QStringLiteral("TotalPagado"));
        QVERIFY(filas.contains(conSaldo));
        QVERIFY(!filas.contains(saldada));
        QVERIFY(!filas.contains(cancelada));
        filas = Filas(Ventas::SQLListado(), ParametrosVentas(false), QStringLiteral("TotalPagado"));
        // Without the balance restriction the settled sale is back, with its 300 counted as paid.
        QCOMPARE(Currency::FromVariant(filas.value(saldada)), M(QStringLiteral("300")));
        QVERIFY(!filas.contains(cancelada));
        QVERIFY(Filas(Ventas::SQLListado(), ParametrosVentas(true), QStringLiteral("TotalPagado")).contains(cancelada));

        // The search over the property's code and type name.
        filas = Filas(Ventas::SQLListado(), ParametrosVentas(), QStringLiteral("codigo"), QStringLiteral("I.codigo"), Codigo(inm));
        // Comparing the whole key list, not just contains(), shows that the code search leaves out
        // every other sale in the shared database.
        QCOMPARE(filas.keys(), QList<int>{conSaldo});
        // Both sales match through their property's type name, and the lower-case text is enough
        // to find it. The next search, for a type neither has, must drop them.
        filas = Filas(Ventas::SQLListado(), ParametrosVentas(), QStringLiteral("TipoInmueble"), QStringLiteral("TI.Nombre"),
                      QStringLiteral("casa"));
        QVERIFY(filas.contains(conSaldo) && filas.contains(saldada));
        filas = Filas(Ventas::SQLListado(), ParametrosVentas(), QStringLiteral("TipoInmueble"), QStringLiteral("TI.Nombre"),
                      QStringLiteral("cochera"));
        QVERIFY(!filas.contains(conSaldo));
    }

    // The printed sales listing: the rows of the list as they stand (the
    // box and the search), each with its texts in the stated columns.
    void listadoImpresoDeVentas_data()
    {
        QTest::addColumn<bool>("soloConSaldo");
        QTest::addColumn<QString>("busqueda"); // search over the description
        QTest::addColumn<bool>("conSaldoImpresa");
        QTest::addColumn<bool>("saldadaImpresa");
        QTest::newRow("todas") << false << QString() << true << true;
        QTest::newRow("solo con saldo") << true << QString() << true << false;
        // The text is found inside "Lote saldada impresa 3" but not inside "Lote con saldo impreso
        // 3", so only the settled sale is printed.
        QTest::newRow("buscada") << false << QStringLiteral("saldada impresa") << false << true;
    }
    void listadoImpresoDeVentas()
    {
        QFETCH(bool, soloConSaldo);
        QFETCH(QString, busqueda);
        QFETCH(bool, conSaldoImpresa);
        QFETCH(bool, saldadaImpresa);
        const int conSaldo = Venta(Inmueble(1), {QStringLiteral("1000"), QStringLiteral("500.25")});
        const int saldada = Venta(Inmueble(1), {QStringLiteral("300")});
        SeguimientoDePagosVenta::AsentarPago(Cuotas(saldada).at(0), Pago(QStringLiteral("300")), false);
        // The counter survives from one data row to the next, giving each its own suffix. Without
        // it, FilaImpresa() could find a sale left in the shared database by an earlier row.
        static int n = 0;
        const QString sufijo = QStringLiteral(" %1").arg(++n);
        Distinguir(QStringLiteral("Ventas"), QStringLiteral("idVenta"), conSaldo, QStringLiteral("Lote con saldo impreso") + sufijo,
                   QStringLiteral("4455-1"));
        Distinguir(QStringLiteral("Ventas"), QStringLiteral("idVenta"), saldada, QStringLiteral("Lote saldada impresa") + sufijo,
                   QStringLiteral("4455-2"));
        // The list is opened after both sales have their descriptions and phones, since the search
        // runs over the description. No search column is passed when there is no search text.
        auto lista = Lista(Ventas::SQLListado(soloConSaldo), ParametrosVentas(false), busqueda.isEmpty() ? QString()
                                                                                                          : QStringLiteral("V.descripcionInternaInmueble"),
                           busqueda);
        // The printout works on the open list itself, so it follows the same balance box and
        // search as the grid.
        TFImpresionVentas listado(*lista);
        const TDocumentoImp doc = listado.Preparar();
        QCOMPARE(doc.titulo, QStringLiteral("Ventas"));
        QVERIFY(doc.BuscarTexto(QStringLiteral("Ventas")));
        const QStringList encabezado{QStringLiteral("Fecha"), QStringLiteral("Desc. Inmueble"), QStringLiteral("Nuevo Propietario"),
                                     QString::fromUtf8("Teléfono"), QStringLiteral("Monto"), QStringLiteral("Moneda"), QStringLiteral("Estado")};
        const QStringList textos = doc.Textos(0);
        // Joining with a bar checks that the headings are printed next to one another and in this
        // order, which separate searches would not show.
        QVERIFY2(textos.join(u'|').contains(encabezado.join(u'|')), qPrintable(textos.join(u'|')));
        const QString moneda = Valor(QStringLiteral("SELECT Nombre FROM Monedas WHERE idMoneda = :id"), 1).toString();
        const QStringList filaConSaldo = FilaImpresa(doc, QStringLiteral("Lote con saldo impreso") + sufijo, 7);
        const QStringList filaSaldada = FilaImpresa(doc, QStringLiteral("Lote saldada impresa") + sufijo, 7);
        // An empty row means that no page prints the sale, so one comparison covers both the
        // expected and the unwanted cases.
        QCOMPARE(!filaConSaldo.isEmpty(), conSaldoImpresa);
        QCOMPARE(!filaSaldada.isEmpty(), saldadaImpresa);
        if (conSaldoImpresa)
            QCOMPARE(filaConSaldo, (QStringList{QStringLiteral("04/03/2025"), QStringLiteral("Lote con saldo impreso") + sufijo,
                                                QStringLiteral("Comprador"), QStringLiteral("4455-1"),
                                                FormatearImporte(M(QStringLiteral("1500.25")), 2), moneda,
                                                QString::fromUtf8("Pendiente de Escriturización")}));
        // Position 4 is the amount, counting from the date at 0.
        if (saldadaImpresa) QCOMPARE(filaSaldada.at(4), FormatearImporte(M(QStringLiteral("300")), 2));
        // Exactly the rows the list holds, read to its end.
        QCOMPARE(listado.Filas(), lista->FilasLeidas());
        QVERIFY(!lista->canFetchMore());
    }

    // The printed reservation listing: its columns, the pending box, and
    // every row however far the list had read (the grid reads its first
    // page only).
    void listadoImpresoDeReservas_data()
    {
        // An int rather than a bool because the value goes straight into the query as the
        // soloPendientes parameter.
        QTest::addColumn<int>("soloPendientes");
        QTest::addColumn<bool>("efectivizadaImpresa");
        QTest::newRow("pendientes") << 1 << false;
        QTest::newRow("todas") << 0 << true;
    }
    void listadoImpresoDeReservas()
    {
        QFETCH(int, soloPendientes);
        QFETCH(bool, efectivizadaImpresa);
        static int n = 0;
        const QString sufijo = QStringLiteral(" %1").arg(++n);
        const int inm = Inmueble(1);
        const int pendiente = Reservar(inm);
        const int efectivizada = Reservar(Inmueble(1));
        VentaDeReserva(efectivizada);
        // Sets the owner's phone through the property, apart from the buyer's set below, so that
        // swapped phone columns would be noticed. This property was only reserved, so its owner is
        // still the seller.
        EjecutarSQL(QStringLiteral("UPDATE Personas SET Telefonos = '4455-9' WHERE idPersona = (SELECT idPropietario FROM Inmuebles "
                                   "WHERE idInmueble = :i)"), {{QStringLiteral("i"), inm}});
        Distinguir(QStringLiteral("ReservasDeVenta"), QStringLiteral("idReserva"), pendiente, QStringLiteral("Reserva pendiente") + sufijo,
                   QStringLiteral("4455-3"));
        Distinguir(QStringLiteral("ReservasDeVenta"), QStringLiteral("idReserva"), efectivizada,
                   QStringLiteral("Reserva efectivizada") + sufijo, QStringLiteral("4455-4"));
        // Older reservations than a grid's first page holds, the oldest last.
        {
            // The extra rows are inserted in one transaction and committed together by
            // Confirmar().
            TTransaccion t;
            const QVariant comprador = Valor(QStringLiteral("SELECT idComprador FROM ReservasDeVenta WHERE idReserva = :id"), pendiente);
            // Twenty rows beyond the first page, numbered from 0 and dated one day apart from 1
            // January 2001. "Vieja 0" is thus the oldest. None has a sale, so they are listed with
            // the pending box on or off.
            for (int i = 0; i < TConsultaLista::PaginaInicial + 20; ++i)
                EjecutarSQL(QStringLiteral("INSERT INTO ReservasDeVenta (idInmueble, idComprador, fecha, descripcionInternaInmueble, idEmpresa) "
                                           "VALUES (:i, :c, :f, :d, 1)"),
                            {{QStringLiteral("i"), inm}, {QStringLiteral("c"), comprador},
                             {QStringLiteral("f"), QDate(2001, 1, 1).addDays(i)},
                             {QStringLiteral("d"), QString(QStringLiteral("Vieja %1").arg(i) + sufijo)}});
            t.Confirmar();
        }
        auto lista = Lista(ReservasDeVenta::SQLListado(), {{QStringLiteral("soloPendientes"), soloPendientes}});
        // A precondition of the test: if the first page already held everything, the checks on the
        // old reservations would prove nothing about reading further.
        QVERIFY(lista->canFetchMore());
        TFImpresionReservasDeVenta listado(*lista);
        const TDocumentoImp doc = listado.Preparar();
        QCOMPARE(doc.titulo, QStringLiteral("Reservas de Venta"));
        const QStringList encabezado{QStringLiteral("Fecha"), QStringLiteral("Desc. Inmueble"), QStringLiteral("Propietario"),
                                     QStringLiteral("Comprador"), QStringLiteral("Tel. Prop."), QStringLiteral("Tel. Comp."),
                                     QStringLiteral("Monto"), QStringLiteral("Estado")};
        QVERIFY2(doc.Textos(0).join(u'|').contains(encabezado.join(u'|')), qPrintable(doc.Textos(0).join(u'|')));
        // The pending reservation's date, phones and description come from the updates above, and
        // both the owner's and the buyer's columns are checked. The 100000 is the reservation's
        // own amount, not the 5000 item of its plan.
        QCOMPARE(FilaImpresa(doc, QStringLiteral("Reserva pendiente") + sufijo, 8),
                 (QStringList{QStringLiteral("04/03/2025"), QStringLiteral("Reserva pendiente") + sufijo, QString::fromUtf8("Dueño"),
                              QStringLiteral("Comprador"), QStringLiteral("4455-9"), QStringLiteral("4455-3"),
                              FormatearImporte(M(QStringLiteral("100000")), 2), QStringLiteral("Pendiente")}));
        const QStringList fila = FilaImpresa(doc, QStringLiteral("Reserva efectivizada") + sufijo, 8);
        QCOMPARE(!fila.isEmpty(), efectivizadaImpresa);
        // The state is the last of the eight columns.
        if (efectivizadaImpresa) QCOMPARE(fila.last(), QStringLiteral("Efectivizada"));
        // The oldest reservation comes at the very end of the list, so finding it printed shows
        // that reading went past the first page. The following check looks for the newest of the
        // added rows, numbered PaginaInicial + 19.
        QVERIFY(doc.BuscarTexto(QStringLiteral("Vieja 0") + sufijo));
        QVERIFY(doc.BuscarTexto(QStringLiteral("Vieja %1").arg(TConsultaLista::PaginaInicial + 19) + sufijo));
    }
};

// Printed layouts measure their texts, which takes the font database.
HALVORIN_PRUEBA(TstListasVentas)
#include "tst_listas_ventas.moc"
