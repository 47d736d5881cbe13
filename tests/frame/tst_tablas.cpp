// Code tables (edit panel, proposed and duplicate codes, required fields,
// failed saves and deletes, closing with pending edits) and the
// add-location dialogs.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "widgets/FormBaseABMSimple.h"
#include "base/Funciones.h"
#include "db/Dialecto.h"
#include "db/FuncionesBD.h"
#include "db/Transaccion.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "MensajesGuionados.h"
#include "windows/AgregarUbicacion.h"
#include "windows/NuevaLocalidad.h"
#include "windows/NuevaProvincia.h"
#include "windows/NuevoBarrio.h"
#include "VentanasDePrueba.h"
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// Expected text when a save is refused for an empty required field; camposObligatorios queues it
// just for the rows that must not save.
const QString Obligatorios = QStringLiteral("¡Debe completar obligatoriamente los campos pintados de color ROJO!");

// Reads one column of one code straight from the table, past the window and its list. It looks at
// company 1 alone, which matters when company 2 holds the same code: a missing own row then gives
// an empty value, not the other company's.
QVariant Columna(const QString &columna, int codigo)
{
    // A placeholder can stand for a value but not for a column name, so the name is pasted in with
    // arg and the code is bound. Pass column names as literals.
    return TConsulta(QStringLiteral("SELECT %1 FROM PruebaCodigos WHERE codigo = :c AND idEmpresa = 1").arg(columna))
        .Bind(QStringLiteral("c"), codigo)
        .Escalar();
}

// Replaces the whole text in one go, so a proposed code is overwritten rather than added to. No
// keys are pressed; teclasDelPanel types with QTest where the keys matter.
void Escribir(TDBZupelEdit *e, const QString &texto) { e->setText(texto); }
}

// Tests that need data build their own TBaseDePrueba, and the code table tests also call
// Prueba::CrearTablas, so the codes and counts they expect do not depend on the order in which
// tests run.
class TstTablas : public QObject {
    Q_OBJECT

private slots:
    void nombreDeLaTabla_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("en una linea") << "SELECT a FROM Tabla WHERE x = 1" << "Tabla";
        QTest::newRow("al final") << "SELECT a FROM Tabla" << "Tabla";
        QTest::newRow("con saltos") << "select a\nfrom Tabla\nwhere x" << "Tabla";
        // The letters "from" inside fromage must not count as the keyword, or the name would be
        // cut from the wrong place. The alias t after T1 must stay out of the result too.
        QTest::newRow("columna que empieza con from") << "SELECT fromage FROM T1 t" << "T1";
    }
    void nombreDeLaTabla()
    {
        QFETCH(QString, sql);
        QFETCH(QString, tabla);
        QCOMPARE(NombreTablaDeSQL(sql), tabla);
    }

    // Takes one window through an add, a repeated code that is refused and then corrected, and a
    // change. The steps build on each other: code 1 saved first is what makes 2 the next proposal
    // and 1 a duplicate.
    void codigosPropuestosYRepetidos()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        auto *v = new TFPruebaCodigos;
        v->Inicializar();
        v->AAgregarExecute();
        QVERIFY(v->PanelAbierto());
        QCOMPARE(v->LTitulo->text(), QStringLiteral("Agregar Prueba"));
        QCOMPARE(v->dbeCodigo->text(), QStringLiteral("1")); // an empty table starts at 1
        // While the panel is open the list is disabled, so the current row cannot be moved from it
        // in the middle of an edit.
        QVERIFY(!v->DBSG->isEnabled());
        Escribir(v->DBENombre, QStringLiteral("Primero"));
        v->AAceptarPanelABMExecute();
        QVERIFY(!v->PanelAbierto());
        QCOMPARE(v->QTabla->FilasLeidas(), 1);
        // The test types neither the date nor the state; the save fills them in. An added row gets
        // 'A' and fechaAlta, and the change further down turns the state to 'M' and sets fechaMod.
        QCOMPARE(ComoFecha(Columna(QStringLiteral("fechaAlta"), 1)), QDate::currentDate());
        QCOMPARE(Columna(QStringLiteral("estado"), 1).toString(), QStringLiteral("A"));

        v->AAgregarExecute();
        QCOMPARE(v->dbeCodigo->text(), QStringLiteral("2"));
        Escribir(v->dbeCodigo, QStringLiteral("1"));
        Escribir(v->DBENombre, QStringLiteral("Repetido"));
        {
            TGuion g;
            // The expected box is queued before the accept because the accept raises it before
            // returning.
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("El código ya existe. Por favor elija otro código."));
            v->AAceptarPanelABMExecute();
        }
        // A refused code leaves the panel open with the typed name in place, so correcting the
        // code to 5 is enough to save.
        QVERIFY(v->PanelAbierto());
        QCOMPARE(v->DBENombre->text(), QStringLiteral("Repetido"));
        Escribir(v->dbeCodigo, QStringLiteral("5"));
        v->AAceptarPanelABMExecute();
        QVERIFY(!v->PanelAbierto());
        // Codes 1 and 5: the refused attempt wrote nothing.
        QCOMPARE(Prueba::Contar(QStringLiteral("PruebaCodigos")), 2);
        QCOMPARE(v->ValorActual(QStringLiteral("codigo")).toInt(), 5); // the saved row is the current one

        // Modify: the code cannot change and is not checked.
        v->AModificarExecute();
        QVERIFY(!v->dbeCodigo->isEnabled());
        QCOMPARE(v->LTitulo->text(), QStringLiteral("Modificación de Prueba"));
        Escribir(v->DBENombre, QStringLiteral("Quinto"));
        v->AAceptarPanelABMExecute();
        QCOMPARE(Columna(QStringLiteral("nombre"), 5).toString(), QStringLiteral("Quinto"));
        QCOMPARE(Columna(QStringLiteral("estado"), 5).toString(), QStringLiteral("M"));
        QCOMPARE(ComoFecha(Columna(QStringLiteral("fechaMod"), 5)), QDate::currentDate());
        delete v;
    }

    // Another agency's codes neither raise the proposed code nor block one.
    void codigosDeOtraEmpresa()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        EjecutarSQL(QStringLiteral("INSERT INTO PruebaCodigos (codigo, nombre, idEmpresa) VALUES (3, 'Ajeno', 2), (7, 'Ajeno', 2)"));
        auto *v = new TFPruebaCodigos;
        v->Inicializar();
        QVERIFY(v->QTabla->EstaVacia()); // the list shows only the company's rows
        v->AAgregarExecute();
        // Counting every company's rows would propose 8, one past the 7 of company 2. Company 1
        // has none yet, so it starts at 1.
        QCOMPARE(v->dbeCodigo->text(), QStringLiteral("1"));
        // 7 is in use by company 2, yet company 1 may take it: both the window's check and the
        // table itself have to treat a code as unique per company.
        Escribir(v->dbeCodigo, QStringLiteral("7"));
        Escribir(v->DBENombre, QStringLiteral("Propio"));
        v->AAceptarPanelABMExecute();
        QVERIFY(!v->PanelAbierto());
        QCOMPARE(Columna(QStringLiteral("nombre"), 7).toString(), QStringLiteral("Propio"));
        v->AAgregarExecute();
        // The proposal is the company's highest code plus one, not the first gap: with 7 as its
        // single row it gives 8, although 1 to 6 are free.
        QCOMPARE(v->dbeCodigo->text(), QStringLiteral("8"));
        delete v;
    }

    void camposObligatorios_data()
    {
        // The column is a QVariant because obligatorios takes either a list of field names or one
        // name as a plain string, and the two forms treat blanks differently.
        QTest::addColumn<QVariant>("campos");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("guarda");
        const QVariant lista = QStringList{QStringLiteral("codigo"), QStringLiteral("nombre")};
        QTest::newRow("lista con blancos") << lista << "   " << false;
        QTest::newRow("lista vacia") << lista << "" << false;
        QTest::newRow("lista completa") << lista << "Uno" << true;
        // The same three blanks that the list form refuses are accepted here: with a single field
        // name, blanks count as a value.
        QTest::newRow("un campo con blancos") << QVariant(QStringLiteral("nombre")) << "   " << true;
        QTest::newRow("un campo nulo") << QVariant(QStringLiteral("nombre")) << "" << false;
        QTest::newRow("ninguno") << QVariant(QString()) << "" << true;
    }
    void camposObligatorios()
    {
        QFETCH(QVariant, campos);
        QFETCH(QString, nombre);
        QFETCH(bool, guarda);
        TBaseDePrueba base;
        Prueba::CrearTablas();
        auto *v = new TFPruebaCodigos;
        v->obligatorios = campos;
        v->Inicializar();
        v->AAgregarExecute();
        // The code keeps the value the panel proposed, so nombre alone decides whether the save
        // goes through.
        Escribir(v->DBENombre, nombre);
        {
            TGuion g;
            if (!guarda) g.s().Esperar(IServicioMensajes::TTipo::Informacion, Obligatorios);
            v->AAceptarPanelABMExecute();
        }
        QCOMPARE(v->PanelAbierto(), !guarda);
        QCOMPARE(Prueba::Contar(QStringLiteral("PruebaCodigos")), guarda ? 1 : 0);
        delete v;
    }

    // A save that fails keeps the panel open; closing the window then asks,
    // and a Yes that fails again, or Cancel, keeps the window and the edits.
    void guardadoQueFallaYCierre()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        EjecutarSQL(QStringLiteral("INSERT INTO PruebaCodigos (codigo, nombre, idEmpresa) VALUES (1, 'Uno', 1)"));
        // QPointer turns null when the window is destroyed, which lets the checks after each
        // close() tell a window that stayed from one that is gone.
        QPointer<TFPruebaCodigos> v = new TFPruebaCodigos;
        v->ValidarCodigo = false; // the database refuses the repeated code instead
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v));
        v->AAgregarExecute();
        Escribir(v->dbeCodigo, QStringLiteral("1"));
        Escribir(v->DBENombre, QStringLiteral("Otro"));
        const QString fallo = QStringLiteral("No se pudo realizar la operación. Verifique que los datos sean correctos y que los códigos no se repitan!\n\n");
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Advertencia, fallo);
            v->AAceptarPanelABMExecute();
        }
        QVERIFY(v->PanelAbierto());
        QCOMPARE(v->DBENombre->text(), QStringLiteral("Otro"));
        const QString pregunta = QStringLiteral("Desea guardar los cambios realizados ?");
        {
            TGuion g;
            // Answer 0 is Yes: the save is tried again, the database refuses code 1 once more, and
            // the second box follows the question. close() must then return false.
            g.s().Esperar(IServicioMensajes::TTipo::Opciones, pregunta, 0).Esperar(IServicioMensajes::TTipo::Advertencia, fallo);
            QVERIFY(!v->close());
        }
        QVERIFY(v && v->PanelAbierto());
        {
            TGuion g;
            // Answer 2 is Cancel. No warning is queued after the question, since no save is
            // attempted.
            g.s().Esperar(IServicioMensajes::TTipo::Opciones, pregunta, 2);
            QVERIFY(!v->close());
        }
        QVERIFY(v && v->PanelAbierto());
        {
            TGuion g;
            // Answer 1 drops the edits and lets the window close.
            g.s().Esperar(IServicioMensajes::TTipo::Opciones, pregunta, 1);
            QVERIFY(v->close());
        }
        // The window is destroyed some time after close() returns, so the check keeps the event
        // loop running until the pointer clears.
        QTRY_VERIFY(!v);
        QCOMPARE(Prueba::Contar(QStringLiteral("PruebaCodigos")), 1);
    }

    void eliminarConDependencias()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        EjecutarSQL(QStringLiteral("INSERT INTO PruebaCodigos (codigo, nombre, idEmpresa) VALUES (1, 'Usado', 1), (2, 'Libre', 1)"));
        EjecutarSQL(QStringLiteral("INSERT INTO PruebaUsoCodigo (codigo, idEmpresa) VALUES (1, 1)"));
        auto *v = new TFPruebaCodigos;
        v->Inicializar();
        {
            TGuion g;
            // In a confirmation, answer 1 goes ahead with the delete. The row in use is the
            // current one after opening, and the database refuses to delete it because
            // PruebaUsoCodigo refers to it.
            g.s().Esperar(IServicioMensajes::TTipo::Confirmacion, QStringLiteral("Confirma que desea eliminar el item seleccionado?"), 1)
                .Esperar(IServicioMensajes::TTipo::Advertencia, QStringLiteral("No se pudo eliminar el item. Verifique que no tenga dependencias!\n\n"));
            v->AEliminarExecute();
        }
        QCOMPARE(v->QTabla->FilasLeidas(), 2);
        // Rows count from 0, so this is the second one, code 2, which nothing refers to.
        v->DBSG->IrAFila(1);
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Confirmacion, {}, 1);
            v->AEliminarExecute();
        }
        QCOMPARE(v->QTabla->FilasLeidas(), 1);
        QCOMPARE(Prueba::Contar(QStringLiteral("PruebaCodigos")), 1);
        delete v;
    }

    // Enter and Esc belong to the panel, and do nothing while it is closed.
    void teclasDelPanel()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        EjecutarSQL(QStringLiteral("INSERT INTO PruebaCodigos (codigo, nombre, idEmpresa) VALUES (1, 'Uno', 1)"));
        // No box is queued for the whole test: none of these keys should raise one.
        TGuion sinCajas;
        QPointer<TFPruebaCodigos> v = new TFPruebaCodigos;
        v->show();
        // Keyboard focus needs an active window, not just a visible one; without it
        // QApplication::focusWidget() could be null below.
        QVERIFY(QTest::qWaitForWindowActive(v));
        v->DBSG->setFocus();
        QTest::keyClick(v->DBSG, Qt::Key_Return);
        QTest::keyClick(v->DBSG, Qt::Key_Escape);
        QVERIFY(!v->PanelAbierto());
        QVERIFY(v->isVisible());
        QTest::keyClick(v->DBSG, Qt::Key_Insert);
        QVERIFY(v->PanelAbierto());
        QTRY_VERIFY(v->panelClient->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!v->PanelAbierto());
        QTest::keyClick(v->DBSG, Qt::Key_Insert);
        QTest::keyClicks(v->DBENombre, QStringLiteral("Dos"));
        QTest::keyClick(v->DBENombre, Qt::Key_Return);
        QVERIFY(!v->PanelAbierto());
        // The panel closed with Esc saved nothing, so the second Insert still proposes 2 and the
        // typed name lands under that code.
        QCOMPARE(Columna(QStringLiteral("nombre"), 2).toString(), QStringLiteral("Dos"));
        delete v;
    }

    // Each place hangs from the one made before it: the province's number is the parent of the
    // locality, and the locality's is the parent of the neighbourhood.
    void nuevasUbicaciones()
    {
        TBaseDePrueba base;
        TFNuevaProvincia p;
        p.Inicializar(u'A', 1, -1);
        auto *nombre = p.findChild<TDBZupelEdit *>();
        auto *padre = p.findChild<TDBZupelLookupComboBox *>();
        QCOMPARE(padre->currentText(), QStringLiteral("Argentina"));
        QVERIFY(!padre->isEnabled());
        Escribir(nombre, QStringLiteral("   "));
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Debe ingresar el nombre de la nueva provincia."));
            p.AAceptar->trigger();
        }
        // The dialog is not run with exec(), so result() keeps its initial Rejected until an
        // accept succeeds.
        QCOMPARE(p.result(), int(QDialog::Rejected));
        Escribir(nombre, QStringLiteral("Provincia Nueva"));
        p.AAceptar->trigger();
        QCOMPARE(p.result(), int(QDialog::Accepted));
        // 26 follows the highest province number in a fresh test database. Adding provinces to
        // that data changes this number here and in agregarDesdeElModuloDeDatos.
        QCOMPARE(p.IdNuevo, 26);
        QCOMPARE(GetNombreProvincia(26), QStringLiteral("Provincia Nueva"));

        TFNuevaLocalidad l;
        l.Inicializar(u'A', 26, -1);
        Escribir(l.findChild<TDBZupelEdit *>(), QStringLiteral("Localidad Nueva"));
        l.AAceptar->trigger();
        QVERIFY(l.IdNuevo > 0);
        QCOMPARE(GetNombreLocalidad(l.IdNuevo), QStringLiteral("Localidad Nueva"));

        TFNuevoBarrio b;
        b.Inicializar(u'A', l.IdNuevo, -1);
        QCOMPARE(b.findChild<TDBZupelLookupComboBox *>()->currentText(), QStringLiteral("Localidad Nueva"));
        Escribir(b.findChild<TDBZupelEdit *>(), QStringLiteral("Centro"));
        b.AAceptar->trigger();
        TConsulta q(QStringLiteral("SELECT idBarrio, idEmpresa, estado, idLocalidad FROM Barrios WHERE nombre = 'Centro'"));
        q.Exec();
        QVERIFY(q.Next());
        QCOMPARE(b.IdNuevo, q.Valor(0).toInt());
        QCOMPARE(q.Valor(1).toInt(), 1);
        QCOMPARE(q.Valor(2).toString(), QStringLiteral("A"));
        QCOMPARE(q.Valor(3).toInt(), l.IdNuevo);

        TFNuevaProvincia otroModo; // only 'A' is served
        otroModo.Inicializar(u'M', 1, 3);
        otroModo.AAceptar->trigger();
        QCOMPARE(otroModo.result(), int(QDialog::Rejected));
    }

    // The one way into the shared place catalogue, on both engines: the
    // row under the next number with its name trimmed and bound as text, or
    // nothing and the reason.
    void agregarUbicacion_data()
    {
        QTest::addColumn<bool>("provincia");
        QTest::addColumn<int>("padre");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("error"); // empty: added
        QTest::newRow("provincia") << true << 1 << " Tierra Nueva " << "";
        // The quote and the SQL after it must be stored as plain text. At 40 characters the name
        // is within the limit of 50, so length does not refuse it first.
        QTest::newRow("localidad con comillas") << false << 1 << "O'Higgins'); DELETE FROM Localidades; --" << "";
        QTest::newRow("sin nombre") << true << 1 << "  " << "Falta el nombre";
        // One character over the limit.
        QTest::newRow("nombre largo") << false << 1 << QString(51, u'x') << "50 caracteres";
        QTest::newRow("sin provincia") << false << 999 << "Nada" << "No existe la provincia";
        QTest::newRow("sin país") << true << 999 << "Nada" << "No existe el país";
    }

    void agregarUbicacion()
    {
        QFETCH(bool, provincia);
        QFETCH(int, padre);
        QFETCH(QString, nombre);
        QFETCH(QString, error);
        TBaseDePrueba base;
        QSqlDatabase db = base.Db();
        const QString tabla = provincia ? QStringLiteral("Provincias") : QStringLiteral("Localidades");
        const QString clave = provincia ? QStringLiteral("idProvincia") : QStringLiteral("idLocalidad");
        const int mayor = TConsulta(QStringLiteral("SELECT MAX(%1) FROM %2").arg(clave, tabla)).Escalar().toInt();
        QString mensaje;
        int id = 0;
        try {
            TTransaccion t;
            id = Dialecto::AgregarUbicacion(db, provincia ? Dialecto::TUbicacion::Provincia : Dialecto::TUbicacion::Localidad,
                                            padre, nombre);
            t.Confirmar();
        } catch (const EZupel &e) {
            mensaje = e.Mensaje();
        }
        // The highest number shows both outcomes: one more after an add, unchanged after a
        // refusal. It would also expose rows deleted by the name that carries SQL.
        QCOMPARE(TConsulta(QStringLiteral("SELECT MAX(%1) FROM %2").arg(clave, tabla)).Escalar().toInt(), error.isEmpty() ? mayor + 1 : mayor);
        if (!error.isEmpty()) {
            QVERIFY2(mensaje.contains(error), qPrintable(mensaje));
            return;
        }
        QCOMPARE(id, mayor + 1);
        QCOMPARE(TConsulta(QStringLiteral("SELECT Nombre FROM %1 WHERE %2 = :id").arg(tabla, clave)).Bind(QStringLiteral("id"), id).Escalar().toString(),
                 nombre.trimmed());
    }

    void agregarDesdeElModuloDeDatos()
    {
        TBaseDePrueba base;
        // Starts as true so that the check after the first call proves the call itself cleared it.
        bool ok = true;
        int id = 0;
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Para agregar una Provincia, antes debe indicar el país de la misma."))
                .Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Para agregar un barrio, antes debe indicar la localidad del mismo."));
            AgregarProvincia(*base.Dm(), -1, ok, id);
            QVERIFY(!ok);
            AgregarBarrio(*base.Dm(), -1, ok, id);
        }
        // AgregarProvincia does not return until its modal dialog closes, so the filling-in is
        // scheduled beforehand and runs inside the dialog's own event loop.
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<TFNuevaProvincia *>(QApplication::activeModalWidget());
            if (!d) {
                // Any other modal window is closed before failing; left open, it would keep the
                // call below from returning.
                if (QWidget *w = QApplication::activeModalWidget()) w->close();
                QFAIL("No se abrió el diálogo de la provincia nueva");
            }
            Escribir(d->findChild<TDBZupelEdit *>(), QStringLiteral("Desde el módulo"));
            d->AAceptar->trigger();
        });
        AgregarProvincia(*base.Dm(), 1, ok, id);
        QVERIFY(ok);
        QCOMPARE(id, 26);
        bool esta = false;
        for (int f = 0; f < base.Dm()->qProvincias()->rowCount(); ++f)
            esta |= base.Dm()->qProvincias()->index(f, 0).data().toInt() == 26;
        QVERIFY(esta); // the lookup was reopened
    }
};

HALVORIN_PRUEBA(TstTablas)
#include "tst_tablas.moc"
