// A text longer than its column reaching a save of this subsystem (a stored
// value, or one no box limited): the save is refused naming the field, and
// nothing of it is written, the same on both engines (the embedded one would
// have stored it whole, the server refused it in English). A re-entry so
// refused leaves the property archived with its operations.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaInmuebles.h"
#include "FixturaSolicitudes.h"
#include "base/Error.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/rules/PersonaABM.h"
#include "clients/rules/ReIngresoInmueble.h"
#include "clients/rules/SeguimientoDePersonaABM.h"
#include "clients/rules/SeguimientoDeSolicitudABM.h"
#include "clients/rules/SolicitudABM.h"
#include "db/FilasEnCache.h"
#include <QTest>

namespace {
int Contar(const QString &sql) { return TConsulta(sql).Escalar().toInt(); }

void Persona(const QString &obs)
{
    TFilasEnCache seguimientos;
    SeguimientoDePersonaABM::Configurar(seguimientos);
    QVariantMap fila = PersonaABM::FilaNueva();
    fila.insert(QStringLiteral("Nombre"), QStringLiteral("Ana"));
    fila.insert(QStringLiteral("Obs"), obs);
    PersonaABM::Guardar(u'A', fila, seguimientos);
}

// A new operation of a stored property, its notes or its sale comments long.
void Operacion(const QString &columna, const QString &texto)
{
    const int id = FixturaInmuebles::Inmueble({});
    TDM_Inmuebles dm;
    dm.AbrirInmueble(id);
    dm.qOperaciones->Agregar({{QStringLiteral("idOperacion"), 2}, {QStringLiteral("idMoneda"), 1},
                              {QStringLiteral("precio"), 1000}, {QStringLiteral("idEmpresa"), 1}, {columna, texto}});
    dm.Guardar(u'M');
}

// A new request with one follow-up whose client's answer is long.
void Solicitud(const QString &respuesta)
{
    QVariantMap fila = SolicitudABM::FilaNueva();
    fila[QStringLiteral("idsolicitante")] = Fixtura::Persona(QStringLiteral("Solicitante"));
    fila[QStringLiteral("idtipoinmueble")] = 1;
    TFilasEnCache atributos, seguimientos;
    SolicitudABM::ConfigurarAtributos(atributos);
    SolicitudABM::ConfigurarSeguimientos(seguimientos);
    SeguimientoDeSolicitudABM::TSeguimiento s;
    s.fecha = QDate(2026, 5, 1);
    s.detalle = QStringLiteral("Primer llamado");
    s.idUsuario = 1;
    s.respuesta = respuesta;
    seguimientos.Agregar(SeguimientoDeSolicitudABM::Fila(s));
    SolicitudABM::Guardar(u'A', fila, atributos, seguimientos);
}

// An archived property with an operation, re-entered dropping its operations.
void ReIngreso(const QString &obs)
{
    FixturaInmuebles::TDatos d;
    d.codigo = QStringLiteral("RE1");
    d.idEstado = 6;
    d.archivado = 1;
    const int id = FixturaInmuebles::Inmueble(d);
    FixturaInmuebles::Operacion(id, 1, 1000);
    ReIngresoInmueble::ReIngresar(id, QDate(2026, 5, 1), obs, true);
}

// What each save writes: nothing of it may be on file after a refusal.
const QString Escrito = QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM Personas WHERE Nombre = 'Ana') + (SELECT COUNT(*) FROM OperacionesDeInmueble WHERE idOperacion = 2) "
    "+ (SELECT COUNT(*) FROM SL_Solicitudes) + (SELECT COUNT(*) FROM SL_SeguimientosDeSolicitud) "
    "+ (SELECT COUNT(*) FROM ReingresosDeInmuebles) + (SELECT COUNT(*) FROM Inmuebles WHERE codigo = 'RE1' AND archivado = 0)");
}

class TstTextosLargos : public QObject {
    Q_OBJECT

private slots:
    void guardar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("largo");
        QTest::addColumn<QString>("campo");
        QTest::newRow("persona: observaciones") << "persona" << 250 << "Observaciones";
        QTest::newRow("operación: observaciones") << "obs" << 200 << "Observaciones";
        QTest::newRow("operación: comentarios de la venta") << "obs2" << 200 << "Comentarios";
        QTest::newRow("seguimiento de solicitud: respuesta") << "solicitud" << 255 << "Respuesta";
        QTest::newRow("reingreso: observaciones") << "reingreso" << 255 << "Observaciones";
    }
    void guardar()
    {
        QFETCH(QString, caso);
        QFETCH(int, largo);
        QFETCH(QString, campo);
        const auto intentar = [&](const QString &texto) {
            if (caso == u"persona") Persona(texto);
            else if (caso == u"solicitud") Solicitud(texto);
            else if (caso == u"reingreso") ReIngreso(texto);
            else Operacion(caso, texto);
        };
        {
            TBaseDePrueba base;
            const int antes = Contar(Escrito);
            try {
                intentar(QString(largo + 1, u'x'));
                QFAIL("el texto de más se guardó");
            } catch (const EValidacion &e) {
                QCOMPARE(e.Lineas(), QStringList{QStringLiteral("- El texto de «%1» admite hasta %2 caracteres y tiene %3: "
                                                                "acórtelo para poder guardar.").arg(campo).arg(largo).arg(largo + 1)});
            }
            QCOMPARE(Contar(Escrito), antes);
            if (caso == u"reingreso") {
                QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM Inmuebles WHERE idEstado = 6 AND archivado = 1")), 1);
                QCOMPARE(Contar(QStringLiteral("SELECT COUNT(*) FROM OperacionesDeInmueble")), 1);
            }
        }
        // The most it takes is saved whole.
        TBaseDePrueba base;
        const int antes = Contar(Escrito);
        intentar(QString(largo, u'x'));
        QVERIFY(Contar(Escrito) > antes);
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstTextosLargos)
#include "tst_textos_largos.moc"
