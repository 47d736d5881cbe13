// What the property core windows do themselves: the publication dialog's lines, the
// types window (prefix per company, locked prefix and counter, whole
// numbers, delete while in use), the catalogue of kinds of fixed expense
// (add only, reference codes refused) and the re-entry dialog.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaInmuebles.h"
#include "MensajesGuionados.h"
#include "base/Funciones.h"
#include "widgets/ZupelControles.h"
#include "clients/windows/GastosFijosGenericosABM.h"
#include "clients/windows/PublicacionInmuebleABM.h"
#include "clients/windows/ReIngresoInmueble.h"
#include "clients/windows/TiposInmueblesABM.h"
#include <QCheckBox>
#include <QLabel>
#include <QTest>

using FixturaInmuebles::Columna;
using Tipo = IServicioMensajes::TTipo;

// The tests call the dialogs' Execute handlers directly, then look at the dialog's state, and at
// the database where one is used. Messages are scripted with a TGuion: the expectation is queued
// before the call that raises it, and its block closes before the results are compared.
// TBaseDePrueba is declared ahead of the window, so it is destroyed after it.
class TstInmueblesVentanas : public QObject {
    Q_OBJECT

private slots:
    void publicacion_data()
    {
        QTest::addColumn<QString>("portal");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("lineas");
        // Portal first, link second: the two lines are expected as one message joined with a line
        // break, so their order here is part of what is checked.
        const QString sinPortal = QStringLiteral("- Debe indicar el nombre del Portal Web.");
        const QString sinLink = QStringLiteral("- Debe indicar el link a la publicación.");
        QTest::newRow("completa") << "Portal" << "https://portal.example/1" << QStringList{};
        // Three blanks count as no link at all, so a test for emptiness without trimming would let
        // this row through.
        QTest::newRow("link en blanco") << "Portal" << "   " << QStringList{sinLink};
        QTest::newRow("ambos en blanco") << "" << " " << QStringList{sinPortal, sinLink};
    }
    void publicacion()
    {
        QFETCH(QString, portal);
        QFETCH(QString, link);
        QFETCH(QStringList, lineas);
        TFPublicacionInmuebleABM d;
        d.Inicializar(u'A', 0);
        d.EPortal->setText(portal);
        d.ELink->setText(link);
        {
            TGuion g;
            if (!lineas.isEmpty()) g.s().Esperar(Tipo::ListaErrores, lineas.join(u'\n'));
            d.AAceptarExecute();
        }
        QCOMPARE(d.result() == QDialog::Accepted, lineas.isEmpty());
        if (lineas.isEmpty()) QCOMPARE(d.Link(), link.trimmed());
    }

    void altaDeTipo_data()
    {
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QString>("indice");
        QTest::addColumn<QString>("mensaje"); // empty: saved
        QTest::newRow("sigla libre") << "ZZ" << "0" << "";
        // The type CA already exists in the test database; ca differs from it only in case and
        // must still be taken as the same prefix.
        QTest::newRow("sigla de la empresa en minúsculas") << "ca" << "0" << "La sigla ya está registrada, por favor elija otra.";
        QTest::newRow("índice no entero") << "ZZ" << "x1" << "debe ser un número entero";
        QTest::newRow("sin sigla") << "" << "0" << "¡Debe completar obligatoriamente";
    }
    void altaDeTipo()
    {
        QFETCH(QString, sigla);
        QFETCH(QString, indice);
        QFETCH(QString, mensaje);
        TBaseDePrueba base;
        TFTiposInmueblesABM v;
        v.Inicializar();
        v.AAgregarExecute();
        QVERIFY(v.PanelAbierto());
        QVERIFY(v.DBESigla->isEnabled());
        v.DBENombre->setText(QStringLiteral("Cabaña"));
        v.DBESigla->setText(sigla);
        v.DBEIndice->setText(indice);
        v.DBEDiaVto->setText(QStringLiteral("12"));
        v.DBEInicioMora->setText(QStringLiteral("3"));
        v.DBCAplicaTope->setChecked(true);
        {
            TGuion g;
            if (!mensaje.isEmpty()) g.s().Esperar(Tipo::Informacion, mensaje);
            v.AAceptarPanelABMExecute();
        }
        // A refusal keeps the panel open so the data typed can be corrected; a save closes it.
        QCOMPARE(v.PanelAbierto(), !mensaje.isEmpty());
        // The row is looked up by name because a refused add has no id to ask for; without a row
        // the value is invalid, which shows that nothing was stored.
        const QVariant id = TConsulta(QStringLiteral("SELECT idTipo FROM TiposDeInmuebles WHERE Nombre = 'Cabaña'")).Escalar();
        QCOMPARE(id.isValid(), mensaje.isEmpty());
        if (mensaje.isEmpty()) {
            QCOMPARE(GetDiaVtoDelTipo(id.toInt()), 12);
            QVERIFY(ComoBool(Columna(QStringLiteral("SELECT aplicaTopeFacturableAlq FROM TiposDeInmuebles WHERE idTipo = :id"), id.toInt())));
        }
    }

    void modificarYEliminarTipo()
    {
        TBaseDePrueba base;
        FixturaInmuebles::TDatos d;
        d.archivado = 1; // an archived property still holds its type
        FixturaInmuebles::Inmueble(d);
        TFTiposInmueblesABM v;
        v.Inicializar();
        QVERIFY(v.Ubicar(QStringLiteral("Sigla"), QStringLiteral("CA")));
        v.AModificarExecute();
        QVERIFY(!v.DBESigla->isEnabled());
        QVERIFY(!v.DBEIndice->isEnabled());
        // These two writes go round the disabled controls and change the edited record itself. The
        // save must still drop them: Sigla stays CA and indice stays 0, while the name, set
        // through its control in the same save, does change.
        v.RegistroEdicion->SetValor(QStringLiteral("Sigla"), QStringLiteral("XX"));
        v.RegistroEdicion->SetValor(QStringLiteral("indice"), 40);
        v.DBENombre->setText(QStringLiteral("Casa de campo"));
        v.AAceptarPanelABMExecute();
        QVERIFY(!v.PanelAbierto());
        QCOMPARE(Columna(QStringLiteral("SELECT Sigla FROM TiposDeInmuebles WHERE idTipo = :id"), 1).toString(), QStringLiteral("CA"));
        QCOMPARE(Columna(QStringLiteral("SELECT indice FROM TiposDeInmuebles WHERE idTipo = :id"), 1).toInt(), 0);
        QCOMPARE(Columna(QStringLiteral("SELECT Nombre FROM TiposDeInmuebles WHERE idTipo = :id"), 1).toString(), QStringLiteral("Casa de campo"));

        QVERIFY(v.Ubicar(QStringLiteral("Sigla"), QStringLiteral("CA")));
        {
            TGuion g;
            g.s().Esperar(Tipo::Informacion, QStringLiteral("El Tipo de Inmueble está asociado a inmuebles registrados"));
            v.AEliminarExecute();
        }
        QVERIFY(Columna(QStringLiteral("SELECT 1 FROM TiposDeInmuebles WHERE idTipo = :id"), 1).isValid());
    }

    void gastosGenericos()
    {
        TBaseDePrueba base;
        TFGastosFijosGenericosABM v;
        v.Inicializar();
        {
            TGuion g;
            // The last argument is the scripted answer: 0 declines and the panel stays closed, 1
            // in the next block accepts and it opens.
            g.s().Esperar(Tipo::Confirmacion, QStringLiteral("Se aseguró que el gasto no esté ya cargado?"), 0);
            v.AAgregarExecute();
        }
        QVERIFY(!v.PanelAbierto());
        {
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, QString(), 1);
            v.AAgregarExecute();
        }
        QVERIFY(v.PanelAbierto());
        v.DBEDescripcion->setText(QStringLiteral("MO"));
        {
            TGuion g;
            // MO is refused with a message that quotes it, and the panel stays open, so the next
            // lines continue the same add with another description.
            g.s().Esperar(Tipo::Informacion, QStringLiteral("«MO»"));
            v.AAceptarPanelABMExecute();
        }
        QVERIFY(v.PanelAbierto());
        v.DBEDescripcion->setText(QStringLiteral("Expensas del edificio"));
        v.AAceptarPanelABMExecute();
        QVERIFY(!v.PanelAbierto());
        // The test never sets codigo; the window derives it, here as the first five characters of
        // Expensas del edificio.
        QCOMPARE(ComoTexto(v.ValorActual(QStringLiteral("codigo"))), QStringLiteral("Expen"));
        {
            TGuion g;
            g.s().Esperar(Tipo::Informacion, QStringLiteral("No está permitido modificar un gasto genérico."));
            g.s().Esperar(Tipo::Informacion, QStringLiteral("No está permitido eliminar un gasto genérico."));
            v.AModificarExecute();
            v.AEliminarExecute();
        }
        QVERIFY(!v.PanelAbierto());
    }

    void reIngreso_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("encontrado");
        // The property created by the test has the code CA1, so this row shows that the search
        // ignores case.
        QTest::newRow("código en minúsculas") << "ca1" << true;
        QTest::newRow("código inexistente") << "ZZ9" << false;
        QTest::newRow("sin código") << "" << false;
    }
    void reIngreso()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, encontrado);
        TBaseDePrueba base;
        FixturaInmuebles::TDatos datos;
        // State 3 is the starting point; a confirmed re-entry moves the property to state 1, and
        // the other rows must leave it at 3.
        datos.idEstado = 3;
        const int id = FixturaInmuebles::Inmueble(datos);
        TFReIngresoInmueble d;
        QCOMPARE(d.DTPFecha->date(), QDate::currentDate());
        {
            TGuion g;
            // Three outcomes: a known code loads silently, an unknown one is reported, and no code
            // raises nothing until the accept.
            if (!codigo.isEmpty() && !encontrado) g.s().Esperar(Tipo::Informacion, QStringLiteral("No se encontró un inmueble"));
            d.SetCodigoInmueble(codigo);
        }
        // The box shows the code as stored, CA1 for a typed ca1, and is left empty when the search
        // fails, so ZZ9 does not remain there.
        QCOMPARE(d.ECodigoInm->text(), encontrado ? QStringLiteral("CA1") : QString());
        QCOMPARE(d.LDescripcion->text(), encontrado ? QStringLiteral("(CA1) Casa En San Martín 123") : QStringLiteral("..........................."));
        {
            TGuion g;
            // The same accept either asks for confirmation, answered here with 1, or complains
            // that no property is given, because the failed search has left none selected.
            if (encontrado) g.s().Esperar(Tipo::Confirmacion, QStringLiteral("RE INGRESAR"), 1);
            else g.s().Esperar(Tipo::Informacion, QStringLiteral("Debe indicar el inmueble a Re ingresar."));
            d.AAceptarExecute();
        }
        QCOMPARE(d.result() == QDialog::Accepted, encontrado);
        QCOMPARE(Columna(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), id).toInt(), encontrado ? 1 : 3);
    }

private:
    static int GetDiaVtoDelTipo(int id)
    {
        return Columna(QStringLiteral("SELECT diaVto FROM TiposDeInmuebles WHERE idTipo = :id"), id).toInt();
    }
};

HALVORIN_PRUEBA(TstInmueblesVentanas)
#include "tst_inmuebles_ventanas.moc"
