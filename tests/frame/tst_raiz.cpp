// The root windows and the start-up sequence, headless.
#include "BaseDePrueba.h"
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "widgets/DialogoBase.h"
#include "base/Error.h"
#include "windows/Inicio.h"
#include "MensajesGuionados.h"
#include "widgets/TFMensajes.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

class TstRaiz : public QObject {
    Q_OBJECT

private slots:
    void mensajesDeValidacion()
    {
        TFMensajes m;
        QCOMPARE(m.windowTitle(), QStringLiteral("Atención!"));
        QCOMPARE(m.Titulo(), QStringLiteral("Se han detectado los siguientes errores..."));
        m.AgregarMensaje(QStringLiteral("- viejo"));
        m.AgregarMensajes({QStringLiteral("- Falta el nombre"), QStringLiteral("- Falta el e-mail")}, true);
        QCOMPARE(m.Texto(), QStringLiteral("- Falta el nombre\n- Falta el e-mail"));
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::ListaErrores, QStringLiteral("- Falta el nombre"));
        QVERIFY(TFFormBase::MostrarErrores({QStringLiteral("- Falta el nombre")}));
        QVERIFY(!TFFormBase::MostrarErrores({}));
    }

    void guardarEnTransaccion()
    {
        TBaseDePrueba base;
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::Error, QStringLiteral("No se pudo realizar la operación.\r"));
        const bool ok = TFDialogoBase::GuardarEnTransaccion([] {
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (5, 'Bolivia')"));
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (5, 'Otra')"));
        });
        QVERIFY(!ok);
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM Paises")).Escalar().toInt(), 1);
        QVERIFY(TFDialogoBase::GuardarEnTransaccion([] { EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (5, 'Bolivia')")); }));
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM Paises")).Escalar().toInt(), 2);
    }

    void escCierraYCancelaDevuelveRechazo()
    {
        TFDialogoBase d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.ACancelar->trigger();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        TFDialogoBase e;
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.ACerrrar->trigger();
        QVERIFY(!e.isVisible());
    }

    void inicioSinServidorOfreceSalir()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        QTemporaryDir dir;
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        TAlias roto = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
        roto.baseDeDatos = QStringLiteral("no/existe/Halvorin.db");
        TArchivoAlias().Guardar(roto);
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("tampoco.db"));
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::Opciones, QStringLiteral("No se pudo conectar con la base de datos."), 0)
            .Esperar(IServicioMensajes::TTipo::Opciones, QStringLiteral("¿Desea reintentar la conexión o salir del sistema?"), 1);
        QCOMPARE(Inicio::IniciarSistema(), nullptr);
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Varentis"));
    }
};

QTEST_MAIN(TstRaiz)
#include "tst_raiz.moc"
