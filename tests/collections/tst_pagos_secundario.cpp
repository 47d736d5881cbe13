// A payment, and a payment on account of a stored payment, saved while the
// program works on the hot standby: the server refuses each in Spanish,
// nothing is written and no receipt number is spent; the primary's counter
// is where it was. Starts its own primary and standby.
#include "Prueba.h"
#include "FixturaCobranzas.h"
#include "base/AliasBD.h"
#include "base/Error.h"
#include "collections/rules/AdelantosAlquiler.h"
#include "collections/rules/ConceptosProgramados.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/MensajesDeRecibos.h"
#include "ledger/rules/MovimientoABM.h"
#include "collections/rules/NumerosRecibos.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "collections/rules/GeneradorDePagos.h"
#include "collections/rules/PagosAlquiler.h"
#include "contracts/rules/RescisionesABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "StandbyDePrueba.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

namespace {
// A primary with one contract, one pending advance and the company's
// counters set, and its hot standby, shared by the side records' rows.
struct TPrimarioYStandby : TStandbyDePrueba {
    // Ids filled by the lambda in the constructor and read later by the writers; they stay 0 if
    // the setup fails before reaching them.
    int alquiler = 0, inquilino = 0, adelanto = 0;
    // A finished, rescinded contract with one payment, for the payments
    // window's writers.
    int alquilerDetalle = 0, pagoDetalle = 0;
    // The constructor cannot return a result, so the text from Iniciar is kept here. Each row
    // checks that it is empty before using the servers; a failed start therefore fails every row
    // with the same text instead of being tried again.
    QString error;

    TPrimarioYStandby()
    {
        // Capturing by reference lets the lambda store the new ids straight into the members,
        // where they outlive the setup.
        error = Iniciar([&] {
            alquiler = FixturaAlquiler::Contrato();
            // The movement writer needs the tenant as well as the contract, so the id is read back
            // from the contract just created.
            inquilino = FixturaCobranzas::Escalar(QStringLiteral("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a"),
                                                  {{QStringLiteral("a"), alquiler}}).toInt();
            AdelantosAlquiler::TAdelanto a;
            a.idAlquiler = alquiler;
            a.fecha = QDate(2024, 2, 1);
            a.monto = Currency::FromInt(300);
            a.mes = 2;
            a.anio = 2024;
            // This is the single advance that the side records' rows wait for on the standby and
            // that the deletion row loads and removes.
            adelanto = AdelantosAlquiler::Guardar(a);
            // A known starting value makes a spent number visible: Estado reads this counter, and
            // the receipt numbers' writer tries to move it from 1249 to 1300.
            EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
            // Created inactive so that enabling the contract would change something: activo would
            // go from 0 to 1 if the write got through.
            alquilerDetalle = FixturaAlquiler::Contrato({{QStringLiteral("activo"), 0}});
            pagoDetalle = FixturaCobranzas::Pago(alquilerDetalle, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 1},
                                                                   {QStringLiteral("AnioPagado"), 2024}, {QStringLiteral("total"), QStringLiteral("1000")},
                                                                   {QStringLiteral("aCuenta"), QStringLiteral("1000")}});
            // Gives the cancelling of a rescission a row to delete; the contract's state text
            // counts it.
            EjecutarSQL(QStringLiteral("INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, motivo, nroPago) VALUES (:a, '2024-06-01', 'x', 6)"),
                        {{QStringLiteral("a"), alquilerDetalle}});
        });
    }

    // The primary's `estado` before and after `escribir` ran with the
    // program on the standby (once `listo` holds there), and the text it was
    // refused with (empty when nothing refused it).
    struct TIntento {
        QString antes, despues, mensaje;
        bool primarioLeido = true; // both readings reached the primary
        bool standbyListo = false; // the standby showed what the writer needs
        bool modoLectura = false;  // the program took the standby for what it is
    };
    // Works in three steps: read the state at the primary, run the writer while connected to the
    // standby, then read the state at the primary again. It asserts nothing itself; the caller
    // must check the three flags before trusting the comparison of antes and despues. On return
    // the program points at the primary again.
    TIntento EnElStandby(const std::function<QString()> &estado, const std::function<bool()> &listo, const std::function<void()> &escribir)
    {
        TIntento r;
        {
            // The block ends the first connection object's life before the program is pointed at
            // the other server.
            Apuntar(primario);
            TDM dm;
            r.primarioLeido = dm.Conectar() == TDM::TResultado::Primario;
            r.antes = estado();
        }
        Apuntar(standby);
        {
            TDM dm;
            // Both conditions matter: Conectar must report the secondary, and the session must
            // have been put in read-only mode as well.
            r.modoLectura = dm.Conectar() == TDM::TResultado::Secundario && Sesion::ModoLectura;
            // Replication lags behind the primary, so listo is polled up to 500 times with 20 ms
            // between tries, about 10 seconds. If it never holds, the writer still runs, but
            // standbyListo stays false and the caller's check fails the row.
            for (int i = 0; i < 500 && !(r.standbyListo = listo()); ++i) QTest::qWait(20);
            // Only EZupel counts as a refusal. A writer that returns normally leaves mensaje
            // empty, which then fails the caller's check on the message's opening words.
            try {
                escribir();
            } catch (const EZupel &err) {
                r.mensaje = err.Mensaje();
            }
            // The flag is global and does not belong to dm, so it is cleared by hand before the
            // program goes back to the primary.
            Sesion::ModoLectura = false;
        }
        Apuntar(primario);
        TDM dm;
        // Conectar stands on the left of && on purpose: it must run even if the first reading
        // missed the primary. With the operands swapped, a false flag would skip the connection
        // and the state below would be read without it.
        r.primarioLeido = dm.Conectar() == TDM::TResultado::Primario && r.primarioLeido;
        r.despues = estado();
        return r;
    }
};

// The rows a side record's writers leave in the primary, in one text.
QString Estado()
{
    // Three row counts and one value, joined by spaces. Counts reveal rows added or removed, while
    // the receipt counter is read by value because its writer changes it in place. With the
    // fixture's data the second figure is 1 and the last is 1249.
    QStringList r;
    for (const char *sql : {"SELECT COUNT(*) FROM MovimientosCtaCte", "SELECT COUNT(*) FROM AdelantosAlquiler",
                            "SELECT COUNT(*) FROM MensajesEnRecibos", "SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'"})
        r << FixturaCobranzas::Escalar(QString::fromLatin1(sql)).toString();
    return r.join(u' ');
}
}

// The two data-driven tests share one pair of servers, since a refused writer leaves the data as
// it was for the next row. The other three tests each start a pair of their own with the data they
// need, and check exact figures on the primary at the end.
class TstPagosSecundario : public QObject {
    Q_OBJECT
    std::unique_ptr<TPrimarioYStandby> m_servidores;

private slots:
    // QtTest calls this once after the last test function, so the shared servers are released
    // there rather than when the test object is destroyed. If no data-driven row ran, the pointer
    // is null and reset does nothing.
    void cleanupTestCase() { m_servidores.reset(); }

    // Each writer of the side records, run on the standby: refused in
    // Spanish, and the primary holds exactly what it held before.
    void standbyRechazaLosRegistrosLaterales_data()
    {
        // The column holds a key into the map of writers in the test body. A new row needs an
        // entry there under the same text, or the lookup with at() throws.
        QTest::addColumn<QString>("escritor");
        QTest::newRow("movimiento de cuenta corriente") << "movimiento";
        QTest::newRow("adelanto") << "adelanto";
        QTest::newRow("eliminar adelantos") << "eliminarAdelanto";
        QTest::newRow("numeros de recibo") << "numeros";
        QTest::newRow("mensaje de recibos") << "mensaje";
    }
    void standbyRechazaLosRegistrosLaterales()
    {
        QFETCH(QString, escritor);
        // Created by whichever data-driven row runs first and reused by the rest, so running only
        // one of the stand-alone tests does not start this pair.
        if (!m_servidores) m_servidores = std::make_unique<TPrimarioYStandby>();
        TPrimarioYStandby &s = *m_servidores;
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        // The map is rebuilt for each row, but only the chosen writer is called, from inside
        // EnElStandby. The lambdas capture s by reference, which is valid because the call
        // finishes before this function returns.
        const std::map<QString, std::function<void()>> escritores{
            {QStringLiteral("movimiento"),
             [&] {
                 MovimientoABM::TDatosMovimiento m;
                 m.idPersona = s.inquilino;
                 m.idAlquiler = s.alquiler;
                 m.concepto = QStringLiteral("Saldo a favor");
                 m.monto = Currency::FromInt(500);
                 m.fecha = QDate(2024, 5, 1);
                 MovimientoABM::Guardar(m);
             }},
            {QStringLiteral("adelanto"),
             [&] {
                 AdelantosAlquiler::TAdelanto a;
                 a.idAlquiler = s.alquiler;
                 a.fecha = QDate(2024, 3, 1);
                 a.monto = Currency::FromInt(100);
                 a.anio = 2024;
                 AdelantosAlquiler::Guardar(a);
             }},
            {QStringLiteral("eliminarAdelanto"),
             [&] {
                 AdelantosAlquiler::TListaAdelantos l;
                 l.Cargar(s.alquiler, true);
                 // The comparison macro returns from the lambda alone, not from the test. If the
                 // advance is not there, the row is marked as failed and nothing is removed, so
                 // the message also stays empty.
                 QCOMPARE(l.Filas().size(), 1);
                 l.Quitar(0);
                 // Quitar works on the loaded list; Aplicar is the step expected to carry the
                 // removal to the database and be refused.
                 l.Aplicar();
             }},
            {QStringLiteral("numeros"),
             [&] {
                 const NumerosRecibos::TNumeros leidos = NumerosRecibos::Leer(-1);
                 // The new numbers start as a copy of those read and differ in reciboInq alone, so
                 // Guardar receives both the old values and one real change to save.
                 NumerosRecibos::TNumeros nuevos = leidos;
                 nuevos.reciboInq = 1300;
                 NumerosRecibos::Guardar(-1, leidos, nuevos);
             }},
            {QStringLiteral("mensaje"),
             [&] {
                 MensajesDeRecibos::TMensaje m = MensajesDeRecibos::Nuevo();
                 m.mensaje = QStringLiteral("Aviso");
                 MensajesDeRecibos::Guardar(m);
             }},
        };
        // Waiting for exactly one advance makes sure that the row the deletion needs has been
        // replayed. It also holds for later rows, since no writer manages to add or remove one.
        const auto r = s.EnElStandby(
            Estado, [] { return FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM AdelantosAlquiler")).toInt() == 1; },
            escritores.at(escritor));
        // Checked before the rest because equal states prove nothing if the primary was not the
        // server read, or if the writer ran without its data or outside read-only mode.
        QVERIFY(r.primarioLeido && r.standbyListo && r.modoLectura);
        // Only the opening words are compared, so the message may go on with other text. An empty
        // message, meaning that nothing was refused, fails here too.
        QVERIFY2(r.mensaje.startsWith(QStringLiteral("La base de datos está abierta solo para lectura")), qPrintable(r.mensaje));
        QCOMPARE(r.despues, r.antes);
    }

    // The payments window's writers on the standby: each refused in Spanish,
    // and the primary holds what it held.
    void standbyRechazaElDetalleDePagos_data()
    {
        // As in the other table, each value must match a key of the map in the test body.
        QTest::addColumn<QString>("escritor");
        QTest::newRow("eliminar un pago") << "eliminarPago";
        QTest::newRow("eliminar todos los pagos") << "eliminarTodos";
        QTest::newRow("eliminar una liquidación") << "eliminarLiquidacion";
        QTest::newRow("eliminar una facturación") << "eliminarFacturacion";
        QTest::newRow("habilitar el contrato") << "habilitar";
        QTest::newRow("cancelar la rescisión") << "cancelarRescision";
        QTest::newRow("generar pagos previos") << "generar";
    }
    void standbyRechazaElDetalleDePagos()
    {
        QFETCH(QString, escritor);
        if (!m_servidores) m_servidores = std::make_unique<TPrimarioYStandby>();
        TPrimarioYStandby &s = *m_servidores;
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        const int alquiler = s.alquilerDetalle;
        // The text starts as "pagos 1 activo 0 rescisiones 1" with the fixture's data. The last
        // figure counts the payments of all contracts because the generating writer works on
        // s.alquiler, whose new payments the count for this contract would not show.
        const auto estado = [alquiler] {
            const QVariantMap a{{QStringLiteral("a"), alquiler}};
            return QStringLiteral("pagos %1 activo %2 rescisiones %3 total %4")
                .arg(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc WHERE idAlquiler = :a"), a).toInt())
                .arg(FixturaCobranzas::Escalar(QStringLiteral("SELECT activo FROM Alquileres WHERE idAlquiler = :a"), a).toInt())
                .arg(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM RescisionesAlquilerEnc WHERE idAlquiler = :a"), a).toInt())
                .arg(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc")).toInt());
        };
        const std::map<QString, std::function<void()>> escritores{
            {QStringLiteral("eliminarPago"), [&] { PagosAlquiler::EliminarPago(s.pagoDetalle); }},
            {QStringLiteral("eliminarTodos"),
             [&] {
                 // This writer hands failures to a callback instead of letting them out. The
                 // contract has one payment, so exactly one text is expected; it is thrown again
                 // as EZupel so that EnElStandby collects it like any other refusal.
                 QStringList fallas;
                 PagosAlquiler::EliminarTodosLosPagos(PagosAlquiler::CargarPagos(s.alquilerDetalle, QDate(2024, 1, 1)),
                                                      [&](const QString &t) { fallas << t; });
                 QCOMPARE(fallas.size(), 1);
                 throw EZupel(fallas.first());
             }},
            {QStringLiteral("eliminarLiquidacion"), [&] { PagosAlquiler::EliminarLiquidacion(1); }},
            {QStringLiteral("eliminarFacturacion"), [&] { PagosAlquiler::EliminarFacturacion(1); }},
            {QStringLiteral("habilitar"), [&] { PagosAlquiler::HabilitarContrato(s.alquilerDetalle); }},
            {QStringLiteral("cancelarRescision"), [&] { RescisionesABM::Eliminar(s.alquilerDetalle); }},
            {QStringLiteral("generar"),
             [&] {
                 // The contract is loaded first, the payments are then generated in the model, and
                 // Grabar receives that model to write it.
                 TFDMPagoAlquiler m;
                 m.GetAlquiler().Cargar(s.alquiler);
                 m.GenerarPagos(1, 3, 2024, 1);
                 GeneradorDePagos::Grabar(m);
             }},
        };
        const int pago = s.pagoDetalle;
        // The payment to be deleted must have reached the standby first; without it, a writer
        // could end for lack of data instead of being refused as read-only.
        const auto listo = [pago] {
            return FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc WHERE idPago = :p"),
                                             {{QStringLiteral("p"), pago}}).toInt() == 1;
        };
        const auto r = s.EnElStandby(estado, listo, escritores.at(escritor));
        QVERIFY(r.primarioLeido && r.standbyListo && r.modoLectura);
        QVERIFY2(r.mensaje.startsWith(QStringLiteral("La base de datos está abierta solo para lectura")), qPrintable(r.mensaje));
        QCOMPARE(r.despues, r.antes);
    }

    // Tries two saves over one connection to the standby, a new payment and then a payment on
    // account of a stored one, each with its own model. Afterwards it reads the counter and both
    // payment tables on the primary.
    void standbyRechazaElPagoSinGastarNumero()
    {
        TStandbyDePrueba s;
        int alquiler = 0, pago = 0;
        const QString e = s.Iniciar([&] {
            alquiler = FixturaAlquiler::Contrato();
            EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
            // The stored payment leaves a balance to settle: 100000 in total less 60000 on account
            // is 40000, the amount the second save tries to add.
            pago = FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 3},
                                                     {QStringLiteral("AnioPagado"), 2024}, {QStringLiteral("fechaProxVto"), QDate(2024, 4, 10)},
                                                     {QStringLiteral("total"), QStringLiteral("100000")},
                                                     {QStringLiteral("aCuenta"), QStringLiteral("60000")}});
        });
        QVERIFY2(e.isEmpty(), qPrintable(e));
        // The program reaches the standby (the primary stays up, to be read after).
        s.Apuntar(s.standby);
        {
            TDM dm;
            // At the primary's address, the standby is still worked read-only.
            QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
            QVERIFY(Sesion::ModoLectura);
            // The contract may not have been replayed yet when the connection opens, so the query
            // is retried for up to 10 seconds before the model loads it.
            QTRY_VERIFY_WITH_TIMEOUT(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM Alquileres WHERE idAlquiler = :a"),
                                                               {{QStringLiteral("a"), alquiler}}).toInt() == 1, 10000);
            TFDMPagoAlquiler m;
            m.GetAlquiler().Cargar(alquiler);
            // The header is prepared in the mode for a new payment before the line is added and
            // the save is tried.
            m.PrepararEncabezado(TModoPagoAlquilerABM::Alta);
            m.AgregarLineaSimple(QStringLiteral("Gasto"), false, Currency::FromInt(100));
            TFDMPagoAlquiler::TDatosGrabacion d;
            d.fecha = QDate(2024, 1, 15);
            d.fechaProxVto = QDate(2024, 2, 10);
            d.nroPago = 1;
            d.mes = 1;
            d.anio = 2024;
            d.total = Currency::FromInt(50100);
            try {
                m.Guardar(d);
                // Reached only if the save was accepted. QFAIL records the failure and returns
                // from the test; it does not throw, so the catch below never mistakes it for a
                // refusal.
                QFAIL("el secundario no debía aceptar el pago");
            } catch (const EZupel &err) {
                QVERIFY2(err.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")),
                         qPrintable(err.Mensaje()));
            }
            // The model must also look unsaved after the refusal: still without an id and without
            // a receipt number that the screen or a retry could take as real.
            QCOMPARE(m.Encabezado().idPago, 0);
            QVERIFY(m.Encabezado().numRecibo.isEmpty());

            TFDMPagoAlquiler c;
            c.GetAlquiler().Cargar(alquiler);
            // The stored payment is opened before the new row is added, because the row belongs to
            // that payment.
            c.AbrirPagosACuenta(pago);
            c.AgregarPagoACuenta(false, QDate(2024, 4, 20), Currency::FromInt(40000), Currency(), Currency::FromInt(40000), Currency());
            try {
                c.GuardarPagosACuenta();
                QFAIL("el secundario no debía aceptar el pago a cuenta");
            } catch (const EZupel &err) {
                QVERIFY2(err.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")),
                         qPrintable(err.Mensaje()));
            }
            // The cached row must remain marked as new. Were it marked as saved, a later attempt
            // would have no reason to write it and the payment would be lost without notice.
            QCOMPARE(c.PagosACuenta().Estado(0), TFilasEnCache::TEstadoFila::Nueva);
            // Global state, so it is cleared before the connection to the primary below.
            Sesion::ModoLectura = false;
        }
        s.Apuntar(s.primario);
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        // Still the value set in the setup; a number taken by either save would have moved it.
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), 1249);
        // The one payment is the fixture's own, so a second row would mean that the refused
        // payment was written.
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc")).toInt(), 1);
        // The fixture's 60000 is set in the payment's header and adds no row to this table, so any
        // row found here would come from the refused save.
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosACuentaDePagoAlquiler")).toInt(), 0);
    }

    // The scheduled concepts of a contract accepted on the standby: refused
    // in Spanish, neither the concept nor its cash row written, and the list
    // keeps them waiting.
    void standbyRechazaLosConceptos()
    {
        TStandbyDePrueba s;
        int alquiler = 0;
        // The setup creates only a contract, which is why both tables checked at the end are
        // expected to be empty.
        const QString e = s.Iniciar([&] {
            alquiler = FixturaAlquiler::Contrato();
        });
        QVERIFY2(e.isEmpty(), qPrintable(e));
        s.Apuntar(s.standby);
        {
            TDM dm;
            // At the primary's address, the standby is still worked read-only.
            QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
            QVERIFY(Sesion::ModoLectura);
            QTRY_VERIFY_WITH_TIMEOUT(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM Alquileres WHERE idAlquiler = :a"),
                                                               {{QStringLiteral("a"), alquiler}}).toInt() == 1, 10000);
            ConceptosProgramados::TConceptosDeAlquiler l;
            l.Cargar(alquiler, true);
            ConceptosProgramados::TDatosConcepto d;
            d.mes = 5;
            d.anio = 2030;
            d.descripcion = QStringLiteral("Arreglo");
            d.monto = Currency::FromInt(-300);
            // Asks for a cash row besides the concept, so one save has two tables to write and the
            // test can check that neither was touched.
            d.incluirEnCaja = true;
            l.Agregar(d, QStringLiteral("Alquiler ( X1 - 7 ) "));
            try {
                l.Guardar();
                QFAIL("el secundario no debía aceptar los conceptos");
            } catch (const EZupel &err) {
                QVERIFY2(err.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")),
                         qPrintable(err.Mensaje()));
            }
            // The list must still report unsaved changes, and its one pending movement must still
            // be there, so the user can save again once a writable server is reached.
            QVERIFY(l.HayCambios());
            QCOMPARE(l.MovimientosPendientes().size(), 1);
            Sesion::ModoLectura = false;
        }
        s.Apuntar(s.primario);
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        // Both counts are needed: a concept without its cash row, or a cash row without its
        // concept, would be a save done by halves.
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM ConceptosProgramadosInquilinos")).toInt(), 0);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM ENTRADA_SALIDA")).toInt(), 0);
    }

    // The payment window's save on the standby: a guaranteed month the
    // tenant settles with credit is refused whole, with the read-only
    // message; no number spent, no debit, the month still unsettled.
    void standbyRechazaElPagoDeLaVentana()
    {
        TStandbyDePrueba s;
        int alquiler = 0, garantizado = 0;
        const QString e = s.Iniciar([&] {
            // The rent of 800 is larger than the credit of 500 saved below, so the credit alone
            // covers only part of the month.
            alquiler = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), QStringLiteral("800")}});
            EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
            MovimientoABM::TDatosMovimiento m;
            m.tipo = MovimientoABM::Credito;
            m.idPersona = FixturaCobranzas::Escalar(QStringLiteral("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a"),
                                                    {{QStringLiteral("a"), alquiler}}).toInt();
            m.idAlquiler = alquiler;
            m.fecha = QDate(2024, 1, 2);
            m.concepto = QStringLiteral("Saldo a favor");
            m.monto = Currency::FromInt(500);
            // The credit goes through the same writer that the other test sees refused; here,
            // during the setup, it has to succeed.
            MovimientoABM::Guardar(m);
            // Stored with pagado at 0, the month is waiting to be settled; the last check of the
            // test reads this same column.
            garantizado = FixturaCobranzas::Pago(alquiler, {{QStringLiteral("pagado"), 0}, {QStringLiteral("NroPago"), 1},
                                                            {QStringLiteral("NroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024},
                                                            {QStringLiteral("montoAlquiler"), QStringLiteral("800")},
                                                            {QStringLiteral("idMoneda"), 1}});
        });
        QVERIFY2(e.isEmpty(), qPrintable(e));
        s.Apuntar(s.standby);
        {
            TDM dm;
            // At the primary's address, the standby is still worked read-only.
            QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
            QVERIFY(Sesion::ModoLectura);
            // The month is the last row the setup writes. A hot standby replays changes in commit
            // order, so once the month is visible the credit saved before it is there as well.
            QTRY_VERIFY_WITH_TIMEOUT(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc WHERE idPago = :p"),
                                                               {{QStringLiteral("p"), garantizado}}).toInt() == 1, 10000);
            TFDMPagoAlquiler m;
            m.GetAlquiler().Cargar(alquiler);
            TPagoAlquilerABM p(m);
            // The month must be loaded before any credit is applied, since the balance asked for
            // on the next line comes from the initialised object.
            p.Inicializar(TModoPagoAlquilerABM::AsentarGarantizado, garantizado, QDate(2024, 1, 5));
            // Uses the whole available balance. The check that follows confirms it is the
            // fixture's 500, so the refused save really does include a use of credit.
            p.UsarSaldoCtaCte(p.SaldoCtaCteDisponible(), true);
            QCOMPARE(p.SaldoUsadoCtaCte(), Currency::FromInt(500));
            try {
                p.GrabarPago();
                QFAIL("el secundario no debía aceptar el pago");
            } catch (const EZupel &err) {
                QVERIFY2(err.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")),
                         qPrintable(err.Mensaje()));
            }
            Sesion::ModoLectura = false;
        }
        s.Apuntar(s.primario);
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), 1249);
        // Counts only movements of type S. The fixture's credit is in the same table but is not of
        // that type, or this count would be 1 instead of 0.
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM MovimientosCtaCte WHERE tipo = 'S'")).toInt(), 0);
        // The id is the month's own, so this shows that the existing row was not updated,
        // something a count of rows could not reveal.
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT pagado FROM PagosAlquilerEnc WHERE idPago = :p"),
                                           {{QStringLiteral("p"), garantizado}}).toInt(), 0);
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so the code moc generates for it is included
// below, after the full definition.
HALVORIN_PRUEBA_SIN_VENTANAS(TstPagosSecundario)
#include "tst_pagos_secundario.moc"
