// Rental reservations: the save over the cash box and the amount, the
// property's state through save, modify, cancel and delete, the total the
// dialog shows, and the contract drawn up from a reservation.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "Carrera.h"
#include "FixturaAlquileres.h"
#include "FixturaCicloContrato.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "clients/rules/Inmueble.h"
#include "contracts/rules/AlquilerABM.h"
#include "contracts/rules/ReservaDeAlquilerABM.h"
#include "contracts/rules/ReservasDeAlquiler.h"
#include <QTest>
#include <memory>

using namespace ReservaDeAlquilerABM;
using FixturaCiclo::Valor;

namespace {
// Amounts are written as text, so no expected value in the tests is a floating-point literal.
Currency M(const QString &texto) { return Currency::Parse(texto); }

// Reads the state from the table itself, not through the rules being tested, so a check sees what
// was really stored. In these tests 1 is available, 2 sold, 3 rented and 5 reserved for rental.
int Estado(int idInmueble) { return Valor(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(); }
// Sets the state behind the back of the reservation rules. Tests use it to stand for something
// done elsewhere, such as a property rented after it was reserved.
void PonerEstado(int idInmueble, int estado)
{
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = :e WHERE idInmueble = :id"),
                {{QStringLiteral("e"), estado}, {QStringLiteral("id"), idInmueble}});
}
// The newest cash entry, used as a mark: equal before and after an operation means it added no
// entry. MAX over an empty table gives NULL, which becomes 0, so even the first entry moves the
// mark.
int UltimaCaja() { return NVL(TConsulta(QStringLiteral("SELECT MAX(idEntradaSalida) FROM ENTRADA_SALIDA")).Escalar(), 0).toInt(); }

// An available property offered for rent at 80,000.00.
int Inmueble(QString *codigo = nullptr)
{
    // The counter lasts for the whole run and the database is shared by all the tests, so each
    // call gets a code of its own: R1, R2 and so on.
    static int n = 0;
    const QString c = QStringLiteral("R%1").arg(++n);
    const int id = FixturaAlquiler::Inmueble(FixturaAlquiler::Persona(QStringLiteral("Dueño")), c, QStringLiteral("Belgrano 20"));
    // Must be 1 before a reservation is saved: the save refuses a property that is already
    // reserved, rented or sold.
    PonerEstado(id, 1);
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo, "
                               "ajuste, obs) VALUES (:id, 1, '80000', 1, 5, 100, '')"),
                {{QStringLiteral("id"), id}});
    // Callers that build a reservation or check a refusal text need the code, and the others may
    // pass nothing.
    if (codigo) *codigo = c;
    return id;
}

// An unsaved reservation with the cash box and the amount left at their initial values for the
// caller to set. Each call creates another person, so two calls for one property give two
// competing tenants.
TDatosReserva Datos(int idInmueble, const QString &codigo)
{
    TDatosReserva d = DatosNuevos();
    d.idInmueble = idInmueble;
    d.codigoInmueble = codigo;
    d.idPersona = FixturaAlquiler::Persona(QStringLiteral("Futuro inquilino"));
    return d;
}

// The description goes through UTF-8 because it may hold accents, while the amount is plain
// digits. The defaults give an ordinary expense charged with the first payment; credit lines pass
// their own type and payment number.
QVariantMap Linea(const char *descripcion, const char *monto, int tipo = AlquilerABM::GastoComun, int nroPago = 1)
{
    AlquilerABM::TGasto g;
    g.idTipoGastoContrato = tipo;
    g.descripcion = QString::fromUtf8(descripcion);
    g.monto = Currency::Parse(QLatin1String(monto));
    g.cobrarEnNroPago = nroPago;
    return AlquilerABM::FilaGasto(u'A', g);
}

// A saved new reservation with one expense line.
int Reservar(int idInmueble, const QString &codigo, bool caja = false, const char *monto = "0")
{
    // Saves through the real rules, so the property ends up in state 5. A refusal is not caught
    // here: it leaves the helper as an exception and the calling test fails. With the default
    // arguments no cash entry is written.
    TDatosReserva d = Datos(idInmueble, codigo);
    d.incluirEnCaja = caja;
    d.montoReserva = M(QLatin1String(monto));
    auto gastos = NuevosGastos();
    gastos->Agregar(Linea("Sellado", "1000"));
    return Guardar(u'A', d, *gastos);
}

// Runs the action and returns the message of the EZupel it throws, or an empty text if it ends
// normally. One comparison can then cover both accepted and refused rows. Exceptions of other
// types pass through.
template <class F> QString Error(F &&f)
{
    try {
        f();
    } catch (const EZupel &e) {
        return e.Mensaje();
    }
    return {};
}
}

// One database serves all the tests, so each test creates its own properties and does not depend
// on what earlier ones left. The cash table is common to them, which is why entries are compared
// with a mark taken just before the operation instead of being counted from zero.
class TstReservasAlquiler : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    // Releases the database as soon as the last test ends, without waiting for the test object to
    // be destroyed.
    void cleanupTestCase() { m_base.reset(); }

    // A new reservation over the cash box and the amount: the cash entry
    // (in for money left, out for a negative amount, none without the box),
    // the refusal of a cash entry of nothing, the receipt's amount text.
    void guardarNueva_data()
    {
        // An empty error means the save must succeed, and an empty movement means it must write no
        // cash entry. The expected cash amount is read only when a movement is given.
        QTest::addColumn<bool>("caja");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("movimiento");
        QTest::addColumn<QString>("montoCaja");
        QTest::newRow("sin caja, sin adelanto") << false << "0" << QString() << QString() << QString();
        QTest::newRow("caja sin monto") << true << "0" << QStringLiteral("- Debe indicar el monto de reserva.") << QString() << QString();
        // A negative amount is refused with the cash box and without it, while zero is refused
        // only when a cash entry is asked for.
        QTest::newRow("caja negativo") << true << "-500" << QStringLiteral("- El monto de la reserva no puede ser negativo.")
                                       << QString() << QString();
        QTest::newRow("negativo sin caja") << false << "-500" << QStringLiteral("- El monto de la reserva no puede ser negativo.")
                                           << QString() << QString();
        QTest::newRow("caja positivo") << true << "1500.5" << QString() << "E" << "1500.5";
        // The amount alone does not cause a cash entry: 2000 is stored with the reservation and
        // the cash box stays as it was.
        QTest::newRow("sin caja con monto") << false << "2000" << QString() << QString() << QString();
    }
    void guardarNueva()
    {
        QFETCH(bool, caja);
        QFETCH(QString, monto);
        QFETCH(QString, error);
        QFETCH(QString, movimiento);
        QFETCH(QString, montoCaja);
        QString codigo;
        const int idInmueble = Inmueble(&codigo);
        // Taken after the property is set up and right before the save, so a difference can only
        // come from the save.
        const int cajaAntes = UltimaCaja();
        TDatosReserva d = Datos(idInmueble, codigo);
        d.incluirEnCaja = caja;
        d.montoReserva = M(monto);
        auto gastos = NuevosGastos();
        gastos->Agregar(Linea("Sellado", "1000"));
        // Stays 0 if the save throws, because the assignment is then never reached. It is used
        // only after the refused rows have returned.
        int id = 0;
        QCOMPARE(Error([&] { id = Guardar(u'A', d, *gastos); }), error);
        // A refusal must leave no trace: the property is still available and the cash box has no
        // new entry.
        if (!error.isEmpty()) {
            QCOMPARE(Estado(idInmueble), 1);
            QCOMPARE(UltimaCaja(), cajaAntes);
            return;
        }
        QCOMPARE(Estado(idInmueble), 5);
        // Read back from the database, so the checks cover what was stored and not the structure
        // that was passed in.
        const TDatosReserva leida = CargarDatos(id);
        QVERIFY(leida.activa);
        QCOMPARE(leida.montoReserva, M(monto));
        QCOMPARE(leida.incluirEnCaja, caja);
        // The reservation has a single expense line, so a query that takes one value is enough.
        QCOMPARE(Currency::FromVariant(Valor(QStringLiteral("SELECT monto FROM ReservasDeAlquilerDet WHERE idReserva = :id"), id)),
                 M("1000"));
        // Both sides must agree: the text is "Sin adelanto" exactly when the amount is zero or
        // less. For 0 both are true, for 1500.5 both are false.
        QCOMPARE(TextoAdelanto(leida.montoReserva) == QStringLiteral("Sin adelanto"), leida.montoReserva <= Currency());
        if (movimiento.isEmpty()) {
            QCOMPARE(UltimaCaja(), cajaAntes);
            return;
        }
        TConsulta q(QStringLiteral("SELECT Movimiento, Monto, Concepto, Hora FROM ENTRADA_SALIDA WHERE idEntradaSalida = :id"));
        // Nothing else writes to the cash box between the save and this query, so the newest entry
        // is the one to examine.
        q.Bind(QStringLiteral("id"), UltimaCaja()).Exec();
        QVERIFY(q.Next());
        QCOMPARE(ComoTexto(q.Valor(0)), movimiento);
        QCOMPARE(Currency::FromVariant(q.Valor(1)), M(montoCaja));
        TInmueble i;
        i.Cargar(idInmueble);
        QCOMPARE(ComoTexto(q.Valor(2)), QStringLiteral("Reserva de alquiler - ") + i.GetDescripcionInterna());
        // Only the length of the time is compared, since its value changes from run to run.
        QCOMPARE(ComoTexto(q.Valor(3)).size(), 5);
    }

    // The checks of the dialog, gathered in reading order.
    void validar()
    {
        // An empty structure lacks the property, the tenant and the amount at once. The cash box
        // has to be on for the third message, because a zero amount without it is accepted. The
        // list is compared whole, so the order of the messages counts too.
        TDatosReserva d;
        d.incluirEnCaja = true;
        QCOMPARE(Validar(d), QStringList({QStringLiteral("- Debe indicar el inmueble a reservar."),
                                          QStringLiteral("- Debe indicar el inquilino."),
                                          QStringLiteral("- Debe indicar el monto de reserva.")}));
        QCOMPARE(TextoAdelanto(Currency()), QStringLiteral("Sin adelanto"));
        QVERIFY(TextoAdelanto(M("1500")) != QStringLiteral("Sin adelanto"));
    }

    // Modify writes no cash entry; keeping the property leaves its state,
    // moving to another gives the old one back only while still reserved.
    void modificar_data()
    {
        // The first state is forced on the old property after the reservation is saved, and the
        // other two are expected after the modification.
        QTest::addColumn<bool>("cambiaInmueble");
        QTest::addColumn<int>("estadoViejoAntes");
        QTest::addColumn<int>("estadoViejo");
        QTest::addColumn<int>("estadoNuevo");
        QTest::newRow("mismo inmueble") << false << 5 << 5 << 5;
        QTest::newRow("otro inmueble") << true << 5 << 1 << 5;
        // The old property was rented in the meantime. Putting it back to 1 would offer a rented
        // property again, so its 3 must stay.
        QTest::newRow("otro, el viejo ya alquilado") << true << 3 << 3 << 5;
    }
    void modificar()
    {
        QFETCH(bool, cambiaInmueble);
        QFETCH(int, estadoViejoAntes);
        QFETCH(int, estadoViejo);
        QFETCH(int, estadoNuevo);
        QString codigo, codigoNuevo;
        const int viejo = Inmueble(&codigo);
        // Saved with the cash box on and 100, so raising the amount to 300 later would show up if
        // a modification wrote a cash entry.
        const int id = Reservar(viejo, codigo, true, "100");
        PonerEstado(viejo, estadoViejoAntes);
        // When the property is kept, both variables hold the same id and the two state checks read
        // the same row.
        const int nuevo = cambiaInmueble ? Inmueble(&codigoNuevo) : viejo;
        const int cajaAntes = UltimaCaja();
        TDatosReserva d = CargarDatos(id);
        d.idInmueble = nuevo;
        d.codigoInmueble = cambiaInmueble ? codigoNuevo : codigo;
        d.montoReserva = M("300");
        auto gastos = NuevosGastos();
        // The stored line of 1000 is loaded, removed and replaced by one of 250, which exercises
        // both a deletion and an addition in the same save.
        CargarGastos(*gastos, id);
        gastos->Eliminar(0);
        gastos->Agregar(Linea("Informe", "250"));
        Guardar(u'M', d, *gastos);
        QCOMPARE(UltimaCaja(), cajaAntes);
        QCOMPARE(Estado(viejo), estadoViejo);
        QCOMPARE(Estado(nuevo), estadoNuevo);
        // The total proves the deletion reached the database: with the old line still stored it
        // would be 1250. It also needs loading to replace what the list holds, since adding to the
        // saved line would give 500.
        CargarGastos(*gastos, id);
        QCOMPARE(TotalAPagar(*gastos), M("250"));
        QCOMPARE(CargarDatos(id).montoReserva, M("300"));
    }

    // The property is taken inside the save: one reserved, rented or sold
    // after the dialog showed it available is refused, naming its state now,
    // and nothing is written (no reservation, no cash entry).
    void reservarTomado_data()
    {
        QTest::addColumn<QChar>("modo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("nombreEstado");
        QTest::newRow("nueva, ya reservado") << QChar(u'A') << 5 << "Reservado para Alquiler";
        QTest::newRow("nueva, ya alquilado") << QChar(u'A') << 3 << "Alquilado";
        QTest::newRow("nueva, ya vendido") << QChar(u'A') << 2 << "Vendido";
        // Here an existing reservation of another property is moved to one already rented, so the
        // modification has to make the same check as a new save.
        QTest::newRow("pasada a otro ya alquilado") << QChar(u'M') << 3 << "Alquilado";
    }
    void reservarTomado()
    {
        QFETCH(QChar, modo);
        QFETCH(int, estado);
        QFETCH(QString, nombreEstado);
        QString codigo, codigoPrimero;
        const int primero = Inmueble(&codigoPrimero);
        // In the modify row this reservation sits on its own property, which must come through the
        // refused move unchanged.
        const int idReserva = modo == u'M' ? Reservar(primero, codigoPrimero) : 0;
        const int idInmueble = Inmueble(&codigo);
        TDatosReserva d = modo == u'M' ? CargarDatos(idReserva) : Datos(idInmueble, codigo);
        // For a new reservation this repeats what is already set; for a modification it is what
        // makes the move.
        d.idInmueble = idInmueble;
        d.codigoInmueble = codigo;
        d.incluirEnCaja = true;
        d.montoReserva = M("1000");
        PonerEstado(idInmueble, estado); // another user, after the dialog showed the property
        const int cajaAntes = UltimaCaja();
        auto gastos = NuevosGastos();
        gastos->Agregar(Linea("Sellado", "1000"));
        const QString error = Error([&] { Guardar(modo, d, *gastos); });
        // Only the beginning of the message is fixed, so it may go on with advice. Passing both
        // texts to one arg call replaces them in a single pass, so a percent sign in the first
        // cannot be taken for a placeholder.
        QVERIFY2(error.startsWith(QStringLiteral("No se puede reservar el inmueble %1: su estado actual es «%2».").arg(codigo, nombreEstado)),
                 qPrintable(error));
        QCOMPARE(Estado(idInmueble), estado);
        QCOMPARE(UltimaCaja(), cajaAntes);
        // No reservation may point at the taken property. This covers both a new row and an
        // existing one moved to it.
        QVERIFY(Valor(QStringLiteral("SELECT idReserva FROM ReservasDeAlquiler WHERE idInmueble = :id"), idInmueble).isNull());
        // Releasing the old property and taking the new one succeed or fail together: after the
        // refusal the reservation still names the first property, which is still reserved.
        if (modo == u'M') {
            QCOMPARE(CargarDatos(idReserva).idInmueble, primero);
            QCOMPARE(Estado(primero), 5);
        }
    }

    // Two users reserve one property at the same moment, each leaving money
    // for the cash book: the first gets the reservation and its cash entry,
    // the second is told the property is reserved and writes nothing.
    void reservasALaVez()
    {
        QString codigo;
        const int idInmueble = Inmueble(&codigo);
        TDatosReserva a = Datos(idInmueble, codigo), b = Datos(idInmueble, codigo);
        // Both ask for a cash entry, so one left behind by the losing user would be detected.
        for (TDatosReserva *d : {&a, &b}) {
            d->incluirEnCaja = true;
            d->montoReserva = M("1000");
        }
        auto gastosA = NuevosGastos(), gastosB = NuevosGastos();
        const int cajaAntes = UltimaCaja();
        int idA = 0;
        // The first action is expected to win, and the text returned is the refusal the second one
        // gets.
        const QString error = Carrera::SegundoUsuario([&] { idA = Guardar(u'A', a, *gastosA); },
                                                      [&] { Guardar(u'A', b, *gastosB); });
        QVERIFY2(error.startsWith(QStringLiteral("No se puede reservar el inmueble %1: su estado actual es «Reservado para Alquiler».")
                                      .arg(codigo)),
                 qPrintable(error));
        QCOMPARE(Estado(idInmueble), 5);
        // The highest and the lowest reservation id of the property are both the winner's, so
        // exactly one row exists.
        QCOMPARE(Valor(QStringLiteral("SELECT MAX(idReserva) FROM ReservasDeAlquiler WHERE idInmueble = :id"), idInmueble).toInt(), idA);
        QCOMPARE(Valor(QStringLiteral("SELECT MIN(idReserva) FROM ReservasDeAlquiler WHERE idInmueble = :id"), idInmueble).toInt(), idA);
        // The same idea for the cash box: the lowest id above the mark must also be the newest.
        // With a mark of 7, one new entry gives 8 and 8, two give 8 and 9, and none gives 0
        // against 7.
        QCOMPARE(Valor(QStringLiteral("SELECT MIN(idEntradaSalida) FROM ENTRADA_SALIDA WHERE idEntradaSalida > :id"), cajaAntes).toInt(),
                 UltimaCaja());
    }

    // A contract drawn up from the reservation while another user cancels
    // it: the property stays rented and the cancel is refused.
    void contratoYCancelacionALaVez()
    {
        QString codigo;
        const int idInmueble = Inmueble(&codigo);
        const int idReserva = Reservar(idInmueble, codigo);
        AlquilerABM::TDatosContrato d = AlquilerABM::DatosNuevos();
        d.idInmueble = idInmueble;
        d.codigoInmueble = codigo;
        d.idInquilino = CargarDatos(idReserva).idPersona;
        // This link is what makes saving the contract close the reservation and lets it take a
        // property that is in state 5.
        d.idReserva = idReserva;
        d.duracionContrato = 24;
        AlquilerABM::TListasContrato listas;
        const QString error = Carrera::SegundoUsuario([&] { AlquilerABM::Guardar(u'A', d, listas); },
                                                      [&] { ReservasDeAlquiler::Cancelar(idReserva); });
        QCOMPARE(error, ReservasDeAlquiler::MensajeNoCancelable());
        QCOMPARE(Estado(idInmueble), 3);
        // An inactive reservation alone could also be the result of a cancellation. The rented
        // state and the contract id stored in the reservation show that the contract won.
        QVERIFY(!CargarDatos(idReserva).activa);
        QVERIFY(Valor(QStringLiteral("SELECT idAlquiler FROM ReservasDeAlquiler WHERE idReserva = :id"), idReserva).toInt() > 0);
    }

    // "Total a pagar:" is the expense lines only: the reservation credit lowers it.
    void totalAPagar()
    {
        // 1000 - 1500 + 300.25 = -199.75. The total may go below zero, and the credit counts
        // although it is charged with payment 2 and the others with payment 1.
        auto gastos = NuevosGastos();
        gastos->Agregar(Linea("Sellado", "1000"));
        gastos->Agregar(Linea("Reserva", "-1500", AlquilerABM::CreditoReserva, 2));
        gastos->Agregar(Linea("Informe", "300.25"));
        QCOMPARE(TotalAPagar(*gastos), M("-199.75"));
    }

    // Cancel only while the property is still reserved: then the reservation
    // and the property change together; a failure changes neither.
    void cancelar_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("error");
        QTest::newRow("reservado") << 5 << QString();
        QTest::newRow("alquilado") << 3 << ReservasDeAlquiler::MensajeNoCancelable();
    }
    void cancelar()
    {
        QFETCH(int, estado);
        QFETCH(QString, error);
        QString codigo;
        const int idInmueble = Inmueble(&codigo);
        const int id = Reservar(idInmueble, codigo);
        // The reservation has just left the property in 5, so this changes something only in the
        // rented row.
        PonerEstado(idInmueble, estado);
        QCOMPARE(Error([&] { ReservasDeAlquiler::Cancelar(id); }), error);
        // The two results are opposites: a cancellation that succeeds leaves the reservation
        // inactive, a refused one leaves it active.
        QCOMPARE(CargarDatos(id).activa, !error.isEmpty());
        QCOMPARE(Estado(idInmueble), error.isEmpty() ? 1 : estado);
    }
    void cancelarFallaInmueble()
    {
        QString codigo;
        const int idInmueble = Inmueble(&codigo);
        const int id = Reservar(idInmueble, codigo);
        {
            // Makes changes to the property table fail while this block lasts. It has to end with
            // the block, because later tests update the same table.
            FixturaCiclo::TFallaAlModificar falla(QStringLiteral("Inmuebles"));
            QVERIFY(!Error([&] { ReservasDeAlquiler::Cancelar(id); }).isEmpty());
        }
        // Checking the reservation as well shows that its own change was undone, not just that the
        // property's change failed.
        QVERIFY(CargarDatos(id).activa);
        QCOMPARE(Estado(idInmueble), 5);
    }

    // Delete: an active reservation always (the property back to available
    // only from reserved), an inactive one only with its property available.
    void eliminar_data()
    {
        // The active flag and the first state are forced on a saved reservation before deleting
        // it; the error and the last state are what must result.
        QTest::addColumn<bool>("activa");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("estadoFinal");
        QTest::newRow("activa, reservado") << true << 5 << QString() << 1;
        // The deletion goes ahead, but the property stays at 3, since only a property still in 5
        // is given back.
        QTest::newRow("activa, alquilado por otro contrato") << true << 3 << QString() << 3;
        QTest::newRow("inactiva, disponible") << false << 1 << QString() << 1;
        QTest::newRow("inactiva, alquilado") << false << 3 << QStringLiteral("No se permite eliminar la reserva") << 3;
        // State 5 here belongs to a later reservation of the same property, so deleting the old
        // inactive one must neither succeed nor free the property.
        QTest::newRow("inactiva, reservado de nuevo") << false << 5 << QStringLiteral("No se permite eliminar la reserva") << 5;
    }
    void eliminar()
    {
        QFETCH(bool, activa);
        QFETCH(int, estado);
        QFETCH(QString, error);
        QFETCH(int, estadoFinal);
        QString codigo;
        const int idInmueble = Inmueble(&codigo);
        const int id = Reservar(idInmueble, codigo, true, "100");
        // Written directly because cancelling through the rules would also change the property's
        // state, and some rows need combinations that it would not leave.
        EjecutarSQL(QStringLiteral("UPDATE ReservasDeAlquiler SET activa = :a WHERE idReserva = :id"),
                    {{QStringLiteral("a"), activa ? 1 : 0}, {QStringLiteral("id"), id}});
        PonerEstado(idInmueble, estado);
        // Asked before the deletion, while the reservation still exists. The one saved here has a
        // cash entry of 100, so there must be a notice.
        QVERIFY(!ReservasDeAlquiler::AvisoCaja(id).isEmpty());
        QCOMPARE(Error([&] { ReservasDeAlquiler::Eliminar(id); }), error);
        const bool borrada = error.isEmpty();
        // No row gives an invalid value, so validity tells whether the reservation is still there.
        // The expense lines are checked next, since a deletion must not leave them without their
        // reservation and a refusal must not lose them.
        QCOMPARE(Valor(QStringLiteral("SELECT idReserva FROM ReservasDeAlquiler WHERE idReserva = :id"), id).isValid(), !borrada);
        QCOMPARE(Valor(QStringLiteral("SELECT idReserva FROM ReservasDeAlquilerDet WHERE idReserva = :id"), id).isValid(), !borrada);
        QCOMPARE(Estado(idInmueble), estadoFinal);
    }

    // The menu entries that need an active reservation.
    void acciones_data()
    {
        QTest::addColumn<bool>("hayFilas");
        QTest::addColumn<bool>("activa");
        QTest::addColumn<bool>("habilitadas");
        // With an empty list the active flag means nothing, so even a true one must not enable the
        // entries.
        QTest::newRow("vacía") << false << true << false;
        QTest::newRow("activa") << true << true << true;
        QTest::newRow("inactiva") << true << false << false;
    }
    void acciones()
    {
        QFETCH(bool, hayFilas);
        QFETCH(bool, activa);
        QFETCH(bool, habilitadas);
        const auto a = ReservasDeAlquiler::Acciones(hayFilas, activa);
        QCOMPARE(a.cancelar, habilitadas);
        QCOMPARE(a.generarContrato, habilitadas);
        QCOMPARE(a.modificar, habilitadas);
    }

    // A contract drawn up from a reservation takes its property, tenant and
    // expenses; its save closes the reservation and links it.
    void generarContrato()
    {
        QString codigo;
        const int idInmueble = Inmueble(&codigo);
        TDatosReserva r = Datos(idInmueble, codigo);
        // The amount of the reservation and the credit line are separate data: the test adds the
        // -1500 line itself, to be charged with payment 2.
        r.montoReserva = M("1500");
        auto gastos = NuevosGastos();
        gastos->Agregar(Linea("Sellado", "1000"));
        gastos->Agregar(Linea("Reserva", "-1500", AlquilerABM::CreditoReserva, 2));
        const int idReserva = Guardar(u'A', r, *gastos);

        // Only gives the values the contract starts from and saves nothing. The test copies them
        // into the contract by hand.
        const TInicioAlquilerABM inicio = ReservasDeAlquiler::InicioContrato(idReserva);
        QVERIFY(inicio.modo == TModoAlquilerABM::Alta);
        QCOMPARE(inicio.codigoInmueble, codigo);
        QCOMPARE(inicio.idInquilino, r.idPersona);
        QCOMPARE(inicio.idReserva, idReserva);
        AlquilerABM::TDatosContrato d = AlquilerABM::DatosNuevos();
        d.idInmueble = idInmueble;
        d.codigoInmueble = codigo;
        d.idInquilino = inicio.idInquilino;
        d.idReserva = inicio.idReserva;
        d.duracionContrato = 24;
        AlquilerABM::TListasContrato listas;
        // The expenses are not part of those starting values, so they are copied separately and
        // before the save, which is what stores them with the contract.
        AlquilerABM::CopiarGastosDeReserva(listas.gastos, ReservasDeAlquiler::GastosDeReserva(idReserva));
        const int idAlquiler = AlquilerABM::Guardar(u'A', d, listas);

        QVERIFY(!CargarDatos(idReserva).activa);
        QCOMPARE(Valor(QStringLiteral("SELECT idAlquiler FROM ReservasDeAlquiler WHERE idReserva = :id"), idReserva).toInt(), idAlquiler);
        QCOMPARE(Estado(idInmueble), 3);
        // The credit is looked up by its type, 6, and must keep its sign.
        QCOMPARE(Currency::FromVariant(Valor(QStringLiteral("SELECT monto FROM GastosNuevoAlquiler WHERE idAlquiler = :id "
                                                            "AND idTipoGastoContrato = 6"), idAlquiler)), M("-1500"));
        // Ordinary lines are charged with payment 1, so finding 2 shows that the payment number
        // was carried over from the reservation.
        QCOMPARE(Valor(QStringLiteral("SELECT cobrarEnNroPago FROM GastosNuevoAlquiler WHERE idAlquiler = :id "
                                      "AND idTipoGastoContrato = 6"), idAlquiler).toInt(), 2);
        // With the property now rented, the reservation can no longer be cancelled, the same
        // refusal as in the rented row of the cancel test.
        QCOMPARE(ReservasDeAlquiler::MensajeNoCancelable(),
                 Error([&] { ReservasDeAlquiler::Cancelar(idReserva); }));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstReservasAlquiler)
#include "tst_reservas_alquiler.moc"
