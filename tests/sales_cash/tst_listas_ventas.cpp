// The reservation and sale lists: their queries (one row per sale, filters,
// search), the state text, colours and menus, and the delete, cancel and
// re-enable actions with the property's state.
#include "FixturaVentas.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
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
    TPlantillaSQL p;
    p.SetSQL(sql);
    p.SetParametro(QStringLiteral("idEmpresa"), 1);
    for (auto it = parametros.begin(); it != parametros.end(); ++it) p.SetParametro(it.key(), it.value());
    if (!busqueda.isEmpty()) p.SetBusqueda(busqueda, patron);
    QSqlQuery q(TDM::Conexion());
    p.Preparar(q, p.TextoFiltrado());
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    QMap<int, QVariant> filas;
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (filas.contains(id)) filas[id] = QStringLiteral("repetida");
        else filas[id] = q.value(q.record().indexOf(columna));
    }
    return filas;
}

QVariantMap ParametrosVentas(bool verCanceladas = true, TFiltrosInmuebles f = Ventas::FiltroInicial())
{
    return Ventas::Parametros(verCanceladas, f);
}

int Reservar(int idInmueble)
{
    auto plan = FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva);
    plan->Agregar(FormaDePagoVentaABM::Fila(TPlan::Reserva, Item(QStringLiteral("Anticipo"), QStringLiteral("5000")), u'A'));
    return ReservaDeVentaABM::Guardar(u'A', DatosReserva(idInmueble), *plan);
}

int VentaDeReserva(int idReserva)
{
    auto cuotas = FormaDePagoVentaABM::NuevoPlan(TPlan::Venta);
    const VentaABM::TDatosVenta d = VentaABM::CargarDesdeReserva(idReserva, *cuotas);
    return VentaABM::Guardar(u'A', d, *cuotas);
}

FormaDePagoVentaABM::TItemPlan Pago(const QString &pagado)
{
    FormaDePagoVentaABM::TItemPlan p;
    p.fechaPago = QDate(2025, 1, 10);
    p.pagado = M(pagado);
    return p;
}
}

class TstListasVentas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }

    void estado_data()
    {
        QTest::addColumn<bool>("cancelada");
        QTest::addColumn<bool>("escritura");
        QTest::addColumn<bool>("pendientes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cancelada") << true << true << false << "Venta Cancelada";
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
        if (!pendientes) SeguimientoDePagosVenta::AsentarPago(Cuotas(venta).at(0), Pago(QStringLiteral("1000")), false);
        if (escritura) VentaABM::GuardarEscriturizacion(venta, VentaABM::CargarEscriturizacion(venta));
        if (cancelada) Ventas::Cancelar(venta, QDate(2025, 5, 1), QStringLiteral("motivo"));
        QCOMPARE(Filas(Ventas::SQLListado(), ParametrosVentas(), QStringLiteral("Estado")).value(venta).toString(), texto);
    }

    void colores_data()
    {
        QTest::addColumn<bool>("cancelada");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<int>("color");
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
        QTest::newRow("vigente sin escritura") << false << false << QList<bool>{false, true, true, false};
        QTest::newRow("vigente con escritura") << false << true << QList<bool>{true, false, true, false};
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
        const Ventas::TAcciones nada = Ventas::Acciones(false, false, false);
        QVERIFY(!nada.modificar && !nada.rehabilitar && !nada.asentarEscritura);
    }

    // Pending filter; an effective reservation can be neither deleted nor
    // offered again; deleting a pending one frees only a reserved property.
    void reservas()
    {
        const int reservado = Inmueble(1), alquilado = Inmueble(3);
        const int r1 = Reservar(reservado), r2 = Reservar(alquilado);
        QCOMPARE(Estado(reservado), 4);
        QCOMPARE(Estado(alquilado), 3);
        const int r3 = Reservar(Inmueble(1));
        const int venta = VentaDeReserva(r3);
        auto pendientes = Filas(ReservasDeVenta::SQLListado(), {{QStringLiteral("soloPendientes"), 1}}, QStringLiteral("estato"));
        QVERIFY(pendientes.contains(r1) && pendientes.contains(r2) && !pendientes.contains(r3));
        QCOMPARE(pendientes.value(r1).toString(), QStringLiteral("Pendiente"));
        auto todas = Filas(ReservasDeVenta::SQLListado(), {{QStringLiteral("soloPendientes"), 0}}, QStringLiteral("estato"));
        QCOMPARE(todas.value(r3).toString(), QStringLiteral("Efectivizada"));
        QVERIFY(ReservasDeVenta::Acciones(true, true).modificar && !ReservasDeVenta::Acciones(true, true).efectivizar);
        QVERIFY(ReservasDeVenta::Acciones(true, false).efectivizar);
        QCOMPARE(Error([&] { ReservasDeVenta::Eliminar(r3); }), ReservasDeVenta::MensajeNoEliminable());
        QCOMPARE(Error([&] { ReservaDeVentaABM::Guardar(u'M', ReservaDeVentaABM::CargarDatos(r3),
                                                        *FormaDePagoVentaABM::NuevoPlan(TPlan::Reserva)); }),
                 ReservasDeVenta::MensajeNoModificable());
        ReservasDeVenta::Eliminar(r1);
        ReservasDeVenta::Eliminar(r2);
        QCOMPARE(Estado(reservado), 1);
        QCOMPARE(Estado(alquilado), 3);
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
        const int comprador = Propietario(inm);
        const QList<int> ids = Cuotas(venta);
        SeguimientoDePagosVenta::AsentarPago(ids[0], Pago(QStringLiteral("1000")), false);
        SeguimientoDePagosVenta::AgregarPagoACuenta(ids[0], QDate(2025, 2, 1), {}, M(QStringLiteral("100")));
        VentaABM::GuardarEscriturizacion(venta, VentaABM::CargarEscriturizacion(venta));
        EjecutarSQL(QStringLiteral("INSERT INTO AjustesPrecioVenta (idVenta, saldoGenerado, idEmpresa) VALUES (:v, 1, 1)"),
                    {{QStringLiteral("v"), venta}});
        EjecutarSQL(QStringLiteral("INSERT INTO AjustesPrecioVentaDet (idAjuste, descripcion) SELECT idAjuste, 'x' FROM AjustesPrecioVenta "
                                   "WHERE idVenta = :v"), {{QStringLiteral("v"), venta}});
        {
            FixturaCiclo::TFallaAlModificar falla(QStringLiteral("Inmuebles"));
            QVERIFY(Error([&] { Ventas::Eliminar(venta); }).contains(QStringLiteral("falla provocada")));
        }
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idVenta = %1").arg(venta)), 1);
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoVenta"), QStringLiteral("idPagoVenta = %1").arg(ids[0])), 1);
        QCOMPARE(ReservaDeVentaABM::CargarDatos(reserva).idVenta, venta);
        Ventas::Eliminar(venta);
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idVenta = %1").arg(venta)), 0);
        QCOMPARE(Contar(QStringLiteral("FormasDePagoVentas"), QStringLiteral("idVenta = %1").arg(venta)), 0);
        QCOMPARE(Contar(QStringLiteral("EscriturizacionesVentas"), QStringLiteral("idVenta = %1").arg(venta)), 0);
        QCOMPARE(Contar(QStringLiteral("AjustesPrecioVenta"), QStringLiteral("idVenta = %1").arg(venta)), 0);
        QCOMPARE(ReservaDeVentaABM::CargarDatos(reserva).idVenta, 0);
        QCOMPARE(Estado(inm), 1);
        QCOMPARE(Propietario(inm), comprador);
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
        Ventas::Cancelar(venta, QDate(2025, 4, 2), QStringLiteral("Otra vez"));
        const int otra = Venta(inm, {QStringLiteral("900")});
        QCOMPARE(Error([&] { Ventas::Rehabilitar(venta); }), Ventas::MensajeRehabilitarConOtraVenta());
        QCOMPARE(Contar(QStringLiteral("Ventas"), QStringLiteral("idVenta = %1 AND cancelado = 1").arg(venta)), 1);
        QVERIFY(otra > venta);
    }

    // One row per sale whatever the property's operations; the filters.
    void listadoVentas()
    {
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
        QCOMPARE(Currency::FromVariant(filas.value(conSaldo)), M(QStringLiteral("1500.25")));
        f.rangoDePrecios = true;
        f.precioDesde = M(QStringLiteral("80000"));
        f.precioHasta = M(QStringLiteral("200000"));
        filas = Filas(Ventas::SQLListado(), ParametrosVentas(true, f), QStringLiteral("Saldo"));
        QCOMPARE(Currency::FromVariant(filas.value(conSaldo)), M(QStringLiteral("1500.25")));
        f.idMoneda = 2;
        QVERIFY(Filas(Ventas::SQLListado(), ParametrosVentas(true, f), QStringLiteral("Saldo")).contains(conSaldo));
        f.precioDesde = M(QStringLiteral("95000"));
        QVERIFY(!Filas(Ventas::SQLListado(), ParametrosVentas(true, f), QStringLiteral("Saldo")).contains(conSaldo));

        filas = Filas(Ventas::SQLListado(true), ParametrosVentas(false), QStringLiteral("TotalPagado"));
        QVERIFY(filas.contains(conSaldo));
        QVERIFY(!filas.contains(saldada));
        QVERIFY(!filas.contains(cancelada));
        filas = Filas(Ventas::SQLListado(), ParametrosVentas(false), QStringLiteral("TotalPagado"));
        QCOMPARE(Currency::FromVariant(filas.value(saldada)), M(QStringLiteral("300")));
        QVERIFY(!filas.contains(cancelada));
        QVERIFY(Filas(Ventas::SQLListado(), ParametrosVentas(true), QStringLiteral("TotalPagado")).contains(cancelada));

        // The search over the property's code and type name.
        filas = Filas(Ventas::SQLListado(), ParametrosVentas(), QStringLiteral("codigo"), QStringLiteral("I.codigo"), Codigo(inm));
        QCOMPARE(filas.keys(), QList<int>{conSaldo});
        filas = Filas(Ventas::SQLListado(), ParametrosVentas(), QStringLiteral("TipoInmueble"), QStringLiteral("TI.Nombre"),
                      QStringLiteral("casa"));
        QVERIFY(filas.contains(conSaldo) && filas.contains(saldada));
        filas = Filas(Ventas::SQLListado(), ParametrosVentas(), QStringLiteral("TipoInmueble"), QStringLiteral("TI.Nombre"),
                      QStringLiteral("cochera"));
        QVERIFY(!filas.contains(conSaldo));
    }
};

QTEST_GUILESS_MAIN(TstListasVentas)
#include "tst_listas_ventas.moc"
