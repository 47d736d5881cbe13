// The reservation and temporary-rental windows, headless: a reservation
// saved from its dialog with its total, the refusals the dialogs show, a
// stay's one-night default and entry-date rule, the state presets, the
// list's default date window and its menu by state, and the receipt's texts;
// and the three rental dialogs (contract, reservation, temporary rental)
// taking a property only under their own operation, through the registered
// picker.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaAlquileres.h"
#include "MensajesGuionados.h"
#include "base/Funciones.h"
#include "clients/windows/CampoPersona.h"
#include "contracts/rules/AlquilerABM.h"
#include "contracts/rules/ImpresionReservaAlq.h"
#include "clients/windows/BuscarInmueble.h"
#include "clients/windows/RegistroClientes.h"
#include "contracts/windows/AlquilerABM.h"
#include "contracts/windows/AlquilerTemporalABM.h"
#include "contracts/windows/AlquileresTemporales.h"
#include "contracts/windows/ReservaDeAlquilerABM.h"
#include "contracts/windows/ReservasDeAlquiler.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "../frame/ApoyoInformes.h"
#include "../frame/ImpresoLeido.h"
#include "base/EnLetras.h"
#include "report/ComprobanteGenerico.h"
#include "widgets/Impresion.h"
#include "windows/ImpresionGenerica.h"
#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QTimer>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using TTipo = IServicioMensajes::TTipo;

namespace {
QVariant Leer(const QString &sql, int id) { return TConsulta(sql).Bind(QStringLiteral("id"), id).Escalar(); }

int Inmueble(const QString &codigo, int operacion, const char *precio)
{
    const int id = FixturaAlquiler::Inmueble(FixturaAlquiler::Persona(QStringLiteral("Dueño")), codigo, QStringLiteral("Mitre 50"));
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = 1 WHERE idInmueble = :id"), {{QStringLiteral("id"), id}});
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo) "
                               "VALUES (:id, :o, :p, 1, 10)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("o"), operacion}, {QStringLiteral("p"), QString::fromLatin1(precio)}});
    return id;
}

// One of the rental dialogs, new, through what the test needs of it.
struct TDialogoAlquiler {
    std::unique_ptr<QDialog> dialogo;
    std::function<void(const QString &)> codigo; // typed and left
    std::function<QString()> leido;              // the code box
    std::function<void()> buscar;                // its F4
};
TDialogoAlquiler DialogoAlquiler(const QString &cual)
{
    if (cual == QLatin1String("contrato")) {
        auto *d = new TFAlquilerABM;
        d->Inicializar(u'A', 0);
        return {std::unique_ptr<QDialog>(d), [d](const QString &c) { d->SetCodigoInmueble(c); }, [d] { return d->ECodigoInm->text(); },
                [d] { d->BBuscarInm->click(); }};
    }
    if (cual == QLatin1String("reserva")) {
        auto *d = new TFReservaDeAlquilerABM;
        d->Inicializar(u'A', 0);
        return {std::unique_ptr<QDialog>(d), [d](const QString &c) { d->SetCodigoInmueble(c); }, [d] { return d->ECodigo->text(); },
                [d] { d->BBuscarInm->click(); }};
    }
    auto *d = new TFAlquilerTemporalABM;
    d->Inicializar(u'A', 0);
    return {std::unique_ptr<QDialog>(d), [d](const QString &c) { d->SetCodigoInmueble(c); }, [d] { return d->ECodigo->text(); },
            [d] { d->BBuscarInm->click(); }};
}
}

class TstReservasTemporalesVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<TBaseDePrueba>();
        RegistroClientes::Registrar();
    }
    void cleanupTestCase() { m_base.reset(); }

    // Each rental dialog deals under one operation (a contract and a
    // reservation rent, a temporary rental rents by the day): a typed code of
    // a property offered only for sale is refused at once, saying why, and the
    // box stays empty; a property offered under the dialog's operation is
    // taken; F4 lists only properties offered under it.
    void inmueblePorOperacion_data()
    {
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<int>("operacion");
        QTest::addColumn<QString>("trato");
        QTest::newRow("contrato") << "contrato" << 1 << "en alquiler";
        QTest::newRow("reserva") << "reserva" << 1 << "en alquiler";
        QTest::newRow("alquiler temporal") << "temporal" << 8 << "en alquiler temporario";
    }
    void inmueblePorOperacion()
    {
        QFETCH(QString, dialogo);
        QFETCH(int, operacion);
        QFETCH(QString, trato);
        static int n = 0;
        const QString venta = QStringLiteral("OV%1").arg(++n), propio = QStringLiteral("OP%1").arg(n);
        Inmueble(venta, 2, "100000");
        Inmueble(propio, operacion, "700");
        const TDialogoAlquiler d = DialogoAlquiler(dialogo);
        {
            TGuion g;
            g.s().Esperar(TTipo::Advertencia, QString::fromUtf8("El inmueble %1 no está ofrecido %2").arg(venta, trato));
            d.codigo(venta);
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        QVERIFY(d.leido().isEmpty());
        d.codigo(propio);
        QCOMPARE(d.leido(), propio);
        QStringList listados;
        QTimer::singleShot(0, [&listados] {
            auto *b = qobject_cast<TFBuscarInmueble *>(QApplication::activeModalWidget());
            QVERIFY(b);
            for (int i = 0; i < b->qDatos->FilasLeidas(); ++i) listados << b->qDatos->Valor(i, QStringLiteral("codigo")).toString();
            b->reject();
        });
        d.buscar();
        QVERIFY2(listados.contains(propio), qPrintable(listados.join(u',')));
        QVERIFY2(!listados.contains(venta), qPrintable(listados.join(u',')));
    }

    // A new reservation from the dialog: the checks first, then the save
    // with its expense lines; the property becomes reserved and the
    // receipt prints the total the dialog shows.
    void reservaDesdeElDialogo()
    {
        const int idInmueble = Inmueble(QStringLiteral("RV1"), 1, "90000");
        TFReservaDeAlquilerABM d;
        d.Inicializar(u'A', 0);
        QCOMPARE(d.windowTitle(), QStringLiteral("Nueva Reserva"));
        QVERIFY(!d.AVistaPrevia->isVisible());
        d.CBCaja->setChecked(true);
        {
            TGuion g;
            g.s().Esperar(TTipo::ListaErrores, QStringLiteral("- Debe indicar el inmueble a reservar."));
            d.AAceptarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        d.SetCodigoInmueble(QStringLiteral("RV1"));
        QCOMPARE(d.LPrecio->text(), FormatearImporte(Currency::FromInt(90000), 2));
        d.Inquilino->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Futuro")));
        d.EMonto->setText(QStringLiteral("1500"));
        QCOMPARE(d.TextoTotal(), FormatearImporte(Currency(), 2));
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt(), 5);

        TFImpresionReservaAlqGenerico r;
        r.CargarReserva(d.IdReserva());
        r.SetTotal(Currency::FromInt(1000));
        r.SetDatosCliente(QStringLiteral("Futuro"), QStringLiteral("Calle 1"), QString(), QString(), QString(), QDate(2025, 5, 2));
        const QStringList textos = r.Preparar().Textos(0);
        QVERIFY(textos.contains(QStringLiteral("$ ") + FormatearImporte(Currency::FromInt(1000), 2)));
        QVERIFY(textos.contains(QStringLiteral("Fecha 02/05/2025")));
        QVERIFY(!textos.contains(QStringLiteral("Sin adelanto")));
    }

    // The printed reservation receipt, read back from its PDF: the amount in
    // words names the currency, the rent price carries its symbol, a credit
    // larger than the expenses leaves nothing to pay (never a negative total)
    // and is printed as the tenant's credit, and no caption is cut.
    void reciboDeReserva_data()
    {
        QTest::addColumn<QStringList>("lineas"); // expense amounts
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("saldoAFavor");
        QTest::newRow("gastos a pagar") << QStringList{"1000", "250.5"} << "$ 1.250,50" << "";
        QTest::newRow("reserva descontada mayor que los gastos") << QStringList{"1000", "-1500"} << "$ 0,00"
                                                                 << "Saldo a favor del inquilino: $ 500,00";
    }
    void reciboDeReserva()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QString, total);
        QFETCH(QString, saldoAFavor);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        static int n = 0;
        const QString codigo = QStringLiteral("RR%1").arg(++n);
        Inmueble(codigo, 1, "90000");
        TFReservaDeAlquilerABM d;
        d.Inicializar(u'A', 0);
        d.SetCodigoInmueble(codigo);
        d.Inquilino->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Recibo")));
        d.EMonto->setText(QStringLiteral("1500"));
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        for (const QString &monto : lineas)
            EjecutarSQL(QStringLiteral("INSERT INTO ReservasDeAlquilerDet (idReserva, descripcion, monto) VALUES (:r, 'Gasto', :m)"),
                        {{QStringLiteral("r"), d.IdReserva()}, {QStringLiteral("m"), monto}});

        TFImpresionReservaAlqGenerico r;
        r.CargarReserva(d.IdReserva());
        r.SetDatosCliente(QStringLiteral("Recibo"), QStringLiteral("Calle 1"), QString(), QString(), QString(), QDate(2025, 5, 2));
        const TDocumentoImp doc = r.Preparar();
        // Every one-line text fits the place the layout gives it.
        QImage referencia(1, 1, QImage::Format_RGB32);
        referencia.setDotsPerMeterX(23622); // 600 dpi
        referencia.setDotsPerMeterY(23622);
        for (const TItemImp &i : doc.Pagina(0).items) {
            if (i.tipo != TItemImp::TTipo::Texto || i.texto.isEmpty() || (i.alineacion & Qt::TextWordWrap)) continue;
            const double mm = QFontMetricsF(doc.fuentes.at(i.fuente), &referencia).horizontalAdvance(i.texto) / (600 / 25.4);
            QVERIFY2(mm <= i.rect.width() * 1.01, qPrintable(i.nombre + QStringLiteral(": ") + i.texto));
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("reserva.pdf"));
        GuardarPDF(doc, pdf);
        const QString texto = TextoDePdf(pdf).simplified();
        QVERIFY2(texto.contains(QStringLiteral("Recibi(mos) la suma de : Pesos un mil quinientos")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("Costo alquiler : $ 90.000,00")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("TOTAL A PAGAR : ") + total), qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("-500")) && !texto.contains(QStringLiteral("$ -")), qPrintable(texto));
        if (!saldoAFavor.isEmpty()) QVERIFY2(texto.contains(saldoAFavor), qPrintable(texto));
    }

    // The receipt with long amounts and long texts: a tenant whose name
    // fills its column, a long address ("Piso 14 Dto B - Barrio Parque") and
    // locality, a long VAT condition, a property with a long type and
    // address; the reservation, the rent, an expense and the total of each
    // amount of the table. Read back from the PDF, every value prints whole
    // inside its own place and apart from the next.
    void reciboDeReservaLargo_data()
    {
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("impreso");
        QTest::newRow("999,99") << "999.99" << "999,99";
        QTest::newRow("100.000,00") << "100000" << "100.000,00";
        QTest::newRow("1.777.777,77") << "1777777.77" << "1.777.777,77";
        QTest::newRow("12.345.678,90") << "12345678.90" << "12.345.678,90";
        QTest::newRow("123.456.789,00") << "123456789" << "123.456.789,00";
    }
    void reciboDeReservaLargo()
    {
        QFETCH(QString, monto);
        QFETCH(QString, impreso);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        static int n = 0;
        const QString codigo = QStringLiteral("RL%1").arg(++n);
        const QString direccion = QStringLiteral("Av. Libertador 12345 Piso 14 Dto B - Barrio Parque");
        const int idInmueble = Inmueble(codigo, 1, monto.toLatin1().constData());
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET direccion = :d WHERE idInmueble = :i"),
                    {{QStringLiteral("d"), direccion}, {QStringLiteral("i"), idInmueble}});
        const int idReserva = FixturaAlquiler::Insertar(QStringLiteral("INSERT INTO ReservasDeAlquiler (fecha, idInmueble, idPersona, montoReserva, "
                                                                       "activa, idEmpresa) VALUES (:f, :i, :p, :m, 1, 1) RETURNING idReserva"),
                                                        {{QStringLiteral("f"), QDate(2025, 5, 2)}, {QStringLiteral("i"), idInmueble},
                                                         {QStringLiteral("p"), FixturaAlquiler::Persona(QStringLiteral("x"))},
                                                         {QStringLiteral("m"), monto}});
        const QString gasto = QStringLiteral("Honorarios de redacción y sellado de su contrato"); // 48 of 50
        EjecutarSQL(QStringLiteral("INSERT INTO ReservasDeAlquilerDet (idReserva, descripcion, monto) VALUES (:r, :d, :m)"),
                    {{QStringLiteral("r"), idReserva}, {QStringLiteral("d"), gasto}, {QStringLiteral("m"), monto}});
        const QString nombre = QStringLiteral("María de los Ángeles Fernández de la Torre Zubiría");
        const QString domicilio = QStringLiteral("Avenida del Libertador General San Martín 12345 Piso 14 Dto B - Barrio Parque");
        const QString localidad = QStringLiteral("Villa General Belgrano de las Sierras Grandes");
        const QString iva = QStringLiteral("Responsable Monotributo Social Inscripto");
        TFImpresionReservaAlqGenerico r;
        r.CargarReserva(idReserva);
        r.SetDatosCliente(nombre, domicilio, QStringLiteral("27-12345678-9"), localidad, iva, QDate(2025, 5, 2));
        const TDocumentoImp doc = r.Preparar();
        QStringList faltas;
        const QList<ImpresoLeido::TPalabra> palabras = ImpresoLeido::LeerPdf(doc, faltas);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
        const Currency importe = Currency::Parse(monto);
        for (const QString &t : {nombre, domicilio, localidad, iva, direccion, gasto, QString(QStringLiteral("Pesos ") + ImporteEnLetras(importe))})
            QVERIFY2(ImpresoLeido::Impreso(doc, t), qPrintable(t));
        QVERIFY2(ImpresoLeido::ImporteEnPdf(palabras, impreso), qPrintable(impreso));
    }

    // The stay's receipt names the stay's currency before the amount in words.
    void reciboDeEstadia()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        Inmueble(QStringLiteral("TVR"), 8, "120");
        TFAlquilerTemporalABM d;
        d.Inicializar(u'A', 0);
        d.SetCodigoInmueble(QStringLiteral("TVR"));
        TDatosComprobante leidos;
        QTimer::singleShot(0, &d, [&] {
            auto *r = qobject_cast<TFImpresionGenerica *>(QApplication::activeModalWidget());
            if (!r) return;
            leidos = r->Datos();
            r->reject();
        });
        d.AImprimirReciboExecute();
        QCOMPARE(leidos.moneda, QStringLiteral("Pesos"));
        QVERIFY(TFormatoComprobante::TextoEnLetras(leidos).startsWith(QStringLiteral("Pesos ")));
    }

    // The stays list has no single total to show: its totals strip is hidden.
    void listaTemporalesSinTotalSuelto()
    {
        TFAlquileresTemporales w;
        w.Inicializar();
        QVERIFY(w.PTotales->isHidden());
    }

    // The logo is only a picture file that exists.
    void logo()
    {
        QTemporaryDir dir;
        const QString texto = dir.filePath(QStringLiteral("logo.png"));
        QFile f(texto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no es una imagen");
        f.close();
        QVERIFY(TFImpresionReservaAlqGenerico::CargarLogo(texto).isNull());
        QVERIFY(TFImpresionReservaAlqGenerico::CargarLogo(dir.filePath(QStringLiteral("falta.png"))).isNull());
        QVERIFY(TFImpresionReservaAlqGenerico::CargarLogo(dir.path()).isNull());
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString bueno = dir.filePath(QStringLiteral("bueno.png"));
        QVERIFY(img.save(bueno));
        QCOMPARE(TFImpresionReservaAlqGenerico::CargarLogo(bueno).size(), QSize(4, 4));
    }

    // A new stay: one night at the operation's price; a later entry moves
    // the exit; the same day is refused; the presets set state and title.
    void estadia()
    {
        Inmueble(QStringLiteral("TV1"), 8, "120");
        TFAlquilerTemporalABM d;
        d.Inicializar(u'A', 0);
        QCOMPARE(d.DTPEgreso->date(), QDate::currentDate().addDays(1));
        d.SetCodigoInmueble(QStringLiteral("TV1"));
        QCOMPARE(d.Figuras().noches, 1);
        QCOMPARE(d.Figuras().subTotal, Currency::FromInt(120));
        QCOMPARE(d.LComisionDia->text(), FormatearImporte(Currency::FromInt(12), 2));
        d.DTPIngreso->setDate(QDate::currentDate().addDays(10));
        QCOMPARE(d.DTPEgreso->date(), QDate::currentDate().addDays(11));
        d.DTPEgreso->setDate(d.DTPIngreso->date());
        d.Cliente->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Turista")));
        {
            TGuion g;
            g.s().Esperar(TTipo::ListaErrores, QStringLiteral("La fecha de egreso debe ser mayor"));
            d.AAceptarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        d.DTPEgreso->setDate(d.DTPIngreso->date().addDays(3));
        d.EHoraIngreso->setText(QStringLiteral("15:30"));
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const int id = Leer(QStringLiteral("SELECT MAX(idAlquiler) FROM AlquilerTemporalEnc WHERE idInmueble > :id"), 0).toInt();

        TFAlquilerTemporalABM c;
        c.Inicializar(u'C', id);
        c.PrepararOcupar();
        QCOMPARE(c.windowTitle(), QStringLiteral("Ocupar inmueble"));
        QCOMPARE(c.EHoraIngreso->text(), QStringLiteral("15:30"));
        c.DTPEstado->setDate(QDate(2030, 1, 2));
        c.AAceptarExecute();
        QCOMPARE(c.result(), int(QDialog::Accepted));
        QCOMPARE(Leer(QStringLiteral("SELECT idEstado FROM AlquilerTemporalEnc WHERE idAlquiler = :id"), id).toInt(), 2);
        QCOMPARE(ComoFecha(Leer(QStringLiteral("SELECT fechaUltimoEstado FROM AlquilerTemporalEnc WHERE idAlquiler = :id"), id)),
                 QDate(2030, 1, 2));
    }

    // "Chequear disponibilidad" answers for the property and the dates
    // shown; a property already booked for the dates is refused when typed.
    void disponibilidad()
    {
        const int idInmueble = Inmueble(QStringLiteral("TV2"), 8, "100");
        const QDate hoy = QDate::currentDate();
        const int otra = FixturaAlquiler::Insertar(
            QStringLiteral("INSERT INTO AlquilerTemporalEnc (idInmueble, idInquilino, idEstado, fechaInicio, fechaFin, idEmpresa) "
                           "VALUES (:i, :p, 1, :d, :h, 1) RETURNING idAlquiler"),
            {{QStringLiteral("i"), idInmueble}, {QStringLiteral("p"), FixturaAlquiler::Persona(QStringLiteral("Otro turista"))},
             {QStringLiteral("d"), hoy.addDays(20)}, {QStringLiteral("h"), hoy.addDays(25)}});
        TFAlquilerTemporalABM d;
        d.Inicializar(u'A', 0);
        QCOMPARE(d.BDisponibilidad->text(), QStringLiteral("Chequear disponibilidad"));
        TGuion g;
        g.s().Esperar(TTipo::Informacion, QStringLiteral("Primero seleccione el inmueble."));
        d.BDisponibilidad->click();
        d.SetCodigoInmueble(QStringLiteral("TV2"));
        QCOMPARE(d.ECodigo->text(), QStringLiteral("TV2"));
        g.s().Esperar(TTipo::Informacion, QString::fromUtf8("El inmueble está disponible para las fechas indicadas."));
        d.BDisponibilidad->click();
        d.DTPIngreso->setDate(hoy.addDays(24));
        g.s().Esperar(TTipo::Informacion, QString::fromUtf8("El inmueble seleccionado no está disponible para alquilar\n"
                                                            "Se superpone con el alquiler temporal Ref. %1").arg(otra));
        d.BDisponibilidad->click();
        d.SetCodigoInmueble(QString());
        g.s().Esperar(TTipo::Informacion, QString::fromUtf8("El inmueble seleccionado no está disponible para alquilar"));
        d.SetCodigoInmueble(QStringLiteral("TV2"));
        QVERIFY(d.ECodigo->text().isEmpty());
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
    }

    // The list opens two months back to eight ahead, active stays only,
    // with the menu entries of the current stay's state.
    void listaTemporales()
    {
        TGuion g;
        TFAlquileresTemporales w;
        w.Inicializar();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().mostrados.join(u'|')));
        QCOMPARE(w.dtpFechaDesde->date(), QDate::currentDate().addMonths(-2));
        QCOMPARE(w.dtpFechaHasta->date(), QDate::currentDate().addMonths(8));
        QVERIFY(w.CBSoloActivas->isChecked());
        QVERIFY(!w.qInforme->EstaVacia());
        w.DBSGInforme->setCurrentIndex(w.qInforme->index(0, 1));
        w.AplicarReglaPopup();
        QVERIFY(w.AFinalizar->isEnabled());
        QVERIFY(!w.AOcupar->isEnabled());
    }

    // The reservation list: only active ones unless the box is cleared.
    void listaReservas()
    {
        TFReservasDeAlquiler w;
        w.Inicializar();
        QVERIFY(!w.QTabla->EstaVacia());
        w.DBSG->setCurrentIndex(w.QTabla->index(0, 0));
        w.AplicarReglaPopup();
        QVERIFY(w.ACancelarReserva->isEnabled());
    }
};

HALVORIN_PRUEBA(TstReservasTemporalesVentanas)
#include "tst_reservas_temporales_ventanas.moc"
