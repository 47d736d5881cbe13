// The owner payment window's own part: the month it proposes, the fees of
// an owner who invoices electronically, the save's question and its print
// (a print failure never undoes the save), a failed save that keeps the
// window open, a saved payment shown with the figures it was saved with, and
// the receipt printed from what was stored.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "MensajesGuionados.h"
#include "../collections/FixturaCobranzas.h"
#include "../frame/ApoyoInformes.h"
#include "owners/rules/ArmadoReciboProp.h"
#include "owners/windows/ImpresionReciboProp.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "owners/windows/RegistroPropietarios.h"
#include "report/Reporte.h"
#include "widgets/Impresion.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ParametrosProyecto.h"
#include "session/Globales.h"
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTimer>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include "db/DM.h"

using namespace FixturaCobranzas;
using TTipo = IServicioMensajes::TTipo;

namespace {
// A contract of an owner with a collected payment of 1,000 at 5 % billable.
struct TFixtura {
    int alquiler = 0, pago = 0, propietario = 0;
    TFixtura()
    {
        alquiler = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), QStringLiteral("1000")}});
        pago = Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024},
                               {QStringLiteral("fecha"), QDate(2024, 1, 10)}, {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                               {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("1000")}, {QStringLiteral("idMoneda"), 1},
                               {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")}, {QStringLiteral("total"), QStringLiteral("1000")}});
        propietario = Escalar(QStringLiteral("SELECT I.idPropietario FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                             "WHERE A.idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 41 WHERE idEmpresa = 1 AND tipo = 'P'"));
    }
};

Currency D(const char *t) { return Currency::Parse(QString::fromLatin1(t)); }

// The window on a new payment, on 05/02/2024.
void AbrirNuevo(TFPagoAPropietarioABM &w)
{
    w.SetHoy(QDate(2024, 2, 5));
    w.Inicializar(TModoPagoAPropietarioABM::Alta, 0);
}

// The fixture's rent paid out through the engine for January to February
// 2024 in dollars, with a deduction, the billable fees (50) and a 10 %
// commission; the owner has a full register entry. Answers the payment.
int PagoGuardado(const TFixtura &f, TDMPagoAPropietario &m)
{
    EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerEnc SET porcComisionInmo = 10, idMoneda = 2 WHERE idPago = :p"), {{QStringLiteral("p"), f.pago}});
    EjecutarSQL(QStringLiteral("UPDATE Personas SET Nombre = :n, Direccion = 'Mitre 10', CUIT = '27-11111111-1', idCondIva = 'CF', "
                               "idLocalidad = (SELECT MIN(idLocalidad) FROM Localidades), "
                               "idProvincia = (SELECT idProvincia FROM Localidades WHERE idLocalidad = (SELECT MIN(idLocalidad) FROM Localidades)) "
                               "WHERE idPersona = :p"),
                {{QStringLiteral("n"), QString::fromUtf8("Ana Dueña")}, {QStringLiteral("p"), f.propietario}});
    m.AgregarPagoAlquiler(f.pago);
    m.SetMoneda(2);
    m.AgregarDeduccion(QString::fromUtf8("Reparación"), D("-200"));
    TDMPagoAPropietario::TDatosPago d;
    d.idPropietario = f.propietario;
    d.fecha = QDate(2024, 2, 5);
    d.mes = 1;
    d.anio = 2024;
    d.mesHasta = 2;
    d.anioHasta = 2024;
    d.honorarios = m.TotalComisionFacturable();
    d.total = m.TotalAlquileres() + m.TotalDeducciones() - d.honorarios;
    d.obs = QStringLiteral("Pago de prueba");
    return m.Guardar(d);
}
}

class TstPagoPropietarioVentana : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void mesPropuesto_data()
    {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("mes");
        QTest::newRow("January") << QDate(2025, 1, 15) << QString();
        QTest::newRow("March") << QDate(2025, 3, 15) << QStringLiteral("Febrero");
    }
    void mesPropuesto()
    {
        QFETCH(QDate, hoy);
        QFETCH(QString, mes);
        TBaseDePrueba base;
        TFPagoAPropietarioABM w;
        w.SetHoy(hoy);
        w.Inicializar(TModoPagoAPropietarioABM::Alta, 0);
        QCOMPARE(w.Cbmes->currentText(), mes);
        QCOMPARE(w.DBTNumRecibo->text(), QString());
    }

    // The settings shortcut of a new payment opens the rental settings; on
    // OK the settings are reloaded, the user told, and the number taken
    // again from the owner series. A saved payment has no shortcut.
    void parametros()
    {
        TBaseDePrueba base;
        TFixtura f;
        TFPagoAPropietarioABM w;
        AbrirNuevo(w);
        QVERIFY(w.PParametros->isVisibleTo(&w));
        QCOMPARE(w.DBTNumRecibo->text(), QStringLiteral("0001-00000042"));
        QStringList solapas;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFParametrosProyecto *>(QApplication::activeModalWidget());
            QVERIFY(d);
            for (int i = 0; i < d->PageControl->count(); ++i)
                if (d->PageControl->isTabVisible(i)) solapas << d->PageControl->tabText(i);
            // Another change of the series saved meanwhile.
            EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 2, recibo = 99 WHERE idEmpresa = 1 AND tipo = 'P'"));
            d->accept();
        });
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("¡Se actualizaron los parámetros con éxito!"));
            w.PParametros->click();
        }
        QCOMPARE(solapas, QStringList{QStringLiteral("Alquileres")});
        QCOMPARE(w.DBTNumRecibo->text(), QStringLiteral("0002-00000100"));
        TDMPagoAPropietario m;
        TFPagoAPropietarioABM d;
        d.Inicializar(TModoPagoAPropietarioABM::Detalle, PagoGuardado(f, m));
        QVERIFY(!d.PParametros->isVisibleTo(&d));
    }

    // The fees follow the rows, or are 0 for an owner who invoices
    // electronically: the fee box is then locked and a fee typed anyway is
    // neither deducted nor saved as the agency's, so the detail shows what
    // the owner was paid.
    void honorarios_data()
    {
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("honorarios");
        QTest::addColumn<QString>("pagar");
        QTest::addColumn<QString>("pagarTipeando500");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("honorariosGuardados");
        QTest::newRow("plain owner") << "CF" << "50,00" << "950,00" << "500,00" << true << "500,00";
        QTest::newRow("electronic invoicing") << "RI" << "0,00" << "1.000,00" << "1.000,00" << false << "0,00";
    }
    void honorarios()
    {
        QFETCH(QString, condicion);
        QFETCH(QString, honorarios);
        QFETCH(QString, pagar);
        QFETCH(QString, pagarTipeando500);
        QFETCH(bool, editable);
        QFETCH(QString, honorariosGuardados);
        TBaseDePrueba base;
        TFixtura f;
        EjecutarSQL(QStringLiteral("UPDATE Personas SET idCondIva = :c WHERE idPersona = :p"),
                    {{QStringLiteral("c"), condicion}, {QStringLiteral("p"), f.propietario}});
        TFPagoAPropietarioABM w;
        AbrirNuevo(w);
        w.SetPropietario(f.propietario);
        w.AgregarPagoAlquiler(f.pago);
        QCOMPARE(FormatearImporte(Currency::FromDouble(w.MFEHonorarios->Value()), 2), honorarios);
        QCOMPARE(w.LPagarAProp->text(), pagar);
        QCOMPARE(w.LTotal->text(), QStringLiteral("1.000,00"));
        QCOMPARE(w.MFEHonorarios->isEnabled(), editable);
        w.MFEHonorarios->SetValue(500);
        w.HonorariosEditados();
        QCOMPARE(w.LPagarAProp->text(), pagarTipeando500);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago, desea imprimirlo?"), 0);
            w.AAceptarExecute();
        }
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const QVariant guardados = Escalar(QStringLiteral("SELECT honorariosInmo FROM PagosAlquilerPropEnc WHERE idPago = :p"),
                                           {{QStringLiteral("p"), w.IdPago()}});
        QCOMPARE(FormatearImporte(Currency::FromVariant(guardados), 2), honorariosGuardados);
        TFPagoAPropietarioABM d;
        d.Inicializar(TModoPagoAPropietarioABM::Detalle, w.IdPago());
        QCOMPARE(FormatearImporte(Currency::FromDouble(d.MFEHonorarios->Value()), 2), honorariosGuardados);
        QCOMPARE(d.LPagarAProp->text(), pagarTipeando500);
    }

    // The save asks to print; "No" closes with OK and prints nothing; a
    // printer failure is told as such and the payment stays saved. The
    // detail then shows what was saved: the typed fees and the amount paid.
    void guardar_data()
    {
        QTest::addColumn<int>("imprimir");
        QTest::newRow("no print") << 0;
        QTest::newRow("printer fails") << 1;
    }
    void guardar()
    {
        QFETCH(int, imprimir);
        TBaseDePrueba base;
        TFixtura f;
        int impresos = 0;
        TFPagoAPropietarioABM w;
        w.SetHoy(QDate(2024, 2, 5));
        w.SetImpresor([&](QWidget *, const TFPagoAPropietarioABM::TPedidoImpresion &p) {
            QVERIFY(p.conCopias);
            QCOMPARE(p.idPago, w.IdPago());
            QVERIFY(p.destino == TFPagoAPropietarioABM::TDestino::Impresora);
            ++impresos;
            throw EZupel(QStringLiteral("La impresora no responde."));
        });
        w.Inicializar(TModoPagoAPropietarioABM::Alta, 0);
        QCOMPARE(w.DBTNumRecibo->text(), QStringLiteral("0001-00000042"));
        w.SetPropietario(f.propietario);
        w.AgregarPagoAlquiler(f.pago);
        w.MFEHonorarios->SetValue(700);
        w.HonorariosEditados();
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago, desea imprimirlo?"), imprimir);
            if (imprimir) g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo imprimir el recibo.\rLa impresora no responde."));
            w.AAceptarExecute();
        }
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(impresos, imprimir);
        const int id = w.IdPago();
        QVERIFY(id > 0);
        QCOMPARE(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerPropEnc WHERE idPago = :p"), {{QStringLiteral("p"), id}}).toString(),
                 QStringLiteral("0001-00000042"));
        TFPagoAPropietarioABM d;
        d.Inicializar(TModoPagoAPropietarioABM::Detalle, id);
        QCOMPARE(FormatearImporte(Currency::FromDouble(d.MFEHonorarios->Value()), 2), QStringLiteral("700,00"));
        QCOMPARE(d.LPagarAProp->text(), QStringLiteral("300,00"));
        QCOMPARE(d.LTotal->text(), QStringLiteral("1.000,00"));
        QVERIFY(!d.PPropietario->isEnabled());
    }

    // Rent 1,005 at 2.5 % billable: fees 25.125 are 25.13 as a line, and the
    // owner is paid the rest to the cent, so the stored header, the window
    // and the detail add up to what was collected.
    void cabeceraSumaLoCobrado()
    {
        TBaseDePrueba base;
        TFixtura f;
        EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerEnc SET montoAlquiler = 1005, montoAlquilerConDesctos = 1005, total = 1005, "
                                   "porcComisionFacturable = 2.5 WHERE idPago = :p"),
                    {{QStringLiteral("p"), f.pago}});
        TFPagoAPropietarioABM w;
        AbrirNuevo(w);
        w.SetPropietario(f.propietario);
        w.AgregarPagoAlquiler(f.pago);
        QCOMPARE(FormatearImporte(Currency::FromDouble(w.MFEHonorarios->Value()), 2), QStringLiteral("25,13"));
        QCOMPARE(w.LPagarAProp->text(), QStringLiteral("979,87"));
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago, desea imprimirlo?"), 0);
            w.AAceptarExecute();
        }
        const int id = w.IdPago();
        QVERIFY(id > 0);
        const QVariantMap p{{QStringLiteral("p"), id}};
        const Currency honorarios = Currency::FromVariant(Escalar(QStringLiteral("SELECT honorariosInmo FROM PagosAlquilerPropEnc WHERE idPago = :p"), p));
        const Currency pagado = Currency::FromVariant(Escalar(QStringLiteral("SELECT total FROM PagosAlquilerPropEnc WHERE idPago = :p"), p));
        QCOMPARE(honorarios, D("25.13"));
        QCOMPARE(pagado, D("979.87"));
        QCOMPARE(honorarios + pagado, D("1005"));
        TFPagoAPropietarioABM d;
        d.Inicializar(TModoPagoAPropietarioABM::Detalle, id);
        QCOMPARE(d.LPagarAProp->text(), QStringLiteral("979,87"));
        QCOMPARE(d.LTotal->text(), QStringLiteral("1.005,00"));
    }

    // Nothing chosen: the three lines in order, nothing written.
    void validacion()
    {
        TBaseDePrueba base;
        TFPagoAPropietarioABM w;
        w.SetHoy(QDate(2025, 1, 15));
        w.Inicializar(TModoPagoAPropietarioABM::Alta, 0);
        {
            TGuion g;
            g.s().Esperar(TTipo::ListaErrores, QStringLiteral("- Debe indicar el propietario.\n- Debe seleccionar los alquileres que le "
                                                              "desea abonar al propietario.\n- Debe indicar el mes del pago."));
            w.AAceptarExecute();
        }
        QCOMPARE(w.result(), 0);
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerPropEnc")).toInt(), 0);
    }

    // A failed save warns and keeps the window open; the retry writes it all.
    void reintento()
    {
        TBaseDePrueba base;
        TFixtura f;
        TFPagoAPropietarioABM w;
        AbrirNuevo(w);
        w.SetPropietario(f.propietario);
        w.AgregarPagoAlquiler(f.pago);
        EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = NULL WHERE idPago = :p"), {{QStringLiteral("p"), f.pago}});
        {
            // Another user's save holds the rent: this one is refused.
            TDMPagoAPropietario otro;
            otro.AgregarPagoAlquiler(f.pago);
            TDMPagoAPropietario::TDatosPago d;
            d.idPropietario = f.propietario;
            d.fecha = QDate(2024, 2, 5);
            d.mes = 1;
            d.anio = 2024;
            const int id = otro.Guardar(d);
            TGuion g;
            g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\rOtro usuario ya le pagó al propietario"));
            w.AAceptarExecute();
            QCOMPARE(w.result(), 0);
            QVERIFY(w.isEnabled());
            // That payment is undone: the rent is free again and the retry goes through.
            EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = NULL WHERE idPago = :p"), {{QStringLiteral("p"), f.pago}});
            EjecutarSQL(QStringLiteral("DELETE FROM PagosAlquilerPropEnc WHERE idPago = :p"), {{QStringLiteral("p"), id}});
        }
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago"), 0);
            w.AAceptarExecute();
        }
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(Escalar(QStringLiteral("SELECT idPagoApropietario FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), f.pago}}).toInt(),
                 w.IdPago());
    }

    // The receipt of a stored payment carries what was saved: the number,
    // the period of the months paid, the owner from the register, the fees,
    // the amount paid and the receipt's total (the rents plus the items),
    // the currency, the rows and the items; the PDF of each kind of layout
    // shows the number and its amount.
    void reciboGuardado_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("conNumero"); // the layouts on numbered stationery print none
        QTest::addColumn<bool>("conLetra");  // with the setting that prints the chosen letter
        QTest::newRow("generic") << 6 << false << false;
        QTest::newRow("several rents") << 10 << true << true;
        QTest::newRow("letterhead") << 7 << true << false;
        QTest::newRow("commission") << 1 << false << false;
    }
    void reciboGuardado()
    {
        QFETCH(int, formato);
        QFETCH(bool, conNumero);
        QFETCH(bool, conLetra);
        TBaseDePrueba base;
        TFixtura f;
        TDMPagoAPropietario m;
        const int id = PagoGuardado(f, m);
        const TDatosReciboProp d = ReciboPropietario::DatosDelPago(id, QStringLiteral("B"));
        QCOMPARE(d.idPago, id);
        QCOMPARE(d.nroRecibo, QStringLiteral("0001-00000042"));
        QCOMPARE(d.fecha, QDate(2024, 2, 5));
        QCOMPARE(d.periodo, QStringLiteral("Enero ... Febrero de 2024"));
        QCOMPARE(d.mes, 1);
        QCOMPARE(d.anio, 2024);
        QCOMPARE(d.letraRecibo, QStringLiteral("B"));
        QCOMPARE(d.idPropietario, f.propietario);
        QCOMPARE(d.propietario.Nombre, QString::fromUtf8("Ana Dueña"));
        QCOMPARE(d.propietario.Direccion, QStringLiteral("Mitre 10"));
        QCOMPARE(d.propietario.CUIT, QStringLiteral("27-11111111-1"));
        QCOMPARE(d.propietario.CondicionIva, QStringLiteral("CF"));
        QCOMPARE(d.propietario.Localidad, Escalar(QStringLiteral("SELECT Nombre FROM Localidades WHERE idLocalidad = "
                                                                 "(SELECT MIN(idLocalidad) FROM Localidades)")).toString());
        QVERIFY(!d.propietario.Localidad.isEmpty());
        QCOMPARE(d.moneda, Escalar(QStringLiteral("SELECT Nombre FROM Monedas WHERE idMoneda = 2")).toString());
        QCOMPARE(d.obs, QStringLiteral("Pago de prueba"));
        QVERIFY(!d.detalleLibre);
        QCOMPARE(d.honorarios, D("50"));
        QCOMPARE(d.pagarAProp, D("750"));
        QCOMPARE(d.total, D("800"));
        QCOMPARE(d.total, d.TotalAlquileres() + d.TotalItems());
        QCOMPARE(d.totalComision, m.GetTotalComision(ParametrosEmpresa.CalculoComisionAlq));
        QCOMPARE(int(d.alquileres.size()), 1);
        QCOMPARE(d.alquileres[0].idPagoAlquiler, f.pago);
        QCOMPARE(d.alquileres[0].total, D("1000"));
        QCOMPARE(d.alquileres[0].mes, 1);
        QCOMPARE(int(d.items.size()), 1);
        QCOMPARE(d.items[0].descripcion, QString::fromUtf8("Reparación"));
        QCOMPARE(d.items[0].monto, D("-200"));

        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("recibo.pdf"));
        ParametrosEmpresa.cambiarLetraRecibo = conLetra;
        TGeneradorReciboProp g;
        auto layout = g.Crear(formato, d);
        GuardarPDF(layout->Imprimir(), ruta);
        const QString texto = TextoDePdf(ruta);
        ParametrosEmpresa.cambiarLetraRecibo = false;
        QVERIFY2(texto.contains(QStringLiteral("750,00")), qPrintable(texto));
        QVERIFY2(texto.contains(QString::fromUtf8("Ana Dueña")), qPrintable(texto));
        QCOMPARE(texto.contains(QStringLiteral("0001-00000042")), conNumero);
        if (conLetra) QVERIFY2(texto.split(u'\n').contains(QStringLiteral("B")), qPrintable(texto));
    }

    // Another company's payment is not there to print.
    void reciboDeOtraEmpresa()
    {
        TBaseDePrueba base;
        TFixtura f;
        TDMPagoAPropietario m;
        const int id = PagoGuardado(f, m);
        EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerPropEnc SET idEmpresa = NULL WHERE idPago = :p"), {{QStringLiteral("p"), id}});
        QVERIFY_THROWS_EXCEPTION(EZupel, ReciboPropietario::DatosDelPago(id, QStringLiteral("X")));
    }

    // The printer the owner receipts register prints the saved payment, the
    // original and its copy, when the save's question is answered yes.
    void imprimeLoGuardado()
    {
        TBaseDePrueba base;
        TFixtura f;
        RegistroPropietarios::Registrar();
        // The session's settings, as read at login: the generic layout, one copy.
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET idFormatoImpPagoProp = 6, CantCopiasReciboProp = 1 WHERE idEmpresa = 1"));
        CargarParametros();
        QStringList impreso;
        ImpresionReciboProp::SetImpresora([&](const TDocumentoImp &doc) {
            // The generic layout's total is the amount paid: 1,000 less the fees of 50.
            impreso << (doc.BuscarTexto(QStringLiteral("950,00")) ? "950" : "?");
        });
        TFPagoAPropietarioABM w;
        AbrirNuevo(w);
        w.SetPropietario(f.propietario);
        w.AgregarPagoAlquiler(f.pago);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago, desea imprimirlo?"), 1);
            w.AAceptarExecute();
        }
        ImpresionReciboProp::SetImpresora({});
        TFPagoAPropietarioABM::SetImpresora({});
        QCOMPARE(impreso, (QStringList{"950", "950"}));
    }
};

HALVORIN_PRUEBA(TstPagoPropietarioVentana)
#include "tst_pago_propietario_ventana.moc"
