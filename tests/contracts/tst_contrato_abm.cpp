// The contract editor's rules: the checks of a save, the save of a new
// contract with its lists and its reservation, a failure that rolls all of
// it back, a property reserved for rent that only its reservation's contract
// takes (also when the reservation is saved at the same moment), which saves
// take the property's rent terms again and which leave the property and the
// terms alone, and the small rules of the lists.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "Carrera.h"
#include "FixturaAlquileres.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "clients/rules/Inmueble.h"
#include "contracts/rules/AlquilerABM.h"
#include "contracts/rules/ReservaDeAlquilerABM.h"
#include "db/DM.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace AlquilerABM;

namespace {
// Amounts are written as text and parsed, so no binary floating point literal enters the expected
// values.
Currency M(const char *texto) { return Currency::Parse(QLatin1String(texto)); }

// Binds a single parameter, so the SQL has to name its key :id. The tests rely on a null result in
// two ways: no row at all, as when no contract was written for a tenant, and a column that is
// NULL, as the idAlquiler of a reservation that is still open.
QVariant Leer(const QString &sql, int id)
{
    TConsulta q(sql);
    q.Bind(QStringLiteral("id"), id);
    return q.Escalar();
}

// A property of a new owner in a state, offered for rent at a price.
int InmuebleEnAlquiler(const QString &codigo, int estado, const char *precio)
{
    // Each property gets a new owner. The state is then set by a direct UPDATE that goes round the
    // editor's rules, so a test can start from states such as sold or already rented.
    const int id = FixturaAlquiler::Inmueble(FixturaAlquiler::Persona(QStringLiteral("Dueño")), codigo, QStringLiteral("Mitre 50"));
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = :e WHERE idInmueble = :id"),
                {{QStringLiteral("e"), estado}, {QStringLiteral("id"), id}});
    // This row is what a new contract copies its rent terms from: guardarNuevo expects the price
    // as montoAlquiler and 'Sin mascotas' as obsOperacion. CambiarPrecio later finds the row by
    // the same idOperacion 1.
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo, "
                               "ajuste, obs) VALUES (:id, 1, :p, 1, 5, 100, 'Sin mascotas')"),
                {{QStringLiteral("id"), id}, {QStringLiteral("p"), QString::fromLatin1(precio)}});
    return id;
}

// Changes the offer only, not a contract already drawn up, so that a test can tell the price
// recorded in the contract from the property's current one.
void CambiarPrecio(int idInmueble, const char *precio)
{
    EjecutarSQL(QStringLiteral("UPDATE OperacionesDeInmueble SET precio = :p WHERE idInmueble = :id AND idOperacion = 1"),
                {{QStringLiteral("p"), QString::fromLatin1(precio)}, {QStringLiteral("id"), idInmueble}});
}

// Everything a new contract needs: 15/03/2024, 24 months, due on the 10th.
TDatosContrato Completo(int idInmueble, const QString &codigo)
{
    // Starts from the editor's own defaults and fills in what Validar asks for, so the result
    // gives no error lines as it stands. A test then changes only the field it is about.
    TDatosContrato d = DatosNuevos();
    d.idInmueble = idInmueble;
    d.codigoInmueble = codigo;
    // A new tenant on each call. The tests look for the contract by idInquilino, so a null answer
    // means that this very save wrote nothing, whatever contracts other tests left behind.
    d.idInquilino = FixturaAlquiler::Persona(QStringLiteral("Inquilino"));
    d.fecha = QDate(2024, 3, 15);
    d.duracionContrato = 24;
    d.cantMesesDeposito = 1;
    d.porcMoraDiario = M("0.5");
    d.diaVto = 10;
    return d;
}

// An active reservation without person or date. That is enough where the message naming the holder
// is not compared; reservadoParaOtro inserts a fuller one for that.
int Reserva(int idInmueble)
{
    return FixturaAlquiler::Insertar(QStringLiteral("INSERT INTO ReservasDeAlquiler (idInmueble, idEmpresa, activa) "
                                                    "VALUES (:i, 1, 1) RETURNING idReserva"),
                                     {{QStringLiteral("i"), idInmueble}});
}

// A trigger that refuses every change of the reservations.
void RechazarReservas()
{
    // Only updates are refused, so the reservation can be inserted before and the save then fails
    // on closing it. PostgreSQL needs a function for the trigger to call, while the other database
    // takes the refusal in the trigger's own body. The helper returns void because QVERIFY2 leaves
    // it with a plain return.
    QSqlQuery q(TDM::Conexion());
    const QStringList sql = TBaseDePrueba::EsPostgres()
        ? QStringList{QStringLiteral("CREATE FUNCTION rechazar() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'rechazado'; END $$ "
                                     "LANGUAGE plpgsql"),
                      QStringLiteral("CREATE TRIGGER rechazar BEFORE UPDATE ON ReservasDeAlquiler FOR EACH ROW EXECUTE FUNCTION rechazar()")}
        : QStringList{QStringLiteral("CREATE TRIGGER rechazar BEFORE UPDATE ON ReservasDeAlquiler "
                                     "BEGIN SELECT RAISE(ABORT, 'rechazado'); END")};
    for (const QString &s : sql) QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
}

// Has to run before the retry in guardarFallaReserva and before later tests, since they all use
// the same database and close reservations too. The trigger goes before the function, because
// PostgreSQL refuses to drop a function that a trigger still depends on.
void QuitarRechazo()
{
    QSqlQuery q(TDM::Conexion());
    q.exec(TBaseDePrueba::EsPostgres() ? QStringLiteral("DROP TRIGGER rechazar ON ReservasDeAlquiler")
                                       : QStringLiteral("DROP TRIGGER rechazar"));
    if (TBaseDePrueba::EsPostgres()) q.exec(QStringLiteral("DROP FUNCTION rechazar()"));
}

// An unpaid expense: no payment date or paid amount is set here, and totales adds them itself
// where it needs them. The description is read as UTF-8 because some carry accents, unlike the
// plain texts given to M.
TGasto Gasto(const char *descripcion, const char *monto, int tipo = GastoComun)
{
    TGasto g;
    g.idTipoGastoContrato = tipo;
    g.descripcion = QString::fromUtf8(descripcion);
    g.monto = M(monto);
    return g;
}
}

// One database serves every test, from initTestCase to cleanupTestCase, so rows written by one
// test are still there in the next. The tests keep apart by working on their own property code and
// tenant, and they read back by the ids they created.
class TstContratoABM : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    // Grows with each call and is not reset between data rows, so the codes run CT1, CT2, CT3 and
    // so on without repeating. A test calls Codigo once per property and keeps the text, because
    // the error messages are compared with that same code.
    int m_codigo = 0;
    QString Codigo() { return QStringLiteral("CT%1").arg(++m_codigo); }

private slots:
    // Qt Test finds this slot and the next by name and runs them before the first test and after
    // the last one.
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }

    // The missing items are listed in the order the user reads the editor.
    void validar_data()
    {
        // "caso" is a key that validar turns into one change of otherwise complete data; "lineas"
        // is the whole answer expected, in order, with an empty list for data that may be saved.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("completo") << "completo" << QStringList();
        QTest::newRow("vacío: todas en orden")
            << "vacio"
            << QStringList{QString::fromUtf8("- Falta seleccionar el Inmueble."), QString::fromUtf8("- Falta seleccionar el Inquilino."),
                           QString::fromUtf8("- Falta indicar la cantidad de meses de depósito."),
                           QString::fromUtf8("- Falta indicar la duración del contrato."),
                           QString::fromUtf8("- Falta indicar el porcentaje de mora diario.")};
        // Clearing the no-limit box does not bring back a duration, so the contract has neither
        // and the duration is asked for. The next row is the same empty duration with the box
        // ticked, which is accepted.
        QTest::newRow("sin límite desmarcado: la duración queda vacía")
            << "desmarcado" << QStringList{QString::fromUtf8("- Falta indicar la duración del contrato.")};
        QTest::newRow("sin límite: no pide duración") << "sinLimite" << QStringList();
        QTest::newRow("garante repetido") << "garanteRepetido"
                                          << QStringList{QString::fromUtf8("- El garante Ana figura más de una vez.")};
        QTest::newRow("vence el 31") << "dia31"
                                     << QStringList{QString::fromUtf8("- El día de vencimiento del inquilino debe estar entre 1 y 30.")};
        QTest::newRow("el propietario cobra el 31")
            << "diaProp31" << QStringList{QString::fromUtf8("- El día de vencimiento del propietario debe estar entre 1 y 30.")};
        QTest::newRow("vence el 30") << "dia30" << QStringList();
    }
    void validar()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, lineas);
        // Every case begins with complete data, so any line returned comes from the change made
        // below.
        TDatosContrato d = Completo(1, QStringLiteral("XX1"));
        TListasContrato listas;
        if (caso == u"vacio") {
            // A bare TDatosContrato, not DatosNuevos, so the editor's defaults don't fill anything
            // in. The deposit months are cleared explicitly so that their line appears whatever
            // value the type starts with.
            d = TDatosContrato();
            d.cantMesesDeposito.reset();
        } else if (caso == u"desmarcado") {
            d.sinLimite = false;
            d.duracionContrato.reset();
        } else if (caso == u"sinLimite") {
            d.sinLimite = true;
            d.duracionContrato.reset();
        } else if (caso == u"dia31") {
            d.diaVto = 31;
        } else if (caso == u"diaProp31") {
            d.diaVtoPropietario = 31;
        } else if (caso == u"dia30") {
            // Both due days at the upper limit at once: 30 is still accepted for tenant and owner,
            // and 31 is the first value refused.
            d.diaVto = d.diaVtoPropietario = 30;
        } else if (caso == u"garanteRepetido") {
            // The same guarantor id twice. The pair gives one line, not one per row, and the name
            // in it is the one held by the list.
            listas.garantias.Agregar(FilaGarantia(5, QStringLiteral("Ana"), {}, {}, {}));
            listas.garantias.Agregar(FilaGarantia(5, QStringLiteral("Ana"), {}, {}, {}));
        }
        // Comparing whole lists also checks the order and that no further line is returned.
        QCOMPARE(Validar(d, listas), lineas);
    }

    // The first due date takes the start's month and the due day, even before
    // the start; a day the month lacks stops the save before anything is written.
    void primerVencimiento_data()
    {
        // An invalid "esperada" marks a save that must be refused. A valid one is the
        // fechaPrimerVto to be stored.
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("dia");
        QTest::addColumn<QDate>("esperada");
        // A due day before the start day: due on the start, never before it.
        QTest::newRow("15/03 con día 10") << QDate(2024, 3, 15) << 10 << QDate(2024, 3, 15);
        // April has 30 days, so due day 30 falls on its last day and is kept as 30/04.
        QTest::newRow("01/04 con día 30") << QDate(2024, 4, 1) << 30 << QDate(2024, 4, 30);
        // Day 31 is refused whatever the month.
        QTest::newRow("01/03 con día 31") << QDate(2024, 3, 1) << 31 << QDate();
        // April has no day 31 but March, in the row above, does. Both are refused, so the limit
        // does not depend on the length of the month.
        QTest::newRow("abril con día 31") << QDate(2024, 4, 5) << 31 << QDate();
    }
    void primerVencimiento()
    {
        QFETCH(QDate, inicio);
        QFETCH(int, dia);
        QFETCH(QDate, esperada);
        const QString codigo = Codigo();
        const int idInmueble = InmuebleEnAlquiler(codigo, 1, "50000");
        TDatosContrato d = Completo(idInmueble, codigo);
        d.fecha = inicio;
        d.diaVto = dia;
        TListasContrato listas;
        // One pending expense, so that the refused rows can check that the list still counts as
        // unsaved afterwards.
        listas.gastos.Agregar(FilaGasto(u'A', Gasto("Sellado", "1000")));
        if (!esperada.isValid()) {
            // A refused save must leave three things as they were: no contract for this tenant,
            // the property still available (1), and the expense still pending so that the user can
            // correct the day and save again.
            QVERIFY_THROWS_EXCEPTION(EZupel, Guardar(u'A', d, listas));
            QVERIFY(Leer(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idInquilino = :id"), d.idInquilino).isNull());
            QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(), 1);
            QVERIFY(listas.gastos.HayCambios());
            return;
        }
        // The save of a new contract returns the id it was given, which is the key for reading the
        // row back.
        const int id = Guardar(u'A', d, listas);
        QCOMPARE(ComoFecha(Leer(QStringLiteral("SELECT fechaPrimerVto FROM Alquileres WHERE idAlquiler = :id"), id)), esperada);
    }

    // A new contract: its row with the property's rent terms and end date,
    // the property rented, the three lists under the new id, the reservation
    // closed and linked.
    void guardarNuevo()
    {
        const QString codigo = Codigo();
        // State 5 is reserved for rent, so this save is accepted only because d.idReserva names
        // the active reservation of this same property.
        const int idInmueble = InmuebleEnAlquiler(codigo, 5, "80000");
        TDatosContrato d = Completo(idInmueble, codigo);
        d.idReserva = Reserva(idInmueble);
        const int garante = FixturaAlquiler::Persona(QStringLiteral("Garante"));
        TListasContrato listas;
        listas.gastos.Agregar(FilaGasto(u'A', Gasto("Sellado", "1000")));
        // The reservation's own expenses, as its list hands them over.
        CopiarGastosDeReserva(listas.gastos, {{{QStringLiteral("Descripcion"), QStringLiteral("Reserva")},
                                               {QStringLiteral("monto"), QStringLiteral("-1500")},
                                               {QStringLiteral("idTipoGastoContrato"), int(CreditoReserva)},
                                               {QStringLiteral("fechaPago"), QDate(2024, 3, 1)},
                                               {QStringLiteral("montoPagado"), QStringLiteral("-1500")}}});
        listas.garantias.Agregar(FilaGarantia(garante, QStringLiteral("Garante"), {}, {}, QStringLiteral("Recibo de sueldo")));
        // A step for months 13 to 24 that adds 10000 to a rent of 80000. The stored totalAlq is
        // therefore expected to be 80000 + 10000 = 90000.
        listas.ajustes.Agregar(FilaAjuste(13, 24, M("10000"), Currency(), M("80000")));

        const int id = Guardar(u'A', d, listas);
        TConsulta q(QStringLiteral("SELECT montoAlquiler, obsOperacion, fechaFinContrato, activo, estado, fechaPrimerVto "
                                   "FROM Alquileres WHERE idAlquiler = :id"));
        q.Bind(QStringLiteral("id"), id).Exec();
        QVERIFY(q.Next());
        // Completo sets no rent, so the 80000 and the remark below can only come from the
        // property's offer.
        QCOMPARE(Currency::FromVariant(q.Valor(0)), M("80000"));
        QCOMPARE(ComoTexto(q.Valor(1)), QStringLiteral("Sin mascotas"));
        // 24 months from 15/03/2024 reach 15/03/2026, and the contract ends the day before,
        // 14/03/2026.
        QCOMPARE(ComoFecha(q.Valor(2)), QDate(2026, 3, 14));
        QVERIFY(ComoBool(q.Valor(3)));
        QCOMPARE(ComoTexto(q.Valor(4)), QStringLiteral("A"));
        QCOMPARE(ComoFecha(q.Valor(5)), QDate(2024, 3, 15)); // due day 10, start 15/03: due on the start
        QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(), 3);
        // Both expenses are stored under the new id: 1000 for the stamp duty less 1500 of
        // reservation credit gives -500.
        QCOMPARE(Currency::FromVariant(Leer(QStringLiteral("SELECT SUM(monto) FROM GastosNuevoAlquiler WHERE idAlquiler = :id"), id)),
                 M("-500"));
        // Type 6 is the CreditoReserva row copied from the reservation. Its paid amount must come
        // through as well, or the tenant would seem not to have paid the reservation yet.
        QCOMPARE(Currency::FromVariant(Leer(QStringLiteral("SELECT montoPagado FROM GastosNuevoAlquiler WHERE idAlquiler = :id "
                                                           "AND idTipoGastoContrato = 6"), id)), M("-1500"));
        QCOMPARE(Leer(QStringLiteral("SELECT idGarante FROM GarantiasDeAlquiler WHERE idAlquiler = :id"), id).toInt(), garante);
        QCOMPARE(Currency::FromVariant(Leer(QStringLiteral("SELECT totalAlq FROM AjustesDeAlquiler WHERE idAlquiler = :id"), id)),
                 M("90000"));
        // The reservation is switched off and also linked to the contract that used it, so it
        // can't hold the property any longer and still shows where it went.
        QCOMPARE(Leer(QStringLiteral("SELECT activa FROM ReservasDeAlquiler WHERE idReserva = :id"), d.idReserva).toInt(), 0);
        QCOMPARE(Leer(QStringLiteral("SELECT idAlquiler FROM ReservasDeAlquiler WHERE idReserva = :id"), d.idReserva).toInt(), id);
        // After a successful save the lists must hold nothing pending, otherwise a second save
        // would write the same rows again.
        QVERIFY(!listas.HayCambios());
    }

    // The reservation is the save's last write: when it fails, nothing of the
    // save stays, the reservation stays active and the lists stay pending.
    void guardarFallaReserva()
    {
        const QString codigo = Codigo();
        const int idInmueble = InmuebleEnAlquiler(codigo, 5, "80000");
        TDatosContrato d = Completo(idInmueble, codigo);
        d.idReserva = Reserva(idInmueble);
        TListasContrato listas;
        listas.gastos.Agregar(FilaGasto(u'A', Gasto("Sellado", "1000")));
        listas.ajustes.Agregar(FilaAjuste(13, 24, M("10000"), Currency(), M("80000")));
        // Set only after the reservation has been inserted, just before the save it is meant to
        // stop.
        RechazarReservas();
        QVERIFY_THROWS_EXCEPTION(EZupel, Guardar(u'A', d, listas));
        QuitarRechazo();
        QVERIFY(Leer(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idInquilino = :id"), d.idInquilino).isNull());
        // The property is back to 5, not 3: marking it rented belongs to the same transaction as
        // the contract and the reservation.
        QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(), 5);
        QCOMPARE(Leer(QStringLiteral("SELECT activa FROM ReservasDeAlquiler WHERE idReserva = :id"), d.idReserva).toInt(), 1);
        QVERIFY(Leer(QStringLiteral("SELECT idAlquiler FROM ReservasDeAlquiler WHERE idReserva = :id"), d.idReserva).isNull());
        // The lists live in memory, where a database rollback doesn't reach them. They must not be
        // marked as saved until everything is in, or the retry below would create a contract
        // without its expenses and steps.
        QVERIFY(listas.gastos.HayCambios() && listas.ajustes.HayCambios());
        // The same pending lists are all written by the retry.
        const int id = Guardar(u'A', d, listas);
        QCOMPARE(Leer(QStringLiteral("SELECT descripcion FROM GastosNuevoAlquiler WHERE idAlquiler = :id"), id).toString(),
                 QStringLiteral("Sellado"));
        QCOMPARE(Leer(QStringLiteral("SELECT activa FROM ReservasDeAlquiler WHERE idReserva = :id"), d.idReserva).toInt(), 0);
    }

    // Which saves take the property's current rent terms again and mark it
    // rented: only a contract in force, and only the full editor ('M');
    // the expenses ('X') and steps ('Y') windows and every save of an ended
    // contract keep the recorded terms and leave the property as it is.
    void guardarExistente_data()
    {
        // "monto" and "estado" are what the contract's rent and the property's state must be after
        // the save. The offer is at 60000 by then, so 60000 means the terms were taken again and
        // 50000 that the recorded ones were kept.
        QTest::addColumn<bool>("activo");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<int>("estado");
        QTest::newRow("en vigencia, M: precio nuevo") << true << "M" << "60000" << 3;
        QTest::newRow("en vigencia, X: precio pactado") << true << "X" << "50000" << 3;
        QTest::newRow("en vigencia, Y: precio pactado") << true << "Y" << "50000" << 3;
        QTest::newRow("terminado, M") << false << "M" << "50000" << 1;
        QTest::newRow("terminado, X") << false << "X" << "50000" << 1;
    }
    void guardarExistente()
    {
        QFETCH(bool, activo);
        QFETCH(QString, modo);
        QFETCH(QString, monto);
        QFETCH(int, estado);
        const QString codigo = Codigo();
        const int id = FixturaAlquiler::Contrato({{QStringLiteral("activo"), activo ? 1 : 0}}, codigo);
        const int idInmueble = Leer(QStringLiteral("SELECT idInmueble FROM Alquileres WHERE idAlquiler = :id"), id).toInt();
        // The property of an ended contract starts as available (1), so a save that wrongly marked
        // it as rented would show up as 3.
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = :e WHERE idInmueble = :id"),
                    {{QStringLiteral("e"), activo ? 3 : 1}, {QStringLiteral("id"), idInmueble}});
        EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo) "
                                   "VALUES (:id, 1, 50000, 1, 5)"), {{QStringLiteral("id"), idInmueble}});
        // The offer moves away from the 50000 agreed in the contract. Without this difference the
        // M rows and the X and Y rows would give the same rent.
        CambiarPrecio(idInmueble, "60000");

        // An existing contract is loaded first, data and lists, and the new rows are added after
        // that. The save then works on the stored rows plus the pending ones, as in the editor.
        TDatosContrato d = CargarDatos(id);
        TListasContrato listas;
        listas.Cargar(id);
        listas.gastos.Agregar(FilaGasto(u'A', Gasto("Devolución depósito", "-50000", Deposito)));
        listas.ajustes.Agregar(FilaAjuste(13, 24, M("5000"), Currency(), M("50000")));
        // Saving an existing contract returns its own id; a different one would mean that a second
        // contract had been created.
        QCOMPARE(Guardar(modo.at(0), d, listas), id);

        QCOMPARE(Currency::FromVariant(Leer(QStringLiteral("SELECT montoAlquiler FROM Alquileres WHERE idAlquiler = :id"), id)),
                 Currency::Parse(monto));
        QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(), estado);
        // The contract's estado column keeps the letter of the last save: 'A' after guardarNuevo,
        // and here M, X or Y.
        QCOMPARE(Leer(QStringLiteral("SELECT estado FROM Alquileres WHERE idAlquiler = :id"), id).toString(), modo);
        QCOMPARE(ComoFecha(Leer(QStringLiteral("SELECT fechaFinContrato FROM Alquileres WHERE idAlquiler = :id"), id)),
                 QDate(2026, 1, 14));
        // Pending rows of both lists are written in every mode, so an expense is saved under Y and
        // a step under X. Which list the user can change in each window is a matter of the
        // buttons, tested in botones.
        QCOMPARE(Leer(QStringLiteral("SELECT descripcion FROM GastosNuevoAlquiler WHERE idAlquiler = :id"), id).toString(),
                 QString::fromUtf8("Devolución depósito"));
        QCOMPARE(Leer(QStringLiteral("SELECT nroMesDesde FROM AjustesDeAlquiler WHERE idAlquiler = :id"), id).toInt(), 13);
    }

    // Choosing the property of a new contract: available or reserved for rent.
    void disponible_data()
    {
        // State 3 is refused for a new contract (A) but accepted for M, because the property of a
        // contract being edited is normally rented by that very contract.
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("aceptado");
        QTest::newRow("A, disponible") << "A" << 1 << true;
        QTest::newRow("A, reservado para alquilar") << "A" << 5 << true;
        QTest::newRow("A, alquilado") << "A" << 3 << false;
        QTest::newRow("A, vendido") << "A" << 2 << false;
        QTest::newRow("M, alquilado") << "M" << 3 << true;
    }
    void disponible()
    {
        QFETCH(QString, modo);
        QFETCH(int, estado);
        QFETCH(bool, aceptado);
        // Only the state is filled in, as the answer depends on nothing else here. An empty text
        // means the property may be chosen.
        TInmueble i;
        i.idEstado = estado;
        const QString m = ControlarDisponible(modo.at(0), i);
        QCOMPARE(m.isEmpty(), aceptado);
        if (!aceptado) QCOMPARE(m, QString::fromUtf8("El inmueble seleccionado no está disponible para alquilar"));
    }

    // The save takes the property again inside its transaction: what the
    // editor showed may be old. Available or reserved for rent is taken;
    // anything else is refused with the state it is in now, writing nothing.
    void guardarTomado_data()
    {
        // An empty "nombreEstado" marks the states that are accepted; the others give the name
        // that the message must show.
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("nombreEstado");
        QTest::newRow("disponible") << 1 << QString();
        // No reservation row is inserted in this test, so state 5 alone does not stop the save.
        // The refusal seen in reservadoParaOtro comes from an active reservation of the property.
        QTest::newRow("reservado para alquilar") << 5 << QString();
        QTest::newRow("ya alquilado") << 3 << "Alquilado";
        QTest::newRow("ya vendido") << 2 << "Vendido";
        QTest::newRow("reservado para vender") << 4 << "Reservado para Venta";
    }
    void guardarTomado()
    {
        QFETCH(int, estado);
        QFETCH(QString, nombreEstado);
        const QString codigo = Codigo();
        const int idInmueble = InmuebleEnAlquiler(codigo, estado, "80000");
        const TDatosContrato d = Completo(idInmueble, codigo);
        TListasContrato listas;
        listas.gastos.Agregar(FilaGasto(u'A', Gasto("Sellado", "1000")));
        QString error;
        // The message is kept instead of only expecting an exception, because the refused rows
        // compare its text and the accepted ones print it if the save fails unexpectedly.
        try {
            Guardar(u'A', d, listas);
        } catch (const EZupel &e) {
            error = e.Mensaje();
        }
        const QVariant contrato = Leer(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idInquilino = :id"), d.idInquilino);
        // An accepted save leaves the property rented (3); a refused one leaves whatever state it
        // had.
        QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(),
                 nombreEstado.isEmpty() ? 3 : estado);
        if (nombreEstado.isEmpty()) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(contrato.toInt() > 0);
            return;
        }
        // Only the beginning is compared: the code and the current state have to be right, and the
        // message may go on after them.
        QVERIFY2(error.startsWith(QStringLiteral("No se puede alquilar el inmueble %1: su estado actual es «%2».").arg(codigo, nombreEstado)),
                 qPrintable(error));
        QVERIFY(contrato.isNull());
        QVERIFY(listas.gastos.HayCambios());
    }

    // Two users rent one property to two tenants at the same moment: the
    // first contract stands, the second user is told the property is rented.
    void contratosALaVez()
    {
        const QString codigo = Codigo();
        const int idInmueble = InmuebleEnAlquiler(codigo, 1, "80000");
        // Same property, two different tenants, since Completo creates one per call. Both sets of
        // data are prepared while the property is still available, like two editors open at once.
        const TDatosContrato a = Completo(idInmueble, codigo), b = Completo(idInmueble, codigo);
        TListasContrato listasA, listasB;
        int idA = 0;
        // Each user has lists of their own, because a save changes their pending state. The second
        // id is not kept: that save has to fail, and its message is what comes back here.
        const QString error = Carrera::SegundoUsuario([&] { idA = Guardar(u'A', a, listasA); }, [&] { Guardar(u'A', b, listasB); });
        QVERIFY2(error.startsWith(QStringLiteral("No se puede alquilar el inmueble %1: su estado actual es «Alquilado».").arg(codigo)),
                 qPrintable(error));
        // The contract that remains is the first user's, under the id their save returned, and the
        // second tenant has none.
        QCOMPARE(Leer(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idInquilino = :id"), a.idInquilino).toInt(), idA);
        QVERIFY(Leer(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idInquilino = :id"), b.idInquilino).isNull());
        QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(), 3);
    }

    // A property reserved for rent goes only to the contract drawn up from
    // its reservation, which the save closes; any other contract is refused
    // with the reservation named, writing nothing, and the reservation stays.
    void reservadoParaOtro_data()
    {
        // "desde" says which reservation the contract names: the property's own, none, or that of
        // another property. "rechazo" says which of the two refusals is expected, with an empty
        // text for an accepted save.
        QTest::addColumn<bool>("reservado");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("rechazo");
        QTest::newRow("desde su reserva") << true << "propia" << QString();
        QTest::newRow("sin reserva") << true << "ninguna" << "reservado";
        QTest::newRow("desde la reserva de otro inmueble") << true << "ajena" << "reservado";
        // Even a free property is refused if the reservation named belongs to another one;
        // otherwise the save would close a reservation that has nothing to do with the contract.
        QTest::newRow("libre, desde la reserva de otro inmueble") << false << "ajena" << "ajena";
    }
    void reservadoParaOtro()
    {
        QFETCH(bool, reservado);
        QFETCH(QString, desde);
        QFETCH(QString, rechazo);
        const QString codigo = Codigo(), otroCodigo = Codigo();
        const int idInmueble = InmuebleEnAlquiler(codigo, reservado ? 5 : 1, "80000");
        const int otroInmueble = InmuebleEnAlquiler(otroCodigo, 5, "80000");
        const int reservante = FixturaAlquiler::Persona(QStringLiteral("Reservante"));
        int propia = 0;
        // Inserted here with person and date, since the refusal names both. For a free property
        // there is none and propia stays 0.
        if (reservado)
            propia = FixturaAlquiler::Insertar(QStringLiteral("INSERT INTO ReservasDeAlquiler (idInmueble, idPersona, fecha, idEmpresa, "
                                                              "activa) VALUES (:i, :p, :f, 1, 1) RETURNING idReserva"),
                                               {{QStringLiteral("i"), idInmueble}, {QStringLiteral("p"), reservante},
                                                {QStringLiteral("f"), QDate(2024, 3, 1)}});
        const int ajena = Reserva(otroInmueble);
        TDatosContrato d = Completo(idInmueble, codigo);
        // 0 stands for a contract that comes from no reservation.
        d.idReserva = desde == QStringLiteral("propia") ? propia : desde == QStringLiteral("ajena") ? ajena : 0;
        TListasContrato listas;
        listas.gastos.Agregar(FilaGasto(u'A', Gasto("Sellado", "1000")));
        QString error;
        int id = 0;
        try {
            id = Guardar(u'A', d, listas);
        } catch (const EZupel &e) {
            error = e.Mensaje();
        }
        const auto activa = [](int r) { return Leer(QStringLiteral("SELECT activa FROM ReservasDeAlquiler WHERE idReserva = :id"), r).toInt(); };
        // The other property's reservation must stay active in every row, whether the save is
        // accepted or not and even when the contract names it.
        QCOMPARE(activa(ajena), 1);
        if (rechazo.isEmpty()) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(activa(propia), 0);
            QCOMPARE(Leer(QStringLiteral("SELECT idAlquiler FROM ReservasDeAlquiler WHERE idReserva = :id"), propia).toInt(), id);
            QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(), 3);
            return;
        }
        // When the property is reserved and the contract names someone else's reservation, the
        // message is about the property's own reservation. The one about the wrong reservation
        // appears only when the property itself is free.
        if (rechazo == QStringLiteral("reservado"))
            QCOMPARE(error, MensajeReservadoParaOtro(codigo, QDate(2024, 3, 1), QStringLiteral("Reservante")));
        else
            QCOMPARE(error, QString::fromUtf8("La reserva %1 ya no está activa o es de otro inmueble; no se guardó nada.").arg(ajena));
        QVERIFY(Leer(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idInquilino = :id"), d.idInquilino).isNull());
        QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(), reservado ? 5 : 1);
        // The refused contract must not use up the holder's reservation, which can still become a
        // contract later.
        if (reservado) QCOMPARE(activa(propia), 1);
        QVERIFY(listas.gastos.HayCambios());
    }

    // A reservation and a contract for someone else saved on one available
    // property at the same moment: the reservation stands and the contract
    // is refused, naming it.
    void contratoContraUnaReservaALaVez()
    {
        const QString codigo = Codigo();
        const int idInmueble = InmuebleEnAlquiler(codigo, 1, "80000");
        // The reservation is filled in through its own rules, not inserted by SQL, so that the two
        // real saves meet on the same property.
        ReservaDeAlquilerABM::TDatosReserva r = ReservaDeAlquilerABM::DatosNuevos();
        r.fecha = QDate(2024, 3, 1);
        r.idInmueble = idInmueble;
        r.codigoInmueble = codigo;
        r.idPersona = FixturaAlquiler::Persona(QStringLiteral("Reservante"));
        const auto gastosReserva = ReservaDeAlquilerABM::NuevosGastos();
        const TDatosContrato d = Completo(idInmueble, codigo);
        TListasContrato listas;
        int idReserva = 0;
        // The reservation is saved first and moves the property from 1 to 5. The contract's data
        // was prepared before that and names no reservation, so its save has to find the new one
        // by reading the property again.
        const QString error = Carrera::SegundoUsuario([&] { idReserva = ReservaDeAlquilerABM::Guardar(u'A', r, *gastosReserva); },
                                                      [&] { Guardar(u'A', d, listas); });
        QCOMPARE(error, MensajeReservadoParaOtro(codigo, QDate(2024, 3, 1), QStringLiteral("Reservante")));
        QCOMPARE(Leer(QStringLiteral("SELECT activa FROM ReservasDeAlquiler WHERE idReserva = :id"), idReserva).toInt(), 1);
        QVERIFY(Leer(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idInquilino = :id"), d.idInquilino).isNull());
        QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(), 5);
    }

    // Deposits are listed but stay out of the totals.
    void totales()
    {
        TFilasEnCache gastos;
        // A partly paid expense: 400 out of 1000.
        TGasto pagado = Gasto("Sellado", "1000");
        pagado.fechaPago = QDate(2024, 3, 1);
        pagado.montoPagado = M("400");
        gastos.Agregar(FilaGasto(u'A', pagado));
        gastos.Agregar(FilaGasto(u'A', Gasto("Depósito", "50000", Deposito)));
        // GastoDeReserva takes the amount as positive and enters it as a credit, so it lowers the
        // total by 1500.
        gastos.Agregar(FilaGasto(u'A', GastoDeReserva(M("1500"))));
        const TTotalesGastos t = Totales(gastos);
        // To pay: 1000 - 1500 = -500, without the 50000 deposit. Paid: 400. Debt: -500 - 400 =
        // -900, a balance in the tenant's favour.
        QCOMPARE(t.aPagar, M("-500"));
        QCOMPARE(t.pagado, M("400"));
        QCOMPARE(t.Deuda(), M("-900"));
    }

    // The list buttons of each mode, with and without rows.
    void botones_data()
    {
        // "visibles" has one letter per list whose buttons are shown: G for expenses, R for
        // guarantors and J for steps. A and M show all three, X only G, Y only J and D none; a
        // list without rows shows none.
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("conFilas");
        QTest::addColumn<QString>("visibles"); // gastos, garantías, ajustes
        QTest::newRow("A con filas") << "A" << true << "GRJ";
        QTest::newRow("A vacío") << "A" << false << "";
        QTest::newRow("M con filas") << "M" << true << "GRJ";
        QTest::newRow("D con filas") << "D" << true << "";
        QTest::newRow("X con filas") << "X" << true << "G";
        QTest::newRow("X vacío") << "X" << false << "";
        QTest::newRow("Y con filas") << "Y" << true << "J";
    }
    void botones()
    {
        QFETCH(QString, modo);
        QFETCH(bool, conFilas);
        QFETCH(QString, visibles);
        // The same flag is given for the three lists, so a difference between them comes from the
        // mode alone.
        const TBotonesListas b = Botones(modo.at(0), conFilas, conFilas, conFilas);
        QCOMPARE(b.gastosModificar, visibles.contains(u'G'));
        QCOMPARE(b.gastosEliminar && b.gastosPago && b.gastosImprimir, visibles.contains(u'G'));
        QCOMPARE(b.garantiasEliminar, visibles.contains(u'R'));
        QCOMPARE(b.ajustesEliminar, visibles.contains(u'J'));
    }

    // Step checks with a 24-month contract, and without limit.
    void validarAjuste_data()
    {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<bool>("sinLimite");
        QTest::addColumn<QStringList>("lineas");
        const QString desde = QString::fromUtf8("- El Nº de mes Desde no puede ser mayor o igual a la duración del contrato.");
        const QString hasta = QString::fromUtf8("- El Nº de mes Hasta no puede ser mayor a la duración del contrato.");
        const QString orden = QString::fromUtf8("- El Nº de mes Hasta debe ser mayor que el de Desde.");
        QTest::newRow("5 a 5") << 5 << 5 << "1000" << false << QStringList{orden};
        QTest::newRow("5 a 6") << 5 << 6 << "1000" << false << QStringList();
        // With 24 months, Desde 24 is already equal to the duration and Hasta 25 is beyond it, so
        // both lines appear. The order line does not, because 25 is greater than 24.
        QTest::newRow("24 a 25") << 24 << 25 << "1000" << false << QStringList{desde, hasta};
        QTest::newRow("monto 0") << 5 << 6 << "0" << false << QStringList{QString::fromUtf8("- Falta indicar el monto a Ajustar.")};
        // A negative step lowers the rent and is valid; only zero counts as a missing amount.
        QTest::newRow("negativo") << 5 << 6 << "-500" << false << QStringList();
        // The test still passes 24 as the duration, but without limit it is not applied, so months
        // 30 to 40 are accepted.
        QTest::newRow("sin límite, 30 a 40") << 30 << 40 << "1000" << true << QStringList();
    }
    void validarAjuste()
    {
        QFETCH(int, desde);
        QFETCH(int, hasta);
        QFETCH(QString, monto);
        QFETCH(bool, sinLimite);
        QFETCH(QStringList, lineas);
        QCOMPARE(ValidarAjuste(desde, hasta, Currency::Parse(monto), 24, sinLimite), lineas);
    }

    void validarGasto_data()
    {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<bool>("conPago");
        QTest::addColumn<QString>("pagado");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("completo") << "Sellado" << "100" << true << "100" << QStringList();
        // A description of one blank counts as missing, and so does a paid amount of zero when
        // there is a payment date.
        QTest::newRow("todo falta")
            << " " << "0" << true << "0"
            << QStringList{QString::fromUtf8("- Falta indicar la descripción."), QString::fromUtf8("- Falta indicar el monto."),
                           QString::fromUtf8("- Falta indicar el monto pagado.")};
        QTest::newRow("sin fecha de pago no pide monto pagado") << "Sellado" << "100" << false << "0" << QStringList();
    }
    void validarGasto()
    {
        QFETCH(QString, descripcion);
        QFETCH(QString, monto);
        QFETCH(bool, conPago);
        QFETCH(QString, pagado);
        QFETCH(QStringList, lineas);
        QCOMPARE(ValidarGasto(descripcion, Currency::Parse(monto), conPago, Currency::Parse(pagado)), lineas);
    }

    // Guarantors and receipts refused with their message; a step before a duration.
    void controles()
    {
        TFilasEnCache garantias;
        garantias.Agregar(FilaGarantia(9, QStringLiteral("Ana"), {}, {}, {}));
        // The guarantor is recognised by id, 9 here, and the name in the message comes from the
        // row already in the list.
        QCOMPARE(ControlarGaranteRepetido(garantias, 9), QStringLiteral("Ana ya es garante de este contrato."));
        QVERIFY(ControlarGaranteRepetido(garantias, 10).isEmpty());
        QCOMPARE(ControlarImprimible(FilaGasto(u'A', Gasto("Sellado", "100"))),
                 QString::fromUtf8("El gasto no está pago, no se puede imprimir."));
        // Fresh data has neither a duration nor the no-limit mark, so steps can't be checked
        // against anything yet. Either of the two is enough to go on, and here the mark is tried.
        TDatosContrato d;
        QVERIFY(ControlarDuracionParaAjuste(d).startsWith(QStringLiteral("Antes de indicar los ajustes")));
        d.sinLimite = true;
        QVERIFY(ControlarDuracionParaAjuste(d).isEmpty());
        // Three different durations: 24 months from 15/01/2024 end on 14/01/2026, 0 means without
        // limit, and an empty one gives a blank date because the duration is not known yet.
        QCOMPARE(TextoFechaFin(QDate(2024, 1, 15), 24), QStringLiteral("14/01/2026"));
        QCOMPARE(TextoFechaFin(QDate(2024, 1, 15), 0), QString::fromUtf8("Sin límite"));
        QCOMPARE(TextoFechaFin(QDate(2024, 1, 15), std::nullopt), QStringLiteral("../../.."));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code has to be included at the end, after the class.
HALVORIN_PRUEBA_SIN_VENTANAS(TstContratoABM)
#include "tst_contrato_abm.moc"
