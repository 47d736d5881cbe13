// The tenant payment window's own part: what each mode shows and hides,
// the questions before the save and their answers, the print after the
// commit (a printer failure is told as such, the payment stays and the
// contract still ends), the refused save that leaves the window open, the
// short payment that offers an advance, and the window opened by name
// through the registry.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "MensajesGuionados.h"
#include "ModalDePrueba.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/AdelantosAlquiler.h"
#include "collections/windows/GastoDeAlquilerABM.h"
#include "collections/windows/ImpresionRecibo.h"
#include "collections/windows/PagoAlquilerABM.h"
#include "collections/windows/RegistroCobranzas.h"
#include "contracts/windows/Alquileres.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include "VistaCapturada.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace FixturaCobranzas;
using TTipo = IServicioMensajes::TTipo;

namespace {
QVariantMap ContratoMil()
{
    return {{QStringLiteral("fecha"), QDate(2024, 1, 1)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
            {QStringLiteral("montoAlquiler"), QStringLiteral("1000")}, {QStringLiteral("porcMoraDiario"), QStringLiteral("0")}};
}

int Activo(int alquiler)
{
    return Escalar(QStringLiteral("SELECT activo FROM Alquileres WHERE idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
}
}

class TstPagoVentanas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // A stored payment shown in detail: nothing to edit, the line buttons
    // and "borrar" hidden, the print actions shown; a delivered voucher in
    // green, an undelivered one in red.
    void detalle()
    {
        TBaseDePrueba base;
        ParametrosEmpresa.permiteGastoFijoPorcetaje = true;
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        const int pago = Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024},
                                         {QStringLiteral("fecha"), QDate(2024, 1, 5)}, {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                         {QStringLiteral("total"), QStringLiteral("1000")}, {QStringLiteral("aCuenta"), QStringLiteral("1000")},
                                         {QStringLiteral("idMoneda"), 1}, {QStringLiteral("numRecibo"), QStringLiteral("0001-00000042")}});
        for (int entregado : {1, 0})
            Insertar(QStringLiteral("INSERT INTO ComprobantesPagoAlquiler (idPagoAlquiler, descripcion, monto, mes, anio, entregado, idEmpresa) "
                                    "VALUES (:p, 'Boleta', 100, 1, 2024, :e, 1) RETURNING idDetalle"),
                     {{QStringLiteral("p"), pago}, {QStringLiteral("e"), entregado}});
        TFPagoAlquilerABM v;
        v.Inicializar(TModoPagoAlquilerABM::Detalle, pago, alquiler);
        ParametrosEmpresa.permiteGastoFijoPorcetaje = false;
        QCOMPARE(v.windowTitle(), QStringLiteral("Detalle del Pago"));
        // The saved receipt's number beside its "Nº".
        QVERIFY(!v.LNro->isHidden() && !v.DBTNumRecibo->isHidden());
        QCOMPARE(v.DBTNumRecibo->text(), QStringLiteral("0001-00000042"));
        QVERIFY(!v.Cbmes->isEnabled());
        QVERIFY(!v.DTPFecha->isEnabled());
        QVERIFY(!v.DBMEACuenta->isEnabled());
        for (QPushButton *b : {v.BAgregar, v.BEliminar, v.BModificar, v.B_SelPeriodo, v.LBorrar}) QVERIFY(b->isHidden());
        QCOMPARE(v.AAceptar->text(), QStringLiteral("Re-Imprimir"));
        QVERIFY(v.APreview->isVisible());
        QVERIFY(v.AGuardarPdf->isVisible());
        QVERIFY(!v.CBImprimirObs->isHidden());
        QCOMPARE(v.lbTotal->text(), QStringLiteral("1.000,00"));
        QCOMPARE(v.GrillaComprobantes->rowCount(), 2);
        QCOMPARE(v.GrillaComprobantes->item(0, 1)->foreground().color(), QColor(Qt::darkGreen));
        QCOMPARE(v.GrillaComprobantes->item(1, 1)->foreground().color(), QColor(Qt::red));
    }

    // Guaranteed mode: no interest or amount paid, the instalment editable,
    // no receipt number; the action prepares the record and writes nothing.
    void garantizado()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        TFPagoAlquilerABM v;
        v.SetModoGarantizado(false);
        v.InicializarMes(TModoPagoAlquilerABM::Alta, 0, alquiler, 2024, 3, 3);
        QVERIFY(v.PMora->isHidden());
        QVERIFY(v.PPagado->isHidden());
        QVERIFY(v.DBTNumRecibo->isHidden());
        QVERIFY(v.LNro->isHidden());
        QVERIFY(!v.SENroPago->isReadOnly());
        QCOMPARE(v.AAceptar->text(), QStringLiteral("Asentar Pago Garantizado"));
        TGuion g;
        v.AAceptarExecute();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(v.Reglas().PagoGarantizado().total, Currency::FromInt(1000));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 0);
        QVERIFY(g.s().Completo());
    }

    // Guaranteed mode: the instalment the user types is the one the owner
    // side receives, with the month's lines rebuilt for it (the contract
    // expense due in that instalment), and showing the record keeps it.
    void garantizadoConCuotaEscrita()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        FixturaAlquiler::Gasto(alquiler, QStringLiteral(":300::2"));
        TFPagoAlquilerABM v;
        v.SetModoGarantizado(false);
        v.Inicializar(TModoPagoAlquilerABM::Alta, 0, alquiler);
        QCOMPARE(v.SENroPago->value(), 1);
        v.SENroPago->setValue(2);
        QCOMPARE(v.SENroPago->value(), 2);
        QCOMPARE(v.Reglas().GetNroPago(), 2);
        TGuion g;
        v.AAceptarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(v.result(), int(QDialog::Accepted));
        const TPagoGarantizado &p = v.Reglas().PagoGarantizado();
        QCOMPARE(p.nroPago, 2);
        QCOMPARE(p.total, Currency::FromInt(1300));
        QCOMPARE(int(p.lineas.size()), 1);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 0);
    }

    // A short payment recorded as an advance through the real advance
    // dialog and its save: the advance is for the month being paid, and its
    // description names that month.
    void adelantoDelMesPagado()
    {
        TBaseDePrueba base;
        RegistroCobranzas::Registrar();
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        FixturaAlquiler::Gasto(alquiler, QStringLiteral(":300::1"));
        TGuion g;
        g.s().Esperar(TTipo::Confirmacion, TPagoAlquilerABM::PreguntaAdelanto, 1)
            .Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago, desea imprimirlo?"), 0);
        QString enVentana;
        QTimer::singleShot(0, [&] {
            auto *v = qobject_cast<TFPagoAlquilerABM *>(QApplication::activeModalWidget());
            if (!v) return;
            enVentana = v->Cbmes->currentText();
            v->DBMEACuenta->setText(QStringLiteral("100"));
            emit v->DBMEACuenta->textEdited(v->DBMEACuenta->text());
            CuandoAparezca<TFPagoAdelantoAlquiler>([](TFPagoAdelantoAlquiler *a) { a->AAceptarExecute(); });
            v->AAceptarExecute();
        });
        const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::PagoAlquilerABM, nullptr, {.modo = TModoPagoAlquilerABM::Alta, .idAlquiler = alquiler});
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + g.s().mostrados.join(u'|')));
        QVERIFY(!r.has_value()); // the money is an advance: no payment
        QCOMPARE(enVentana, QStringLiteral("Enero"));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 0);
        TConsulta q(QStringLiteral("SELECT mes, anio, descripcion, monto FROM AdelantosAlquiler WHERE idAlquiler = :a"));
        q.Bind(QStringLiteral("a"), alquiler).Exec();
        QVERIFY(q.Next());
        QCOMPARE(q.Valor(0).toInt(), 1);
        QCOMPARE(q.Valor(1).toInt(), 2024);
        QCOMPARE(q.Valor(2).toString(), QStringLiteral("Adelanto Enero"));
        QCOMPARE(Currency::FromVariant(q.Valor(3)), Currency::FromInt(100));
        QVERIFY(!q.Next());
    }

    // The contract's last month, printed with a failing printer: the
    // failure is told as a print failure, the payment stays, the contract
    // still ends, and the window closes saved.
    void falloAlImprimir()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 3, 15)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 10)},
                                                        {QStringLiteral("porcMoraDiario"), QStringLiteral("0")}});
        Pago(alquiler, {{QStringLiteral("NroPago"), 24}, {QStringLiteral("NroMesPagado"), 2}, {QStringLiteral("AnioPagado"), 2026}});
        TFPagoAlquilerABM v;
        v.Inicializar(TModoPagoAlquilerABM::Alta, 0, alquiler);
        int impresiones = 0;
        v.SetImpresor([&](const TDatosRecibo &d, const TAlquiler &, bool) {
            ++impresiones;
            QCOMPARE(d.nroPago, 24);
            QVERIFY(d.idPago > 0);
            throw EZupel(QStringLiteral("La impresora no responde."));
        });
        TGuion g;
        g.s().Esperar(TTipo::Confirmacion, TPagoAlquilerABM::PreguntaImprimir, 1)
            .Esperar(TTipo::Error, QStringLiteral("No se pudo imprimir el recibo.\rLa impresora no responde."))
            .Esperar(TTipo::Informacion, TPagoAlquilerABM::AvisoFinContrato);
        v.AAceptarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + g.s().mostrados.join(u'|')));
        QCOMPARE(impresiones, 1);
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("NroPago = 25")), 1);
        QCOMPARE(Activo(alquiler), 0);
    }

    // Refusals keep the window open: the validation list, and a save the
    // database refuses (rolled back whole, told with the standard text).
    void rechazosDejanLaVentanaAbierta_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("validación") << "validacion";
        QTest::newRow("falla al grabar") << "falla";
    }
    void rechazosDejanLaVentanaAbierta()
    {
        QFETCH(QString, caso);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        TFPagoAlquilerABM v;
        v.Inicializar(TModoPagoAlquilerABM::Alta, 0, alquiler);
        TGuion g;
        if (caso == QLatin1String("validacion")) {
            v.DBMEACuenta->setText(QStringLiteral("1000,02"));
            emit v.DBMEACuenta->textEdited(v.DBMEACuenta->text());
            g.s().Esperar(TTipo::ListaErrores, QStringLiteral("- El pago a cuenta dede ser menor o igual a: 1.000,00"));
        } else {
            v.GetModuloDatos().AgregarLinea(QStringLiteral("Rota"), 9999, false, false, false, false, Currency::FromInt(10));
            v.Reglas().CalcularTotal();
            g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\r"));
        }
        v.AAceptarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QVERIFY(v.result() != QDialog::Accepted);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 0);
    }

    // Paid below the charges: the advance question. No leaves everything as
    // it was; Yes with the advance recorded closes the window with Cancel.
    void adelanto_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("registrado");
        QTest::newRow("no") << 0 << false;
        QTest::newRow("sí, adelanto registrado") << 1 << true;
    }
    void adelanto()
    {
        QFETCH(int, respuesta);
        QFETCH(bool, registrado);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        FixturaAlquiler::Gasto(alquiler, QStringLiteral(":300::1"));
        TFPagoAlquilerABM v;
        v.Inicializar(TModoPagoAlquilerABM::Alta, 0, alquiler);
        v.DBMEACuenta->setText(QStringLiteral("100"));
        emit v.DBMEACuenta->textEdited(v.DBMEACuenta->text());
        bool abierto = false;
        v.SetAdelanto([&](TFPagoAlquilerABM &w) {
            abierto = true;
            return w.Reglas().Pagado() == std::optional<Currency>(Currency::FromInt(100));
        });
        TGuion g;
        g.s().Esperar(TTipo::Confirmacion, TPagoAlquilerABM::PreguntaAdelanto, respuesta);
        v.AAceptarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(abierto, registrado);
        QCOMPARE(v.result(), registrado ? int(QDialog::Rejected) : 0);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 0);
    }

    // Opened by name with its start values, as other windows open it: a new
    // payment accepted as shown is saved and its id answered; a guaranteed
    // month prepared without showing answers its record as values.
    void abiertaPorElRegistro()
    {
        TBaseDePrueba base;
        RegistroCobranzas::Registrar();
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        // The registered window prints through the receipt layouts: the
        // question after the save, then the receipt on the printer.
        int impresos = 0;
        ImpresionRecibo::SetImpresora([&](const TDocumentoImp &) { ++impresos; });
        TGuion guion;
        guion.s().Esperar(TTipo::Confirmacion, QStringLiteral("desea imprimirlo"), 1);
        QString visto;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFPagoAlquilerABM *>(QApplication::activeModalWidget());
            if (!d) return;
            visto = d->windowTitle() + u'|' + d->lbTotal->text() + u'|' + d->Cbmes->currentText();
            d->AAceptarExecute();
        });
        const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::PagoAlquilerABM, nullptr, {.modo = TModoPagoAlquilerABM::Alta, .idAlquiler = alquiler});
        ImpresionRecibo::SetImpresora({});
        QCOMPARE(visto, QStringLiteral("Nuevo Pago|1.000,00|Enero"));
        QVERIFY(r.has_value());
        QVERIFY(impresos >= 1);
        QVERIFY(guion.s().Completo());
        QCOMPARE(Escalar(QStringLiteral("SELECT idAlquiler FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), r->idPago}}).toInt(),
                 alquiler);
        const auto g = RegistroVentanas::AbrirDialogo(
            DialogosCobranzas::PagoAlquilerABM, nullptr,
            {.idAlquiler = alquiler, .garantizado = true, .mostrarAvisos = false, .anio = 2024, .mes = 2, .nroPago = 2, .generar = true});
        QVERIFY(g.has_value());
        QCOMPARE(g->pagoGarantizado.nroPago, 2);
        QCOMPARE(g->pagoGarantizado.total, Currency::FromInt(1000));
        QVERIFY(g->pagoGarantizado.numRecibo.isEmpty());
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 1);
    }

    // A machine without a printer: after "¿desea imprimirlo?" the user is
    // told, and the receipt opens in the preview, from where it is saved as
    // a PDF; the payment is saved all the same. The receipt reads the
    // tenant's locality and the property's street number.
    void sinImpresoraLaVistaPrevia()
    {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("Esta máquina tiene una impresora: no se imprime en una prueba");
        TBaseDePrueba base;
        RegistroCobranzas::Registrar();
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        EjecutarSQL(QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES (9901, 'Funes', 22)"));
        EjecutarSQL(QStringLiteral("UPDATE Personas SET idLocalidad = 9901, idProvincia = 22, direccion = 'Rioja 55' "
                                   "WHERE idPersona = (SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a)"),
                    {{QStringLiteral("a"), alquiler}});
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET direccion = 'Mitre', numero = '1234' "
                                   "WHERE idInmueble = (SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a)"),
                    {{QStringLiteral("a"), alquiler}});
        TGuion guion;
        guion.s().Esperar(TTipo::Confirmacion, QStringLiteral("desea imprimirlo"), 1)
            .Esperar(TTipo::Informacion, QStringLiteral("No hay ninguna impresora instalada"));
        TVistaCapturada vista; // the preview opens inside the save
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFPagoAlquilerABM *>(QApplication::activeModalWidget());
            if (!d) return;
            vista.Empezar();
            d->AAceptarExecute();
        });
        const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::PagoAlquilerABM, nullptr, {.modo = TModoPagoAlquilerABM::Alta, .idAlquiler = alquiler});
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo + guion.s().mostrados.join(u'|')));
        QVERIFY(r.has_value());
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 1);
        QVERIFY(vista.guardable);
        const QString recibo = vista.textos.join(u'|');
        QVERIFY2(vista.textos.contains(QStringLiteral("Funes")), qPrintable(recibo));
        QVERIFY2(recibo.contains(QStringLiteral("Mitre 1234")), qPrintable(recibo));
    }

    // With the extra-line dialog registered, "Agregar" opens it and the line
    // it answers joins the payment's lines and its total; "Modificar" opens
    // it on the selected line; "trasladar" proposes the late interest.
    void lineaPorElDialogoDeGastos()
    {
        TBaseDePrueba base;
        RegistroCobranzas::Registrar();
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        TFPagoAlquilerABM v;
        v.Inicializar(TModoPagoAlquilerABM::Alta, 0, alquiler);
        QVERIFY(v.BAgregar->isEnabled());
        QVERIFY(v.BProgramarConcepto->isEnabled());
        // No line yet: none to change or delete.
        QCOMPARE(v.Grilla->rowCount(), 0);
        QVERIFY(!v.BModificar->isEnabled() && !v.BEliminar->isEnabled());
        auto responder = [](const QString &descripcion, int monto) {
            QTimer::singleShot(0, [=] {
                auto *d = qobject_cast<TFGastoDeAlquilerABM *>(QApplication::activeModalWidget());
                QVERIFY(d);
                d->SetDescripcion(descripcion);
                d->SetMonto(Currency::FromInt(monto));
                d->AAceptarExecute();
            });
        };
        responder(QStringLiteral("Reparación"), 250);
        v.BAgregar->click();
        QCOMPARE(v.Grilla->rowCount(), 1);
        QCOMPARE(v.Grilla->item(0, 0)->text(), QStringLiteral("Reparación"));
        QCOMPARE(v.lbTotal->text(), QStringLiteral("1.250,00"));
        QVERIFY(v.BModificar->isEnabled() && v.BEliminar->isEnabled());
        v.Grilla->setCurrentCell(0, 0);
        responder(QStringLiteral("Reparación del baño"), 300);
        v.BModificar->click();
        QCOMPARE(v.Grilla->rowCount(), 1);
        QCOMPARE(v.Grilla->item(0, 0)->text(), QStringLiteral("Reparación del baño"));
        QCOMPARE(v.lbTotal->text(), QStringLiteral("1.300,00"));

        // "trasladar": the late interest proposed as a line for the owner's
        // settlement; accepted as proposed, it leaves "Mora:" at 0.
        v.Reglas().CambiarMora(Currency::FromInt(120));
        QString propuesto;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFGastoDeAlquilerABM *>(QApplication::activeModalWidget());
            QVERIFY(d);
            propuesto = d->windowTitle() + u'|' + d->MEDescripcion->text() + u'|' + d->FEMonto->text() + u'|'
                        + (d->CBtrasladarALiquidacion->isChecked() ? u'1' : u'0');
            d->AAceptarExecute();
        });
        v.LTrasladar->click();
        QCOMPARE(propuesto, QStringLiteral("Trasladar Mora a Liquidación|Mora|120,00|1"));
        QCOMPARE(v.Grilla->rowCount(), 2);
        QCOMPARE(v.Grilla->item(1, 0)->text(), QStringLiteral("Mora"));
        QCOMPARE(v.Reglas().Mora(), Currency());
    }

    // Which lines can go to the owner's settlement: a new line in every mode
    // but 'P' (a month already recorded, settled by the tenant) and any line
    // edited offer the transfer; "trasladar" shows it checked with its group.
    // The line then carries what was chosen in the dialog.
    void lineaParaElPropietario_data()
    {
        QTest::addColumn<TModoPagoAlquilerABM>("modo");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("traslado");
        QTest::newRow("Agregar, nuevo") << TModoPagoAlquilerABM::Alta << "Agregar" << true;
        QTest::newRow("Agregar, modificación") << TModoPagoAlquilerABM::Modificacion << "Agregar" << true;
        QTest::newRow("Agregar, mes registrado") << TModoPagoAlquilerABM::AsentarGarantizado << "Agregar" << false;
        QTest::newRow("Modificar, nuevo") << TModoPagoAlquilerABM::Alta << "Modificar" << true;
        QTest::newRow("Modificar, mes registrado") << TModoPagoAlquilerABM::AsentarGarantizado << "Modificar" << true;
        QTest::newRow("trasladar") << TModoPagoAlquilerABM::Alta << "trasladar" << true;
    }
    void lineaParaElPropietario()
    {
        QFETCH(TModoPagoAlquilerABM, modo);
        QFETCH(QString, accion);
        QFETCH(bool, traslado);
        TBaseDePrueba base;
        RegistroCobranzas::Registrar();
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        GastoFijo(alquiler, QStringLiteral("Expensas"), QStringLiteral("100"));
        TFPagoAlquilerABM v;
        if (modo == TModoPagoAlquilerABM::Alta) {
            v.Inicializar(modo, 0, alquiler);
        } else {
            const int pago = Pago(alquiler, {{QStringLiteral("fecha"), QDate(2024, 1, 10)}, {QStringLiteral("NroPago"), 1},
                                             {QStringLiteral("NroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024},
                                             {QStringLiteral("idMoneda"), 1}, {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                             {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("1000")},
                                             {QStringLiteral("total"), QStringLiteral("1100")}, {QStringLiteral("pagado"), modo == TModoPagoAlquilerABM::AsentarGarantizado ? 0 : 1}});
            Linea(pago, QStringLiteral("100::::"));
            v.Inicializar(modo, pago, alquiler);
        }
        QVERIFY(v.Grilla->rowCount() >= 1);
        bool mostrado = false, grupo = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFGastoDeAlquilerABM *>(QApplication::activeModalWidget());
            QVERIFY(d);
            mostrado = d->CBtrasladarALiquidacion->isVisible();
            if (mostrado && !d->CBtrasladarALiquidacion->isChecked()) d->CBtrasladarALiquidacion->click();
            grupo = d->GBTraslado->isVisible();
            d->SetDescripcion(QStringLiteral("Pintura"));
            d->SetMonto(Currency::FromInt(300));
            d->AAceptarExecute();
        });
        if (accion == QStringLiteral("Agregar")) {
            v.BAgregar->click();
        } else if (accion == QStringLiteral("Modificar")) {
            v.Grilla->setCurrentCell(0, 0);
            v.BModificar->click();
        } else {
            v.Reglas().CambiarMora(Currency::FromInt(120));
            v.LTrasladar->click();
        }
        QCOMPARE(mostrado, traslado);
        QCOMPARE(grupo, traslado);
        const TLineasPago lineas = v.GetModuloDatos().Lineas();
        const TLineaPago &l = accion == QStringLiteral("Modificar") ? lineas.front() : lineas.back();
        QCOMPARE(l.descripcion, QStringLiteral("Pintura"));
        QCOMPARE(l.trasladaMontoAFactura.value_or(false), traslado);
    }

    // From the contract list: the selected contract's payments open (here a
    // stand-in for the payments hub, which opens the payment window by name
    // as the list's action will) on that contract's next month.
    void desdeLaListaDeContratos()
    {
        TBaseDePrueba base;
        RegistroCobranzas::Registrar();
        TGuion guion;
        guion.s().Esperar(TTipo::Confirmacion, QStringLiteral("desea imprimirlo"), 0);
        RegistroVentanas::RegistrarDialogo(DialogosPosteriores::PagosAlquiler,
                                           [](QWidget *padre, const TInicioPagosAlquiler &i) -> std::optional<TRespuestaPagosAlquiler> {
            const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::PagoAlquilerABM, padre, {.modo = TModoPagoAlquilerABM::Alta, .idAlquiler = i.idAlquiler});
            return TRespuestaPagosAlquiler{r.has_value()};
        });
        const QDate inicio = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-2);
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), inicio}, {QStringLiteral("fechaPrimerVto"), inicio.addDays(9)},
                                                        {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                                        {QStringLiteral("porcMoraDiario"), QStringLiteral("0")}});
        TFAlquileres lista;
        lista.Inicializar();
        QCOMPARE(lista.ValorActual(QStringLiteral("idAlquiler")).toInt(), alquiler);
        QString visto;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFPagoAlquilerABM *>(QApplication::activeModalWidget());
            if (!d) return;
            visto = d->LInquilino->text() + u'|' + d->Cbmes->currentText();
            d->AAceptarExecute();
        });
        lista.APagosDelAlquilerExecute();
        QCOMPARE(visto, QStringLiteral("Inquilino|") + MesEnLetras(inicio.month()));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = %1").arg(alquiler)), 1);
        RegistroVentanas::Quitar(QStringLiteral("TFPagosAlquiler"));
    }
};

HALVORIN_PRUEBA(TstPagoVentanas)
#include "tst_pago_ventanas.moc"
