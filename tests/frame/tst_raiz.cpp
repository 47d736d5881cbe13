// The root windows and the start-up sequence, headless.
#include "BaseDePrueba.h"
#include "base/Configuracion.h"
#include "base/Idioma.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "widgets/DialogoBase.h"
#include "base/Error.h"
#include "windows/Inicio.h"
#include "MensajesGuionados.h"
#include "widgets/TFMensajes.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TstRaiz : public QObject {
    Q_OBJECT

private slots:
    void mensajesDeValidacion()
    {
        TFMensajes m;
        QCOMPARE(m.windowTitle(), QStringLiteral("Atención"));
        QCOMPARE(m.Titulo(), QStringLiteral("Se han detectado los siguientes errores..."));
        m.AgregarMensaje(QStringLiteral("- viejo"));
        m.AgregarMensajes({QStringLiteral("- Falta el nombre"), QStringLiteral("- Falta el e-mail")}, true);
        QCOMPARE(m.Texto(), QStringLiteral("- Falta el nombre\n- Falta el e-mail"));
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::ListaErrores, QStringLiteral("- Falta el nombre"));
        QVERIFY(TFFormBase::MostrarErrores({QStringLiteral("- Falta el nombre")}));
        QVERIFY(!TFFormBase::MostrarErrores({}));
    }

    // Every kind of box has a Spanish title.
    void titulosDeLasCajas()
    {
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::Informacion).Esperar(IServicioMensajes::TTipo::Advertencia)
            .Esperar(IServicioMensajes::TTipo::Confirmacion).Esperar(IServicioMensajes::TTipo::Informacion)
            .Esperar(IServicioMensajes::TTipo::Advertencia).Esperar(IServicioMensajes::TTipo::Confirmacion)
            .Esperar(IServicioMensajes::TTipo::Opciones).Esperar(IServicioMensajes::TTipo::ListaErrores);
        TFFormBase::MensajeInformacion(QStringLiteral("a"));
        TFFormBase::MensajeAdvertencia(QStringLiteral("b"));
        TFFormBase::Confirmar(QStringLiteral("c"));
        Mensajes::Informacion(QStringLiteral("d"));
        Mensajes::Advertencia(QStringLiteral("e"));
        Mensajes::Confirmar(QStringLiteral("f"));
        Mensajes::Elegir(QStringLiteral("g"), {QStringLiteral("Uno")});
        Mensajes::ListaErrores({QStringLiteral("h")});
        const QStringList esperados = {QStringLiteral("Información"), QStringLiteral("Atención"), QStringLiteral("Confirmar"),
                                       QStringLiteral("Información"), QStringLiteral("Atención"), QStringLiteral("Confirmar"),
                                       QStringLiteral("Atención"), QStringLiteral("Atención")};
        QCOMPARE(g.s().titulos, esperados);
    }

    // The program's locale and Qt's own texts are Argentine Spanish whatever the environment says.
    void idiomaDelPrograma()
    {
        QLocale::setDefault(QLocale::c());
        QVERIFY2(Idioma::Preparar(), "Faltan las traducciones de Qt al español (qt6-translations-l10n)");
        const QLocale l;
        QCOMPARE(l.decimalPoint(), QStringLiteral(","));
        QCOMPARE(l.groupSeparator(), QStringLiteral("."));
        QCOMPARE(l.monthName(3), QStringLiteral("marzo"));
        QCOMPARE(l.dayName(1), QStringLiteral("lunes"));
        QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
        QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
        QCOMPARE(botones.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Sí"));
        QLocale::setDefault(QLocale::c());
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
        e.ACerrar->trigger();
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
