// A person's current account: the movement service (checks, the contract and
// currency a movement keeps, joining the caller's transaction), the account's
// filters and balances, and the movements an account may not touch.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../contracts/FixturaAlquileres.h"
#include "../condominiums/FixturaConsorcios.h"
#include "base/Error.h"
#include "clients/rules/Persona.h"
#include "collections/rules/CtaCteInquilino.h"
#include "ledger/rules/MovimientoABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include <QTest>

namespace {
using MovimientoABM::TDatosMovimiento;
// Amounts are passed as text and parsed, so an expected value such as 750.25 is never written as a
// floating-point literal in the test.
Currency D(const char *t) { return Currency::Parse(QString::fromLatin1(t)); }

// Reads one value straight from the tables, with v supplying the named parameters. The checks on
// stored rows go through this rather than through the service under test, so a mistake shared by
// its writing and its reading would still show.
QVariant Escalar(const QString &sql, const QVariantMap &v = {})
{
    TConsulta q(sql);
    q.Bind(v);
    return q.Escalar();
}

// The fixture hands back only the contract's id, so the tenant whose account is examined has to be
// read from the contract's row.
int IdInquilino(int alquiler)
{
    return Escalar(QStringLiteral("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
}

// Builds a record that passes Validar as long as the person, type and amount are good, because the
// concept is filled in. The defaults mean "belongs to nothing", in two different forms: -1 for no
// contract and a null QVariant for no condominium.
TDatosMovimiento Mov(int persona, QChar tipo, const char *monto, const QDate &fecha, int alquiler = -1, QVariant consorcio = {})
{
    TDatosMovimiento m;
    m.idPersona = persona;
    m.tipo = tipo;
    m.concepto = QStringLiteral("Movimiento");
    m.monto = D(monto);
    m.fecha = fecha;
    m.idAlquiler = alquiler;
    m.idConsorcio = consorcio;
    return m;
}
}

// Qt Test runs the private slots one by one and feeds each _data table to the slot of the same
// name, one call per row. The slots that store anything open their own TBaseDePrueba first, and
// the counts over the whole of MovimientosCtaCte depend on that: they expect a table holding
// nothing but what the slot itself saved. Movements go in through MovimientoABM::Guardar and are
// then checked through CtaCteInquilino, TPersona or plain SQL.
class TstCuentasCorrientes : public QObject {
    Q_OBJECT
private slots:
    void validar_data()
    {
        QTest::addColumn<int>("persona");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QStringList>("faltan");
        // The comparison is of whole lists, so both the wording and the order count: person, type,
        // concept, amount. The last row, with everything absent, is the one that pins the order.
        const QString p = QStringLiteral("- Debe indicar el inquilino."), t = QStringLiteral("- Debe indicar el tipo de movimiento."),
                      c = QStringLiteral("- Debe indicar el concepto de movimiento."),
                      m = QStringLiteral("- Debe indicar el monto del movimiento.");
        QTest::newRow("completo") << 5 << "E" << "Pago" << "10" << QStringList();
        QTest::newRow("monto 0") << 5 << "E" << "Pago" << "0" << QStringList{m};
        // The amount is judged in cents. 0.004 is more than zero as typed but comes to 0.00, so it
        // gets the same message as a plain 0.
        QTest::newRow("monto 0,004: cero en centavos") << 5 << "E" << "Pago" << "0.004" << QStringList{m};
        // The direction of a movement comes from its letter and not from a sign, so a negative
        // amount is refused even on an 'S' movement.
        QTest::newRow("monto negativo") << 5 << "S" << "Pago" << "-1" << QStringList{m};
        QTest::newRow("concepto en blanco") << 5 << "E" << "   " << "10" << QStringList{c};
        // A letter that is not a known type is reported with the same message as an absent one.
        QTest::newRow("tipo desconocido") << 5 << "X" << "Pago" << "10" << QStringList{t};
        QTest::newRow("todo falta, en orden") << -1 << "" << "" << "0" << QStringList{p, t, c, m};
    }
    void validar()
    {
        QFETCH(int, persona);
        QFETCH(QString, tipo);
        QFETCH(QString, concepto);
        QFETCH(QString, monto);
        QFETCH(QStringList, faltan);
        TDatosMovimiento d;
        d.idPersona = persona;
        // at(0) must not be called on an empty string, so the row without a type is passed on as a
        // null QChar.
        d.tipo = tipo.isEmpty() ? QChar() : tipo.at(0);
        d.concepto = concepto;
        d.monto = Currency::Parse(monto);
        // No database is opened in this slot. Validar has to work from the record alone and return
        // its complaints as a list without throwing; person 5 is just a number here and is not
        // looked up.
        QCOMPARE(MovimientoABM::Validar(d), faltan);
    }

    void montoCeroNoSeGuarda()
    {
        TBaseDePrueba base;
        const int persona = FixturaAlquiler::Persona(QStringLiteral("Ana"));
        try {
            MovimientoABM::Guardar(Mov(persona, u'E', "0", QDate(2024, 5, 1)));
            // Reached only if Guardar returns normally. QFAIL then records the failure and leaves
            // the slot, so the count further down is not evaluated.
            QFAIL("un movimiento de monto 0 no debía guardarse");
        } catch (const EValidacion &e) {
            QCOMPARE(e.Lineas(), QStringList{QStringLiteral("- Debe indicar el monto del movimiento.")});
        }
        // The exception alone would not show that nothing was written; the empty table does.
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM MovimientosCtaCte")).toInt(), 0);
    }

    // A movement keeps its contract and that contract's currency; the
    // person's whole account (filter -1) still shows it.
    void guardaContratoYMoneda()
    {
        TBaseDePrueba base;
        // Currency 2 is chosen because a movement without a contract gets 1. Finding 2 on the
        // stored row therefore means it was taken from the contract, as Mov sets no currency.
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("idMoneda"), 2}});
        const int inquilino = IdInquilino(alquiler);
        const int conContrato = MovimientoABM::Guardar(Mov(inquilino, u'E', "500", QDate(2024, 5, 1), alquiler));
        const int sinContrato = MovimientoABM::Guardar(Mov(inquilino, u'E', "20", QDate(2024, 5, 2)));
        // A column name cannot be a bound parameter, so it is spliced into the text, while the id
        // is bound as usual.
        const auto fila = [](int id, const char *col) {
            return Escalar(QStringLiteral("SELECT %1 FROM MovimientosCtaCte WHERE idMovimiento = :id").arg(QLatin1String(col)),
                           {{QStringLiteral("id"), id}}).toInt();
        };
        QCOMPARE(fila(conContrato, "idAlquiler"), alquiler);
        QCOMPARE(fila(conContrato, "idMoneda"), 2);
        // Having no contract is stored as -1 and not as null: a null would read as 0 through toInt
        // and fail here.
        QCOMPARE(fila(sinContrato, "idAlquiler"), -1);
        QCOMPARE(fila(sinContrato, "idMoneda"), 1);
        TPersona p;
        p.Cargar(inquilino);
        QCOMPARE(p.GetSaldoCtaCteDeAlquiler(alquiler), D("500"));
        // In the filter, -1 places no condition on the contract, so both movements count: 500 + 20
        // = 520. The amounts are added at face value although one row is in currency 2 and the
        // other in 1. Naming the contract, as the next filter does, leaves only the 500.
        const CtaCteInquilino::TFiltro todos{inquilino, -1, {}};
        QCOMPARE(CtaCteInquilino::Movimientos(todos, QDate(2024, 1, 1), QDate(2024, 12, 31)).size(), 2);
        QCOMPARE(CtaCteInquilino::GetSaldoAFecha(todos, QDate(2024, 12, 31)), D("520"));
        const CtaCteInquilino::TFiltro delContrato{inquilino, alquiler, {}};
        QCOMPARE(CtaCteInquilino::Movimientos(delContrato, QDate(2024, 1, 1), QDate(2024, 12, 31)).size(), 1);
        QCOMPARE(CtaCteInquilino::GetSaldoAFecha(delContrato, QDate(2024, 12, 31)), D("500"));
        // A modification keeps the contract it is given.
        TDatosMovimiento m = MovimientoABM::Cargar(conContrato);
        QCOMPARE(m.idAlquiler, alquiler);
        // The record came from Cargar, so saving it again rewrites the same movement instead of
        // adding another.
        m.monto = D("450");
        MovimientoABM::Guardar(m);
        // p was loaded before the change and is not reloaded, so the balance has to be worked out
        // from the current rows at the time of the call. An extra row in place of a rewritten one
        // would give 950.
        QCOMPARE(p.GetSaldoCtaCteDeAlquiler(alquiler), D("450"));
    }

    // The audit column keeps the letter of the mode the movement was written
    // in: 'A' for a new one, 'M' once changed.
    void letraDeAuditoria()
    {
        TBaseDePrueba base;
        const int persona = FixturaAlquiler::Persona(QStringLiteral("Ana"));
        const int id = MovimientoABM::Guardar(Mov(persona, u'E', "100", QDate(2024, 5, 1)));
        // Reads the column afresh at each call, so the same lambda serves before and after the
        // change. trimmed() keeps blanks around the stored letter out of the comparison.
        const auto estado = [id] {
            return Escalar(QStringLiteral("SELECT estado FROM MovimientosCtaCte WHERE idMovimiento = :id"), {{QStringLiteral("id"), id}})
                .toString()
                .trimmed();
        };
        QCOMPARE(estado(), QStringLiteral("A"));
        TDatosMovimiento m = MovimientoABM::Cargar(id);
        m.monto = D("90");
        MovimientoABM::Guardar(m);
        QCOMPARE(estado(), QStringLiteral("M"));
    }

    // The previous balance counts rows strictly before Desde, the balance at
    // the date rows on or before Hasta: previous + listed = balance at Hasta.
    void saldosCuadranConLaLista_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QString>("aLaFecha");
        // Rows: 01/03 E 1000, 15/03 S 300, 01/04 E 50.5, 02/04 S 0.25.
        QTest::newRow("todo en rango") << QDate(2024, 3, 1) << QDate(2024, 4, 2) << "0" << 4 << "750.25";
        // Desde falls on the day of a movement. The 300 of 15/03 must be listed and not counted in
        // the previous balance: 1000 - 300 + 50.5 - 0.25 = 750.25.
        QTest::newRow("desde el 15/03") << QDate(2024, 3, 15) << QDate(2024, 4, 30) << "1000" << 3 << "750.25";
        // Starting one day after the first movement moves its 1000 into the previous balance, and
        // Hasta falls on the day of the third, which is still included: 1000 - 300 + 50.5 = 750.5.
        QTest::newRow("hasta el 01/04") << QDate(2024, 3, 2) << QDate(2024, 4, 1) << "1000" << 2 << "750.5";
        // The range ends before the first movement, so an empty list and two zero balances are
        // expected, not an error.
        QTest::newRow("antes de todo") << QDate(2024, 1, 1) << QDate(2024, 2, 28) << "0" << 0 << "0";
    }
    void saldosCuadranConLaLista()
    {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QString, anterior);
        QFETCH(int, filas);
        QFETCH(QString, aLaFecha);
        TBaseDePrueba base;
        const int persona = FixturaAlquiler::Persona(QStringLiteral("Bruno"));
        const int otra = FixturaAlquiler::Persona(QStringLiteral("Otra"));
        MovimientoABM::Guardar(Mov(persona, u'E', "1000", QDate(2024, 3, 1)));
        MovimientoABM::Guardar(Mov(persona, u'S', "300", QDate(2024, 3, 15)));
        MovimientoABM::Guardar(Mov(persona, u'E', "50.5", QDate(2024, 4, 1)));
        MovimientoABM::Guardar(Mov(persona, u'S', "0.25", QDate(2024, 4, 2)));
        // Another person's movement inside some of the ranges. If the person were dropped from a
        // query, this 99 would upset the sums and the number of rows.
        MovimientoABM::Guardar(Mov(otra, u'E', "99", QDate(2024, 3, 20)));
        const CtaCteInquilino::TFiltro f{persona, -1, {}};
        const Currency previo = CtaCteInquilino::GetSaldoAnterior(f, desde);
        QCOMPARE(previo, Currency::Parse(anterior));
        const auto lista = CtaCteInquilino::Movimientos(f, desde, hasta);
        QCOMPARE(lista.size(), filas);
        Currency suma = previo;
        // importe already carries its sign, positive for 'E' and negative for 'S', so plain
        // addition from the previous balance must arrive at the balance at Hasta.
        for (const auto &m : lista) suma = suma + m.importe;
        QCOMPARE(CtaCteInquilino::GetSaldoAFecha(f, hasta), Currency::Parse(aLaFecha));
        QCOMPARE(suma, Currency::Parse(aLaFecha));
    }

    // No condominium chosen selects exactly the rows of no condominium.
    void filtroDeConsorcioNulo()
    {
        TBaseDePrueba base;
        const int persona = FixturaAlquiler::Persona(QStringLiteral("Carla"));
        const int consorcio = int(FixturaAlquiler::Insertar(
            QStringLiteral("INSERT INTO CO_Consorcios (nombre, idEmpresa) VALUES ('Torre', 1) RETURNING idConsorcio"), {}));
        MovimientoABM::Guardar(Mov(persona, u'E', "100", QDate(2024, 3, 1)));
        // Same person and same date as the row before; only the condominium tells them apart.
        MovimientoABM::Guardar(Mov(persona, u'E', "7", QDate(2024, 3, 1), -1, consorcio));
        const QDate d(2024, 1, 1), h(2024, 12, 31);
        // A null condominium is a condition of its own, unlike the contract's -1, which means any.
        // The total is therefore 100 and not 107, and naming the condominium gives the 7 alone.
        QCOMPARE(CtaCteInquilino::GetSaldoAFecha({persona, -1, {}}, h), D("100"));
        QCOMPARE(CtaCteInquilino::GetSaldoAFecha({persona, -1, consorcio}, h), D("7"));
        const auto soloConsorcio = CtaCteInquilino::Movimientos({persona, -1, consorcio}, d, h);
        QCOMPARE(soloConsorcio.size(), 1);
        QCOMPARE(soloConsorcio.first().importe, D("7"));
    }

    // A movement owned by a payment is neither modified nor deleted from the
    // account; one owned by a condominium settlement is not deleted.
    void protecciones_data()
    {
        QTest::addColumn<bool>("dePago");
        QTest::addColumn<bool>("deLiquidacion");
        QTest::addColumn<bool>("modificable");
        QTest::addColumn<bool>("eliminable");
        QTest::newRow("libre") << false << false << true << true;
        QTest::newRow("de un pago") << true << false << false << false;
        QTest::newRow("de una liquidación de consorcio") << false << true << true << false;
    }
    void protecciones()
    {
        QFETCH(bool, dePago);
        QFETCH(bool, deLiquidacion);
        QFETCH(bool, modificable);
        QFETCH(bool, eliminable);
        TBaseDePrueba base;
        const int persona = FixturaAlquiler::Persona(QStringLiteral("Dario"));
        TDatosMovimiento m = Mov(persona, u'S', "10", QDate(2024, 3, 1));
        // The account checks only that an owner is set; the owner is a real row.
        if (dePago) m.idPagoAlquiler = FixturaAlquiler::Pago(FixturaAlquiler::Contrato(), QStringLiteral("1:1::"));
        if (deLiquidacion) m.idLiquidacionCO = FixturaConsorcio::Liquidacion(FixturaConsorcio::Consorcio(QStringLiteral("Torre")));
        const int id = MovimientoABM::Guardar(m);
        // The permissions are asked of the record read back and not of m, so the owner's id must
        // also survive the save and the load.
        const TDatosMovimiento leido = MovimientoABM::Cargar(id);
        QCOMPARE(MovimientoABM::PuedeModificar(leido), modificable);
        QCOMPARE(MovimientoABM::PuedeEliminar(leido), eliminable);
        if (eliminable) {
            MovimientoABM::Eliminar(id);
        } else {
            try {
                // Eliminar has to refuse by itself: the caller is not obliged to ask PuedeEliminar
                // first.
                MovimientoABM::Eliminar(id);
                QFAIL("el movimiento no debía eliminarse");
            } catch (const EZupel &e) {
                QCOMPARE(e.Mensaje(), MovimientoABM::NoSePuedeEliminar);
            }
        }
        // Also confirms that a refused deletion leaves the row in place.
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM MovimientosCtaCte")).toInt(), eliminable ? 0 : 1);
    }

    // Posted without a window inside another save, the movement is rolled
    // back with it; committed with it otherwise.
    void unidoALaTransaccionDelLlamador()
    {
        TBaseDePrueba base;
        const int persona = FixturaAlquiler::Persona(QStringLiteral("Elena"));
        {
            // t is destroyed at the end of this block without Confirmar, which is what undoes the
            // movement.
            TTransaccion t;
            MovimientoABM::Guardar(Mov(persona, u'S', "80", QDate(2024, 3, 1)));
            // Guardar must leave the caller's transaction open. Had it committed on its own, the
            // movement would outlast the block and the count below would be 1.
            QVERIFY(TTransaccion::HayAbierta(TDM::Conexion()));
            // The caller's save fails after the post: nothing stays.
        }
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM MovimientosCtaCte")).toInt(), 0);
        {
            TTransaccion t;
            MovimientoABM::Guardar(Mov(persona, u'S', "80", QDate(2024, 3, 1)));
            t.Confirmar();
        }
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM MovimientosCtaCte")).toInt(), 1);
    }

    void conceptoTopeDeColumna()
    {
        TBaseDePrueba base;
        const int persona = FixturaAlquiler::Persona(QStringLiteral("Fabio"));
        TDatosMovimiento m = Mov(persona, u'E', "1", QDate(2024, 3, 1));
        // 255 characters is the longest concept accepted and 256 the first refused. m still has no
        // id after the first save, since Guardar does not write one back into it, so the second
        // call is another new movement. The final count of 1 thus shows that the refused one added
        // nothing.
        m.concepto = QString(255, u'x');
        MovimientoABM::Guardar(m);
        m.concepto = QString(256, u'x');
        QVERIFY_THROWS_EXCEPTION(EZupel, MovimientoABM::Guardar(m));
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM MovimientosCtaCte")).toInt(), 1);
    }

    void alquileresActivos()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({}, QStringLiteral("C7"));
        const int inquilino = IdInquilino(alquiler);
        // A contract stored as inactive, which must not appear in the list read below.
        FixturaAlquiler::Contrato({{QStringLiteral("activo"), 0}});
        const auto lista = CtaCteInquilino::AlquileresActivos(inquilino);
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.first().idAlquiler, alquiler);
        // Only the two ends of the description are compared: the contract's code in brackets at
        // the front and the address at the back. The full text is printed if the check fails.
        QVERIFY2(lista.first().descripcion.startsWith(QStringLiteral("( C7) ")), qPrintable(lista.first().descripcion));
        QVERIFY(lista.first().descripcion.endsWith(QStringLiteral(" En San Martín 100")));
    }

    void nombreArchivoComprobante_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("simple") << "Ana Pérez" << "ReciboCtaCte_Ana Pérez";
        QTest::newRow("barra") << "A/B" << "ReciboCtaCte_A-B";
        // Just the slash is replaced and the dots stay, so "../x" becomes "..-x" after the prefix
        // and no longer reads as a path.
        QTest::newRow("puntos al frente") << "../x" << "ReciboCtaCte_..-x";
    }
    void nombreArchivoComprobante()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, archivo);
        QCOMPARE(CtaCteInquilino::NombreArchivoComprobante(nombre), archivo);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is declared in a .cpp and
// not in a header.
HALVORIN_PRUEBA_SIN_VENTANAS(TstCuentasCorrientes)
#include "tst_cuentas_corrientes.moc"
