// A payment, and a payment on account of a stored payment, saved while the
// program works on the hot standby: the server refuses each in Spanish,
// nothing is written and no receipt number is spent; the primary's counter
// is where it was. Starts its own primary and standby.
#include "FixturaCobranzas.h"
#include "base/AliasBD.h"
#include "base/Error.h"
#include "collections/rules/DMPagoAlquiler.h"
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
        int alquiler = 0, pago = 0;
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            alquiler = FixturaAlquiler::Contrato();
            EjecutarSQL(QStringLiteral("UPDATE Parametros SET NumSucursalInq = 3, NumReciboInq = 1249 WHERE idEmpresa = 1"));
            pago = FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 3},
                                                     {QStringLiteral("AnioPagado"), 2024}, {QStringLiteral("fechaProxVto"), QDate(2024, 4, 10)},
                                                     {QStringLiteral("total"), QStringLiteral("100000")},
                                                     {QStringLiteral("aCuenta"), QStringLiteral("60000")}});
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

            TFDMPagoAlquiler c;
            c.GetAlquiler().Cargar(alquiler);
            c.AbrirPagosACuenta(pago);
            c.AgregarPagoACuenta(false, QDate(2024, 4, 20), Currency::FromInt(40000), Currency(), Currency::FromInt(40000), Currency());
            try {
                c.GuardarPagosACuenta();
                QFAIL("el secundario no debía aceptar el pago a cuenta");
            } catch (const EZupel &err) {
                QVERIFY2(err.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")),
                         qPrintable(err.Mensaje()));
            }
            QCOMPARE(c.PagosACuenta().Estado(0), TFilasEnCache::TEstadoFila::Nueva);
            Sesion::ModoLectura = false;
        }
        a.puerto = primario.Puerto();
        TArchivoAlias().Guardar(a);
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT NumReciboInq FROM Parametros WHERE idEmpresa = 1")).toInt(), 1249);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc")).toInt(), 1);
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosACuentaDePagoAlquiler")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TstPagosSecundario)
#include "tst_pagos_secundario.moc"
