// Temporary rentals: the figures of a stay, its times and dates, payment and
// service lines, the state changes and which list entries each state
// allows, the save and the delete, and the list's date window.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "Carrera.h"
#include "FixturaAlquileres.h"
#include "FixturaCicloContrato.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "clients/rules/Inmueble.h"
#include "contracts/rules/AlquilerTemporalABM.h"
#include "contracts/rules/AlquileresTemporales.h"
#include <QTest>
#include <memory>

using namespace AlquilerTemporalABM;
using FixturaCiclo::Valor;

namespace {
// Amounts enter the tests as text in point notation and are compared as Currency, so no expected
// figure passes through a floating-point literal.
Currency M(const QString &texto) { return Currency::Parse(texto); }

// An available property offered for temporary rent at 100.00 a day, 10 % for the agency.
int Inmueble(QString *codigo)
{
    // The counter lasts for the whole run: the first property is T1, the next T2. Properties added
    // by different tests to the shared database therefore get distinct codes.
    static int n = 0;
    *codigo = QStringLiteral("T%1").arg(++n);
    const int id = FixturaAlquiler::Inmueble(FixturaAlquiler::Persona(QStringLiteral("Dueño")), *codigo, QStringLiteral("Costanera 9"));
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = 1 WHERE idInmueble = :id"), {{QStringLiteral("id"), id}});
    // The price of 100 and the 10 % stored here are what TomarOperacion later copies into the
    // stay. Many expected totals below (300 for three nights, 225 in the list) rest on them, so
    // changing either value breaks those tests.
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo) "
                               "VALUES (:id, 8, '100', 1, '10')"),
                {{QStringLiteral("id"), id}});
    return id;
}

// Builds a stay in memory only; nothing reaches AlquilerTemporalEnc until Guardar is called. Each
// call creates its own property and tenant, so stays from separate calls cannot overlap. A test
// that needs two stays of one property copies the structure instead of calling this twice.
TDatosEstadia Estadia(const QDate &ingreso, int noches)
{
    QString codigo;
    TDatosEstadia d = DatosNuevos();
    d.idInmueble = Inmueble(&codigo);
    d.codigoInmueble = codigo;
    TInmueble i;
    i.Cargar(d.idInmueble);
    TomarOperacion(d, i);
    d.idInquilino = FixturaAlquiler::Persona(QStringLiteral("Turista"));
    // The exit has to be set after this call, because CambiarIngreso can move it to the day after
    // the entry; in the reverse order the requested number of nights could be lost.
    CambiarIngreso(d, ingreso);
    d.fechaFin = ingreso.addDays(noches);
    return d;
}

// The stay of the property that enters on that day; null when none.
QVariant EstadiaQueEntra(int idInmueble, const QDate &ingreso)
{
    // The match is on the exact entry day, not on overlap. After a refused save, a null result
    // shows that no stay entering that day was written for the property.
    return TConsulta(QStringLiteral("SELECT idAlquiler FROM AlquilerTemporalEnc WHERE idInmueble = :id AND fechaInicio = :f"))
        .Bind(QStringLiteral("id"), idInmueble)
        .Bind(QStringLiteral("f"), ingreso)
        .Escalar();
}

// Runs the callable and turns an EZupel into its message, so a test can compare the refusal text.
// An empty result means nothing was thrown; any other exception type is not caught here and passes
// on to the caller.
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

// All the tests share one database, created before the first and released after the last, and they
// do not remove the rows they add. Each one therefore works on properties of its own and looks
// rows up by their ids. Qt Test runs a slot once per row of the matching _data slot.
class TstAlquileresTemporales : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }

    // A new stay is one night from today at the operation's terms; a later
    // entry pushes the exit to the next day.
    void datosNuevos()
    {
        // The last day of February in a common year, so that the one-night exit has to cross into
        // March.
        const QDate hoy(2025, 2, 28);
        TDatosEstadia d = DatosNuevos(hoy);
        QCOMPARE(d.fechaInicio, hoy);
        QCOMPARE(d.fechaFin, QDate(2025, 3, 1));
        QCOMPARE(Noches(d.fechaInicio, d.fechaFin), 1);
        QCOMPARE(d.idEstado, 1);
        // The new entry lies beyond the old exit of 1 March, so the exit must follow it; 31
        // December also makes the following day fall in the next year.
        CambiarIngreso(d, QDate(2025, 12, 31));
        QCOMPARE(d.fechaFin, QDate(2026, 1, 1));
        const TDatosEstadia e = Estadia(QDate(2025, 1, 10), 1);
        QCOMPARE(e.precioDia, M("100"));
        QCOMPARE(e.porcComisionInmo, M("10"));
        // One night at 100 with no services and no payments leaves a subtotal of 100.
        QCOMPARE(Figuras(e, {}, {}).subTotal, M("100"));
    }

    void figuras_data()
    {
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("porc");
        QTest::addColumn<QDate>("ingreso");
        QTest::addColumn<QDate>("egreso");
        QTest::addColumn<QString>("servicios");
        QTest::addColumn<QString>("pagado");
        QTest::addColumn<int>("noches");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("comisionDia");
        // 3 nights x 100.5 = 301.5, plus 50 of services = 351.5; less the 120 paid, 231.5 is owed.
        // The commission is per day: 10 % of 100.5 = 10.05.
        QTest::newRow("tres noches") << "100.5" << "10" << QDate(2025, 1, 1) << QDate(2025, 1, 4) << "50" << "120"
                                     << 3 << "351.5" << "231.5" << "10.05";
        // The nights are those of 27, 28 and 29 February and 1 March: 4 x 80 = 320. In a common
        // year the same dates would give 3.
        QTest::newRow("cruza febrero bisiesto") << "80" << "0" << QDate(2024, 2, 27) << QDate(2024, 3, 2) << "0" << "0"
                                                << 4 << "320" << "320" << "0";
        // Reversed dates count as 0 nights, not -1, so the total is just the 10 of services. With
        // 20 paid the balance goes negative, to -10, and is not cut at zero. The daily commission
        // does not depend on the nights: 5 % of 80 = 4.
        QTest::newRow("egreso antes del ingreso") << "80" << "5" << QDate(2024, 3, 2) << QDate(2024, 3, 1) << "10" << "20"
                                                  << 0 << "10" << "-10" << "4";
    }
    void figuras()
    {
        QFETCH(QString, precio);
        QFETCH(QString, porc);
        QFETCH(QDate, ingreso);
        QFETCH(QDate, egreso);
        QFETCH(QString, servicios);
        QFETCH(QString, pagado);
        QFETCH(int, noches);
        QFETCH(QString, total);
        QFETCH(QString, saldo);
        QFETCH(QString, comisionDia);
        // This overload takes plain amounts, so no database rows are needed. The nights come from
        // Noches, which means the rows test the date count together with the arithmetic.
        const TFiguras f = Figuras(M(precio), M(porc), Noches(ingreso, egreso), M(servicios), M(pagado));
        QCOMPARE(f.noches, noches);
        QCOMPARE(f.total, M(total));
        QCOMPARE(f.saldo, M(saldo));
        QCOMPARE(f.comisionDia, M(comisionDia));
    }

    void horas_data()
    {
        QTest::addColumn<QString>("hora");
        QTest::addColumn<bool>("valida");
        QTest::newRow("mañana") << "10:00" << true;
        QTest::newRow("medianoche") << "00:00" << true;
        QTest::newRow("último minuto") << "23:59" << true;
        // An input mask only checks that digits are in place, so the ranges of hour and minute
        // have to be checked separately.
        QTest::newRow("la máscara deja pasar") << "99:99" << false;
        QTest::newRow("hora 24") << "24:00" << false;
        QTest::newRow("minuto 60") << "12:60" << false;
        // The hour needs both digits; 7:30 is refused although it names a real time.
        QTest::newRow("un dígito") << "7:30" << false;
        QTest::newRow("vacía") << "  :  " << false;
    }
    void horas()
    {
        QFETCH(QString, hora);
        QFETCH(bool, valida);
        QCOMPARE(HoraValida(hora), valida);
    }

    // The checks, gathered in reading order; the same day is no stay.
    void validar()
    {
        // Neither a property nor a tenant is chosen, and the entry time is left as DatosNuevos set
        // it, which is why no message about that time is expected below.
        TDatosEstadia d = DatosNuevos(QDate(2025, 5, 5));
        d.fechaFin = d.fechaInicio;
        d.horaFin = QStringLiteral("25:00");
        // The whole list is compared, so the order of the messages and their exact wording are
        // part of what is tested. One failed check must not hide the ones after it.
        QCOMPARE(Validar(d), QStringList({QStringLiteral("- Falta seleccionar el Inmueble."),
                                          QString::fromUtf8("- Error en la selección de fechas: La fecha de egreso debe ser mayor a la fecha de ingreso."),
                                          QString::fromUtf8("- La hora de egreso debe ser una hora válida (hh:mm)."),
                                          QStringLiteral("- Falta seleccionar el Cliente principal.")}));
        // A concept made only of spaces counts as missing.
        QCOMPARE(ValidarLinea(QStringLiteral("  ")), QStringList{QStringLiteral("- Por favor indique el concepto del pago.")});
        QVERIFY(ValidarLinea(QStringLiteral("Seña")).isEmpty());
    }

    // A stay from 10/03 to 15/03 against the property's state and one other
    // stay of it: a shared night stands in the way while the other stay is
    // reserved or occupied; one leaving the day the other enters does not;
    // nor does the stay itself when it is the one being changed.
    void disponibilidad_data()
    {
        QTest::addColumn<int>("estadoInmueble");
        QTest::addColumn<QDate>("otraDesde");
        QTest::addColumn<QDate>("otraHasta");
        QTest::addColumn<int>("estadoOtra");
        QTest::addColumn<bool>("misma");
        QTest::addColumn<QString>("motivo"); // %1: the other stay's reference
        // An invalid date stands for "no other stay"; the test looks at otraDesde.isValid() before
        // saving one.
        const QDate sinOtra;
        QTest::newRow("libre") << 1 << sinOtra << sinOtra << 0 << false << QString();
        // The other stay uses the nights of the 5th to the 9th and the tested one those of the
        // 10th to the 14th, so they share the day but no night.
        QTest::newRow("sale el día que entra") << 1 << QDate(2025, 3, 5) << QDate(2025, 3, 10) << 1 << false << QString();
        QTest::newRow("entra el día que sale") << 1 << QDate(2025, 3, 15) << QDate(2025, 3, 20) << 2 << false << QString();
        QTest::newRow("adentro") << 1 << QDate(2025, 3, 11) << QDate(2025, 3, 13) << 1 << false
                                 << "Se superpone con el alquiler temporal Ref. %1, reservado del 11/03/2025 al 13/03/2025.";
        QTest::newRow("alrededor") << 1 << QDate(2025, 3, 1) << QDate(2025, 3, 31) << 2 << false
                                   << "Se superpone con el alquiler temporal Ref. %1, ocupado del 01/03/2025 al 31/03/2025.";
        // The other stay covers the nights of the 8th, 9th and 10th; the 10th is the single night
        // in common, which is enough to refuse.
        QTest::newRow("pisa la entrada") << 1 << QDate(2025, 3, 8) << QDate(2025, 3, 11) << 1 << false
                                         << "Se superpone con el alquiler temporal Ref. %1, reservado del 08/03/2025 al 11/03/2025.";
        // Here the only night in common is that of the 14th, the last one of the tested stay.
        QTest::newRow("pisa la salida") << 1 << QDate(2025, 3, 14) << QDate(2025, 3, 18) << 1 << false
                                        << "Se superpone con el alquiler temporal Ref. %1, reservado del 14/03/2025 al 18/03/2025.";
        // Identical dates are the strongest overlap there is, so this row and the next show that
        // states 3 and 4 release the nights.
        QTest::newRow("mismas fechas, finalizada") << 1 << QDate(2025, 3, 10) << QDate(2025, 3, 15) << 3 << false << QString();
        QTest::newRow("mismas fechas, cancelada") << 1 << QDate(2025, 3, 10) << QDate(2025, 3, 15) << 4 << false << QString();
        // Its own stored dates, 9 to 12 March, overlap the new ones, 10 to 15. It passes because
        // its id is handed over as the stay to leave out.
        QTest::newRow("la misma estadía, modificada") << 1 << QDate(2025, 3, 9) << QDate(2025, 3, 12) << 1 << true << QString();
        // The property's own state refuses the booking with no other stay present, so the reason
        // carries no reference number.
        QTest::newRow("inmueble alquilado") << 3 << sinOtra << sinOtra << 0 << false << QString::fromUtf8("El inmueble está alquilado.");
        QTest::newRow("inmueble vendido") << 2 << sinOtra << sinOtra << 0 << false << QString::fromUtf8("El inmueble está vendido.");
    }
    void disponibilidad()
    {
        QFETCH(int, estadoInmueble);
        QFETCH(QDate, otraDesde);
        QFETCH(QDate, otraHasta);
        QFETCH(int, estadoOtra);
        QFETCH(bool, misma);
        QFETCH(QString, motivo);
        TDatosEstadia d = Estadia(QDate(2025, 3, 10), 5);
        int otra = 0;
        if (otraDesde.isValid()) {
            // The copy keeps the same property, which is what makes the two stays compete. It is
            // saved as a new reservation while the property is still available; its state and the
            // property's are then forced by SQL, without going through the rules for state
            // changes.
            TDatosEstadia o = d;
            o.fechaInicio = otraDesde;
            o.fechaFin = otraHasta;
            TListas l;
            otra = Guardar(u'A', o, l);
            EjecutarSQL(QStringLiteral("UPDATE AlquilerTemporalEnc SET idEstado = :e WHERE idAlquiler = :id"),
                        {{QStringLiteral("e"), estadoOtra}, {QStringLiteral("id"), otra}});
        }
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = :e WHERE idInmueble = :id"),
                    {{QStringLiteral("e"), estadoInmueble}, {QStringLiteral("id"), d.idInmueble}});
        // An id of 0 leaves no stay out of the comparison, as for a booking not yet saved.
        const int propia = misma ? otra : 0;
        // The reference number is known only once the other stay is saved, so it is filled in
        // here. The check for %1 matters because arg() on a text without a marker makes Qt print a
        // warning.
        const QString esperado = motivo.contains(QStringLiteral("%1")) ? motivo.arg(otra) : motivo;
        QCOMPARE(MotivoNoDisponible(d.idInmueble, d.fechaInicio, d.fechaFin, propia), esperado);
        QCOMPARE(InmuebleDisponible(d.idInmueble, d.fechaInicio, d.fechaFin, propia), esperado.isEmpty());

        // The save asks the same inside its transaction; a refused one writes nothing.
        d.idAlquiler = propia;
        TListas listas;
        // The pending line shows afterwards which way the save went: a successful save clears
        // HayCambios, a refused one leaves it set.
        listas.pagos.Agregar(FilaPago(u'A', QDate(2025, 3, 1), QStringLiteral("Seña"), M("100"), true, d.porcComisionInmo));
        const QString error = Error([&] { Guardar(misma ? u'M' : u'A', d, listas); });
        QCOMPARE(error, esperado.isEmpty() ? QString() : NoDisponible() + QStringLiteral(".\n") + esperado);
        QCOMPARE(listas.pagos.HayCambios(), !esperado.isEmpty());
        // In the refused rows the other stay, if there is one, enters on a day other than the
        // 10th, so a row found here could only come from the refused save.
        if (!esperado.isEmpty()) QVERIFY(EstadiaQueEntra(d.idInmueble, d.fechaInicio).isNull());
    }

    // Once booked, a stay is not refused for what happened around it: its
    // payments are recorded and it can be occupied, ended or cancelled while
    // its dates stay as they were, even with an overlapping stay or the
    // property rented since.
    void sinCambioDeFechas()
    {
        TDatosEstadia d = Estadia(QDate(2025, 4, 1), 3);
        TListas l;
        const int id = Guardar(u'A', d, l);
        TDatosEstadia otra = d;
        // Entering on the 4th, the day the first stay leaves, lets this one be saved normally; the
        // overlap is forced afterwards by SQL.
        otra.fechaInicio = QDate(2025, 4, 4);
        otra.fechaFin = QDate(2025, 4, 6);
        const int idOtra = Guardar(u'A', otra, l);
        // Older data, from before the rule: the other stay now shares a night.
        EjecutarSQL(QStringLiteral("UPDATE AlquilerTemporalEnc SET fechaInicio = :f WHERE idAlquiler = :id"),
                    {{QStringLiteral("f"), QDate(2025, 4, 2)}, {QStringLiteral("id"), idOtra}});
        // With state 3 on the property and the overlap above, there are now two separate reasons
        // that would refuse a new booking of these nights.
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = 3 WHERE idInmueble = :id"), {{QStringLiteral("id"), d.idInmueble}});
        TDatosEstadia c = CargarDatos(id);
        TListas pagos;
        pagos.Cargar(id);
        pagos.pagos.Agregar(FilaPago(u'A', QDate(2025, 4, 1), QStringLiteral("Saldo"), M("200"), true, c.porcComisionInmo));
        // The dates match the stored ones, so the modification goes through in spite of both
        // obstacles.
        Guardar(u'M', c, pagos);
        c.idEstado = Preset(TCambioEstado::Ocupar).idEstado;
        c.fechaUltimoEstado = QDate(2025, 4, 1);
        Guardar(u'C', c, pagos);
        QCOMPARE(CargarDatos(id).idEstado, 2);
        // Moving its dates is a new booking of nights, checked again.
        c.fechaFin = QDate(2025, 4, 5);
        // Only the start of the message is compared, so the test does not depend on which of the
        // two obstacles is reported.
        QVERIFY(Error([&] { Guardar(u'M', c, pagos); }).startsWith(NoDisponible()));
    }

    // Two users book overlapping stays of one property at the same moment:
    // the first keeps its stay, the second is told the property is taken.
    void estadiasALaVez()
    {
        // Entering on 1 June for 7 nights, this stay leaves on the 8th. The other one enters on
        // the 7th, so the night of the 7th is the one they dispute.
        TDatosEstadia a = Estadia(QDate(2025, 6, 1), 7);
        TDatosEstadia b = a;
        b.fechaInicio = QDate(2025, 6, 7);
        b.fechaFin = QDate(2025, 6, 10);
        // Each user needs separate lists, since saving changes their pending state.
        TListas la, lb;
        int idA = 0;
        const QString error = Carrera::SegundoUsuario([&] { idA = Guardar(u'A', a, la); }, [&] { Guardar(u'A', b, lb); });
        // idA is assigned inside the first user's callable, so it can be read only after the race
        // has returned.
        QCOMPARE(error, NoDisponible() +
                            QStringLiteral(".\nSe superpone con el alquiler temporal Ref. %1, reservado del 01/06/2025 al 08/06/2025.").arg(idA));
        QVERIFY(EstadiaQueEntra(a.idInmueble, b.fechaInicio).isNull());
    }

    // The agency keeps all of a payment not settled to the owner.
    void filaPago_data()
    {
        QTest::addColumn<bool>("liquidar");
        QTest::addColumn<QString>("comision");
        QTest::newRow("se liquida") << true << "12.5";
        QTest::newRow("no se liquida") << false << "100";
    }
    void filaPago()
    {
        QFETCH(bool, liquidar);
        QFETCH(QString, comision);
        // The commission in the line is a percentage, not money: with 500 paid the expected values
        // are 12.5 and 100, not 62.5 and 500.
        const QVariantMap f = FilaPago(u'A', QDate(2025, 1, 1), QStringLiteral("Seña"), M("500"), liquidar, M("12.5"));
        QCOMPARE(Currency::FromVariant(f.value(QStringLiteral("comision"))), M(comision));
        QVERIFY(HoraValida(f.value(QStringLiteral("hora")).toString()));
        QCOMPARE(ControlarPagoLiquidado(f, false), QString());
        QVariantMap liquidada = f;
        // A settlement id in the line is what locks the payment; the fresh line above, without
        // one, was accepted. The flag only selects between the wording for modifying and for
        // deleting.
        liquidada.insert(QStringLiteral("idliquidacion"), 7);
        QCOMPARE(ControlarPagoLiquidado(liquidada, false), QStringLiteral("No se puede modificar un pago ya liquidado."));
        QCOMPARE(ControlarPagoLiquidado(liquidada, true), QStringLiteral("No se puede eliminar un pago ya liquidado."));
    }

    // Which list entries each state allows.
    void acciones_data()
    {
        QTest::addColumn<bool>("hayFilas");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("habilitadas"); // m o f c s p e
        // State 1 would allow most actions, so this row shows that an empty list overrides the
        // state.
        QTest::newRow("vacía") << false << 1 << "------";
        QTest::newRow("reservado") << true << 1 << "mo-csp e";
        // Compared with a reservation, occupying gives way to finishing; the other entries stay
        // the same.
        QTest::newRow("ocupado") << true << 2 << "m-fcsp e";
        QTest::newRow("finalizado") << true << 3 << "------ e";
        QTest::newRow("cancelado") << true << 4 << "------ e";
    }
    void acciones()
    {
        QFETCH(bool, hayFilas);
        QFETCH(int, estado);
        QFETCH(QString, habilitadas);
        const auto a = AlquileresTemporales::Acciones(hayFilas, estado);
        // One letter per flag in a fixed order, with a dash when it is off, so a failed comparison
        // shows at once which entry differs. Starting from a QString makes each + join text
        // instead of adding character codes.
        const QString s = QString(a.modificar ? u'm' : u'-') + (a.ocupar ? u'o' : u'-') + (a.finalizar ? u'f' : u'-') +
                          (a.cancelar ? u'c' : u'-') + (a.agregarServicio ? u's' : u'-') + (a.asentarPagos ? u'p' : u'-') +
                          (a.eliminar ? QStringLiteral(" e") : QString());
        QCOMPARE(s, habilitadas);
        QVERIFY(a.nuevo);
    }

    // Save new, modify (times and lines kept, a price change leaves the
    // payments alone) and the state changes with their dates.
    void guardarYCambiarEstado()
    {
        TDatosEstadia d = Estadia(QDate(2025, 1, 10), 3);
        d.horaInicio = QStringLiteral("14:30");
        d.horaFin = QStringLiteral("09:15");
        TListas listas;
        listas.pagos.Agregar(FilaPago(u'A', QDate(2025, 1, 5), QStringLiteral("Seña"), M("150"), true, d.porcComisionInmo));
        listas.servicios.Agregar(FilaServicio(u'A', QStringLiteral("Limpieza"), M("40")));
        const int id = Guardar(u'A', d, listas);
        // A successful save leaves no pending changes, so saving the same lists again would not
        // repeat the lines.
        QVERIFY(!listas.pagos.HayCambios());

        TDatosEstadia leida = CargarDatos(id);
        QCOMPARE(leida.idEstado, 1);
        // A new stay counts its state from the day of the reservation.
        QCOMPARE(leida.fechaUltimoEstado, d.fechaReserva);
        QCOMPARE(leida.horaInicio, QStringLiteral("14:30"));
        QCOMPARE(leida.horaFin, QStringLiteral("09:15"));
        TInmueble i;
        i.Cargar(d.idInmueble);
        QCOMPARE(leida.idPropietario, i.idPropietario);

        TListas cargadas;
        cargadas.Cargar(id);
        // 3 nights x 100 = 300, plus 40 for cleaning, less the 150 paid = 190.
        QCOMPARE(Figuras(leida, cargadas.servicios, cargadas.pagos).saldo, M("190"));
        leida.precioDia = M("200");
        Guardar(u'M', leida, cargadas);
        // Read straight from the table: the new price of 200 must not recompute the 150 already
        // paid, nor the 10 % kept with it.
        QCOMPARE(Currency::FromVariant(Valor(QStringLiteral("SELECT monto FROM AlquilerTemporalDet WHERE idAlquilerTmp = :id"), id)),
                 M("150"));
        QCOMPARE(Currency::FromVariant(Valor(QStringLiteral("SELECT comision FROM AlquilerTemporalDet WHERE idAlquilerTmp = :id"), id)),
                 M("10"));
        QCOMPARE(CargarDatos(id).horaInicio, QStringLiteral("14:30"));

        // The order matters: the stay is first occupied and then finished. Each pass reloads the
        // stay and its lists, so it starts from what the previous save stored.
        for (const auto cambio : {TCambioEstado::Ocupar, TCambioEstado::Finalizar}) {
            TDatosEstadia c = CargarDatos(id);
            const TPreset p = Preset(cambio);
            c.idEstado = p.idEstado;
            // The state number is used as an offset only to get a different date for each change:
            // 12 January for state 2 and 13 January for state 3. A date left over from the
            // previous pass would be noticed.
            c.fechaUltimoEstado = QDate(2025, 1, 10).addDays(p.idEstado);
            TListas l;
            l.Cargar(id);
            Guardar(u'C', c, l);
            const TDatosEstadia e = CargarDatos(id);
            QCOMPARE(e.idEstado, p.idEstado);
            QCOMPARE(e.fechaUltimoEstado, c.fechaUltimoEstado);
            // The price set by the earlier modification has to survive a save that only changes
            // the state.
            QCOMPARE(e.precioDia, M("200"));
        }
        // Cancelling is checked only through its preset, since the stay has already been finished
        // by the loop.
        QCOMPARE(Preset(TCambioEstado::Cancelar).idEstado, 4);
        QCOMPARE(Preset(TCambioEstado::Ocupar).leyenda, QString::fromUtf8("El inmueble se ocupa el día"));
    }

    // A failed save writes nothing and keeps the lines pending.
    void guardarFalla()
    {
        TDatosEstadia d = Estadia(QDate(2025, 2, 1), 2);
        // Guardar is given an object it can modify; the empty lists live until the end of this
        // statement, and nothing reads them later.
        const int id = Guardar(u'A', d, *std::make_unique<TListas>());
        TDatosEstadia c = CargarDatos(id);
        TListas l;
        l.pagos.Agregar(FilaPago(u'A', QDate(2025, 2, 1), QStringLiteral("Pago"), M("50"), false, c.porcComisionInmo));
        c.obs = QStringLiteral("cambiado");
        {
            // The inner block limits the forced failure to this one save; the checks after it run
            // once falla has been destroyed.
            FixturaCiclo::TFallaAlModificar falla(QStringLiteral("AlquilerTemporalEnc"));
            QVERIFY(!Error([&] { Guardar(u'M', c, l); }).isEmpty());
        }
        QVERIFY(l.pagos.HayCambios());
        // An invalid value means that no row was found. The payment must be absent even though the
        // forced failure concerns the header table.
        QVERIFY(!Valor(QStringLiteral("SELECT idDetalle FROM AlquilerTemporalDet WHERE idAlquilerTmp = :id"), id).isValid());
        QCOMPARE(CargarDatos(id).obs, QString());
    }

    // Deleting a stay takes its services and payments with it.
    void eliminar()
    {
        TDatosEstadia d = Estadia(QDate(2025, 3, 1), 2);
        TListas listas;
        listas.pagos.Agregar(FilaPago(u'A', QDate(2025, 3, 1), QStringLiteral("Pago"), M("50"), true, d.porcComisionInmo));
        listas.servicios.Agregar(FilaServicio(u'A', QStringLiteral("Ropa blanca"), M("30")));
        const int id = Guardar(u'A', d, listas);
        AlquilerTemporalABM::Eliminar(id);
        // The header, the payments and the services live in three tables, and each one must have
        // lost its rows for this stay.
        for (const char *sql : {"SELECT idAlquiler FROM AlquilerTemporalEnc WHERE idAlquiler = :id",
                                "SELECT idDetalle FROM AlquilerTemporalDet WHERE idAlquilerTmp = :id",
                                "SELECT idDetalle FROM AlquilerTemporalExtras WHERE idAlquilerTmp = :id"})
            QVERIFY(!Valor(QString::fromLatin1(sql), id).isValid());
        // Deleting a stay that no longer exists must raise an error and not pass silently.
        QVERIFY(!Error([&] { AlquilerTemporalABM::Eliminar(id); }).isEmpty());
    }

    // The list: entries within two months back and eight ahead, reserved and
    // occupied only unless asked, with the dialog's figures.
    void listado()
    {
        // The year is far from the 2025 dates used by the other tests, which keeps their stays
        // outside the window. The figures below are checked on every listed row, so a stay saved
        // elsewhere with an entry inside this window could make this test fail.
        const QDate hoy(2030, 6, 15);
        const auto f = AlquileresTemporales::FiltroPorDefecto(hoy);
        QCOMPARE(f.desde, QDate(2030, 4, 15));
        QCOMPARE(f.hasta, QDate(2031, 2, 15));
        QVERIFY(f.soloActivas);
        // Each stay comes to 2 x 100 + 25 = 225, and 60 + 40 paid leaves 125, whether or not a
        // payment is to be settled to the owner. The state is set by SQL because a stay saved as
        // new starts as reserved.
        const auto alta = [](const QDate &ingreso, int estado) {
            TDatosEstadia d = Estadia(ingreso, 2);
            TListas l;
            l.servicios.Agregar(FilaServicio(u'A', QStringLiteral("Limpieza"), M("25")));
            l.pagos.Agregar(FilaPago(u'A', ingreso, QStringLiteral("Seña"), M("60"), true, d.porcComisionInmo));
            l.pagos.Agregar(FilaPago(u'A', ingreso, QStringLiteral("Saldo"), M("40"), false, d.porcComisionInmo));
            const int id = Guardar(u'A', d, l);
            EjecutarSQL(QStringLiteral("UPDATE AlquilerTemporalEnc SET idEstado = :e WHERE idAlquiler = :id"),
                        {{QStringLiteral("e"), estado}, {QStringLiteral("id"), id}});
            return id;
        };
        // This entry falls exactly on the first day of the window and the next one on the last, so
        // both limits must be inclusive. The two stays created last miss the window by a single
        // day each.
        const int dentro = alta(QDate(2030, 4, 15), 1);
        const int ocupado = alta(QDate(2031, 2, 15), 2);
        const int finalizado = alta(QDate(2030, 6, 1), 3);
        const int antes = alta(QDate(2030, 4, 14), 1);
        const int despues = alta(QDate(2031, 2, 16), 1);
        for (const bool soloActivas : {true, false}) {
            auto filtro = f;
            filtro.soloActivas = soloActivas;
            const auto m = AlquileresTemporales::Listar(filtro);
            QList<int> ids;
            for (int i = 0; i < m->Filas(); ++i) {
                ids << m->Valor(i, QStringLiteral("idAlquiler")).toInt();
                QCOMPARE(m->Valor(i, QStringLiteral("cantDias")).toInt(), 2);
                QCOMPARE(Currency::FromVariant(m->Valor(i, QStringLiteral("total"))), M("225"));
                QCOMPARE(Currency::FromVariant(m->Valor(i, QStringLiteral("saldo"))), M("125"));
            }
            // The comparison includes the order, which follows the entry date: April, June, then
            // February of the next year. The finished stay appears only when the active filter is
            // off.
            const QList<int> esperados = soloActivas ? QList<int>{dentro, ocupado} : QList<int>{dentro, finalizado, ocupado};
            QList<int> propios;
            // The two stays outside the window are kept by this filter on purpose: if the list
            // returned either of them, the comparison below would fail.
            for (int id : ids)
                if (id == dentro || id == ocupado || id == finalizado || id == antes || id == despues) propios << id;
            QCOMPARE(propios, esperados);
        }
        QCOMPARE(AlquileresTemporales::TextoEstado(2, QDate(2030, 4, 5)), QStringLiteral("Ocupado el 05/04/30"));
        // A state number with no name of its own gives a fixed text, without the date.
        QCOMPARE(AlquileresTemporales::TextoEstado(9, QDate(2030, 4, 5)), QStringLiteral("No Definido"));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstAlquileresTemporales)
#include "tst_alquileres_temporales.moc"
