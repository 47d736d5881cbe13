// On the read-only secondary (a streaming hot standby) every write of the
// condominium register and its expenses is refused, and the tables keep
// what the primary wrote. Starts its own primary and standby.
#include "ServidorPostgres.h"
#include "base/AliasBD.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "condominiums/rules/ConsorcioABM.h"
#include "condominiums/rules/Consorcios.h"
#include "condominiums/rules/EgresosConsorciosABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <QTemporaryDir>
#include <QTest>

namespace {
int Cantidad(const QString &sql) { return TConsulta(sql).Escalar().toInt(); }
}

class TstConsorciosSecundario : public QObject {
    Q_OBJECT

private slots:
    void escriturasRechazadas()
    {
        TServidorPostgres primario, standby;
        QString e = primario.IniciarPrimario();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QTemporaryDir dir;
        primario.Instalar(dir.path());
        UsuarioActual.idEmpresa = 1;
        UsuarioActual.idUsuario = 1;
        int idConsorcio = 0, idEgreso = 0;
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            idConsorcio = int(TConsulta(QStringLiteral("INSERT INTO CO_Consorcios (nombre, direccion, idEmpresa) "
                                                       "VALUES ('Torre', 'Mitre 1', 1) RETURNING idConsorcio"))
                                  .InsertarDevolviendo());
            EgresosConsorciosABM::TGasto g;
            g.fecha = QDate(2024, 5, 1);
            g.concepto = QStringLiteral("Limpieza");
            g.comunes = Currency::FromInt(100);
            idEgreso = EgresosConsorciosABM::Agregar(idConsorcio, g);
        }
        e = standby.IniciarStandbyDe(primario);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("127.0.0.1:%1").arg(standby.Puerto()));
        primario.Detener();

        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
        QVERIFY(Sesion::ModoLectura);
        const auto rechazada = [](const std::function<void()> &f) {
            try {
                f();
            } catch (const EZupel &) {
                return true;
            }
            return false;
        };
        ConsorcioABM::TDatosConsorcio d = ConsorcioABM::CargarDatos(idConsorcio);
        d.nombre = QStringLiteral("Cambiado");
        auto unidades = ConsorcioABM::NuevasUnidades();
        QVERIFY(rechazada([&] { ConsorcioABM::Guardar(u'M', d, *unidades); }));
        QVERIFY(unidades->Filas() == 0);
        QVERIFY(rechazada([&] { Consorcios::Eliminar(idConsorcio); }));
        EgresosConsorciosABM::TGasto g;
        g.idEgreso = idEgreso;
        g.fecha = QDate(2024, 5, 2);
        g.concepto = QStringLiteral("Otro");
        QVERIFY(rechazada([&] { EgresosConsorciosABM::Agregar(idConsorcio, g); }));
        QVERIFY(rechazada([&] { EgresosConsorciosABM::Modificar(g); }));
        QVERIFY(rechazada([&] { EgresosConsorciosABM::EliminarNoLiquidados({idEgreso}); }));
        QCOMPARE(ConsorcioABM::CargarDatos(idConsorcio).nombre, QStringLiteral("Torre"));
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_Egresos")), 1);
        QCOMPARE(TConsulta(QStringLiteral("SELECT concepto FROM CO_Egresos")).Escalar().toString(), QStringLiteral("Limpieza"));
        Sesion::ModoLectura = false;
    }
};

QTEST_GUILESS_MAIN(TstConsorciosSecundario)
#include "tst_consorcios_secundario.moc"
