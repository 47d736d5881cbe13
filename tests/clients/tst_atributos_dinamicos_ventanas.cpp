// What the attribute windows themselves do: the value dialog on an empty catalogue
// and with a new attribute added from it, its checks by type, a value
// being modified, the new-attribute dialog's check, and the catalogue
// window that only adds.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "db/Consulta.h"
#include "MensajesGuionados.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include "clients/rules/AtributoDinamicoABM.h"
#include "clients/rules/NuevoAtributoDinamico.h"
#include "clients/windows/AtributoDinamicoABM.h"
#include "clients/windows/AtributosDinamicosABM.h"
#include "clients/windows/NuevoAtributoDinamico.h"
#include "clients/windows/RegistroClientes.h"
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
using TTipo = IServicioMensajes::TTipo;

// Runs `accion` on the next modal dialog of type T once it is shown.
template <class T> void AlAbrirse(std::function<void(T *)> accion)
{
    // A modal dialog blocks its caller, so the action has to be queued before the call that opens
    // it; the dialog's own event loop then runs it. Hence AlAbrirse is called first and the
    // opening action after it.
    QTimer::singleShot(0, [accion] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) return accion(d);
        // QFAIL returns from the lambda alone: it records the failure, and the test function goes
        // on.
        QFAIL("no se abrió el diálogo esperado");
    });
}

// The only tab shown, or -1 when the pages are hidden.
int PaginaVisible(const TFAtributoDinamicoABM &d)
{
    // isHidden tells whether the pages themselves were hidden, even in a dialog that is not on
    // screen, where isVisible would be false for its children. Two mistakes have codes of their
    // own: -2 for more than one tab shown, and -3 when the shown tab is not the current one.
    if (d.PCValores->isHidden()) return -1;
    int visible = -1;
    for (int i = 0; i < d.PCValores->count(); ++i)
        if (d.PCValores->isTabVisible(i)) {
            if (visible >= 0) return -2;
            visible = i;
        }
    return visible == d.PCValores->currentIndex() ? visible : -3;
}
}

class TstAtributosDinamicosVentanas : public QObject {
    Q_OBJECT

private slots:
    // The fields read typed numbers and the texts print them with the locale's separators, so
    // "1234,5" and "1.234,50" need this setting.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // A fresh catalogue: the dialog opens, refuses to accept, and the
    // attribute added from it is listed, chosen and shown with its page.
    void catalogoVacio()
    {
        TBaseDePrueba base;
        TFAtributoDinamicoDeInmuebleABM d;
        QCOMPARE(d.Titulo(), QStringLiteral("Atributo"));
        QVERIFY(d.Inicializar(u'A'));
        // With no attributes there is no type to show a page for, so the pages are hidden as a
        // whole.
        QCOMPARE(PaginaVisible(d), -1);
        {
            // The expected box is announced before the accept that shows it, and the inner block
            // limits the script to this one call.
            TGuion g;
            g.s().Esperar(TTipo::Informacion, AtributoDinamicoABM::MensajeIncompleto);
            d.AAceptarExecute();
        }
        // A refused accept leaves the result at 0, so the dialog was not accepted and can be used
        // further on.
        QCOMPARE(d.result(), 0);
        // Queued before ANuevoAtributoExecute, which opens the dialog and does not return until it
        // closes. Type 6 is chosen so that the page shown afterwards is the range of amounts.
        AlAbrirse<TFNuevoAtributoDinamico>([](TFNuevoAtributoDinamico *n) {
            n->DBLTipo->SetValor(6);
            n->MEDescripcion->setText(QStringLiteral("Expensas"));
            n->AAceptarExecute();
            if (n->isVisible()) n->reject(); // a refused accept fails below instead of hanging
        });
        {
            TGuion g; // no box expected
            d.ANuevoAtributoExecute();
            QVERIFY2(g.s().mostrados.isEmpty(), qPrintable(g.s().mostrados.join(u'|')));
        }
        // The first attribute of an empty catalogue gets id 1. The list must have been read again,
        // as it had nothing to choose when the dialog opened.
        QCOMPARE(d.DBLAtributo->Valor().toInt(), 1);
        QCOMPARE(d.DBLAtributo->currentText(), QStringLiteral("Expensas"));
        QCOMPARE(PaginaVisible(d), d.PCValores->indexOf(d.TSRangoImporte));
        d.MFEValorImpDesde->setText(QStringLiteral("1234,5"));
        d.MFEValorImpHasta->setText(QStringLiteral("2000"));
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The field text "1234,5" becomes an amount of 12345000 units of 1/10 000, so the check
        // does not depend on how the value is printed.
        QCOMPARE(d.GetAtributo().valorImporteRangoDesde.Raw(), qint64(12345000));
        QCOMPARE(d.GetAtributo().GetValorComoTexto(), QStringLiteral("Desde 1.234,50 Hasta 2.000,00"));
    }

    void aceptar_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto"); // typed in the type's (first) field
        QTest::addColumn<QString>("mensaje"); // a piece of the box shown; "" when accepted
        // A refused accept must leave the value as it was, so these rows expect the default text
        // of the type: "0", "0,00" or an empty text.
        QTest::addColumn<QString>("valor");   // GetValorComoTexto afterwards (unchanged when refused)
        QTest::newRow("texto") << 1 << "Pileta" << "" << "Pileta";
        QTest::newRow("texto de blancos") << 1 << "   " << AtributoDinamicoABM::MensajeIncompleto << "";
        QTest::newRow("entero") << 2 << "1500" << "" << "1.500";
        QTest::newRow("entero mal ingresado") << 2 << "15x" << "no es un número entero" << "0";
        QTest::newRow("importe") << 3 << "99,99" << "" << "99,99";
        QTest::newRow("importe mal ingresado") << 3 << "9,9,9" << "no es un importe" << "0,00";
        QTest::newRow("si-no") << 4 << "" << "" << "No";
        // The point is not taken as a decimal mark in an integer field. The message names the
        // bound, since the page has two fields.
        QTest::newRow("rango entero mal ingresado") << 5 << "1.5" << "«Desde» no es un número entero" << "Desde 0 Hasta 0";
    }
    void aceptar()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QString, valor);
        TBaseDePrueba base;
        // This attribute takes id 1 and is the one the dialog starts with, so the attribute under
        // test has to be chosen and the page has to follow the change.
        NuevoAtributoDinamico::Insertar(QStringLiteral("Otro"), 1);
        const int id = NuevoAtributoDinamico::Insertar(QStringLiteral("Probado"), tipo);
        TFAtributoDinamicoDeSolicitudABM d;
        QCOMPARE(d.Titulo(), QStringLiteral("Nuevo Atributo"));
        QVERIFY(d.Inicializar(u'A'));
        QCOMPARE(d.DBLAtributo->Valor().toInt(), 1);
        d.SeleccionarAtributo(id);
        // The pages stand in the order of the types, so type 1 is page 0 and type 5 is page 4.
        QCOMPARE(PaginaVisible(d), tipo - 1);
        // Only the first field of the page is filled; the upper bound of a range keeps its
        // default. For a yes/no the text column is unused and the button is set instead.
        switch (tipo) {
        case 1: d.MEValorTexto->setText(texto); break;
        case 2: d.MFEValorNumerico->setText(texto); break;
        case 3: d.MFEValorImporte->setText(texto); break;
        case 4: d.RBNo->setChecked(true); break;
        case 5: d.MFEValorRNDesde->setText(texto); break;
        }
        d.MEDescValor->setText(QStringLiteral("detalle"));
        {
            TGuion g;
            if (!mensaje.isEmpty()) g.s().Esperar(TTipo::Informacion, mensaje);
            d.AAceptarExecute();
        }
        QCOMPARE(d.result(), mensaje.isEmpty() ? int(QDialog::Accepted) : 0);
        QCOMPARE(d.GetAtributo().GetValorComoTexto(), valor);
        // The description is valid in each case, yet a refused accept does not store it either:
        // the value takes the fields together or not at all.
        QCOMPARE(d.GetAtributo().descValor, mensaje.isEmpty() ? QStringLiteral("detalle") : QString());
    }

    // Modifying a stored value keeps its attribute.
    void modificar()
    {
        TBaseDePrueba base;
        const int id = NuevoAtributoDinamico::Insertar(QStringLiteral("Ambientes"), 5);
        // The row is made by hand and neither the property nor the value is in the base. The
        // dialog works from this map and looks up just the attribute's definition.
        const QVariantMap fila{{"idDetalle", 7}, {"idInmueble", 3}, {"idAtributoDinamico", id}, {"descValor", "d"},
                               {"valorNumericoRangoDesde", 2}, {"valorNumericoRangoHasta", 4}};
        TFAtributoDinamicoDeInmuebleABM d;
        QVERIFY(d.Inicializar(u'M', fila));
        // The stored columns depend on the attribute's type, so an existing value cannot change
        // its attribute, neither by the list nor by adding a new one.
        QVERIFY(!d.DBLAtributo->isEnabled());
        QVERIFY(!d.ANuevoAtributo->isEnabled());
        QVERIFY(!d.BBNuevo->isEnabled());
        QCOMPARE(PaginaVisible(d), d.PCValores->indexOf(d.TSRangoNumerico));
        QCOMPARE(d.MFEValorRNHasta->Value(), 4.0);
        d.MFEValorRNHasta->setText(QStringLiteral("6"));
        d.AAceptarExecute();
        // The ids of the row must survive the edit, as a later save finds the row by them. The
        // lower bound was not touched and stays at 2.
        QCOMPARE(d.GetAtributo().idDetalle, 7);
        QCOMPARE(d.GetAtributo().idInmueble, 3);
        QCOMPARE(d.GetAtributo().GetValorComoTexto(), QStringLiteral("Desde 2 Hasta 6"));
    }

    void nuevoAtributoSinDescripcion()
    {
        TBaseDePrueba base;
        TFNuevoAtributoDinamico n;
        QCOMPARE(n.DBLTipo->Valor().toInt(), 1);
        // One entry for each of the six types that come with the base.
        QCOMPARE(n.DBLTipo->count(), 6);
        n.MEDescripcion->setText(QStringLiteral("   "));
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, NuevoAtributoDinamico::MensajeSinDescripcion);
            n.AAceptarExecute();
        }
        QCOMPARE(n.result(), 0);
        // With no rows Escalar gives an invalid variant, which proves that nothing was written
        // before the check.
        QVERIFY(!TConsulta(QStringLiteral("SELECT 1 FROM AtributosDinamicos")).Escalar().isValid());
    }

    // The catalogue lists every company's attributes, adds with the next id
    // even when the one shown was taken meanwhile, and refuses the rest.
    void catalogo()
    {
        TBaseDePrueba base;
        RegistroClientes::Registrar();
        QVERIFY(RegistroVentanas::Registrada(QStringLiteral("TFAtributosDinamicosABM")));
        // The attribute of another company takes id 1 before the window opens, so the list must
        // show it and the numbering must count it.
        EjecutarSQL(QStringLiteral("INSERT INTO Empresa (Nombre, idPais) VALUES ('Otra', 1)"));
        EjecutarSQL(QStringLiteral("INSERT INTO AtributosDinamicos (idAtributoDinamico, descAtributo, idTipoAtributo, idEmpresa) "
                                   "VALUES (1, 'De otra empresa', 2, (SELECT MAX(idEmpresa) FROM Empresa))"));
        TFAtributosDinamicosABM v;
        v.Inicializar();
        QCOMPARE(v.QTabla->Valor(0, QStringLiteral("descTipoAtributo")).toString(), TTipoDeAtributo(2).descTipoAtributo);
        // Both actions share the same refusal, so they are called through member pointers with a
        // new script for each.
        for (auto accion : {&TFAtributosDinamicosABM::AModificarExecute, &TFAtributosDinamicosABM::AEliminarExecute}) {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, TFAtributosDinamicosABM::MensajeNoPermitido);
            (v.*accion)();
        }
        v.AAgregarExecute();
        // The code shown is a forecast made when the panel opens. The insertion just below takes
        // that 2, so the accept has to compute the id again and save with 3.
        QCOMPARE(v.dbeCodigo->text(), QStringLiteral("2"));
        NuevoAtributoDinamico::Insertar(QStringLiteral("De otro usuario"), 1);
        v.DBEDescripcion->setText(QStringLiteral("Balcón"));
        v.DBMLTipo->SetValor(4);
        v.AAceptarPanelABMExecute();
        QVERIFY(!v.PanelAbierto());
        TConsulta q(QStringLiteral("SELECT idTipoAtributo, idEmpresa, estado FROM AtributosDinamicos WHERE idAtributoDinamico = 3"));
        q.Exec();
        QVERIFY(q.Next());
        QCOMPARE(q.Valor(0).toInt(), 4);
        // The row is saved under company 1, although the window lists attributes of any company.
        QCOMPARE(q.Valor(1).toInt(), 1);
        QCOMPARE(q.Valor(2).toString(), QStringLiteral("A"));
        QStringList filas;
        for (int i = 0; i < v.QTabla->FilasLeidas(); ++i)
            filas << v.QTabla->Valor(i, QStringLiteral("descAtributo")).toString();
        // The list was read again after saving and is in name order, not in order of id: the new
        // row, with the highest id, comes first.
        QCOMPARE(filas, (QStringList{"Balcón", "De otra empresa", "De otro usuario"}));
    }
};

HALVORIN_PRUEBA(TstAtributosDinamicosVentanas)
#include "tst_atributos_dinamicos_ventanas.moc"
