// The person windows' own part: the editor's required fields, modes and
// country change, the follow-up dialog, the picker and the person field,
// the professions' codes and the follow-up report.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "db/FilasEnCache.h"
#include "FixturaPersonas.h"
#include "session/Globales.h"
#include "MensajesGuionados.h"
#include "widgets/ZupelControles.h"
#include "clients/rules/SeguimientoDePersonaABM.h"
#include "clients/windows/BuscarPersona.h"
#include "clients/windows/CampoPersona.h"
#include "clients/windows/InformeSeguimientosPersonas.h"
#include "clients/windows/PersonaABM.h"
#include "clients/rules/ProfesionesABM.h"
#include "clients/windows/ProfesionesABM.h"
#include "clients/windows/SeguimientoDePersonaABM.h"
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {
// The one text the `obligatorios` test expects in all three of its rows, whichever required field
// is missing.
const QString Obligatorios = QStringLiteral("¡Debe completar obligatoriamente los campos pintados de color ROJO!");

// Runs `accion` on the next modal dialog of type T once it is shown.
template <class T> void AlAbrirse(std::function<void(T *)> accion)
{
    // The zero timer fires from the next event loop to run, which is the one a modal dialog starts
    // for itself. So this has to be called before the code that opens the dialog; once that dialog
    // is open, the caller is blocked and can no longer act on it.
    QTimer::singleShot(0, [accion] {
        // topLevelWidgets() also returns hidden windows, so the visibility check keeps the action
        // away from a dialog of the same type that exists but is not on screen.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) return accion(d);
        // QFAIL marks the running test as failed but returns only from this lambda, not from the
        // test function.
        QFAIL("no se abrió el diálogo esperado");
    });
}
}

// Drives the person, follow-up, picker, profession and report windows by calling their action
// handlers directly, without exec(), and then checks result(), the widgets and the rows in the
// database. Each test builds its own TBaseDePrueba before any window, so tests share no rows and
// the windows are destroyed before the base. Messages a handler raises are scripted on a TGuion
// before the call. QtTest pairs a function ending in `_data` with the test of the same name and
// runs that test once per row.
class TstPersonasVentanas : public QObject {
    Q_OBJECT

private slots:
    void obligatorios_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("sinPais");
        QTest::addColumn<bool>("sinIva");
        // Each row breaks a single requirement. Here the country and the VAT condition keep what
        // Inicializar gave them, so the three spaces in the name are the only reason to refuse.
        QTest::newRow("nombre de blancos") << "   " << false << false;
        QTest::newRow("sin pais") << "Ana" << true << false;
        QTest::newRow("sin condicion de iva") << "Ana" << false << true;
    }
    void obligatorios()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, sinPais);
        QFETCH(bool, sinIva);
        TBaseDePrueba base;
        TFPersonaABM d;
        d.Inicializar(u'A', -1, QStringLiteral("Persona"));
        d.DBENombre->setText(nombre);
        // The value is nulled in the record itself, not through the combo, so the check on
        // accepting has to notice a null there.
        if (sinPais) d.Persona()->SetValor(QStringLiteral("idPais"), QVariant());
        if (sinIva) d.Persona()->SetValor(QStringLiteral("idCondIva"), QVariant());
        // A pending follow-up goes along so that the refused accept can be shown to write neither
        // the person nor its follow-ups.
        d.Seguimientos()->Agregar({{QStringLiteral("detalle"), QStringLiteral("x")}, {QStringLiteral("idEstado"), 1}});
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, Obligatorios);
            d.AAceptarExecute();
        }
        // Zero is QDialog's result until something closes it with another code, so here it means
        // the dialog did not accept. The two counts below then show that nothing was stored on the
        // way.
        QCOMPARE(d.result(), 0);
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM Personas")).Escalar().toInt(), 0);
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM SeguimientosDePersona")).Escalar().toInt(), 0);
    }

    void nuevaConDatosDeLaEmpresa()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (2, 'Uruguay')"));
        EjecutarSQL(QStringLiteral("UPDATE Empresa SET idProvincia = 7, idLocalidad = NULL WHERE idEmpresa = 1"));
        // Has to come after the UPDATE and before the dialog: the new person takes its province
        // from the company's data, and the test expects the 7 just written.
        InicializarGlobales();
        TFPersonaABM d;
        d.Inicializar(u'A', -1, QStringLiteral("Propietario"));
        QCOMPARE(d.Titulo(), QStringLiteral("Nuevo Propietario"));
        QCOMPARE(d.DBLCPais->Valor().toInt(), 1);
        QCOMPARE(d.DBLCProvincia->Valor().toInt(), 7);
        QCOMPARE(d.DBLCCondIva->Valor().toString(), QStringLiteral("CF"));
        // The id passed in was -1, yet the label shows 0 while the person has not been saved.
        QCOMPARE(d.LCodInterno->text(), QStringLiteral("0"));
        d.DBLCPais->SetValor(2); // as the user picks it
        // Changing the country has to clear the province in both places, the record that will be
        // saved and the combo the user sees. A 7 left in either would pair a province of the old
        // country with country 2.
        QVERIFY(d.Persona()->Valor(QStringLiteral("idProvincia")).isNull());
        QVERIFY(d.Persona()->Valor(QStringLiteral("idLocalidad")).isNull());
        QVERIFY(d.DBLCProvincia->Valor().isNull());
    }

    void modos_data()
    {
        QTest::addColumn<QChar>("modo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("soloLectura");
        // The QChar wrapper is needed because QtTest checks the stored type against the column's;
        // a bare u'D' is a char16_t and would not match.
        QTest::newRow("D") << QChar(u'D') << "Detalle de Garante" << true;
        QTest::newRow("M") << QChar(u'M') << "Modificación de Garante" << false;
    }
    void modos()
    {
        QFETCH(QChar, modo);
        QFETCH(QString, titulo);
        QFETCH(bool, soloLectura);
        TBaseDePrueba base;
        const int id = Fixtura::Persona(QStringLiteral("Ana"));
        Fixtura::Seguimiento(id, QStringLiteral("primero"));
        TFPersonaABM d;
        d.Inicializar(modo, id, QStringLiteral("Garante"));
        QCOMPARE(d.Titulo(), titulo);
        QCOMPARE(d.DBENombre->isReadOnly(), soloLectura);
        QCOMPARE(d.DBLCPais->isEnabled(), !soloLectura);
        // isHidden() is used because the dialog is never shown: isVisible() would be false for
        // every child, while isHidden() tells which ones were hidden on purpose.
        QCOMPARE(d.TBBotones->isHidden(), soloLectura);
        QCOMPARE(d.TBModificar->isHidden(), !soloLectura);
        QCOMPARE(d.Seguimientos()->Filas(), 1);
        if (soloLectura) {
            // In detail mode the request to modify comes out as the dialog's result, mrRetry, so
            // whoever opened the dialog learns of it from the result code.
            d.AModificarPersonaExecute();
            QCOMPARE(d.result(), TFPersonaABM::mrRetry);
        }
    }

    // Modify, then accept: GetIdPersona is this person's id; cancelling
    // after follow-up changes leaves the stored ones as they were.
    void modificarYCancelar()
    {
        TBaseDePrueba base;
        const int id = Fixtura::Persona(QStringLiteral("Ana"));
        // Inserted after Ana so that the newest id in the table is not hers; a GetIdPersona that
        // returned the last inserted id would fail the final check.
        Fixtura::Persona(QStringLiteral("Ultima"));
        Fixtura::Seguimiento(id, QStringLiteral("guardado"));
        {
            TFPersonaABM d;
            d.Inicializar(u'M', id, QStringLiteral("Persona"));
            // One removal and one addition, both made only in the dialog's own list. After
            // reject() the stored list must still be exactly "guardado": not empty, and without
            // "nuevo".
            d.Seguimientos()->Eliminar(0);
            d.Seguimientos()->Agregar({{QStringLiteral("detalle"), QStringLiteral("nuevo")}, {QStringLiteral("idEstado"), 1}});
            d.reject();
        }
        QCOMPARE(Fixtura::Seguimientos(id), QStringList{"guardado"});
        TFPersonaABM d;
        d.Inicializar(u'M', id, QStringLiteral("Persona"));
        d.DBENombre->setText(QStringLiteral("Ana María"));
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.GetIdPersona(), id);
    }

    // A new person saved from the dialog, with a follow-up added meanwhile.
    void altaDesdeElDialogo()
    {
        TBaseDePrueba base;
        TFPersonaABM d;
        d.Inicializar(u'A', -1, QStringLiteral("Persona"));
        d.DBENombre->setText(QStringLiteral("Nueva"));
        d.Seguimientos()->Agregar(SeguimientoDePersonaABM::Fila(u'A', QDate(2024, 1, 2), QStringLiteral("primer contacto"), 1));
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const int id = d.GetIdPersona();
        // These columns were never set by the test, so they show what saving fills in by itself:
        // company 1, state "A" and user 1. Finding the row by GetIdPersona() also proves that the
        // id is the new person's.
        TConsulta q(QStringLiteral("SELECT idEmpresa, Estado, idUsuario FROM Personas WHERE idPersona = :p"));
        q.Bind(QStringLiteral("p"), id).Exec();
        QVERIFY(q.Next());
        QCOMPARE(q.Valor(0).toInt(), 1);
        QCOMPARE(q.Valor(1).toString(), QStringLiteral("A"));
        QCOMPARE(q.Valor(2).toInt(), 1);
        QCOMPARE(Fixtura::Seguimientos(id), QStringList{"primer contacto"});
    }

    // The initial tab is remembered and applied again on each activation, not just the first: the
    // test moves to tab 2 and the next FormActivate returns to tab 1. Indexes count from zero.
    void solapaInicial()
    {
        TBaseDePrueba base;
        TFPersonaABM d;
        d.Inicializar(u'M', Fixtura::Persona(QStringLiteral("Ana")), QStringLiteral("Persona"));
        d.SetSolapaInicial(1);
        d.FormActivate();
        QCOMPARE(d.PCDatos->currentIndex(), 1);
        d.PCDatos->setCurrentIndex(2);
        d.FormActivate(); // back from a follow-up dialog
        QCOMPARE(d.PCDatos->currentIndex(), 1);
    }

    void dialogoDeSeguimiento()
    {
        TBaseDePrueba base;
        TFSeguimientoDePersonaABM d;
        d.Inicializar(u'A', QStringLiteral("Ana"));
        QCOMPARE(d.Titulo(), QStringLiteral("Nuevo Seguimiento"));
        QCOMPARE(d.LContador->text(), QStringLiteral("Escribió 0 caracteres de 255 diponibles."));
        QCOMPARE(d.IdEstado(), 1);
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::ListaErrores, QStringLiteral("- Falta indicar el detalle del seguimiento."));
            // Three spaces count as no detail at all, so the dialog stays open with its result at
            // 0.
            d.MDetalle->setPlainText(QStringLiteral("   "));
            d.AAceptarExecute();
        }
        QCOMPARE(d.result(), 0);
        // The limit also holds for text set from code, not only for typing: 300 characters go in
        // and Detalle() gives back 250.
        d.MDetalle->setPlainText(QString(300, u'x'));
        QCOMPARE(d.Detalle().size(), 250);
        TFSeguimientoDePersonaABM v;
        v.Inicializar(u'D', QStringLiteral("Ana"), {{QStringLiteral("detalle"), QStringLiteral("hola")}, {QStringLiteral("idEstado"), QVariant()}});
        QCOMPARE(v.IdEstado(), 1); // a null state shows as "Activo"
        QVERIFY(v.MDetalle->isReadOnly());
        QVERIFY(v.TBBotones->isHidden());
    }

    // With no persons in the base the picker has no row to take. Accepting must then neither close
    // it nor hand back a person, so idPersona stays 0.
    void buscadorVacioNoAcepta()
    {
        TBaseDePrueba base;
        TFBuscarPersona b;
        b.SetTipoPersona(QStringLiteral("GAR"));
        b.Inicializar();
        QVERIFY(b.qDatos->EstaVacia());
        b.AAceptarExecute();
        QCOMPARE(b.result(), 0);
        QCOMPARE(b.Persona().idPersona, 0);
    }

    void campoPersona_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("abrePicker");
        QTest::addColumn<bool>("queda");
        QTest::newRow("vacio") << "  " << false << false;
        // "ID" stands for the id of the person the test inserts. The rows are built before that
        // person exists, so the test swaps in the real number.
        QTest::newRow("conocido") << "ID" << false << true;
        QTest::newRow("desconocido, picker cancelado") << "9999" << true << false;
        QTest::newRow("no numerico, picker cancelado") << "abc" << true << false;
    }
    void campoPersona()
    {
        QFETCH(QString, texto);
        QFETCH(bool, abrePicker);
        QFETCH(bool, queda);
        TBaseDePrueba base;
        const int id = Fixtura::Persona(QStringLiteral("Ana"));
        QWidget ventana;
        // The field belongs to `ventana`, which deletes it when the test ends.
        auto *campo = new TCampoPersona(&ventana);
        campo->EId->setText(texto == u"ID" ? QString::number(id) : texto);
        bool abierto = false;
        // The closing of the picker is armed first because SalirDeLaCaja does not return while the
        // picker is open.
        if (abrePicker)
            AlAbrsePicker(abierto);
        campo->SalirDeLaCaja();
        QCOMPARE(abierto, abrePicker);
        // Only a known id stays. Blank text clears the field without asking, while "9999" and
        // "abc" open the picker, and cancelling it leaves id 0, both labels at the marker and an
        // empty box, so the rejected text does not linger.
        QCOMPARE(campo->IdPersona(), queda ? id : 0);
        QCOMPARE(campo->LNombre->text().trimmed(), queda ? QStringLiteral("Ana") : TCampoPersona::Marcador);
        QCOMPARE(campo->LTelefonos->text(), queda ? QStringLiteral("4444") : TCampoPersona::Marcador);
        QCOMPARE(campo->EId->text(), queda ? QString::number(id) : QString());
    }

    // Each agency numbers its own professions: another agency's codes neither
    // raise the next one nor block one; a code of its own is refused.
    void profesionesPorEmpresa()
    {
        TBaseDePrueba base;
        const int otra = Fixtura::Empresa(QStringLiteral("Otra"));
        EjecutarSQL(QStringLiteral("INSERT INTO Profesiones (idProfesion, descripcion, idEmpresa) VALUES (5, 'Escribano', :e)"),
                    {{QStringLiteral("e"), otra}});
        TFProfesionesABM v;
        v.Inicializar();
        QVERIFY(v.QTabla->EstaVacia()); // the other company's row is not listed
        v.AAgregarExecute();
        // The other agency already uses 5, so a numbering shared by all would propose 6 here. The
        // company has no professions yet and starts at 1.
        QCOMPARE(v.dbeCodigo->text(), QStringLiteral("1"));
        v.dbeCodigo->setText(QStringLiteral("5"));
        v.DBEDescripcion->setText(QStringLiteral("Martillero"));
        v.AAceptarPanelABMExecute();
        QVERIFY(!v.PanelAbierto());
        // Two rows now carry code 5, one per company, so the code alone does not identify a
        // profession.
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM Profesiones WHERE idProfesion = 5")).Escalar().toInt(), 2);
        v.AAgregarExecute();
        // The company's own highest code is now 5, which makes the next one 6.
        QCOMPARE(v.dbeCodigo->text(), QStringLiteral("6"));
        v.DBEDescripcion->setText(QStringLiteral("Tasador"));
        // Replaces the proposed 6 with a code this company already has. The save is refused and
        // the panel stays open, so what was typed can be corrected.
        v.dbeCodigo->setText(QStringLiteral("5"));
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("El código ya existe."));
            v.AAceptarPanelABMExecute();
        }
        QVERIFY(v.PanelAbierto());
    }

    // Deleting a profession removes the company's own row, whatever the
    // list shows of the company, and leaves another agency's same code.
    void eliminarProfesion()
    {
        TBaseDePrueba base;
        const int otra = Fixtura::Empresa(QStringLiteral("Otra"));
        EjecutarSQL(QStringLiteral("INSERT INTO Profesiones (idProfesion, descripcion, idEmpresa) VALUES (3, 'Escribano', :e), "
                                   "(3, 'Martillero', :p)"),
                    {{QStringLiteral("e"), otra}, {QStringLiteral("p"), UsuarioActual.idEmpresa}});
        TFProfesionesABM v;
        v.Inicializar();
        QVERIFY(!v.QTabla->EstaVacia());
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Confirmacion, QStringLiteral("eliminar"), 1);
            v.AEliminarExecute();
        }
        // The list must drop the row by itself, as Inicializar is not called again. The count of 1
        // below is the other agency's profession 3.
        QVERIFY(v.QTabla->EstaVacia());
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM Profesiones WHERE idProfesion = 3")).Escalar().toInt(), 1);
    }

    // A profession a person of the agency names is not deleted (the window
    // says why; the delete itself leaves it too, for a person named it
    // meanwhile), so no person later shows the next profession given its
    // number. Another agency's person does not hold it; once nobody names
    // it, it goes.
    void profesionQueUnaPersonaNombra()
    {
        TBaseDePrueba base;
        const int otra = Fixtura::Empresa(QStringLiteral("Otra"));
        EjecutarSQL(QStringLiteral("INSERT INTO Profesiones (idProfesion, descripcion, idEmpresa) VALUES (3, 'Martillero', :p)"),
                    {{QStringLiteral("p"), UsuarioActual.idEmpresa}});
        // Inserts a person with both profession fields given; in this test -2 fills the one that
        // names no profession of interest.
        const auto persona = [](const QString &nombre, int empresa, int profesion1, int profesion2) {
            EjecutarSQL(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa, idProfesion1, idprofesion2) "
                                       "VALUES (:n, 1, 'CF', :e, :p1, :p2)"),
                        {{QStringLiteral("n"), nombre}, {QStringLiteral("e"), empresa}, {QStringLiteral("p1"), profesion1},
                         {QStringLiteral("p2"), profesion2}});
        };
        // The two persons name profession 3 through different fields, the other agency's in the
        // first and the own agency's in the second. A check that looked only at idProfesion1 would
        // miss the person that matters.
        persona(QStringLiteral("De otra agencia"), otra, 3, -2);
        persona(QStringLiteral("Rematadora"), UsuarioActual.idEmpresa, -2, 3);
        const auto quedan = [] { return TConsulta(QStringLiteral("SELECT COUNT(*) FROM Profesiones WHERE idProfesion = 3")).Escalar().toInt(); };
        TFProfesionesABM v;
        v.Inicializar();
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Advertencia,
                          QString::fromUtf8("No se puede eliminar la profesión: una persona la tiene indicada."));
            v.AEliminarExecute();
        }
        QCOMPARE(quedan(), 1);
        // The statement itself keeps it while it is named.
        TConsulta q(ProfesionesABM::Sentencias().eliminar);
        // Runs the window's delete statement directly, skipping the window's earlier check. No
        // affected rows means the condition is part of the SQL, so it also covers a person saved
        // between the check and the delete.
        q.Bind(QStringLiteral("OLD_idProfesion"), 3).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
        QCOMPARE(q.FilasAfectadas(), 0);
        // Frees the profession within the agency. The other agency's person still names 3, yet the
        // window now asks for confirmation where it warned before, and the row goes.
        EjecutarSQL(QStringLiteral("UPDATE Personas SET idprofesion2 = -2 WHERE Nombre = 'Rematadora'"));
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Confirmacion, QStringLiteral("eliminar"), 1);
            v.AEliminarExecute();
        }
        QCOMPARE(quedan(), 0);
    }

    void informe_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QStringList>("detalles");
        // The expected lists are in alphabetical order because the test sorts what it reads; -1
        // selects every state.
        QTest::newRow("todos") << -1 << QStringList{"activo", "archivado", "finalizado"};
        QTest::newRow("finalizados") << 2 << QStringList{"finalizado"};
    }
    void informe()
    {
        QFETCH(int, estado);
        QFETCH(QStringList, detalles);
        TBaseDePrueba base;
        const int id = Fixtura::Persona(QStringLiteral("Ana"));
        Fixtura::Seguimiento(id, QStringLiteral("activo"), 1);
        Fixtura::Seguimiento(id, QStringLiteral("finalizado"), 2);
        Fixtura::Seguimiento(id, QStringLiteral("archivado"), 3);
        const int otra = Fixtura::Empresa(QStringLiteral("Otra"));
        Fixtura::Seguimiento(Fixtura::Persona(QStringLiteral("Ajena"), otra), QStringLiteral("ajeno"), 1, otra);
        TFInformeSeguimientosPersonas v;
        // The state is looked up by its data value, not by its position in the combo, and chosen
        // before Inicializar so that the rows read right after it follow the filter.
        v.DBLCEstado->setCurrentIndex(v.DBLCEstado->findData(estado));
        v.Inicializar();
        QStringList vistos;
        for (int f = 0; f < v.qInforme->FilasLeidas(); ++f) vistos << v.qInforme->Valor(f, QStringLiteral("detalle")).toString();
        // Sorting keeps the test independent of the order in which the report lists its rows.
        vistos.sort();
        QCOMPARE(vistos, detalles);
    }

    // The base holds no follow-ups, so asking for details must end in a message.
    void informeVacio()
    {
        TBaseDePrueba base;
        TFInformeSeguimientosPersonas v;
        v.Inicializar();
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("No se seleccionó ningun seguimiento."));
        v.AVerDetallesExecute();
    }

private:
    // Kept out of the private slots because QtTest would otherwise take it for a test. It notes
    // that the picker opened and cancels it, which lets the blocked SalirDeLaCaja go on; `abierto`
    // is held by reference, so it must outlive that call.
    static void AlAbrsePicker(bool &abierto)
    {
        AlAbrirse<TFBuscarPersona>([&abierto](TFBuscarPersona *b) {
            abierto = true;
            b->reject();
        });
    }
};

// The .moc include below is required because the Q_OBJECT class is declared in this .cpp and not
// in a header.
HALVORIN_PRUEBA(TstPersonasVentanas)
#include "tst_personas_ventanas.moc"
