// Advances of a contract: saved as typed, listed pending or all, deleted only
// when pending and only when the list is accepted, and their receipt, which
// prints a credit without its sign.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "MensajesGuionados.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "collections/rules/AdelantosAlquiler.h"
#include "collections/windows/AdelantosAlquiler.h"
#include "contracts/rules/Alquiler.h"
#include "db/Transaccion.h"
#include "report/ComprobanteGenerico.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ImpresionGenerica.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using TTipo = IServicioMensajes::TTipo;
namespace A = AdelantosAlquiler;

namespace {
// The literal is read one byte per character, so it has to stay plain ASCII: digits, a sign and a
// point.
Currency D(const char *t) { return Currency::Parse(QString::fromLatin1(t)); }

// Goes through the rule's own save instead of a raw INSERT. Month and year come from the date, so
// an advance dated 2024-02-01 counts for February 2024; the id returned is what Aplicar takes.
int Adelanto(int alquiler, const char *monto, const QDate &fecha, const QString &descripcion = QStringLiteral("Adelanto"))
{
    A::TAdelanto a;
    a.idAlquiler = alquiler;
    a.fecha = fecha;
    a.descripcion = descripcion;
    a.monto = D(monto);
    a.mes = fecha.month();
    a.anio = fecha.year();
    return A::Guardar(a);
}

// Writes the payment straight into the table, past the rules, so a list read earlier knows nothing
// of it.
void Aplicar(int adelanto, int pago)
{
    TConsulta q(QStringLiteral("UPDATE AdelantosAlquiler SET idPagoAplicado = :p WHERE idAdelanto = :a"));
    q.Bind(QStringLiteral("p"), pago).Bind(QStringLiteral("a"), adelanto);
    q.Exec();
}

// Counts the stored rows, applied or not, so a test can tell what the grid shows from what the
// table holds.
int Cuantos(int alquiler)
{
    return FixturaCobranzas::Escalar(QStringLiteral("SELECT COUNT(*) FROM AdelantosAlquiler WHERE idAlquiler = :a"),
                                     {{QStringLiteral("a"), alquiler}}).toInt();
}

// The contract data the windows are given, built without reading the database. The tests compare
// the tenant's name with this same text, so both change together.
TContratoAdelantos Contrato(int alquiler) { return {alquiler, QStringLiteral("Ana Gómez"), QStringLiteral("Mitre 55"), QStringLiteral("Depto")}; }
}

// Tests that reach the database declare their TBaseDePrueba before any window or list: locals are
// destroyed in reverse order, so the database outlives what uses it. The slots ending in _data
// supply the rows of the slot with the same name.
class TstAdelantos : public QObject {
    Q_OBJECT
private slots:
    // Nothing is checked: an empty concept and an amount of 0 are saved as
    // typed, with the month the user chose and the audit columns.
    void guardaSinValidar_data()
    {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("monto");
        QTest::newRow("completo") << "Adelanto Marzo" << "25000.50";
        QTest::newRow("concepto vacio") << "" << "100";
        QTest::newRow("monto cero") << "Adelanto" << "0";
        QTest::newRow("negativo") << "Devolución" << "-1500";
    }
    // Fills the dialog's controls, accepts, and reads the advance back through the rule and with
    // direct SQL.
    void guardaSinValidar()
    {
        QFETCH(QString, descripcion);
        QFETCH(QString, monto);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        TFPagoAdelantoAlquiler d;
        d.Inicializar(Contrato(alquiler));
        QCOMPARE(d.DTPFecha->date(), QDate::currentDate());
        // The combo is zero-based: in March the dialog has to start on index 2.
        QCOMPARE(d.CBMes->currentIndex(), QDate::currentDate().month() - 1);
        d.DTPFecha->setDate(QDate(2024, 3, 5));
        d.EConcepto->setText(descripcion);
        // The edit takes a double, so 25000.50 leaves Currency and comes back; the comparison
        // below would show any loss on the way.
        d.FEMonto->SetValue(Currency::Parse(monto).ToDouble());
        // Index 3 is April while the date is in March. The saved month has to be 4, which shows it
        // comes from the combo and not from the date.
        d.CBMes->setCurrentIndex(3);
        d.SEAnio->setValue(2024);
        {
            // The script has to be in place before the accept, which is what asks about printing.
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago, desea imprimirlo?"), 0);
            d.AAceptarExecute();
        }
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const auto filas = A::Listar(alquiler, true);
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0].descripcion, descripcion);
        QCOMPARE(filas[0].monto, Currency::Parse(monto));
        QCOMPARE(filas[0].fecha, QDate(2024, 3, 5));
        QCOMPARE(filas[0].mes, 4);
        QCOMPARE(filas[0].anio, 2024);
        QVERIFY(!filas[0].Aplicado());
        // No WHERE is needed: the database of this test holds a single advance.
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT estado FROM AdelantosAlquiler")).toString(), QStringLiteral("A"));
        QVERIFY(FixturaCobranzas::Escalar(QStringLiteral("SELECT idMovimientoES FROM AdelantosAlquiler")).isNull());
    }

    // The payment window's advance: its month index is zero-based.
    void inicializarConDatos()
    {
        TFPagoAdelantoAlquiler d;
        TAlquiler a;
        a.idAlquiler = 3;
        // Index 11 has to come back as month 12, and 1234.5 as 1234.50. Neither a database nor an
        // accept is involved.
        d.InicializarConDatos(a, QStringLiteral("Adelanto Diciembre"), 2024, 11, D("1234.5"));
        const A::TAdelanto x = d.Adelanto();
        QCOMPARE(x.descripcion, QStringLiteral("Adelanto Diciembre"));
        QCOMPARE(x.mes, 12);
        QCOMPARE(x.anio, 2024);
        QCOMPARE(x.monto, D("1234.50"));
        // The accept checks nothing, so the edit's own limit is what keeps a typed concept within
        // the length.
        QCOMPARE(d.EConcepto->maxLength(), A::LargoDescripcion);
    }

    void comprobante_data()
    {
        QTest::addColumn<QString>("monto");
        QTest::newRow("positivo") << "1500";
        QTest::newRow("negativo sin signo") << "-1500";
    }
    // Checks the receipt's data first and then the texts laid out on its first page, since a sign
    // could come back while printing.
    void comprobante()
    {
        QFETCH(QString, monto);
        // Formatted with the program's own function, so the test fixes no separators.
        const QString impreso = FormatearImporte(D("1500"), 2);
        A::TAdelanto a;
        a.descripcion = QStringLiteral("Adelanto Abril");
        a.monto = Currency::Parse(monto);
        const TDatosComprobante d = A::Comprobante(QStringLiteral("Ana Gómez"), QStringLiteral("Mitre 55"), a, QDate(2024, 4, 2));
        QCOMPARE(d.senior, QStringLiteral("Ana Gómez"));
        QCOMPARE(d.domicilio, QStringLiteral("Mitre 55"));
        QVERIFY(d.localidad.isEmpty());
        QCOMPARE(d.concepto, QStringLiteral("Adelanto Abril"));
        QCOMPARE(d.fecha, QDate(2024, 4, 2));
        QCOMPARE(d.monto, D("1500"));
        TGeneradorComprobante g;
        g.datos = d;
        const QStringList textos = g.Preparar().Textos(0);
        // The filter looks for a substring, and "-1500" contains "1500" too. This check alone
        // would accept a signed amount; the next one rules it out.
        QVERIFY2(textos.filter(impreso).size() > 0, qPrintable(textos.join(u'|')));
        QVERIFY2(textos.filter(QStringLiteral("-") + impreso).isEmpty(), qPrintable(textos.join(u'|')));
    }

    // The list's "Imprimir" hands the generic receipt the row's concept,
    // today's date and the amount without its sign.
    void imprimirDesdeLaLista()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        Adelanto(alquiler, "-1500", QDate(2024, 5, 1), QStringLiteral("Nota de crédito"));
        TFAdelantosDeAlquiler l;
        l.Inicializar(Contrato(alquiler));
        QString concepto, montoImpreso, senior;
        QDate fecha;
        // Armed before the print command, which blocks in the modal window's event loop. The timer
        // fires inside that loop, copies the data and closes the window so the call can return. If
        // another window is active it copies nothing, and the comparisons below fail on empty
        // values.
        QTimer::singleShot(0, this, [&] {
            auto *g = qobject_cast<TFImpresionGenerica *>(QApplication::activeModalWidget());
            if (!g) return;
            const TDatosComprobante d = g->Datos();
            concepto = d.concepto;
            senior = d.senior;
            fecha = d.fecha;
            montoImpreso = FormatearImporte(d.monto, 2);
            g->reject();
        });
        l.AImprimirExecute();
        QCOMPARE(concepto, QStringLiteral("Nota de crédito"));
        QCOMPARE(senior, QStringLiteral("Ana Gómez"));
        QCOMPARE(fecha, QDate::currentDate());
        QCOMPARE(montoImpreso, FormatearImporte(D("1500"), 2));
    }

    // The filter, the state column and the refusal of an applied row.
    void lista()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), 1}});
        const int aplicado = Adelanto(alquiler, "300", QDate(2024, 2, 1));
        Adelanto(alquiler, "200", QDate(2024, 3, 1));
        Aplicar(aplicado, pago);
        TFAdelantosDeAlquiler l;
        l.Inicializar(Contrato(alquiler));
        QCOMPARE(l.LInquilino->text(), QStringLiteral("Ana Gómez"));
        QVERIFY(l.CBSoloPendientes->isChecked());
        // February's advance is applied, so of the two stored just March's shows.
        QCOMPARE(l.Grilla->rowCount(), 1);
        QCOMPARE(l.Grilla->item(0, 5)->text(), QStringLiteral("Aún no aplicado"));
        // A click emits the same signals as the user's, unlike setting the state from code.
        l.CBSoloPendientes->click();
        QCOMPARE(l.Grilla->rowCount(), 2);
        // Newest first: the applied one is the second row.
        QCOMPARE(l.Grilla->item(1, 5)->text(), QStringLiteral("Aplicado"));
        QCOMPARE(l.Grilla->item(1, 2)->text(), QStringLiteral("Febrero"));
        l.Grilla->setCurrentCell(1, 0);
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("No se puede eliminar un concepto ya aplicado"));
            l.AEliminarExecute();
        }
        QCOMPARE(l.Grilla->rowCount(), 2);
        {
            TGuion g;
            // The refused deletion must not have been queued, so this accept leaves both rows
            // stored.
            l.AAceptarExecute();
        }
        QCOMPARE(Cuantos(alquiler), 2);
    }

    void listaVacia()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        TFAdelantosDeAlquiler l;
        l.Inicializar(Contrato(alquiler));
        // The window is never shown, so isVisible() would be false in any case; isHidden() tells
        // whether the label itself was hidden.
        QVERIFY(!l.LVacio->isHidden());
        QCOMPARE(l.LVacio->text(), QStringLiteral("No se encontraron registros"));
        TGuion g;
        // Without a row both commands have to return at once. A receipt opened here would block
        // the test, as nothing closes it.
        l.AEliminarExecute();
        l.AImprimirExecute();
    }

    // A deletion is written only by the accept; cancelling or reloading
    // the list leaves the row stored.
    void eliminarAlAceptar_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<int>("quedan");
        QTest::newRow("aceptar") << "aceptar" << 1;
        QTest::newRow("cancelar") << "cancelar" << 2;
        QTest::newRow("recargar y aceptar") << "recargar" << 2;
    }
    void eliminarAlAceptar()
    {
        QFETCH(QString, como);
        QFETCH(int, quedan);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        Adelanto(alquiler, "300", QDate(2024, 2, 1));
        Adelanto(alquiler, "200", QDate(2024, 3, 1));
        TFAdelantosDeAlquiler l;
        l.Inicializar(Contrato(alquiler));
        l.Grilla->setCurrentCell(0, 0);
        // The row leaves the grid at once but stays in the table: one row shown, two stored.
        l.AEliminarExecute();
        QCOMPARE(l.Grilla->rowCount(), 1);
        QCOMPARE(Cuantos(alquiler), 2);
        if (como == QStringLiteral("cancelar")) {
            l.reject();
        } else {
            if (como == QStringLiteral("recargar")) {
                // Reading the list again forgets the queued deletion, so the accept that follows
                // has nothing to delete.
                l.Cargar();
                QCOMPARE(l.Grilla->rowCount(), 2);
            }
            TGuion g;
            l.AAceptarExecute();
            QCOMPARE(l.result(), int(QDialog::Accepted));
        }
        QCOMPARE(Cuantos(alquiler), quedan);
    }

    // A payment that applied the advance after the list was read: the
    // accept refuses and deletes nothing, not even the other pending row.
    void aplicadoMientrasTanto()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), 1}});
        const int primero = Adelanto(alquiler, "300", QDate(2024, 2, 1));
        Adelanto(alquiler, "200", QDate(2024, 3, 1));
        A::TListaAdelantos lista;
        lista.Cargar(alquiler, true);
        // The second call uses index 0 again because the first removal moved the other row up.
        // With the newest first, March is queued and then February, the one about to be applied.
        lista.Quitar(0);
        lista.Quitar(0);
        Aplicar(primero, pago);
        // The exception skips Confirmar, so the transaction ends unconfirmed and whatever was
        // deleted before the refusal has to come back.
        QVERIFY_THROWS_EXCEPTION(EZupel, [&] {
            TTransaccion t;
            lista.Aplicar();
            t.Confirmar();
        }());
        QCOMPARE(Cuantos(alquiler), 2);
        // A refused accept keeps its queue; the deletions still count as pending changes.
        QVERIFY(lista.HayCambios());
    }
};

// Registered in the form for tests with windows. The moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
HALVORIN_PRUEBA(TstAdelantos)
#include "tst_adelantos.moc"
