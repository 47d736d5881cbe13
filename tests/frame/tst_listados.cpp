// A list window prints its grid as a listing through the report layer.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "MensajesGuionados.h"
#include "VentanasDePrueba.h"
#include "widgets/VistaPrevia.h"
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

// The subclass exists to route the print button to ImprimirListado; the other behaviour comes from
// TFPruebaABM. Declaring Q_OBJECT in a .cpp is why the moc output is included at the end.
class TFListadoImprimible : public TFPruebaABM {
    Q_OBJECT
public:
    using TFPruebaABM::TFPruebaABM;
    void AImprimirExecute() override { ImprimirListado({2}); }
};

class TstListados : public QObject {
    Q_OBJECT

private slots:
    void imprimirGrillaComoListado()
    {
        TBaseDePrueba base;
        TGuion sinCajas;
        Prueba::CrearTablas();
        Prueba::Agregar(1, QStringLiteral("Casa en Córdoba"));
        Prueba::Agregar(2, QStringLiteral("Depto céntrico"));
        QPointer<TFListadoImprimible> v = new TFListadoImprimible;
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v));
        QStringList textos;
        // This must be armed before the click: printing opens a modal preview, and the zero timer
        // fires inside that dialog's own event loop. The texts are copied before close(), which
        // lets click() return. If no preview is active, textos stays empty and the next check
        // fails.
        QTimer::singleShot(0, [&] {
            if (auto *vista = qobject_cast<TFVistaPrevia *>(QApplication::activeModalWidget())) {
                textos = vista->Documento().Textos(0);
                vista->close();
            }
        });
        v->TB_Imprimir->click();
        QVERIFY2(textos.contains(QStringLiteral("Listado de Pruebas")), qPrintable(textos.join(u'|')));
        QVERIFY(textos.contains(QStringLiteral("Casa en Córdoba")));
        QVERIFY(textos.contains(QStringLiteral("Depto céntrico")));
        delete v;
    }
};

HALVORIN_PRUEBA(TstListados)
#include "tst_listados.moc"
