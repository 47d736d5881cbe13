// An owner payment saved while the program works on the hot standby: the
// server refuses it in Spanish, nothing is written (no header, no guaranteed
// month, no mark on the tenant payment) and no owner receipt number is
// spent; the engine keeps everything for a retry. Starts its own primary
// and standby.
#include "Prueba.h"
#include "../collections/FixturaCobranzas.h"
#include "base/AliasBD.h"
#include "base/Error.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "ServidorPostgres.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// One scenario told in order: seed the primary, build a standby from it, point the alias at the
// standby, try the payment there, then point the alias back and count rows on the primary.
class TstPagoPropietarioSecundario : public QObject {
    Q_OBJECT
private slots:
    void standbyRechazaElPagoAlPropietario()
    {
        // Declared before every TDM and the temporary directory, so both servers are destroyed
        // after them.
        TServidorPostgres primario, standby;
        QString e = primario.IniciarPrimario();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QTemporaryDir dir;
        TAlias a = primario.Instalar(dir.path());
        Sesion::UsuarioActual.idEmpresa = 1;
        Sesion::UsuarioActual.idUsuario = 1;
        int alquiler = 0, pago = 0, propietario = 0;
        {
            // The block destroys this TDM before the next one connects through the changed alias.
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            alquiler = FixturaAlquiler::Contrato();
            propietario = FixturaCobranzas::Escalar(QStringLiteral("SELECT I.idPropietario FROM Alquileres A JOIN Inmuebles I "
                                                                   "ON I.idInmueble = A.idInmueble WHERE A.idAlquiler = :a"),
                                                    {{QStringLiteral("a"), alquiler}}).toInt();
            // A known starting number: a payment that went through would move recibo from 41 to
            // 42, which the check at the end would catch.
            EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 41 WHERE idEmpresa = 1 AND tipo = 'P'"));
            // The only tenant payment in the database; the counts and the unfiltered SELECT at the
            // end rely on that.
            pago = FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 1},
                                                     {QStringLiteral("AnioPagado"), 2024}, {QStringLiteral("total"), QStringLiteral("50000")}});
            QSqlQuery c(TDM::Conexion());
            QVERIFY(c.exec(QStringLiteral("CHECKPOINT")));
        }
        e = standby.IniciarStandbyDe(primario);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        // Only the port changes. Conectar takes no alias, so the new port has to be saved to the
        // file first.
        a.puerto = standby.Puerto();
        TArchivoAlias().Guardar(a);
        {
            TDM dm;
            // At the primary's address, the standby is still worked read-only.
            QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
            QVERIFY(Sesion::ModoLectura);
            // Replay on the standby lags behind the primary, so this polls for up to 10 seconds
            // until the seeded payment is visible there; the engine needs that row below.
            QTRY_VERIFY_WITH_TIMEOUT(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc WHERE idPago = :p"),
                                                               {{QStringLiteral("p"), pago}}).toInt() == 1, 10000);
            TDMPagoAPropietario m;
            m.AbrirPago(0);
            m.AgregarPagoAlquiler(pago);
            // February exists only in the engine's memory at this point; storing it belongs to the
            // save.
            m.AgregarAlquilerGarantizado(TPagoAlquilerABM::GenerarPagoGarantizado(alquiler, 2024, 2, 2, QDate(2024, 2, 20)));
            m.AgregarDeduccion(QStringLiteral("Arreglo"), Currency::FromInt(-100));
            TDMPagoAPropietario::TDatosPago d;
            d.idPropietario = propietario;
            d.fecha = QDate(2024, 2, 25);
            d.mes = 1;
            d.anio = 2024;
            d.total = m.TotalAlquileres();
            try {
                m.Guardar(d);
                // Reaching this line means Guardar returned normally, which is the failure being
                // tested for.
                QFAIL("el secundario no debía aceptar el pago al propietario");
            } catch (const EZupel &err) {
                QVERIFY2(err.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")),
                         qPrintable(err.Mensaje()));
            }
            // The refused payment must still count as new, with its guaranteed month in the list,
            // so that a second Guardar could store the whole of it.
            QVERIFY(m.EsNuevo());
            QCOMPARE(m.Garantizados().size(), size_t(1));
            // This flag is global and outlives the TDM, so it is cleared before going back to the
            // primary.
            Sesion::ModoLectura = false;
        }
        a.puerto = primario.Puerto();
        TArchivoAlias().Guardar(a);
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'P'")).toInt(), 41);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerPropEnc")).toInt(), 0);
        // One row is the seeded payment; a stored guaranteed month would make it two.
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc")).toInt(), 1);
        QVERIFY(FixturaCobranzas::Escalar(QStringLiteral("SELECT idPagoApropietario FROM PagosAlquilerEnc")).isNull());
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstPagoPropietarioSecundario)
#include "tst_pago_propietario_secundario.moc"
