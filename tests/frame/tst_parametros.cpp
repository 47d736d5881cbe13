// The company settings dialog, headless, on a fresh database.
#include "Prueba.h"
#include "ApoyoFtp.h"
#include "BaseDePrueba.h"
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/DMParametrosProyecto.h"
#include "db/Dialecto.h"
#include "session/Globales.h"
#include "MensajesGuionados.h"
#include "session/DM_Login.h"
#include "windows/ParametrosProyecto.h"
#include "base/Secretos.h"
#include "widgets/ZupelFloatEdit.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using TTipo = IServicioMensajes::TTipo;

namespace {
// Runs the statement and returns its single value. The helpers below insert column names as text,
// since SQL cannot bind an identifier, so pass them literals only.
QVariant Valor(const QString &sql) { return TConsulta(sql).Escalar(); }
// Reads straight from the table rather than from ParametrosEmpresa, so a check sees what was
// stored and not what the session holds in memory. Company 1 is the one the tests edit.
QVariant Parametro(const QString &columna)
{
    return Valor(QStringLiteral("SELECT %1 FROM Parametros WHERE idEmpresa = 1").arg(columna));
}
// A column (sucursal, recibo) of the company's tenant ('I') or owner ('P') receipt series.
QVariant DeSerie(const QString &columna, const QString &tipo)
{
    return Valor(QStringLiteral("SELECT %1 FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = '%2'").arg(columna, tipo));
}
QVariant DeEmpresa(const QString &columna)
{
    return Valor(QStringLiteral("SELECT %1 FROM Empresa WHERE idEmpresa = 1").arg(columna));
}

// DDL runs unprepared: PostgreSQL does not prepare it.
void EjecutarDDL(const QString &sql)
{
    // QFAIL returns from this helper only. The calling test is marked as failed but goes on with
    // its next line.
    QSqlQuery q(TDM::Conexion());
    if (!q.exec(sql)) QFAIL(qPrintable(q.lastError().text()));
}

// Counts company 1 alone, so the row computadorasPermitidas inserts for company 2 must not show up
// here.
int CantidadAccesos() { return Valor(QStringLiteral("SELECT COUNT(*) FROM ControlAccesosEmpresa WHERE idEmpresa = 1")).toInt(); }

// A hidden tab stays in the QTabWidget and still counts in count(), so each index is tested with
// isTabVisible(). The captions come back in tab order, which makes the comparisons check the order
// too.
QStringList SolapasVisibles(TFParametros *d)
{
    QStringList r;
    for (int i = 0; i < d->PageControl->count(); ++i)
        if (d->PageControl->isTabVisible(i)) r << d->PageControl->tabText(i);
    return r;
}

// Keeps the order of the combo, so comparing the result checks the sorting as well as the
// contents.
QStringList Textos(QComboBox *c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

// A file that cannot be opened gives a marker text instead of an empty array, so a missing upload
// cannot pass for an empty file and is easy to spot in the failure output.
QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// Writes a small plain JPEG and returns its full path. The format is given explicitly, so it does
// not depend on the extension of the name.
QString Imagen(const QString &carpeta, const QString &nombre)
{
    QImage img(49, 19, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    const QString ruta = QDir(carpeta).filePath(nombre);
    img.save(ruta, "JPG");
    return ruta;
}

// Returns a loaded dialog that is neither shown nor executed: the tests trigger its actions
// directly and then read result(). Rows and configuration a test needs must be in place before
// this call, because the fields are filled from them. The caller owns the dialog; declared after
// TBaseDePrueba, it is destroyed before the database is.
std::unique_ptr<TFParametrosProyecto> Dialogo()
{
    auto d = std::make_unique<TFParametrosProyecto>();
    d->Inicializar();
    return d;
}
}

// Each test creates its own TBaseDePrueba before opening a dialog, so no stored row passes from
// one test to the next. The default locale and the static hooks of TFParametros are shared by the
// whole process, so a test that changes them has to put them back itself.
class TstParametros : public QObject {
    Q_OBJECT

private slots:
    // A name made of spaces counts as missing. The address and the daily rate are given valid
    // values so that finding them unstored afterwards proves the whole save was stopped, not just
    // the name.
    void nombreEnBlancoNoEscribeNada()
    {
        TBaseDePrueba base;
        auto d = Dialogo();
        d->ENombre->setText(QStringLiteral("   "));
        d->EDireccion->setText(QStringLiteral("San Martín 100"));
        d->SEPorcMora->SetValue(2.5);
        {
            // The expected message is queued before the trigger because it appears while trigger()
            // is still running. The script lives only for this block.
            TGuion g;
            g.s().Esperar(TTipo::ListaErrores, QStringLiteral("» Debe ingresar el Nombre de su empresa."));
            d->AAceptar->trigger();
        }
        // Rejected is 0, which is also the value a QDialog starts with, so this says that the
        // dialog was not accepted, not that it was closed.
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(DeEmpresa(QStringLiteral("Nombre")).toString(), QStringLiteral("Empresa modelo"));
        QVERIFY(DeEmpresa(QStringLiteral("direccion")).isNull());
        QCOMPARE(Currency::FromVariant(Parametro(QStringLiteral("porcMoraDiario"))), Currency());
    }

    // The billing ceiling typed as people write it is the amount stored;
    // a third decimal is refused, never read as a thousands group.
    void topeFacturableTipeado_data()
    {
        QTest::addColumn<QString>("tipeado");
        QTest::addColumn<QString>("guardado");
        // In the Argentine locale the comma marks decimals and the point groups thousands, so
        // 1.500,50 is 1500.5. In 12,3456 the keys 5 and 6 add nothing and 12.34 remains. In the
        // last row a point followed by two digits is taken as a decimal point. The second column
        // is written with a point for Currency::Parse.
        QTest::newRow("miles y decimales") << "1.500,50" << "1500.5";
        QTest::newRow("tercer decimal") << "12,3456" << "12.34";
        QTest::newRow("punto decimal") << "1500.75" << "1500.75";
    }
    void topeFacturableTipeado()
    {
        QFETCH(QString, tipeado);
        QFETCH(QString, guardado);
        // Set before the dialog is built, because a widget takes the default locale when it is
        // created.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        TBaseDePrueba base;
        auto d = Dialogo();
        d->ERutaInstalacion->setText(base.Carpeta());
        d->setModal(false);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->SETopeFacturable->setFocus();
        // Focus arrives through the event loop, so it is waited for instead of being read at once.
        QTRY_VERIFY(d->SETopeFacturable->hasFocus());
        // The typed keys replace the selected text. Without the selection they would be mixed with
        // the amount already shown.
        d->SETopeFacturable->selectAll();
        QTest::keyClicks(d->SETopeFacturable, tipeado);
        d->AAceptar->trigger();
        // Restored ahead of the comparisons: a failing QCOMPARE leaves the function at once and
        // would carry the Argentine locale into the following tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(Currency::FromVariant(Parametro(QStringLiteral("topeFacturableAlq"))), Currency::Parse(guardado));
    }

    // Both rows are written and the session reads them again. The stored
    // rutaBackup "C:\" is no folder here; left untouched, it does not stop the save.
    void guardaYRecargaLaSesion()
    {
        TBaseDePrueba base;
        // More decimals than the fields show: kept as stored when untouched.
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET porcComisionAlq = '7.1234', topeFacturableAlq = '1500.5678', "
                                   "comisionFacturable = 1 WHERE idEmpresa = 1"));
        // The direct UPDATE goes round the session, so its copy is loaded again before the dialog
        // opens.
        CargarParametros();
        auto d = Dialogo();
        QCOMPARE(d->ENombre->text(), QStringLiteral("Empresa modelo"));
        QCOMPARE(d->CBPais->currentData().toInt(), 1);
        d->ENombre->setText(QStringLiteral("Inmobiliaria Sur"));
        // Combos are set by the data of the item, here the id that ends up in the row, so the test
        // does not depend on captions or positions.
        ElegirPorDato(d->CBProvincia, 7);
        ElegirPorDato(d->CBCondIva, QStringLiteral("RI"));
        d->SEPorcIva->SetValue(21);
        d->CBFacturaIva->setChecked(true);
        ElegirPorDato(d->CBFormatoInq, 10);
        ElegirPorDato(d->CBFormatoProp, 6);
        d->SENumReciboInq->setValue(1234);
        d->SEPorcMora->SetValue(0.1234);
        d->CBADVentas->setChecked(false);
        d->CBNoCapitalizar->setChecked(true);
        // The id of the button within its group is the value stored: button 2 is read back below
        // as opcionBackup 2.
        d->RGOpcionBackup->button(2)->setChecked(true);
        // A typed path has to be an existing folder, or the save is refused as rutasVerificadas
        // shows. The test's own folder meets that.
        d->ERutaInstalacion->setText(base.Carpeta());
        d->AAceptar->trigger();
        QCOMPARE(d->result(), int(QDialog::Accepted));

        QCOMPARE(DeEmpresa(QStringLiteral("Nombre")).toString(), QStringLiteral("Inmobiliaria Sur"));
        QCOMPARE(DeEmpresa(QStringLiteral("idProvincia")).toInt(), 7);
        QCOMPARE(DeEmpresa(QStringLiteral("idcondIva")).toString(), QStringLiteral("RI"));
        QCOMPARE(Currency::FromVariant(DeEmpresa(QStringLiteral("porcIva"))), Currency::FromInt(21));
        QCOMPARE(Parametro(QStringLiteral("idFormatoImpPagoInq")).toInt(), 10);
        QCOMPARE(DeSerie(QStringLiteral("recibo"), QStringLiteral("I")).toInt(), 1234);
        QCOMPARE(Parametro(QStringLiteral("opcionBackup")).toInt(), 2);
        QCOMPARE(Parametro(QStringLiteral("CalculoComisionAlq")).toString(), QStringLiteral("A"));
        QCOMPARE(Parametro(QStringLiteral("rutaBackup")).toString(), QStringLiteral("C:\\"));
        // FromRaw counts ten-thousandths: 71234 is 7.1234 and 15005678 is 1500.5678. Both match
        // the UPDATE at the start of the test, so saving did not round them to the decimals on
        // screen.
        QCOMPARE(Currency::FromVariant(Parametro(QStringLiteral("porcComisionAlq"))), Currency::FromRaw(71234));
        QCOMPARE(Currency::FromVariant(Parametro(QStringLiteral("topeFacturableAlq"))), Currency::FromRaw(15005678));

        // The test does not call CargarParametros after accepting, so the new values found in the
        // session from here on were put there by the save itself.
        QCOMPARE(EmpresaActual()->Nombre, QStringLiteral("Inmobiliaria Sur"));
        QVERIFY(EmpresaActual()->facturaIva);
        QCOMPARE(ParametrosEmpresa.idFormatoImpPagoInq, 10);
        QCOMPARE(ParametrosEmpresa.idFormatoImpPagoProp, 6);
        QCOMPARE(ParametrosEmpresa.porcMoraDiario, Currency::FromRaw(1234));
        QVERIFY(!ParametrosEmpresa.verADVentas);
        QVERIFY(ParametrosEmpresa.NoCapitalizarInteresesCO);
        QCOMPARE(ParametrosEmpresa.rutaInstalacion, base.Carpeta());
    }

    // The features that start switched off are switched on here: dynamic
    // attributes, the agenda's side-bar group and its derived tasks. Saved,
    // read back by the session and shown ticked the next time.
    void funcionesOpcionales_data()
    {
        // The checkbox travels as a name because no dialog exists yet when the table of rows is
        // built; the test turns it into a pointer later.
        QTest::addColumn<QString>("casilla");
        QTest::addColumn<QString>("columna");
        QTest::newRow("atributos dinámicos") << "CBAtributosDinamicos" << "verAtributosDinamicos";
        QTest::newRow("agenda en la barra") << "CBADAgenda" << "verADAgenda";
        QTest::newRow("tareas derivadas") << "CBTareasDerivadas" << "verTareasDerivadas";
    }
    void funcionesOpcionales()
    {
        QFETCH(QString, casilla);
        QFETCH(QString, columna);
        TBaseDePrueba base;
        // Takes the dialog as an argument because it is used on two of them, the one that saves
        // and the one opened afterwards. A name missing from the map would give a null pointer, so
        // a new row in the data needs an entry here and in sesion.
        const auto marcar = [&](TFParametrosProyecto &d) {
            const QHash<QString, QCheckBox *> casillas{{QStringLiteral("CBAtributosDinamicos"), d.CBAtributosDinamicos},
                                                       {QStringLiteral("CBADAgenda"), d.CBADAgenda},
                                                       {QStringLiteral("CBTareasDerivadas"), d.CBTareasDerivadas}};
            return casillas.value(casilla);
        };
        // Holds pointers to the session's own fields, not copies, so reading through them after
        // the save shows the reloaded values. The keys are the column names, which lets columna
        // serve both the database check and this one.
        const QHash<QString, bool *> sesion{{QStringLiteral("verAtributosDinamicos"), &ParametrosEmpresa.verAtributosDinamicos},
                                            {QStringLiteral("verADAgenda"), &ParametrosEmpresa.verADAgenda},
                                            {QStringLiteral("verTareasDerivadas"), &ParametrosEmpresa.verTareasDerivadas}};
        auto d = Dialogo();
        QVERIFY(!marcar(*d)->isChecked());
        marcar(*d)->setChecked(true);
        d->ERutaInstalacion->setText(base.Carpeta());
        d->AAceptar->trigger();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(Parametro(columna).toInt(), 1);
        QVERIFY(*sesion.value(columna));
        // The temporary dialog lives until the end of the whole expression, long enough for the
        // checkbox pointer taken from it.
        QVERIFY(marcar(*Dialogo())->isChecked());
    }

    // With comisionFacturable off, the commission is stored as the billable percentage as well:
    // 7.5 is saved in both columns although 3 was put in the second field. With it on, that 3 is
    // kept.
    void comisionFacturable_data()
    {
        QTest::addColumn<bool>("facturable");
        QTest::addColumn<double>("guardado");
        QTest::newRow("apagada: se copia la comisión") << false << 7.5;
        QTest::newRow("encendida: se guarda lo escrito") << true << 3.0;
    }
    void comisionFacturable()
    {
        QFETCH(bool, facturable);
        QFETCH(double, guardado);
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET comisionFacturable = :f WHERE idEmpresa = 1"), {{QStringLiteral("f"), facturable ? 1 : 0}});
        CargarParametros();
        auto d = Dialogo();
        d->show();
        // isHidden() gives the panel's own state. isVisible() would also turn false when the tab
        // that holds it is not the current one.
        QCOMPARE(!d->PComisionFacturable->isHidden(), facturable);
        d->SEPorcComision->SetValue(7.5);
        // Set in both rows, also while the panel is hidden, to show that a leftover value in the
        // field does not reach the table when the option is off.
        d->SEPorcFacturable->SetValue(3);
        d->AAceptar->trigger();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(Currency::FromVariant(Parametro(QStringLiteral("porcComisionAlq"))), Currency::FromDouble(7.5));
        QCOMPARE(Currency::FromVariant(Parametro(QStringLiteral("porcFacturableAlq"))), Currency::FromDouble(guardado));
    }

    void solapas_data()
    {
        QTest::addColumn<QList<bool>>("banderas");
        QTest::addColumn<QStringList>("visibles");
        // Four flags govern five tabs. The first belongs to Mi Inmobiliaria and the third to
        // Alquileres, as the two rows below show; the remaining three tabs depend on the second
        // and fourth.
        QTest::newRow("ventana principal") << QList<bool>{true, true, true, true}
                                           << QStringList{"Mi Inmobiliaria", "Alquileres", "Ventas y Consorcios", "Sistema", "Seguridad"};
        QTest::newRow("ventanas de pagos") << QList<bool>{false, false, true, false} << QStringList{"Alquileres"};
        QTest::newRow("solo empresa") << QList<bool>{true, false, false, false} << QStringList{"Mi Inmobiliaria"};
    }
    void solapas()
    {
        QFETCH(QList<bool>, banderas);
        QFETCH(QStringList, visibles);
        TBaseDePrueba base;
        auto d = Dialogo();
        d->MostrarSolapas(banderas[0], banderas[1], banderas[2], banderas[3]);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QCOMPARE(SolapasVisibles(d.get()), visibles);
        // Hiding tabs must not leave a hidden page as the current one.
        QVERIFY(d->PageControl->isTabVisible(d->PageControl->currentIndex()));
        // Mi Inmobiliaria is on top exactly when its flag is set; otherwise another visible tab
        // has to be in front.
        QCOMPARE(d->PageControl->currentWidget() == d->TSMiEmpresa, banderas[0]);
        // The flags act on the outer tabs only: the inner rental tabs keep their three pages and
        // start on the first.
        QCOMPARE(d->PCAlquileres->count(), 3);
        QCOMPARE(d->PCAlquileres->currentIndex(), 0);
    }

    // The opener the payment windows call shows the rental tab alone; a
    // contract's payments also show the company's page, on top.
    void aperturaDesdePagos_data()
    {
        QTest::addColumn<bool>("conEmpresa");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("payment window") << false << QStringList{QStringLiteral("Alquileres")};
        QTest::newRow("a contract's payments") << true << QStringList{QStringLiteral("Mi Inmobiliaria"), QStringLiteral("Alquileres")};
    }
    void aperturaDesdePagos()
    {
        QFETCH(bool, conEmpresa);
        QFETCH(QStringList, esperadas);
        TBaseDePrueba base;
        QStringList vistas;
        bool empresaArriba = false;
        // The opener below blocks in its own modal loop, so the inspection is queued first and
        // runs inside that loop. It only copies what it sees into locals, and the checks come
        // after the opener has returned. With no such dialog active it leaves early, vistas stays
        // empty and the comparison fails.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFParametrosProyecto *>(QApplication::activeModalWidget());
            if (!d) return;
            vistas = SolapasVisibles(d);
            empresaArriba = d->PageControl->currentWidget() == d->TSMiEmpresa;
            // Ends the modal loop. Without it the opener would not return and the test would hang;
            // it is also why the opener is expected to give false.
            d->reject();
        });
        QVERIFY(!(conEmpresa ? TFParametrosProyecto::AbrirEmpresaYAlquileres(nullptr) : TFParametrosProyecto::AbrirAlquileres(nullptr)));
        QCOMPARE(vistas, esperadas);
        QCOMPARE(empresaArriba, conEmpresa);
    }

    // The receipt counters are written only when the user changed them, and
    // only over what the dialog read: an editor opened before another
    // user's receipt moved the counter is refused and writes nothing.
    void numeracionSoloSiCambio_data()
    {
        QTest::addColumn<int>("otroUsuario"); // the counter another user leaves meanwhile; 0: nobody
        QTest::addColumn<int>("escrito");     // what this user types; 0: left as shown
        QTest::addColumn<bool>("guarda");
        QTest::addColumn<int>("final");
        // The dialog has read 1250 in all three rows. In the first, the table says 1251 by the
        // time 1300 is to be saved, so the save is refused. In the second nothing is typed and
        // 1251 survives. In the third the table still says 1250, so lowering it to 1000 is
        // accepted.
        QTest::newRow("otro usuario lo movió") << 1251 << 1300 << false << 1251;
        QTest::newRow("sin cambiar no se escribe") << 1251 << 0 << true << 1251;
        QTest::newRow("bajarlo a propósito") << 0 << 1000 << true << 1000;
    }
    void numeracionSoloSiCambio()
    {
        QFETCH(int, otroUsuario);
        QFETCH(int, escrito);
        QFETCH(bool, guarda);
        QFETCH(int, final);
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1250 WHERE idEmpresa = 1 AND tipo = 'I'"));
        auto d = Dialogo();
        QCOMPARE(d->SENumReciboInq->value(), 1250);
        // Changed in every row, so the last check can tell whether a refused counter also held
        // back the company row.
        d->ENombre->setText(QStringLiteral("Inmobiliaria Sur"));
        // Has to come after the dialog has read the counter. Run earlier, the dialog would read
        // 1251 itself and there would be no conflict to detect.
        if (otroUsuario) EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET recibo = :n WHERE idEmpresa = 1 AND tipo = 'I'"), {{QStringLiteral("n"), otroUsuario}});
        if (escrito) d->SENumReciboInq->setValue(escrito);
        {
            TGuion g;
            // A row that saves scripts no message; only the refusal is expected to show one.
            if (!guarda)
                g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\r")
                                                + TFDMParametrosProyecto::MensajeNumeracionCambiada);
            d->AAceptar->trigger();
        }
        QCOMPARE(d->result(), int(guarda ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(DeSerie(QStringLiteral("recibo"), QStringLiteral("I")).toInt(), final);
        // The branch number shares the row with the counter and keeps its 3 whatever happens to
        // the counter.
        QCOMPARE(DeSerie(QStringLiteral("sucursal"), QStringLiteral("I")).toInt(), 3);
        // A refused save writes nothing else either.
        QCOMPARE(DeEmpresa(QStringLiteral("Nombre")).toString(), guarda ? QStringLiteral("Inmobiliaria Sur") : QStringLiteral("Empresa modelo"));
    }

    // A counter left null (no numbering) shows -1 and stays null when untouched.
    void numeracionNulaQuedaNula()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET recibo = NULL WHERE idEmpresa = 1 AND tipo = 'P'"));
        auto d = Dialogo();
        QCOMPARE(d->SENumReciboProp->value(), -1);
        d->AAceptar->trigger();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // Checked with isNull() because toInt() would turn a null into 0 and hide the difference.
        QVERIFY(DeSerie(QStringLiteral("recibo"), QStringLiteral("P")).isNull());
    }

    // A failure while the last settings are written undoes the company row
    // and the first settings update as well.
    void fallaDeshaceTodo()
    {
        TBaseDePrueba base;
        auto d = Dialogo();
        d->ENombre->setText(QStringLiteral("Otro nombre"));
        // An existing folder, so the path passes validation and the save gets as far as the
        // database, where the failure is wanted.
        d->ERutaBackup->setText(base.Carpeta());
        d->SEPorcMora->SetValue(3);
        // Renamed once the dialog has loaded, so reading succeeds and only the statement that
        // writes this column fails.
        EjecutarDDL(QStringLiteral("ALTER TABLE Parametros RENAME COLUMN NoCapitalizarInteresesCO TO otraColumna"));
        {
            TGuion g;
            // Only the start of the message is expected, since a piece of the text is enough for
            // the script and the rest may carry the error of the database engine.
            g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\r"));
            d->AAceptar->trigger();
        }
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(DeEmpresa(QStringLiteral("Nombre")).toString(), QStringLiteral("Empresa modelo"));
        QCOMPARE(Parametro(QStringLiteral("rutaBackup")).toString(), QStringLiteral("C:\\"));
        QCOMPARE(Currency::FromVariant(Parametro(QStringLiteral("porcMoraDiario"))), Currency());
        // The session must not run ahead of the database: after the rollback it still holds the
        // old name.
        QCOMPARE(EmpresaActual()->Nombre, QStringLiteral("Empresa modelo"));
    }

    // Follows two passwords through three openings of the dialog: saved, left alone and removed.
    // An empty field means that the stored password is kept, so the fields start empty and the
    // state of the Quitar buttons is what shows whether there is one.
    void clavesCifradas()
    {
        TBaseDePrueba base;
        // Left in the clear by an older version.
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET smtpPassword = 'vieja' WHERE idEmpresa = 1"));
        {
            auto d = Dialogo();
            QVERIFY(d->ESmtpPassword->text().isEmpty());
            // A password is stored for mail but none for FTP, and the two buttons differ
            // accordingly.
            QVERIFY(d->BQuitarClaveSmtp->isEnabled());
            QVERIFY(!d->BQuitarClaveFtp->isEnabled());
            d->EFtpHost->setText(QStringLiteral("ftp.ejemplo.com"));
            d->EFtpPassword->setText(QStringLiteral("s3creta"));
            d->AAceptar->trigger();
            QCOMPARE(d->result(), int(QDialog::Accepted));
        }
        const QString ftp = Parametro(QStringLiteral("ftpPassword")).toString();
        const QString smtp = Parametro(QStringLiteral("smtpPassword")).toString();
        QVERIFY(ftp.startsWith(QLatin1String("enc:")));
        QVERIFY(!ftp.contains(QLatin1String("s3creta")));
        QCOMPARE(Secretos::Descifrar(ftp), QStringLiteral("s3creta"));
        // The mail field was not touched, yet the save turned the clear value into its encrypted
        // form, and it still decrypts to the same text.
        QVERIFY(smtp.startsWith(QLatin1String("enc:")));
        QCOMPARE(Secretos::Descifrar(smtp), QStringLiteral("vieja"));
        QCOMPARE(ParametrosEmpresa.ftpPassword, ftp); // the session keeps the stored form
        {
            // Shown again: nothing in the field; left untouched it keeps the secret.
            auto d = Dialogo();
            QVERIFY(d->EFtpPassword->text().isEmpty());
            QVERIFY(d->BQuitarClaveFtp->isEnabled());
            d->AAceptar->trigger();
        }
        // The stored text itself is compared, not the decrypted password, so an untouched field
        // must leave the column exactly as it was.
        QCOMPARE(Parametro(QStringLiteral("ftpPassword")).toString(), ftp);
        QCOMPARE(Parametro(QStringLiteral("smtpPassword")).toString(), smtp);
        {
            auto d = Dialogo();
            // Since an empty field keeps the password, removing it takes this button. The FTP
            // password has to come through unchanged.
            d->BQuitarClaveSmtp->click();
            d->AAceptar->trigger();
        }
        // Holds for an empty column and for a null one, because both give an empty QString.
        QCOMPARE(Parametro(QStringLiteral("smtpPassword")).toString(), QString());
        QCOMPARE(Parametro(QStringLiteral("ftpPassword")).toString(), ftp);
    }

    void rutasVerificadas_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("error"); // empty: saved
        QTest::newRow("relativa") << "Copias/backup" << "no es una ruta completa";
        QTest::newRow("inexistente") << "/no/existe/halvorin" << "no existe en esta computadora";
        QTest::newRow("con controles") << QStringLiteral("/tmp/a\nb") << "caracteres no permitidos";
        // CARPETA is swapped in the test for the folder of its own database, whose path is not
        // known until that database exists.
        QTest::newRow("carpeta existente") << "CARPETA" << "";
    }
    void rutasVerificadas()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, error);
        TBaseDePrueba base;
        if (ruta == QLatin1String("CARPETA")) ruta = base.Carpeta();
        auto d = Dialogo();
        // Both fields get the same path, so one save must report the two of them in a single list
        // instead of stopping at the first.
        d->ERutaInstalacion->setText(ruta);
        d->ERutaBackup->setText(ruta);
        {
            TGuion g;
            if (!error.isEmpty()) g.s().Esperar(TTipo::ListaErrores, error);
            d->AAceptar->trigger();
            if (!error.isEmpty()) {
                // value(0) gives an empty string when nothing was shown, so the checks fail
                // without reading past the end of the list.
                const QString lista = g.s().mostrados.value(0);
                QVERIFY(lista.contains(QStringLiteral("» La ruta de instalación no es válida")));
                QVERIFY(lista.contains(QStringLiteral("» La ruta de backup no es válida")));
            }
        }
        QCOMPARE(Parametro(QStringLiteral("rutaBackup")).toString(), error.isEmpty() ? ruta : QStringLiteral("C:\\"));
    }

    // The tenant and owner combos offer different layouts, each sorted by description. Selection
    // goes by stored id, not by position: the tenant's follows the 3 written here and the owner's
    // stays on 1.
    void formatosOfrecidos()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET idFormatoImpPagoInq = 3 WHERE idEmpresa = 1"));
        auto d = Dialogo();
        // The generic layouts and the company's own, by description.
        QCOMPARE(Textos(d->CBFormatoInq),
                 (QStringList{"Formulario preimpreso C", "Genérico", "Genérico A5", "Genérico doble (original y duplicado)",
                              "Genérico media hoja", "Genérico mini (talón oficina y talón inquilino)"}));
        QCOMPARE(d->CBFormatoInq->currentData().toInt(), 3);
        QCOMPARE(Textos(d->CBFormatoProp),
                 (QStringList{"Genérico", "Genérico doble (original y duplicado)", "Genérico media hoja",
                              "Liquidación en formulario preimpreso A"}));
        QCOMPARE(d->CBFormatoProp->currentData().toInt(), 1);
    }

    // While plain mail and FTP logins are allowed the dialog says so.
    void avisoDeCanalSinCifrar_data()
    {
        QTest::addColumn<QString>("permitir");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("por defecto") << "" << false;
        QTest::newRow("permitido") << "1" << true;
    }
    void avisoDeCanalSinCifrar()
    {
        QFETCH(QString, permitir);
        QFETCH(bool, aviso);
        TBaseDePrueba base;
        // Written before the dialog is built, which reads it while loading. In the default row the
        // key is left unset, so that case covers a configuration that does not mention it.
        if (!permitir.isEmpty()) GuardarConfiguracion(Config::Seccion, QStringLiteral("PermitirSinTls"), permitir);
        auto d = Dialogo();
        QCOMPARE(!d->LSinTls->isHidden(), aviso);
        // The text names the setting in both rows, including the one where the label stays hidden.
        QVERIFY(d->LSinTls->text().contains(QStringLiteral("PermitirSinTls")));
    }

    void enlacesDeEjemplo()
    {
        TBaseDePrueba base;
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlFabricante"), QStringLiteral("https://fabricante.example"));
        // AbrirEnlace is a static hook. It is kept aside because the recorder put in its place
        // captures a local list by reference and must not outlive this test.
        const auto previo = TFParametros::AbrirEnlace;
        QList<QUrl> abiertas;
        // Records the address instead of opening a browser; returning true tells the dialog that
        // the link was opened.
        TFParametros::AbrirEnlace = [&](const QUrl &u) { abiertas << u; return true; };
        auto d = Dialogo();
        const QString base_ = QStringLiteral("https://fabricante.example/Planes/NuevosRecibos/");
        ElegirPorDato(d->CBFormatoInq, 6);
        ElegirPorDato(d->CBFormatoProp, 10);
        // The owner's sample is asked for first in both rounds, and the expected list follows that
        // order. Owner 10 and tenant 6 give GenericoDoblePropietario and GenericoInquilino; owner
        // 6 and tenant 8 give GenericoPropietario and GenericoMiniInquilino.
        d->AVerEjemploPropExecute();
        d->AVerEjemploInqExecute();
        // The owner's sample follows the owner's layout, whatever the tenant's is.
        ElegirPorDato(d->CBFormatoInq, 8);
        ElegirPorDato(d->CBFormatoProp, 6);
        d->AVerEjemploPropExecute();
        d->AVerEjemploInqExecute();
        QCOMPARE(abiertas, (QList<QUrl>{QUrl(base_ + "GenericoDoblePropietario.pdf"), QUrl(base_ + "GenericoInquilino.pdf"),
                                        QUrl(base_ + "GenericoPropietario.pdf"), QUrl(base_ + "GenericoMiniInquilino.pdf")}));
        d->BEjemploLogo->click();
        QCOMPARE(abiertas.last(), QUrl(QStringLiteral("https://fabricante.example/Ayuda/Imagenes/LogoEjemplo.jpg")));
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("Vista previa no disponible"));
            // Layout 12 has no sample for the owner, so a message takes the place of a link.
            ElegirPorDato(d->CBFormatoProp, 12);
            d->AVerEjemploPropExecute();
        }
        // Now the link cannot be opened, and the dialog has to give the configured address in the
        // message so that the user can reach it by hand.
        TFParametros::AbrirEnlace = [](const QUrl &) { return false; };
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("No fue posible acceder al link relacionado, por favor ingrese a "
                                                             "https://fabricante.example para más información"));
            d->BMasDetalles->click();
        }
        TFParametros::AbrirEnlace = previo;
    }

    void altaDeUbicaciones()
    {
        TBaseDePrueba base;
        QList<int> pedidos;
        // Both hooks stand in for the windows that add a place: they insert the row, return its id
        // and record which parent they were asked for. They are set before the dialog is built,
        // and the test then expects the button to be showing.
        TFParametros::AgregarProvincia = [&](int idPais) {
            pedidos << idPais;
            EjecutarSQL(QStringLiteral("INSERT INTO Provincias (idProvincia, Nombre, idPais) VALUES (90, 'Nueva', :p)"), {{QStringLiteral("p"), idPais}});
            return 90;
        };
        TFParametros::AgregarLocalidad = [&](int idProvincia) {
            pedidos << idProvincia;
            EjecutarSQL(QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES (900, 'Villa', :p)"), {{QStringLiteral("p"), idProvincia}});
            return 900;
        };
        auto d = Dialogo();
        QVERIFY(!d->BNuevaProvincia->isHidden());
        d->ANuevaProvinciaExecute();
        // The combo has to be loaded again after the insert, or it could not have 90 as its
        // current item.
        QCOMPARE(d->CBProvincia->currentData().toInt(), 90);
        {
            TGuion g;
            // The same question is scripted twice, answered No with 0 and then Yes with 1. Only
            // the second attempt may reach the hook.
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se aseguró que la localidad no esté ya cargada ?"), 0)
                .Esperar(TTipo::Confirmacion, QStringLiteral("Se aseguró que la localidad no esté ya cargada ?"), 1);
            d->ANuevaLocalidadExecute();
            d->ANuevaLocalidadExecute();
        }
        // One country and one province: the refused attempt left no entry. The 90 shows that the
        // locality was requested for the province just added, not for the one selected at the
        // start.
        QCOMPARE(pedidos, (QList<int>{1, 90}));
        QCOMPARE(d->CBLocalidad->currentData().toInt(), 900);
        // Cleared because the lambdas capture pedidos by reference, and it disappears with this
        // test. Saving no longer needs them.
        TFParametros::AgregarProvincia = nullptr;
        TFParametros::AgregarLocalidad = nullptr;
        d->AAceptar->trigger();
        QCOMPARE(DeEmpresa(QStringLiteral("idLocalidad")).toInt(), 900);
    }

    // Walks through the access list in one go: validation, adding, removing, the question asked
    // when this computer is left out, cancelling, and a list that does include it. The later steps
    // rely on the rows left by the earlier ones.
    void computadorasPermitidas()
    {
        TBaseDePrueba base;
        // Another company with its own entry. The list of company 1 must still open empty, with
        // the notice in place of the grid.
        EjecutarSQL(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre) VALUES (2, 'Otra')"));
        EjecutarSQL(QStringLiteral("INSERT INTO ControlAccesosEmpresa (idEmpresa, macPermitida, descripcion) VALUES (2, 'X', 'Otra empresa')"));
        auto d = Dialogo();
        d->show();
        QCOMPARE(d->LMacLocal->text(), GetDireccionMAC().isEmpty() ? QStringLiteral("(no se detectó ninguna placa de red)") : GetDireccionMAC());
        QVERIFY(d->GAccesos->isHidden());
        QVERIFY(!d->LSinAccesos->isHidden());
        {
            TGuion g; // an empty list asks nothing
            d->AEliminarAccesoExecute();
        }
        d->BAgregarAcceso->click();
        QVERIFY(!d->PNuevoAcceso->isHidden());
        d->EMacPermitida->setText(QStringLiteral("aa:bb:cc:dd:ee:ff"));
        {
            TGuion g;
            // The first attempt lacks a description. The second has both fields filled, but its
            // address is not a MAC, and the message quotes what was typed.
            g.s().Esperar(TTipo::Informacion, QStringLiteral("Por favor complete los campos en rojo"))
                .Esperar(TTipo::Informacion, QStringLiteral("«recepción» no es una dirección MAC"));
            d->BAceptarAcceso->click();
            d->EDescripcionAcceso->setText(QStringLiteral("Recepción"));
            d->EMacPermitida->setText(QStringLiteral("recepción"));
            d->BAceptarAcceso->click();
        }
        d->EMacPermitida->setText(QStringLiteral("aa:bb:cc:dd:ee:ff"));
        d->BAceptarAcceso->click();
        QCOMPARE(CantidadAccesos(), 0); // nothing is written before Aceptar
        QCOMPARE(d->GAccesos->item(0, 0)->text(), QStringLiteral("AA-BB-CC-DD-EE-FF")); // written one way
        QVERIFY(d->PNuevoAcceso->isHidden());
        QVERIFY(!d->GAccesos->isHidden());
        QVERIFY(d->LSinAccesos->isHidden());
        d->BAgregarAcceso->click();
        d->EMacPermitida->setText(QStringLiteral("11-22-33-44-55-66"));
        d->EDescripcionAcceso->setText(QStringLiteral("Gerencia"));
        d->BAceptarAcceso->click();
        QCOMPARE(d->GAccesos->rowCount(), 2);
        d->GAccesos->selectRow(0);
        {
            TGuion g;
            // The first answer, No, leaves both rows; the second, Yes, removes row 0. Gerencia
            // then moves up to be the first.
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Confirma que desea eliminar el item seleccionado?"), 0)
                .Esperar(TTipo::Confirmacion, QStringLiteral("Confirma que desea eliminar el item seleccionado?"), 1);
            d->BEliminarAcceso->click();
            QCOMPARE(d->GAccesos->rowCount(), 2);
            d->BEliminarAcceso->click();
        }
        QCOMPARE(d->GAccesos->item(0, 1)->text(), QStringLiteral("Gerencia"));
        // A list without this computer: what happens is said, and No writes nothing.
        {
            TGuion g;
            // The same list brings up the question twice, and each script matches a different
            // piece of its text. Answering 0 keeps the dialog open with nothing written; answering
            // 1 saves.
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("no incluye esta computadora"), 0);
            d->AAceptar->trigger();
        }
        QCOMPARE(d->result(), 0);
        QCOMPARE(CantidadAccesos(), 0);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("ya no se podrá ingresar al sistema"), 1);
            d->AAceptar->trigger();
        }
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(Valor(QStringLiteral("SELECT descripcion FROM ControlAccesosEmpresa WHERE idEmpresa = 1")).toString(),
                 QStringLiteral("Gerencia"));

        // Cancelar drops what was edited; a list with this computer asks nothing.
        auto otra = Dialogo();
        otra->GAccesos->selectRow(0);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QString(), 1);
            otra->BEliminarAcceso->click();
        }
        otra->reject();
        // The row was removed in the grid only, so the table still has it after the dialog is
        // rejected.
        QCOMPARE(CantidadAccesos(), 1);
        // Skipping ends the test here, so checks that do not need a network card have to stay
        // above this line.
        if (GetDireccionMAC().isEmpty()) QSKIP("Esta computadora no tiene placa de red");
        auto tercera = Dialogo();
        tercera->BAgregarAcceso->click();
        tercera->EMacPermitida->setText(GetDireccionMAC());
        tercera->EDescripcionAcceso->setText(QStringLiteral("Esta"));
        tercera->BAceptarAcceso->click();
        tercera->AAceptar->trigger();
        QCOMPARE(tercera->result(), int(QDialog::Accepted));
        // Gerencia from the earlier save plus this computer. No question is scripted, as the list
        // now includes the address in use.
        QCOMPARE(CantidadAccesos(), 2);
    }

    void logoSincronizado()
    {
        TBaseDePrueba base;
        TFtpDePrueba ftp;
        // Iniciar returns the error text, empty when the server is running, and QVERIFY2 prints it
        // if the start fails.
        const QString e = ftp.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        // Points the stored FTP settings at the test server, so it has to run before the dialog is
        // built.
        ftp.Configurar();
        // The space, the ñ and the # are there on purpose: in an address # starts a fragment, so a
        // name not escaped properly would be cut or changed on its way to the server.
        const QString ruta = Imagen(base.Carpeta(), QStringLiteral("logo ñ #1.jpg"));
        auto d = Dialogo();
        QVERIFY(!d->BQuitarLogo->isEnabled());
        {
            TGuion g;
            // The script answers the file chooser with this path.
            g.s().Esperar(TTipo::AbrirArchivo, {}, 0, ruta);
            d->ACargarLogoExecute();
        }
        QVERIFY(!d->ImgLogo->pixmap().isNull());
        QVERIFY(d->BQuitarLogo->isEnabled());
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("¡El logo ha sido sincronizado correctamente!"));
            d->ASincronizarLogoExecute();
        }
        // Compares the bytes on the server with the local file. The folder carries the company id,
        // and the file keeps its original name.
        QCOMPARE(Leer(ftp.EnServidor(QStringLiteral("public_html/Varentis/ImagenesEmpresas/1/Logo/logo ñ #1.jpg"))), Leer(ruta));
        // After the transfer the progress bar is hidden again and the button is ready for another
        // run.
        QVERIFY(d->PBLogo->isHidden());
        QVERIFY(d->BSincronizarLogo->isEnabled());
        d->AAceptar->trigger();
        // The path reaches the company row on accepting. The upload before it worked from the
        // image chosen in the dialog.
        QCOMPARE(DeEmpresa(QStringLiteral("rutalogo")).toString(), ruta);
        QCOMPARE(EmpresaActual()->rutalogo, ruta);

        // Shown again from the stored path; "Quitar" empties it.
        auto otro = Dialogo();
        QVERIFY(!otro->ImgLogo->pixmap().isNull());
        otro->AQuitarLogoExecute();
        QVERIFY(otro->ImgLogo->pixmap().isNull());
        otro->AAceptar->trigger();
        QCOMPARE(DeEmpresa(QStringLiteral("rutalogo")).toString(), QString());
    }

    void logoQueNoSeSincroniza_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("archivoPresente");
        // The message type is kept as an int in the table and cast back to TTipo when it is
        // expected.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensaje");
        // Each row stops at a different stage: no local file, login refused with another password,
        // and a login that works on a server that then takes no data.
        QTest::newRow("imagen de otra computadora") << "normal" << "secreta" << false << int(TTipo::Informacion)
                                                    << "La imagen a sincronizar no existe en esta computadora.";
        QTest::newRow("clave incorrecta") << "normal" << "otra" << true << int(TTipo::ListaErrores)
                                          << "Ocurrió un error al conectar con el servidor:";
        QTest::newRow("servidor que nunca recibe") << "sin-datos" << "secreta" << true << int(TTipo::ListaErrores)
                                                   << "Ocurrió un error al sincronizar el logo:";
    }
    void logoQueNoSeSincroniza()
    {
        QFETCH(QString, modo);
        QFETCH(QString, clave);
        QFETCH(bool, archivoPresente);
        QFETCH(int, tipo);
        QFETCH(QString, mensaje);
        TBaseDePrueba base;
        TFtpDePrueba ftp;
        const QString e = ftp.Iniciar(modo);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        ftp.Configurar({}, clave);
        const QString ruta = archivoPresente ? Imagen(base.Carpeta(), QStringLiteral("logo.jpg")) : QStringLiteral("/otra/pc/logo.jpg");
        // Written straight to the row, so the dialog opens with a path it did not check, as
        // happens when the logo was chosen on another computer.
        EjecutarSQL(QStringLiteral("UPDATE Empresa SET rutalogo = :r WHERE idEmpresa = 1"), {{QStringLiteral("r"), ruta}});
        auto d = Dialogo();
        TGuion g;
        g.s().Esperar(TTipo(tipo), mensaje);
        d->ASincronizarLogoExecute();
        const QString mostrado = g.s().mostrados.value(0);
        // Connection and transfer failures carry a technical detail; a missing image is plain
        // information and needs none.
        if (tipo == int(TTipo::ListaErrores)) QVERIFY(mostrado.contains(QStringLiteral("Detalle técnico: ")));
        // The detail comes from a failed FTP session, and the password must not be carried into
        // what the user reads.
        QVERIFY(!mostrado.contains(QLatin1String("secreta")));
        // The button has to come back after a failure too, or the user could not try again without
        // reopening the dialog.
        QVERIFY(d->BSincronizarLogo->isEnabled());
        if (!archivoPresente) // logged in: the company's folder is there
            QVERIFY(QFileInfo(ftp.EnServidor(QStringLiteral("public_html/Varentis/ImagenesEmpresas/1"))).isDir());
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
HALVORIN_PRUEBA(TstParametros)
#include "tst_parametros.moc"
