// On the read-only secondary (a streaming hot standby) every write of the
// condominium register and its expenses is refused, and the tables keep
// what the primary wrote. Starts its own primary and standby.
#include "Prueba.h"
#include "StandbyDePrueba.h"
#include "base/AliasBD.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "condominiums/rules/ConsorcioABM.h"
#include "condominiums/rules/Consorcios.h"
#include "condominiums/rules/EgresosConsorciosABM.h"
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "condominiums/rules/MovimientosUFABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <QTemporaryDir>
#include <QTest>

namespace {
// Reads the first value of a query's result as an integer. It serves for COUNT(*) and for a plain
// number column, as in the receipt counter check.
int Cantidad(const QString &sql) { return TConsulta(sql).Escalar().toInt(); }
}

// Both tests follow the same path: rows are written through the primary, the configuration is
// pointed at the standby, the primary is stopped, and TDM then connects in read-only mode. Each
// write is wrapped in a lambda that tells a refusal from a success, and the tables are read back
// at the end. The order matters, because nothing can be seeded once the primary is down.
class TstConsorciosSecundario : public QObject {
    Q_OBJECT

private slots:
    void escriturasRechazadas()
    {
        TStandbyDePrueba s;
        int idConsorcio = 0, idEgreso = 0;
        // The rows go in through this callback, which runs while the primary still takes writes.
        // The ids are captured by reference because the checks need them afterwards. The returned
        // text is empty on success.
        const QString e = s.Iniciar([&] {
            idConsorcio = int(TConsulta(QStringLiteral("INSERT INTO CO_Consorcios (nombre, direccion, idEmpresa) "
                                                       "VALUES ('Torre', 'Mitre 1', 1) RETURNING idConsorcio"))
                                  .InsertarDevolviendo());
            EgresosConsorciosABM::TGasto g;
            g.fecha = QDate(2024, 5, 1);
            g.concepto = QStringLiteral("Limpieza");
            g.comunes = Currency::FromInt(100);
            idEgreso = EgresosConsorciosABM::Agregar(idConsorcio, g);
        });
        QVERIFY2(e.isEmpty(), qPrintable(e));
        // The standby's address has to be in the configuration before the primary stops and TDM
        // connects. With the primary gone, Conectar can only succeed there, and it reports
        // Secundario.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("127.0.0.1:%1").arg(s.standby.Puerto()));
        s.primario.Detener();

        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
        QVERIFY(Sesion::ModoLectura);
        // Gives true only when the call throws EZupel. A call that returns normally gives false
        // and fails the check, and an exception of another type passes through instead of counting
        // as a refusal.
        const auto rechazada = [](const std::function<void()> &f) {
            try {
                f();
            } catch (const EZupel &) {
                return true;
            }
            return false;
        };
        // Loading is a read, so it has to work on the standby. Only the copy in memory gets the
        // new name, and the final checks read the stored one again.
        ConsorcioABM::TDatosConsorcio d = ConsorcioABM::CargarDatos(idConsorcio);
        d.nombre = QStringLiteral("Cambiado");
        auto unidades = ConsorcioABM::NuevasUnidades();
        QVERIFY(rechazada([&] { ConsorcioABM::Guardar(TModoConsorcioABM::Modificacion, d, *unidades); }));
        // The refused save must also leave the caller's unit list as it was, which here is empty.
        QVERIFY(unidades->Filas() == 0);
        QVERIFY(rechazada([&] { Consorcios::Eliminar(idConsorcio); }));
        // The same expense is offered to Agregar and to Modificar. The id matters for the second,
        // which has to aim at a row that really exists, so that the refusal is not just a missing
        // expense.
        EgresosConsorciosABM::TGasto g;
        g.idEgreso = idEgreso;
        g.fecha = QDate(2024, 5, 2);
        g.concepto = QStringLiteral("Otro");
        QVERIFY(rechazada([&] { EgresosConsorciosABM::Agregar(idConsorcio, g); }));
        QVERIFY(rechazada([&] { EgresosConsorciosABM::Modificar(g); }));
        QVERIFY(rechazada([&] { EgresosConsorciosABM::EliminarNoLiquidados({idEgreso}); }));
        QCOMPARE(ConsorcioABM::CargarDatos(idConsorcio).nombre, QStringLiteral("Torre"));
        // One row rules out two leaks at once: an insert that went through would give 2, a
        // deletion 0. The concept read next would be "Otro" if the change had gone through.
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_Egresos")), 1);
        QCOMPARE(TConsulta(QStringLiteral("SELECT concepto FROM CO_Egresos")).Escalar().toString(), QStringLiteral("Limpieza"));
        // The flag is global and outlives this test's connection, so it is put back for whatever
        // runs next.
        Sesion::ModoLectura = false;
    }

    // Settlements, unit payments and the settled flag are refused on the
    // standby: nothing is written and no receipt counter moves.
    void liquidacionesYPagosRechazados()
    {
        TStandbyDePrueba s;
        int idConsorcio = 0, idLiquidacion = 0, idMovimiento = 0, idPago = 0;
        LiquidacionConsorcioABM::TParametros p;
        const QString e = s.Iniciar([&] {
            // Numbering is on while seeding, so the partial payment below takes the building's
            // receipt number 1 on the primary.
            Sesion::ParametrosEmpresa.generarNroReciboConsorcios = true;
            Sesion::ParametrosEmpresa.nroReciboPorConsorcio = true;
            idConsorcio = int(TConsulta(QStringLiteral("INSERT INTO CO_Consorcios (nombre, direccion, idEmpresa) "
                                                       "VALUES ('Torre', 'Mitre 1', 1) RETURNING idConsorcio"))
                                  .InsertarDevolviendo());
            const int dueno = int(TConsulta(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) "
                                                           "VALUES ('Dueño', 1, 'CF', 1) RETURNING idPersona"))
                                      .InsertarDevolviendo());
            // The only unit has coefficient 100 and so carries the whole expense: 100 of cleaning
            // becomes a charge of -100.
            TConsulta u(QStringLiteral("INSERT INTO CO_UnidadFuncional (idConsorcio, numero, ubicacion, idPropietario, coeficiente, "
                                       "idEmpresa) VALUES (:c, 1, 'UF 1', :p, 100, 1) RETURNING idUnidadFuncional"));
            u.Bind(QStringLiteral("c"), idConsorcio).Bind(QStringLiteral("p"), dueno).InsertarDevolviendo();
            EgresosConsorciosABM::TGasto g;
            g.fecha = QDate(2024, 5, 1);
            g.concepto = QStringLiteral("Limpieza");
            g.comunes = Currency::FromInt(100);
            EgresosConsorciosABM::Agregar(idConsorcio, g);
            p = {idConsorcio, QDate(2024, 5, 31), QDate(2024, 5, 1), QDate(2024, 5, 31), 6, 2024, QDate(2024, 6, 10), {}};
            LiquidacionConsorcioABM::TLiquidacion l = LiquidacionConsorcioABM::Generar(p);
            idLiquidacion = LiquidacionConsorcioABM::Asentar(l);
            idMovimiento = TConsulta(QStringLiteral("SELECT idMovimiento FROM CO_Movimientos")).Escalar().toInt();
            // The payment pays 10 of a debt of -100 without interest, which leaves -90. The
            // refused payments below start from that figure.
            MovimientosUFABM::AsentarPagoParcial({idMovimiento, QDate(2024, 6, 1), Currency::FromInt(-100), {}, Currency::FromInt(10)});
            idPago = TConsulta(QStringLiteral("SELECT idPagoMovimiento FROM CO_PagosMovimiento")).Escalar().toInt();
            // Added after the settlement was posted, this second expense stays unsettled and gives
            // the next settlement something to charge.
            EgresosConsorciosABM::Agregar(idConsorcio, g);
        });
        QVERIFY2(e.isEmpty(), qPrintable(e));
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("127.0.0.1:%1").arg(s.standby.Puerto()));
        s.primario.Detener();

        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
        QVERIFY(Sesion::ModoLectura);
        // Numbering is on again for the refused payments. Otherwise an unmoved receipt counter
        // would prove nothing.
        Sesion::ParametrosEmpresa.generarNroReciboConsorcios = true;
        Sesion::ParametrosEmpresa.nroReciboPorConsorcio = true;
        const auto rechazada = [](const std::function<void()> &f) {
            try {
                f();
            } catch (const EZupel &) {
                return true;
            }
            return false;
        };
        LiquidacionConsorcioABM::TParametros junio = p;
        // The period starts on 1 May, not 1 June, so that it takes in the pending expense dated 1
        // May.
        junio.desde = QDate(2024, 5, 1);
        junio.fecha = QDate(2024, 6, 30);
        junio.hasta = QDate(2024, 6, 30);
        junio.mes = 7;
        // Working out a settlement writes nothing, so it runs outside the refusal check and must
        // succeed on the standby. Only posting it is refused.
        LiquidacionConsorcioABM::TLiquidacion l = LiquidacionConsorcioABM::Generar(junio);
        QVERIFY(rechazada([&] { LiquidacionConsorcioABM::Asentar(l); }));
        QVERIFY(rechazada([&] { LiquidacionConsorcioABM::Eliminar(idLiquidacion); }));
        QVERIFY(rechazada([&] { LiquidacionConsorcioABM::GuardarNotas(idLiquidacion, QStringLiteral("x")); }));
        QVERIFY(rechazada([&] {
            // The debt is the -90 left by the first payment, whose id goes last. The data is
            // consistent, so the refusal comes from the read-only mode and not from wrong figures.
            MovimientosUFABM::AsentarPagoParcial({idMovimiento, QDate(2024, 6, 2), Currency::FromInt(-90), {}, Currency::FromInt(10), idPago});
        }));
        QVERIFY(rechazada([&] {
            MovimientosUFABM::AsentarPagoTotal({idMovimiento, QDate(2024, 6, 2), Currency::FromInt(-90), {}, Currency::FromInt(90), idPago});
        }));
        QVERIFY(rechazada([&] { MovimientosUFABM::EliminarPago(idPago); }));
        QVERIFY(rechazada([&] { MovimientosUFABM::MarcarSaldado(idMovimiento, true); }));
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_Liquidaciones")), 1);
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_Movimientos WHERE saldado = 0")), 1);
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_PagosMovimiento")), 1);
        // Of the two expenses seeded, the first belongs to the posted settlement and the second is
        // pending. A count of 0 would mean that the refused settlement had claimed it.
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_Egresos WHERE idLiquidacion IS NULL")), 1);
        // The counter stands at 1 from the seeded payment. A refused payment that had still taken
        // a number would leave it at 2 or more.
        QCOMPARE(Cantidad(QStringLiteral("SELECT NroRecibo FROM CO_Consorcios")), 1);
        QVERIFY(TConsulta(QStringLiteral("SELECT notas FROM CO_Liquidaciones")).Escalar().toString().isEmpty());
        Sesion::ModoLectura = false;
        Sesion::ParametrosEmpresa.generarNroReciboConsorcios = false;
        Sesion::ParametrosEmpresa.nroReciboPorConsorcio = false;
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstConsorciosSecundario)
#include "tst_consorcios_secundario.moc"
