// The receipt counters editor (writes only what changed, and only over what
// it read) and the receipt messages (which receipts print which message).
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../contracts/FixturaAlquileres.h"
#include "base/Error.h"
#include "collections/rules/MensajesDeRecibos.h"
#include "collections/rules/NumerosRecibos.h"
#include "db/Consulta.h"
#include <QTest>

namespace {
// Runs one query with its named values bound and returns its single value. The tests check stored
// rows through it rather than through Leer, so a mistake shared by Leer and Guardar can't hide. A
// database NULL has to be tested with isNull(), because toInt() would turn it into 0.
QVariant Escalar(const QString &sql, const QVariantMap &v = {})
{
    TConsulta q(sql);
    q.Bind(v);
    return q.Escalar();
}
void Sql(const QString &sql) { EjecutarSQL(sql); }
QVariant N() { return QVariant(); }
}

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once per row;
// the QFETCH names and types must match the columns declared there. Each test builds its own
// TBaseDePrueba before its first SQL, then acts through NumerosRecibos or MensajesDeRecibos and
// checks what was stored.
class TstNumerosMensajes : public QObject {
    Q_OBJECT
private slots:
    // The editor read 1250; another save moved it to 1251; writing 1300 is
    // refused and the counter stays 1251.
    void editorDesactualizadoRechazado()
    {
        TBaseDePrueba base;
        // Tenant series 'I' starts at 3/1250 and the other series at 1/7, so every value checked
        // below is distinct.
        Sql(QStringLiteral("UPDATE SeriesRecibos SET sucursal = CASE tipo WHEN 'I' THEN 3 ELSE 1 END, "
                           "recibo = CASE tipo WHEN 'I' THEN 1250 ELSE 7 END WHERE idEmpresa = 1"));
        const NumerosRecibos::TNumeros leidos = NumerosRecibos::Leer(-1);
        QCOMPARE(leidos.reciboInq.toInt(), 1250);
        // Plain SQL plays the other user: the row moves to 1251 while leidos still holds 1250.
        Sql(QStringLiteral("UPDATE SeriesRecibos SET recibo = 1251 WHERE idEmpresa = 1 AND tipo = 'I'"));
        NumerosRecibos::TNumeros nuevos = leidos;
        nuevos.reciboInq = 1300;
        // This change from 7 to 9 has no conflict of its own. It gives the save a second write,
        // which must be undone when the tenant counter is refused.
        nuevos.reciboProp = 9;
        try {
            NumerosRecibos::Guardar(-1, leidos, nuevos);
            QFAIL("el editor desactualizado no debía escribir");
        } catch (const EZupel &e) {
            // Range errors are also thrown as EZupel, so the text is compared to prove that this
            // refusal is the one for a changed counter.
            QCOMPARE(e.Mensaje(), NumerosRecibos::TextoCambiado);
        }
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), 1251);
        // Nothing of the same save stays, whatever order the writes took.
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'P'")).toInt(), 7);
    }

    // Only what changed is written: another user's new counter survives a
    // save that changed only the branch; a lowering on purpose is written.
    void escribeSoloLoCambiado_data()
    {
        // sucursal and recibo are what the window hands back for the tenant series, starting from
        // a stored 3/1250. otroUsuarioAvanza moves the stored counter to 1251 between the read and
        // the save, and the two Final columns are what the row must hold afterwards.
        QTest::addColumn<QVariant>("sucursal");
        QTest::addColumn<QVariant>("recibo");
        QTest::addColumn<bool>("otroUsuarioAvanza");
        QTest::addColumn<QVariant>("sucursalFinal");
        QTest::addColumn<QVariant>("reciboFinal");
        // Only the branch differs from what was read (3 to 5), so the stale 1250 is neither
        // written nor treated as a conflict, and 1251 survives.
        QTest::newRow("solo la sucursal") << QVariant(5) << QVariant(1250) << true << QVariant(5) << QVariant(1251);
        QTest::newRow("baja a propósito") << QVariant(3) << QVariant(1000) << false << QVariant(3) << QVariant(1000);
        // Everything comes back as read, so nothing is written and the move to 1251 raises no
        // refusal.
        QTest::newRow("nulo mostrado -1 sin cambios") << QVariant(3) << QVariant(1250) << true << QVariant(3) << QVariant(1251);
    }
    void escribeSoloLoCambiado()
    {
        QFETCH(QVariant, sucursal);
        QFETCH(QVariant, recibo);
        QFETCH(bool, otroUsuarioAvanza);
        QFETCH(QVariant, sucursalFinal);
        QFETCH(QVariant, reciboFinal);
        TBaseDePrueba base;
        // The CASE has no ELSE, so both columns of the 'P' row become NULL.
        Sql(QStringLiteral("UPDATE SeriesRecibos SET sucursal = CASE tipo WHEN 'I' THEN 3 END, "
                           "recibo = CASE tipo WHEN 'I' THEN 1250 END WHERE idEmpresa = 1"));
        const NumerosRecibos::TNumeros leidos = NumerosRecibos::Leer(0);
        // The read value is a real null, not -1, so Guardar has to take the -1 passed below as
        // equal to it.
        QVERIFY(leidos.reciboProp.isNull());
        if (otroUsuarioAvanza) Sql(QStringLiteral("UPDATE SeriesRecibos SET recibo = 1251 WHERE idEmpresa = 1 AND tipo = 'I'"));
        // The window shows a null as -1 and hands it back so.
        NumerosRecibos::Guardar(0, leidos, {sucursal, recibo, -1, -1});
        QCOMPARE(Escalar(QStringLiteral("SELECT sucursal FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), sucursalFinal.toInt());
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), reciboFinal.toInt());
        QVERIFY(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'P'")).isNull());
    }

    // A collecting entity with numbers of its own is read from and saved to its
    // EntidadesRecaudadoras row. The company series holds different numbers (3/1250 against 8/40),
    // so using the wrong table would show.
    void serieDeRecaudadora()
    {
        TBaseDePrueba base;
        Sql(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1250 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const int ent = FixturaAlquiler::Insertar(
            QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, numSucursalInq, numReciboInq, idEmpresa) "
                           "VALUES ('Cobro Express', 8, 40, 1) RETURNING idRecaudadora"), {});
        const NumerosRecibos::TNumeros leidos = NumerosRecibos::Leer(ent);
        QCOMPARE(leidos.sucursalInq.toInt(), 8);
        NumerosRecibos::Guardar(ent, leidos, {8, 45, leidos.sucursalProp, leidos.reciboProp});
        QCOMPARE(Escalar(QStringLiteral("SELECT numReciboInq FROM EntidadesRecaudadoras WHERE idRecaudadora = :e"),
                         {{QStringLiteral("e"), ent}}).toInt(), 45);
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), 1250);
    }

    // Each row puts one field out of range and leaves the other at 1, so only that field can cause
    // the refusal. The -2 lies just below -1, which is accepted as an empty number.
    void fueraDeRango_data()
    {
        QTest::addColumn<int>("sucursal");
        QTest::addColumn<int>("recibo");
        QTest::newRow("sucursal 10000") << 10000 << 1;
        QTest::newRow("recibo 100000000") << 1 << 100000000;
        QTest::newRow("recibo -2") << 1 << -2;
    }
    void fueraDeRango()
    {
        QFETCH(int, sucursal);
        QFETCH(int, recibo);
        TBaseDePrueba base;
        const NumerosRecibos::TNumeros leidos = NumerosRecibos::Leer(0);
        QVERIFY_THROWS_EXCEPTION(EZupel, NumerosRecibos::Guardar(0, leidos, {sucursal, recibo, leidos.sucursalProp, leidos.reciboProp}));
        // A second read shows that the refused save left the counter as it was.
        QCOMPARE(NumerosRecibos::Leer(0).reciboInq, leidos.reciboInq);
    }

    // Which receipts print a message. Tenants 10 and 11, property types 1 and 2.
    void seleccion_data()
    {
        QTest::addColumn<bool>("enInquilinos");
        QTest::addColumn<int>("inquilino");
        QTest::addColumn<bool>("enPropietarios");
        QTest::addColumn<int>("propietario");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("activo");
        QTest::addColumn<QList<bool>>("esperado"); // tenant 10 type 1, tenant 11 type 1, tenant 10 type 2, owner 20 type 1
        QTest::newRow("todos") << true << -1 << true << -1 << -1 << true << QList<bool>{true, true, true, true};
        QTest::newRow("ningún lado") << false << -1 << false << -1 << -1 << true << QList<bool>{false, false, false, false};
        // The owner side is off, so its -1 (any owner) has no effect; tenant 10 matches under both
        // property types.
        QTest::newRow("un inquilino") << true << 10 << false << -1 << -1 << true << QList<bool>{true, false, true, false};
        // Both sides are open to anyone, yet only the third probe asks for type 2; the owner probe
        // asks for type 1 and gets nothing.
        QTest::newRow("un tipo") << true << -1 << true << -1 << 2 << true << QList<bool>{false, false, true, false};
        QTest::newRow("inactivo") << true << -1 << true << -1 << -1 << false << QList<bool>{false, false, false, false};
        QTest::newRow("solo propietarios") << false << -1 << true << 20 << -1 << true << QList<bool>{false, false, false, true};
    }
    void seleccion()
    {
        QFETCH(bool, enInquilinos);
        QFETCH(int, inquilino);
        QFETCH(bool, enPropietarios);
        QFETCH(int, propietario);
        QFETCH(int, tipo);
        QFETCH(bool, activo);
        QFETCH(QList<bool>, esperado);
        TBaseDePrueba base;
        // The table's tenants 10 and 11 and owner 20 are persons on file; -1 is any.
        const QMap<int, int> persona{{10, FixturaAlquiler::Persona(QStringLiteral("Inquilino 10"))},
                                     {11, FixturaAlquiler::Persona(QStringLiteral("Inquilino 11"))},
                                     {20, FixturaAlquiler::Persona(QStringLiteral("Propietario 20"))},
                                     {-1, -1}};
        MensajesDeRecibos::TMensaje m = MensajesDeRecibos::Nuevo();
        m.mensaje = QStringLiteral("  Gracias por su pago  ");
        m.enInquilinos = enInquilinos;
        // The -1 entry in the map keeps "any" as -1; without it, value() would return 0 for a
        // missing key.
        m.idInquilino = persona.value(inquilino);
        m.enPropietarios = enPropietarios;
        m.idPropietario = persona.value(propietario);
        m.idTipoInmueble = tipo;
        m.activo = activo;
        const int id = MensajesDeRecibos::Guardar(m);
        const QStringList uno{QStringLiteral("Gracias por su pago")};
        QCOMPARE(!MensajesDeRecibos::ParaInquilino(persona[10], 1).isEmpty(), esperado[0]);
        QCOMPARE(!MensajesDeRecibos::ParaInquilino(persona[11], 1).isEmpty(), esperado[1]);
        QCOMPARE(!MensajesDeRecibos::ParaInquilino(persona[10], 2).isEmpty(), esperado[2]);
        QCOMPARE(!MensajesDeRecibos::ParaPropietario(persona[20], 1).isEmpty(), esperado[3]);
        // The list must hold exactly this one text, without the outer spaces it was saved with.
        if (esperado[0]) QCOMPARE(MensajesDeRecibos::ParaInquilino(persona[10], 1), uno);
        // Read back as saved: an unchecked side is stored null.
        const MensajesDeRecibos::TMensaje leido = MensajesDeRecibos::Cargar(id);
        QCOMPARE(leido.enInquilinos, enInquilinos);
        QCOMPARE(leido.enPropietarios, enPropietarios);
        QCOMPARE(leido.mensaje, uno.first());
    }

    void mensajeEnBlancoRechazado()
    {
        TBaseDePrueba base;
        MensajesDeRecibos::TMensaje m = MensajesDeRecibos::Nuevo();
        // Not an empty string, but nothing is left once the spaces are trimmed.
        m.mensaje = QStringLiteral("   ");
        try {
            MensajesDeRecibos::Guardar(m);
            QFAIL("un mensaje en blanco no debía guardarse");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), MensajesDeRecibos::FaltaMensaje);
        }
        // The same message now has text, so the refusal comes from its length of 256 characters.
        m.mensaje = QString(256, u'x');
        QVERIFY_THROWS_EXCEPTION(EZupel, MensajesDeRecibos::Guardar(m));
        // Neither refused save may leave a row behind.
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM MensajesEnRecibos")).toInt(), 0);
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output is included after its definition.
HALVORIN_PRUEBA_SIN_VENTANAS(TstNumerosMensajes)
#include "tst_numeros_mensajes.moc"
