// The windows of scheduled concepts: the concept dialog (its checks keep it
// open, its boxes stop at their columns, through the registry it answers the
// fields), the list of a contract (add with its cash row, refusals, the
// question, the accept writing everything) and the report (filters, month
// names, total, the payments window opened through the registry).
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "MensajesGuionados.h"
#include "base/Funciones.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/ConceptosProgramados.h"
#include "collections/windows/InformeConceptosProgramados.h"
#include "collections/windows/RegistroCobranzas.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

namespace CP = ConceptosProgramados;
using Tipo = IServicioMensajes::TTipo;
using FixturaCobranzas::Contar;
using FixturaCobranzas::Escalar;

namespace {
// Acts on the next modal dialog of type T once it is shown.
template <class T> void AlAbrir(std::function<void(T &)> hacer)
{
    // The zero timer fires when an event loop next runs, which here is the one the modal dialog
    // starts. So AlAbrir has to be called before the call that opens the dialog, because that call
    // does not return until the dialog closes. The function is copied into the timer and outlives
    // this scope.
    QTimer::singleShot(0, [hacer] {
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        // A modal of another type is closed first, so that the call waiting on it returns and the
        // test run does not hang. QFAIL then records the failure, but it returns from this lambda
        // alone, not from the test method.
        if (!d) {
            if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
            QFAIL("no se abrió el diálogo esperado");
        }
        // The function has to leave the dialog closed, normally by accepting it, or the code that
        // opened it goes on waiting.
        hacer(*d);
    });
}

// Fills the boxes as a user would, with text for the amount so that the edit's own parsing takes
// part. The month is 1 to 12 while the combo counts from 0: 8 selects index 7, Agosto.
void Llenar(TFConceptoProgramadoABM &d, int mes, int anio, const QString &concepto, const QString &monto, bool caja = false)
{
    d.CBMes->setCurrentIndex(mes - 1);
    d.SEAnio->setValue(anio);
    d.EConcepto->setText(concepto);
    d.EMonto->setText(monto);
    d.CBGenerarCaja->setChecked(caja);
}

TAlquiler Cargado(int id)
{
    TAlquiler a;
    a.Cargar(id);
    return a;
}

// Writes a concept straight to the table, past the windows, and returns its idConcepto. The side
// is the end of the table name, "Inquilinos" or "Propietarios". The amount goes to SQL as text
// with a decimal point, as in "100.5", not with the comma the windows show.
int Concepto(const QString &lado, int alquiler, const QString &descripcion, const QString &monto, int mes, int anio,
             bool caja = false)
{
    const int id = FixturaCobranzas::Insertar(
        QStringLiteral("INSERT INTO ConceptosProgramados%1 (idAlquiler, descripcion, monto, mes, anio, idEmpresa) "
                       "VALUES (:a, :d, :m, :mes, :anio, 1) RETURNING idConcepto").arg(lado),
        {{QStringLiteral("a"), alquiler}, {QStringLiteral("d"), descripcion}, {QStringLiteral("m"), monto},
         {QStringLiteral("mes"), mes}, {QStringLiteral("anio"), anio}});
    // The cash flag is set in the tenants' table by name, so pass caja only together with
    // "Inquilinos".
    if (caja)
        EjecutarSQL(QStringLiteral("UPDATE ConceptosProgramadosInquilinos SET incluirEnCaja = 1 WHERE idConcepto = :c"),
                    {{QStringLiteral("c"), id}});
    return id;
}

// Reads the model's own text and ignores any delegate. That is enough for the list, whose model
// already gives month names; the report's month column needs Mostrado.
QString Celda(const QAbstractItemModel *m, int fila, int columna) { return m->data(m->index(fila, columna)).toString(); }

// What a grid shows in a cell, through the column's delegate.
QString Mostrado(const QTableView *v, int fila, int columna)
{
    // A delegate set for the column wins over the one set for the whole view, the same order the
    // view follows when painting. If neither is a QStyledItemDelegate, the plain model text is
    // returned.
    const QModelIndex i = v->model()->index(fila, columna);
    auto *d = qobject_cast<QStyledItemDelegate *>(v->itemDelegateForColumn(columna));
    if (!d) d = qobject_cast<QStyledItemDelegate *>(v->itemDelegate());
    return d ? d->displayText(i.data(), QLocale()) : i.data().toString();
}
}

// One database serves the whole class, and init empties the concept, payment and cash tables
// before each test and each data row. Contracts are not deleted, so every test that needs one
// creates its own and none may count on how many exist. The windows are mostly driven by calling
// their actions directly; only what opens a modal dialog needs AlAbrir, and expected messages are
// announced to a TGuion beforehand.
class TstConceptosVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase()
    {
        // The expected texts depend on this locale: "1.350,50" has a point for thousands and a
        // comma for decimals. It must be set before the windows are built, since a
        // default-constructed QLocale takes the default of that moment.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        m_base = std::make_unique<TBaseDePrueba>();
        RegistroCobranzas::Registrar();
    }
    // Releases the database as the last step of the run instead of leaving it to the destructor of
    // the test object.
    void cleanupTestCase() { m_base.reset(); }
    void init()
    {
        // Concepts go before the payments they may point at through idPagoAplicado, and tenant
        // payments before the owner settlements they name in idPagoApropietario. The report reads
        // across contracts, so leftover concepts would show up in later tests.
        for (const char *t : {"ENTRADA_SALIDA", "ConceptosProgramadosInquilinos", "ConceptosProgramadosPropietarios", "PagosAlquilerEnc",
                              "PagosAlquilerPropEnc"})
            EjecutarSQL(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    void registrados()
    {
        // The two dialogs are looked up by their typed keys, the report by its class name as a
        // string. All three depend on the Registrar call in initTestCase.
        QVERIFY(RegistroVentanas::DialogoRegistrado(DialogosCobranzas::ConceptoProgramadoABM));
        QVERIFY(RegistroVentanas::DialogoRegistrado(DialogosCobranzas::ConceptosProgramadosParaInquilino));
        QVERIFY(RegistroVentanas::Registrada(QStringLiteral("TFInformeConceptosProgramados")));
    }

    void dialogoAltaYModificacion()
    {
        TFConceptoProgramadoABM d;
        // Contract 0 will do here because nothing is accepted: the test looks only at the starting
        // values and at what Datos reads back.
        d.Inicializar(TModoConceptoProgramadoABM::Alta, 0);
        QCOMPARE(d.Titulo(), QStringLiteral("Nuevo Concepto"));
        QCOMPARE(d.CBMes->currentText(), MesEnLetras(QDate::currentDate().month()));
        QCOMPARE(d.SEAnio->value(), QDate::currentDate().year());
        // The two spaces before "caja" are part of the caption being compared.
        QCOMPARE(d.CBGenerarCaja->text(), QStringLiteral("Generar movimiento de  caja"));
        // The concept box stops at its column's 100 characters.
        d.EConcepto->setText(QString(120, u'x'));
        QCOMPARE(d.Datos().descripcion, QString(100, u'x'));
        CP::TDatosConcepto c;
        c.mes = 11;
        c.anio = 2025;
        c.descripcion = QStringLiteral("Expensas extraordinarias");
        c.monto = Currency::Parse(QStringLiteral("-250"));
        c.incluirEnCaja = true;
        // The same dialog is initialised a second time, so the given values must replace
        // everything left from before, including the 100 letters in the concept box.
        d.Inicializar(TModoConceptoProgramadoABM::Modificacion, 0, c);
        QCOMPARE(d.Titulo(), QString::fromUtf8("Modificación del Concepto"));
        QCOMPARE(d.CBMes->currentText(), QStringLiteral("Noviembre"));
        const CP::TDatosConcepto leido = d.Datos();
        QCOMPARE(leido.anio, 2025);
        QCOMPARE(leido.descripcion, c.descripcion);
        QCOMPARE(leido.monto, c.monto);
        QVERIFY(leido.incluirEnCaja);
    }

    // The checks keep the dialog open with their lines; a valid one closes.
    void dialogoValida_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("lineas"); // "" accepted
        // All the refusals come in a single list, one per line, in the order month, concept,
        // amount. The amount "0" counts as missing.
        QTest::newRow("mes pagado, sin concepto ni monto")
            << 3 << "" << "0" << (CP::MesPagadoInquilino + u'\n' + CP::FaltaConcepto + u'\n' + CP::FaltaMonto);
        // April follows the paid March, so the month passes. A negative amount is a valid credit;
        // being below zero is no reason to refuse it.
        QTest::newRow("mes siguiente, crédito") << 4 << "Bonificación" << "-250" << "";
    }
    void dialogoValida()
    {
        QFETCH(int, mes);
        QFETCH(QString, concepto);
        QFETCH(QString, monto);
        QFETCH(QString, lineas);
        const int alquiler = FixturaAlquiler::Contrato();
        // The payment covers March 2024, which is what makes month 3 refused and month 4 accepted
        // in the data rows.
        FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), 3}, {QStringLiteral("NroMesPagado"), 3},
                                          {QStringLiteral("AnioPagado"), 2024}});
        TFConceptoProgramadoABM d;
        d.Inicializar(TModoConceptoProgramadoABM::Alta, alquiler);
        // The paid-month check is requested by its own call, after Inicializar has given the
        // dialog its contract.
        d.SetValidarMesPagadoInquilino();
        Llenar(d, mes, 2024, concepto, monto);
        TGuion g;
        // The script must know the message before the accept runs. For the accepted row nothing is
        // announced.
        if (!lineas.isEmpty()) g.s().Esperar(Tipo::ListaErrores, lineas);
        d.AAceptarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        // The dialog is never shown. Its result starts as Rejected, so a refused accept leaves it
        // there and only a passed one turns it into Accepted.
        QCOMPARE(d.result() == QDialog::Accepted, lineas.isEmpty());
    }

    // Through the registry the owner side opens it with its own check on
    // and gets the fields back; a movement already booked is shown, not changed.
    void dialogoPorRegistro()
    {
        const int alquiler = FixturaAlquiler::Contrato();
        // The settlement runs from November 2024 to February 2025, across the year end. January
        // 2025 lies inside it although its month number is below 11, so a check on month numbers
        // alone would miss it.
        const int prop = FixturaCobranzas::Insertar(
            QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, mesPagado, anioPagado, mesPagadoHasta, anioPagadoHasta, "
                           "idEmpresa) VALUES (:a, 11, 2024, 2, 2025, 1) RETURNING idPago"),
            {{QStringLiteral("a"), alquiler}});
        // Ties a tenant payment to that settlement through idPagoApropietario.
        FixturaCobranzas::Pago(alquiler, {{QStringLiteral("idPagoApropietario"), prop}});
        TInicioConceptoProgramadoABM inicio;
        inicio.modo = TModoConceptoProgramadoABM::Modificacion;
        inicio.idAlquiler = alquiler;
        inicio.validarMesLiquidadoPropietario = true;
        // With the movement already booked both cash controls are disabled, yet the ticked value
        // must still come back in the answer, as the last check of the test confirms.
        inicio.movimientoGuardado = true;
        inicio.datos.mes = 1;
        inicio.datos.anio = 2025;
        inicio.datos.descripcion = QStringLiteral("Pintura");
        inicio.datos.monto = Currency::FromInt(900);
        inicio.datos.incluirEnCaja = true;
        TGuion g;
        // One message is expected for two accepts: the first is refused for January, the second
        // passes.
        g.s().Esperar(Tipo::ListaErrores, CP::MesLiquidadoPropietario);
        AlAbrir<TFConceptoProgramadoABM>([](TFConceptoProgramadoABM &d) {
            QVERIFY(!d.CBGenerarCaja->isEnabled());
            QVERIFY(!d.CBRecaudadora->isEnabled());
            d.AAceptarExecute(); // January 2025 was settled: it stays open
            QVERIFY(d.isVisible());
            // Index 2 is March, the first month after the settled range.
            d.CBMes->setCurrentIndex(2);
            d.EMonto->setText(QStringLiteral("950"));
            d.AAceptarExecute();
        });
        // Waits here until the queued function has accepted the dialog. The answer is an optional,
        // so it is tested for a value before its fields are read.
        const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::ConceptoProgramadoABM, nullptr, inicio);
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QVERIFY(r.has_value());
        QCOMPARE(r->mes, 3);
        QCOMPARE(r->anio, 2025);
        QCOMPARE(r->descripcion, QStringLiteral("Pintura"));
        QCOMPARE(r->monto, Currency::FromInt(950));
        QVERIFY(r->incluirEnCaja);
    }

    void listaAgregarYAceptar()
    {
        const int alquiler = FixturaAlquiler::Contrato({}, QStringLiteral("L1"));
        TFConceptosProgramadosParaInquilino v;
        v.Inicializar(Cargado(alquiler));
        QCOMPARE(v.Titulo(), QStringLiteral("Conceptos programados para el Inquilino"));
        // Only the start of the label is compared: the caption "Inquilino: " and then the
        // beginning of the tenant's name from the fixture.
        QVERIFY(v.LPersona->text().startsWith(QStringLiteral("Inquilino: Inquilino")));
        QVERIFY(v.LInmueble->text().startsWith(QStringLiteral("Inmueble: ")));
        QCOMPARE(v.LNota->text(), CP::NotaInquilino);
        QVERIFY(v.CBSoloPendientes->isChecked());
        // Queued before AgregarConcepto, which opens the dialog and waits for it.
        AlAbrir<TFConceptoProgramadoABM>([](TFConceptoProgramadoABM &d) {
            QCOMPARE(d.Titulo(), QStringLiteral("Nuevo Concepto"));
            Llenar(d, 8, 2030, QStringLiteral("Reparación"), QStringLiteral("-300"), true);
            d.AAceptarExecute();
        });
        v.AgregarConcepto();
        QCOMPARE(v.Conceptos().Filas(), 1);
        const QAbstractItemModel *m = v.Grilla->model();
        QCOMPARE(Celda(m, 0, 0), QString::fromUtf8("Reparación"));
        QCOMPARE(Celda(m, 0, 1), QStringLiteral("Agosto"));
        QCOMPARE(Celda(m, 0, 3), QStringLiteral("-300,00"));
        QCOMPARE(Celda(m, 0, 4), CP::NoAplicado);
        QCOMPARE(Celda(m, 0, 5), QString::fromUtf8("Sí"));
        // The new concept is in the grid but not yet in the table: the list works in memory until
        // it is accepted.
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosInquilinos")), 0);
        v.AAceptarExecute();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosInquilinos")), 1);
        // The accept also wrote the cash row, because the box was ticked. Its text combines the
        // "L1" given to the contract with the concept's description, and the amount of -300 gives
        // a movement "S".
        QCOMPARE(Escalar(QStringLiteral("SELECT Movimiento || ' ' || Concepto FROM ENTRADA_SALIDA")).toString(),
                 QString::fromUtf8("S Alquiler ( L1 - 7 ) Reparación"));
    }

    // Opened through the registry with "agregar", it runs Agregar at once.
    void listaPorRegistroAgrega()
    {
        const int alquiler = FixturaAlquiler::Contrato();
        AlAbrir<TFConceptoProgramadoABM>([](TFConceptoProgramadoABM &d) {
            Llenar(d, 5, 2031, QStringLiteral("Cerrajería"), QStringLiteral("1200"));
            d.AAceptarExecute();
            // Queued after the inner dialog has been accepted, so when the timer fires the list is
            // the active modal again. Queued earlier, it would find the concept dialog and fail.
            AlAbrir<TFConceptosProgramadosParaInquilino>([](TFConceptosProgramadosParaInquilino &v) {
                QCOMPARE(v.Conceptos().Filas(), 1);
                v.AAceptarExecute();
            });
        });
        // Both fields are named, so the order here has to follow their order in the struct.
        const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::ConceptosProgramadosParaInquilino, nullptr,
                                                      {.idAlquiler = alquiler, .agregar = true});
        QVERIFY(r.has_value());
        QCOMPARE(Escalar(QStringLiteral("SELECT descripcion FROM ConceptosProgramadosInquilinos")).toString(), QString::fromUtf8("Cerrajería"));
    }

    void listaEliminar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<int>("quedan");
        // The answer -1 marks the cases where no question is expected; 0 is no and 1 is yes. An
        // applied concept is refused outright, and one without a cash row goes without asking.
        QTest::newRow("aplicado: rechazado") << "aplicado" << -1 << 1;
        QTest::newRow("con caja: no") << "caja" << 0 << 1;
        QTest::newRow("con caja: sí") << "caja" << 1 << 0;
        QTest::newRow("simple") << "simple" << -1 << 0;
    }
    void listaEliminar()
    {
        QFETCH(QString, caso);
        QFETCH(int, respuesta);
        QFETCH(int, quedan);
        const int alquiler = FixturaAlquiler::Contrato();
        const int id = Concepto(QStringLiteral("Inquilinos"), alquiler, QStringLiteral("Arreglo"), QStringLiteral("100"), 6, 2030,
                                caso == QStringLiteral("caja"));
        if (caso == QStringLiteral("aplicado"))
            EjecutarSQL(QStringLiteral("UPDATE ConceptosProgramadosInquilinos SET idPagoAplicado = :p WHERE idConcepto = :c"),
                        {{QStringLiteral("p"), FixturaCobranzas::Pago(alquiler, {})}, {QStringLiteral("c"), id}});
        TFConceptosProgramadosParaInquilino v;
        // The box starts ticked and would hide the applied concept, leaving no current row to
        // refuse. It is cleared before Inicializar so that the first load already includes it.
        v.CBSoloPendientes->setChecked(false);
        v.Inicializar(Cargado(alquiler));
        QCOMPARE(v.FilaActual(), 0);
        {
            TGuion g;
            if (caso == QStringLiteral("aplicado")) g.s().Esperar(Tipo::Advertencia, CP::NoEliminarAplicado);
            if (caso == QStringLiteral("caja")) g.s().Esperar(Tipo::Confirmacion, CP::PreguntaEliminarConCaja, respuesta);
            v.AEliminarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        // The count is checked twice: in memory after the deletion, and in the table once the
        // accept has written it.
        QCOMPARE(v.Conceptos().Filas(), quedan);
        v.AAceptarExecute();
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosInquilinos")), quedan);
    }

    // The check box reloads, dropping what was not accepted; an empty list
    // ignores "Eliminar" and "Imprimir".
    void listaRecargaYVacia()
    {
        const int alquiler = FixturaAlquiler::Contrato();
        TFConceptosProgramadosParaInquilino v;
        v.Inicializar(Cargado(alquiler));
        // With no rows the current row is -1, and each of the actions below has to cope with that
        // without a message.
        QCOMPARE(v.FilaActual(), -1);
        {
            TGuion g;
            v.AEliminarExecute();
            v.AImprimirExecute();
            v.AModificarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        // Inserted behind the open window, which sees the row only after Cargar. Eliminar(0) then
        // removes it in memory alone, so the table still holds it for the reload.
        Concepto(QStringLiteral("Inquilinos"), alquiler, QStringLiteral("Gas"), QStringLiteral("10"), 1, 2030);
        v.Cargar();
        v.Conceptos().Eliminar(0);
        QCOMPARE(v.Conceptos().Filas(), 0);
        // The row is pending, so it is listed whether the box is ticked or not; its return shows
        // that the list was read again from the table.
        v.CBSoloPendientes->click();
        QCOMPARE(v.Conceptos().Filas(), 1);
        // A reload also clears the mark of unsaved changes, here the removal just made.
        QVERIFY(!v.Conceptos().HayCambios());
    }

    void informe_data()
    {
        QTest::addColumn<int>("corresponde");
        QTest::addColumn<bool>("aplicableEn");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("total");
        // Later months come first, and within March 2031 the tenant's row precedes the owner's.
        // The total is 250 + 100.5 + 1000 = 1350.50.
        QTest::newRow("todos") << 0 << false
                               << QStringList{QStringLiteral("Inquilino:Gas:Marzo:2031"), QStringLiteral("Propietario:Luz:Marzo:2031"),
                                              QStringLiteral("Inquilino:Agua:Enero:2030")}
                               << "1.350,50";
        // The first column is the index in the "corresponde a" combo: 0 takes both sides, 2 the
        // owners only.
        QTest::newRow("solo propietarios") << 2 << false << QStringList{QStringLiteral("Propietario:Luz:Marzo:2031")} << "1.000,00";
        QTest::newRow("aplicable en enero 2030") << 0 << true << QStringList{QStringLiteral("Inquilino:Agua:Enero:2030")} << "250,00";
    }
    void informe()
    {
        QFETCH(int, corresponde);
        QFETCH(bool, aplicableEn);
        QFETCH(QStringList, filas);
        QFETCH(QString, total);
        const int a = FixturaAlquiler::Contrato();
        // The oldest concept is inserted first, so the expected rows cannot come out right by mere
        // insertion order.
        Concepto(QStringLiteral("Inquilinos"), a, QStringLiteral("Agua"), QStringLiteral("250"), 1, 2030);
        Concepto(QStringLiteral("Inquilinos"), a, QStringLiteral("Gas"), QStringLiteral("100.5"), 3, 2031);
        Concepto(QStringLiteral("Propietarios"), a, QStringLiteral("Luz"), QStringLiteral("1000"), 3, 2031);
        TFInformeConceptosProgramados v;
        // Month and year already hold today's date before Inicializar is called.
        QCOMPARE(v.CBMes->currentIndex(), QDate::currentDate().month() - 1);
        QCOMPARE(v.SEAnio->value(), QDate::currentDate().year());
        v.Inicializar();
        v.CBCorrespondeA->setCurrentIndex(corresponde);
        v.CBAplicableEn->setChecked(aplicableEn);
        // January 2030 is set in every case but must count only when the box is ticked; otherwise
        // the rows of March 2031 stay in the list.
        v.CBMes->setCurrentIndex(0);
        v.SEAnio->setValue(2030);
        v.AProcesarExecute();
        QStringList r;
        const QAbstractItemModel *m = v.DBSGInforme->model();
        for (int f = 0; f < m->rowCount(); ++f)
            r << QStringLiteral("%1:%2:%3:%4").arg(Celda(m, f, 0), Celda(m, f, 2), Mostrado(v.DBSGInforme, f, 3), Celda(m, f, 4));
        QCOMPARE(r, filas);
        QCOMPARE(v.lbTotal->text(), total);
    }

    // "Ver contrato": nothing selected says so; the payments window opens
    // through the registry and, when it changed something, the report
    // reloads on the same row; without that window nothing happens.
    void verContrato()
    {
        // Without concepts the report has no row to select, so asking for the contract gives the
        // notice.
        TFInformeConceptosProgramados vacio;
        vacio.Inicializar();
        {
            TGuion g;
            g.s().Esperar(Tipo::Informacion, CP::SinAlquiler);
            vacio.AVerContratoExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        const int a1 = FixturaAlquiler::Contrato();
        const int a2 = FixturaAlquiler::Contrato();
        // Descending months fix the order as Uno, Dos, Tres. The middle row belongs to a2 and its
        // neighbours to a1, so reading the wrong row would open the wrong contract.
        Concepto(QStringLiteral("Inquilinos"), a1, QStringLiteral("Uno"), QStringLiteral("1"), 3, 2031);
        const int dos = Concepto(QStringLiteral("Inquilinos"), a2, QStringLiteral("Dos"), QStringLiteral("2"), 2, 2031);
        Concepto(QStringLiteral("Inquilinos"), a1, QStringLiteral("Tres"), QStringLiteral("3"), 1, 2031);
        TFInformeConceptosProgramados v;
        v.Inicializar();
        v.DBSGInforme->IrAFila(1);
        const auto dialogo = DialogosPosteriores::PagosAlquiler;
        // An empty function stands for a window that is not registered.
        RegistroVentanas::RegistrarDialogo(dialogo, {});
        {
            TGuion g;
            v.AVerContratoExecute(); // no payments window yet: nothing
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        int abierto = 0;
        // Stands in for the payments window: it notes which contract it was asked for, and its
        // true answer tells the report that something changed.
        RegistroVentanas::RegistrarDialogo(dialogo, [&](QWidget *, const TInicioPagosAlquiler &inicio) -> std::optional<TRespuestaPagosAlquiler> {
            abierto = inicio.idAlquiler;
            // A change there: the row's concept got a new text.
            EjecutarSQL(QStringLiteral("UPDATE ConceptosProgramadosInquilinos SET descripcion = 'Dos bis' WHERE idConcepto = :c"),
                        {{QStringLiteral("c"), dos}});
            return TRespuestaPagosAlquiler{true};
        });
        v.AVerContratoExecute();
        // The function above holds references to local variables, so it must be unregistered
        // before this method ends. It is done ahead of the comparisons because a failing QCOMPARE
        // returns at once.
        RegistroVentanas::RegistrarDialogo(dialogo, {});
        QCOMPARE(abierto, a2);
        QCOMPARE(v.DBSGInforme->FilaActual(), 1);
        // The new text was written only to the table, so seeing it in the grid proves the reload.
        QCOMPARE(Celda(v.DBSGInforme->model(), 1, 2), QStringLiteral("Dos bis"));
    }
};

// The class has Q_OBJECT inside a .cpp, so the .moc include after this line is required and must
// carry this source file's name.
HALVORIN_PRUEBA(TstConceptosVentanas)
#include "tst_conceptos_ventanas.moc"
