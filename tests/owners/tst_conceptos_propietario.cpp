// Owner concepts without a window: a concept that asks for a cash movement
// books it through the cash writer with the contract's text (an exit of a
// negative amount negated), the movement stays when its concept goes,
// applied concepts are neither changed nor deleted (also when a settlement
// applied them after the list was read), and an accept that fails part way
// writes neither concepts nor cash rows, leaving everything pending.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "base/Error.h"
#include "contracts/rules/Alquiler.h"
#include "owners/rules/ConceptosProgramadosParaPropietario.h"
#include <QTest>

using namespace FixturaCobranzas;
namespace CP = ConceptosProgramados;

namespace {
CP::TDatosConcepto Datos(const QString &descripcion, const QString &monto, bool caja, int mes = 5, int anio = 2030)
{
    CP::TDatosConcepto d;
    d.descripcion = descripcion;
    d.monto = Currency::Parse(monto);
    d.incluirEnCaja = caja;
    d.mes = mes;
    d.anio = anio;
    return d;
}

int Concepto(int alquiler, const QString &descripcion, bool caja)
{
    return Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosPropietarios (idAlquiler, descripcion, monto, mes, anio, "
                                   "incluirEnCaja, idEmpresa) VALUES (:a, :d, 100, 6, 2030, :c, 1) RETURNING idConcepto"),
                    {{QStringLiteral("a"), alquiler}, {QStringLiteral("d"), descripcion}, {QStringLiteral("c"), caja ? 1 : 0}});
}

void Aplicar(int alquiler, int idConcepto)
{
    const int pago = Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, mesPagado, anioPagado, idEmpresa) "
                                             "VALUES (:a, 6, 2030, 1) RETURNING idPago"), {{QStringLiteral("a"), alquiler}});
    EjecutarSQL(QStringLiteral("UPDATE ConceptosProgramadosPropietarios SET idPagoAplicado = :p WHERE idConcepto = :c"),
                {{QStringLiteral("p"), pago}, {QStringLiteral("c"), idConcepto}});
}

QString DescripcionAlquiler(int alquiler)
{
    TAlquiler a;
    a.Cargar(alquiler);
    return a.GetDescripcionAlquiler();
}
}

class TstConceptosPropietario : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    int m_alquiler123 = 0; // property "000123", folder 45

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }
    void init()
    {
        for (const char *t : {"ENTRADA_SALIDA", "ConceptosProgramadosPropietarios", "ConceptosProgramadosInquilinos", "PagosAlquilerPropEnc"})
            EjecutarSQL(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    // The cash row takes the contract's text and the amount's sign as its
    // kind; the owner's table holds the concept, the tenant's nothing.
    void movimientoDeCaja_data()
    {
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("movimiento");
        QTest::addColumn<QString>("importe");
        QTest::newRow("negativo: salida") << "-500" << "S" << "500";
        QTest::newRow("positivo: entrada") << "750.5" << "E" << "750.5";
    }
    void movimientoDeCaja()
    {
        QFETCH(QString, monto);
        QFETCH(QString, movimiento);
        QFETCH(QString, importe);
        if (!m_alquiler123) m_alquiler123 = FixturaAlquiler::Contrato({{QStringLiteral("numCarpeta"), 45}}, QStringLiteral("000123"));
        const int alquiler = m_alquiler123;
        TConceptosDePropietario c;
        c.Cargar(alquiler, true);
        c.Agregar(Datos(QStringLiteral("Arreglo caldera"), monto, true), DescripcionAlquiler(alquiler));
        c.Agregar(Datos(QStringLiteral("Sin caja"), QStringLiteral("10"), false), DescripcionAlquiler(alquiler));
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), 0);
        c.Guardar();
        QVERIFY(!c.HayCambios());
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosPropietarios")), 2);
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosInquilinos")), 0);
        QCOMPARE(Escalar(QStringLiteral("SELECT idEmpresa FROM ConceptosProgramadosPropietarios WHERE descripcion = 'Sin caja'")).toInt(), 1);
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), 1);
        QCOMPARE(Escalar(QStringLiteral("SELECT Movimiento FROM ENTRADA_SALIDA")).toString(), movimiento);
        QCOMPARE(Escalar(QStringLiteral("SELECT Concepto FROM ENTRADA_SALIDA")).toString(),
                 QStringLiteral("Alquiler ( 000123 - 45 ) Arreglo caldera"));
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT Monto FROM ENTRADA_SALIDA"))), Currency::Parse(importe));
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT monto FROM ConceptosProgramadosPropietarios "
                                                              "WHERE incluirEnCaja = 1"))), Currency::Parse(monto));
    }

    // Deleting a concept whose movement is booked asks first and leaves the
    // movement in the cash book.
    void eliminarDejaLaCaja()
    {
        const int alquiler = FixturaAlquiler::Contrato();
        TConceptosDePropietario c;
        c.Cargar(alquiler, true);
        c.Agregar(Datos(QStringLiteral("Arreglo caldera"), QStringLiteral("-500"), true), DescripcionAlquiler(alquiler));
        c.Guardar();
        c.Cargar(alquiler, true);
        QCOMPARE(c.Baja(0), CP::TConceptosDeAlquiler::TBaja::ConMovimientoDeCaja);
        c.Eliminar(0);
        c.Guardar();
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosPropietarios")), 0);
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), 1);
    }

    // An applied concept refuses both, whether the list saw it applied or a
    // settlement applied it after the list was read.
    void aplicadoRechaza_data()
    {
        QTest::addColumn<bool>("eliminar");
        QTest::addColumn<bool>("despuesDeLeer");
        QTest::addColumn<QString>("texto");
        QTest::newRow("modificar") << false << false << "No se puede modificar un concepto ya aplicado";
        QTest::newRow("eliminar") << true << false << "No se puede eliminar un concepto ya aplicado";
        QTest::newRow("modificar, aplicado al guardar") << false << true << "No se puede modificar un concepto ya aplicado";
        QTest::newRow("eliminar, aplicado al guardar") << true << true << "No se puede eliminar un concepto ya aplicado";
    }
    void aplicadoRechaza()
    {
        QFETCH(bool, eliminar);
        QFETCH(bool, despuesDeLeer);
        QFETCH(QString, texto);
        const int alquiler = FixturaAlquiler::Contrato();
        const int id = Concepto(alquiler, QStringLiteral("Pintura"), false);
        if (!despuesDeLeer) Aplicar(alquiler, id);
        TConceptosDePropietario c;
        c.Cargar(alquiler, false);
        if (!despuesDeLeer) {
            QVERIFY(c.EstaAplicado(0));
            if (eliminar) {
                QCOMPARE(c.Baja(0), CP::TConceptosDeAlquiler::TBaja::Aplicado);
            } else {
                QCOMPARE(c.MotivoNoModificable(0), texto);
            }
            try {
                if (eliminar)
                    c.Eliminar(0);
                else
                    c.Modificar(0, Datos(QStringLiteral("Otra"), QStringLiteral("1"), false), QString());
                QFAIL("aceptó un concepto aplicado");
            } catch (const EZupel &e) {
                QCOMPARE(e.Mensaje(), texto);
            }
        } else {
            if (eliminar)
                c.Eliminar(0);
            else
                c.Modificar(0, Datos(QStringLiteral("Otra"), QStringLiteral("1"), false), QString());
            Aplicar(alquiler, id);
            try {
                c.Guardar();
                QFAIL("guardó un concepto aplicado");
            } catch (const EZupel &e) {
                QCOMPARE(e.Mensaje(), texto);
            }
            QVERIFY(c.HayCambios());
        }
        QCOMPARE(Escalar(QStringLiteral("SELECT descripcion FROM ConceptosProgramadosPropietarios")).toString(), QStringLiteral("Pintura"));
    }

    // A cash row the writer refuses rolls back the concepts written before
    // it: nothing is written, everything stays pending, and a retry after
    // the fix writes it all.
    void aceptarFallido()
    {
        const int alquiler = FixturaAlquiler::Contrato();
        Concepto(alquiler, QStringLiteral("Quitado"), false);
        TConceptosDePropietario c;
        c.Cargar(alquiler, true);
        c.Eliminar(0);
        c.Agregar(Datos(QStringLiteral("Bueno"), QStringLiteral("100"), true), DescripcionAlquiler(alquiler));
        // Beyond what a cash movement may carry: the cash writer refuses it.
        const int fila = c.Agregar(Datos(QStringLiteral("Excesivo"), QStringLiteral("2000000000"), true), DescripcionAlquiler(alquiler));
        QVERIFY_THROWS_EXCEPTION(EZupel, c.Guardar());
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), 0);
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosPropietarios")), 1);
        QCOMPARE(Escalar(QStringLiteral("SELECT descripcion FROM ConceptosProgramadosPropietarios")).toString(), QStringLiteral("Quitado"));
        QVERIFY(c.HayCambios());
        c.Eliminar(fila);
        c.Guardar();
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), 1);
        QCOMPARE(Escalar(QStringLiteral("SELECT descripcion FROM ConceptosProgramadosPropietarios")).toString(), QStringLiteral("Bueno"));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstConceptosPropietario)
#include "tst_conceptos_propietario.moc"
