// The text boxes of this subsystem's editors take at most what their
// columns hold, typed or pasted; and a text that still reaches a save too
// long (one stored before the limit held, shown whole) is refused through
// the real editor with the field's name, nothing written, the editor open.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaInmuebles.h"
#include "FixturaPersonas.h"
#include "MensajesGuionados.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/OperacionInmuebleABM.h"
#include "clients/windows/PaginaInmueblePublicos.h"
#include "clients/windows/PaginaInmuebleTasacion.h"
#include "clients/windows/PersonaABM.h"
#include "clients/windows/ProfesionesABM.h"
#include "clients/windows/ReIngresoInmueble.h"
#include "clients/windows/SeguimientoDeSolicitudABM.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

namespace {
// An editor opened as the user opens it, and one of its boxes.
struct TCaso {
    std::unique_ptr<QWidget> ventana;
    QWidget *caja = nullptr;
};

TCaso Abrir(const QString &caja)
{
    TCaso c;
    if (caja.startsWith(u"persona")) {
        auto *d = new TFPersonaABM;
        d->Inicializar(u'A', -1, QStringLiteral("Persona"));
        c.caja = caja.endsWith(u"nombre") ? static_cast<QWidget *>(d->DBENombre) : d->DBMObs;
        c.ventana.reset(d);
    } else if (caja.startsWith(u"operación")) {
        auto *d = new TFOperacionInmuebleABM;
        d->Inicializar(u'A', 0, {}, false);
        c.caja = caja.endsWith(u"comentarios") ? d->MObs2 : d->MObs;
        c.ventana.reset(d);
    } else if (caja.startsWith(u"seguimiento")) {
        auto *d = new TFSeguimientoDeSolicitudABM;
        d->Inicializar(u'A');
        c.caja = caja.endsWith(u"respuesta") ? static_cast<QWidget *>(d->MRespuesta) : d->MEDetalle;
        c.ventana.reset(d);
    } else if (caja.startsWith(u"reingreso")) {
        auto *d = new TFReIngresoInmueble;
        c.caja = d->MObs;
        c.ventana.reset(d);
    } else if (caja.startsWith(u"inmueble")) {
        auto *d = new TFInmuebleABM;
        d->Inicializar(u'A', 0);
        c.caja = caja.endsWith(u"comentarios") ? static_cast<QWidget *>(d->PTasacion->DBMObsTasacion) : d->PPublicos->DBEDireccion;
        c.ventana.reset(d);
    } else if (caja.startsWith(u"profesión")) {
        auto *d = new TFProfesionesABM;
        d->Inicializar();
        d->AAgregarExecute();
        c.caja = d->DBEDescripcion;
        c.ventana.reset(d);
    }
    return c;
}

QString Texto(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
    return qobject_cast<const QPlainTextEdit *>(w)->toPlainText();
}
}

class TstTextosVentanas : public QObject {
    Q_OBJECT

private slots:
    void cajas_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<int>("largo");
        QTest::newRow("persona: nombre") << "persona: nombre" << 50;
        QTest::newRow("persona: observaciones") << "persona: observaciones" << 250;
        QTest::newRow("operación: observaciones") << "operación: observaciones" << 200;
        QTest::newRow("operación: comentarios") << "operación: comentarios" << 200;
        QTest::newRow("seguimiento de solicitud: detalle") << "seguimiento: detalle" << 255;
        QTest::newRow("seguimiento de solicitud: respuesta") << "seguimiento: respuesta" << 255;
        QTest::newRow("reingreso: observaciones") << "reingreso: observaciones" << 255;
        QTest::newRow("inmueble: dirección") << "inmueble: dirección" << 50;
        QTest::newRow("tasación: comentarios") << "inmueble: comentarios" << 600;
        QTest::newRow("profesión, en su panel") << "profesión" << 50;
    }
    void cajas()
    {
        QFETCH(QString, caja);
        QFETCH(int, largo);
        TBaseDePrueba base;
        ParametrosEmpresa.verTasacionInmueble = true;
        TCaso c = Abrir(caja);
        QVERIFY(c.caja);
        QCOMPARE(LargoDeTexto(c.caja), largo);
        QTest::keyClicks(c.caja, QString(largo + 5, u'a'));
        QCOMPARE(Texto(c.caja).size(), largo);
        // Pasted over the whole text: cut to what fits.
        if (auto *e = qobject_cast<QLineEdit *>(c.caja)) {
            e->selectAll();
            e->insert(QString(largo + 5, u'b'));
        } else {
            auto *m = qobject_cast<QPlainTextEdit *>(c.caja);
            m->selectAll();
            m->insertPlainText(QString(largo + 5, u'b'));
        }
        QCOMPARE(Texto(c.caja), QString(largo, u'b'));
    }

    // A person's remarks stored longer than their column (written before the
    // limit held) show whole; saving them unshortened is refused naming the
    // field, the person stays as stored and the editor open.
    void guardadoDemasiadoLargo()
    {
        TBaseDePrueba base;
        const int id = Fixtura::Persona(QStringLiteral("Ana"));
        TFPersonaABM d;
        d.Inicializar(u'M', id, QStringLiteral("Persona"));
        d.DBMObs->setPlainText(QString(300, u'x')); // as a longer stored text loads
        QCOMPARE(d.DBMObs->toPlainText().size(), 300);
        d.DBENombre->setText(QStringLiteral("Ana María"));
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::ListaErrores,
                      QStringLiteral("- El texto de «Observaciones» admite hasta 250 caracteres y tiene 300"));
        d.AAceptarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(TConsulta(QStringLiteral("SELECT Nombre FROM Personas WHERE idPersona = :id")).Bind(QStringLiteral("id"), id)
                     .Escalar().toString(),
                 QStringLiteral("Ana"));
        // Shortened to fit, it saves.
        QTextCursor cursor = d.DBMObs->textCursor();
        cursor.movePosition(QTextCursor::End);
        for (int i = 0; i < 50; ++i) cursor.deletePreviousChar();
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(TConsulta(QStringLiteral("SELECT Obs FROM Personas WHERE idPersona = :id")).Bind(QStringLiteral("id"), id)
                     .Escalar().toString(),
                 QString(250, u'x'));
    }
};

HALVORIN_PRUEBA(TstTextosVentanas)
#include "tst_textos_ventanas.moc"
