// A payment saved while the program works on the hot standby: the server
// refuses it in Spanish, nothing is written and no receipt number is spent;
// the primary's counter is where it was. Starts its own primary and standby.
#include "FixturaCobranzas.h"
#include "base/AliasBD.h"
#include "base/Error.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/MovimientoABM.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "ServidorPostgres.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TstPagosSecundario : public QObject {
    Q_OBJECT
private slots:
    void standbyRechazaElPagoSinGastarNumero()
    {
        TServidorPostgres primario, standby;
        QString e = primario.IniciarPrimario();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QTemporaryDir dir;
        TAlias a = primario.Instalar(dir.path());
        Sesion::UsuarioActual.idEmpresa = 1;
        Sesion::UsuarioActual.idUsuario = 1;
        int alquiler = 0;
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            alquiler = FixturaAlquiler::Contrato();
            EjecutarSQL(QStringLiteral("UPDATE Parametros SET NumSucursalInq = 3, NumReciboInq = 1249 WHERE idEmpresa = 1"));
            // The copy for the standby starts from a checkpoint: take it now, so
            // the copy does not wait for a slow one.
            QSqlQuery c(TDM::Conexion());
            QVERIFY(c.exec(QStringLiteral("CHECKPOINT")));
        }
        e = standby.IniciarStandbyDe(primario);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        // The program reaches the standby (the primary stays up, to be read after).
        a.puerto = standby.Puerto();
        TArchivoAlias().Guardar(a);
        {
            TDM dm;
            dm.Conectar();
            QTRY_VERIFY_WITH_TIMEOUT(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM Alquileres WHERE idAlquiler = :a"),
                                                               {{QStringLiteral("a"), alquiler}}).toInt() == 1, 10000);
            TFDMPagoAlquiler m;
            m.GetAlquiler().Cargar(alquiler);
            m.PrepararEncabezado(u'A');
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
                QFAIL("el secundario no debía aceptar el pago");
            } catch (const EZupel &err) {
                QVERIFY2(err.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")),
                         qPrintable(err.Mensaje()));
            }
            QCOMPARE(m.Encabezado().idPago, 0);
            QVERIFY(m.Encabezado().numRecibo.isEmpty());
            Sesion::ModoLectura = false;
        }
        a.puerto = primario.Puerto();
        TArchivoAlias().Guardar(a);
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT NumReciboInq FROM Parametros WHERE idEmpresa = 1")).toInt(), 1249);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc")).toInt(), 0);
    }

    // The payment window's save on the standby: a guaranteed month the
    // tenant settles with credit is refused whole, with the read-only
    // message; no number spent, no debit, the month still unsettled.
    void standbyRechazaElPagoDeLaVentana()
    {
        TServidorPostgres primario, standby;
        QString e = primario.IniciarPrimario();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QTemporaryDir dir;
        TAlias a = primario.Instalar(dir.path());
        Sesion::UsuarioActual.idEmpresa = 1;
        Sesion::UsuarioActual.idUsuario = 1;
        int alquiler = 0, garantizado = 0;
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            alquiler = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), QStringLiteral("800")}});
            EjecutarSQL(QStringLiteral("UPDATE Parametros SET NumSucursalInq = 3, NumReciboInq = 1249 WHERE idEmpresa = 1"));
            MovimientoABM::TDatosMovimiento m;
            m.tipo = MovimientoABM::Credito;
            m.idPersona = FixturaCobranzas::Escalar(QStringLiteral("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a"),
                                                    {{QStringLiteral("a"), alquiler}}).toInt();
            m.idAlquiler = alquiler;
            m.fecha = QDate(2024, 1, 2);
            m.concepto = QStringLiteral("Saldo a favor");
            m.monto = Currency::FromInt(500);
            MovimientoABM::Guardar(m);
            garantizado = FixturaCobranzas::Pago(alquiler, {{QStringLiteral("pagado"), 0}, {QStringLiteral("NroPago"), 1},
                                                            {QStringLiteral("NroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024},
                                                            {QStringLiteral("montoAlquiler"), QStringLiteral("800")},
                                                            {QStringLiteral("idMoneda"), 1}});
            QSqlQuery c(TDM::Conexion());
            QVERIFY(c.exec(QStringLiteral("CHECKPOINT")));
        }
        e = standby.IniciarStandbyDe(primario);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        a.puerto = standby.Puerto();
        TArchivoAlias().Guardar(a);
        {
            TDM dm;
            dm.Conectar();
            QTRY_VERIFY_WITH_TIMEOUT(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc WHERE idPago = :p"),
                                                               {{QStringLiteral("p"), garantizado}}).toInt() == 1, 10000);
            TFDMPagoAlquiler m;
            m.GetAlquiler().Cargar(alquiler);
            TPagoAlquilerABM p(m);
            p.Inicializar(u'P', garantizado, QDate(2024, 1, 5));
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
        a.puerto = primario.Puerto();
        TArchivoAlias().Guardar(a);
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT NumReciboInq FROM Parametros WHERE idEmpresa = 1")).toInt(), 1249);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM MovimientosCtaCte WHERE tipo = 'S'")).toInt(), 0);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT pagado FROM PagosAlquilerEnc WHERE idPago = :p"),
                                           {{QStringLiteral("p"), garantizado}}).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TstPagosSecundario)
#include "tst_pagos_secundario.moc"
