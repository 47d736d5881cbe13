// The request windows headless: the reminders on the main window's
// activation and from the menu, switching a reminder off, the follow-up
// dialog refusing a code it could not resolve and showing its property, the
// editor's save, the list showing and deleting a request for any province,
// and the finder's notice mail with a hostile name.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaSolicitudes.h"
#include "MensajesGuionados.h"
#include "base/Configuracion.h"
#include "clients/windows/AlarmasActivasSeguimientos.h"
#include "clients/windows/BuscarSolicitudes.h"
#include "clients/windows/CampoPersona.h"
#include "clients/windows/ImpresionSolicitudes.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/RegistroClientes.h"
#include "clients/windows/SeguimientoDeSolicitudABM.h"
#include "clients/windows/SolicitudABM.h"
#include "clients/windows/SolicitudesABM.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "widgets/Escritorio.h"
#include "windows/ModuleMain.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace FixturaSolicitudes;
using Tipo = IServicioMensajes::TTipo;

namespace {
// Closes the next modal dialogs as they show, remembering their names.
struct TCerrador {
    QStringList vistos;
    QTimer timer;
    TCerrador()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                vistos << w->objectName();
                static_cast<QDialog *>(w)->reject();
            }
        });
        timer.start();
    }
};

// The texts a window shows now: its heading, its labels and group captions.
QStringList TextosVisibles(const TFFormBase &w)
{
    QStringList r{w.Titulo()};
    for (const QLabel *l : w.findChildren<QLabel *>())
        if (l->isVisibleTo(&w)) r << l->text();
    for (const QGroupBox *g : w.findChildren<QGroupBox *>())
        if (g->isVisibleTo(&w)) r << g->title();
    return r;
}
using TAbrir = std::function<std::unique_ptr<TFFormBase>()>;

QList<int> Ids(const QString &sql)
{
    TConsulta q(sql);
    q.Exec();
    QList<int> r;
    while (q.Next()) r << q.Valor(0).toInt();
    return r;
}
}

Q_DECLARE_METATYPE(TAbrir)

class TstSolicitudesVentanas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegistroClientes::RegistrarSolicitudes(); }
    void cleanup() { Escritorio::InstalarAbridor({}); }

    // Nothing due: the activation shows nothing; one due: the reminders
    // show; the menu shows the dialog either way.
    void recordatoriosAlActivar()
    {
        TBaseDePrueba base;
        Base();
        TFModuleMain principal;
        TCerrador cerrador;
        QVERIFY(!RegistroVentanas::Abrir(QStringLiteral("MostrarRecordatorios"), principal));
        QVERIFY(cerrador.vistos.isEmpty());
        RegistroVentanas::Abrir(QStringLiteral("TFAlarmasActivasSeguimientos"), principal);
        QCOMPARE(cerrador.vistos, QStringList{QStringLiteral("FAlarmasActivasSeguimientos")});
        TSolicitud s;
        s.solicitante = Fixtura::Persona(QStringLiteral("Ana"));
        Seguimiento(Solicitud(s), QDate::currentDate().addDays(-14), 7);
        QVERIFY(RegistroVentanas::Abrir(QStringLiteral("MostrarRecordatorios"), principal));
        QCOMPARE(cerrador.vistos, (QStringList{QStringLiteral("FAlarmasActivasSeguimientos"), QStringLiteral("FAlarmasActivasSeguimientos")}));
    }

    // "Desactivar alarma" writes 0 at once; the reminder is gone on reload.
    void desactivarAlarma()
    {
        TBaseDePrueba base;
        Base();
        TSolicitud s;
        s.solicitante = Fixtura::Persona(QStringLiteral("Ana"));
        Seguimiento(Solicitud(s), QDate::currentDate(), 7);
        TFAlarmasActivasSeguimientos d;
        d.Inicializar();
        QVERIFY(d.TieneRecordatorios());
        QVERIFY(d.AImprimir->isEnabled());
        d.DBSG->setCurrentCell(0, 0);
        {
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, QStringLiteral("DESACTIVAR"), 1);
            d.ADesactivarAlarmaExecute();
        }
        QCOMPARE(Ids(QStringLiteral("SELECT diasRecordatorio FROM SL_SeguimientosDeSolicitud")), QList<int>{0});
        QVERIFY(!d.TieneRecordatorios());
        QVERIFY(!d.AImprimir->isEnabled());
    }

    // A code that finds no property (and no picker chosen) is refused; a
    // rented property is found in 'M' but not in 'A'; an unchecked alarm stores 0.
    void seguimientoCodigo_data()
    {
        QTest::addColumn<QChar>("modo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("acepta");
        QTest::newRow("alta, disponible") << QChar(u'A') << QStringLiteral("CA1") << true;
        QTest::newRow("alta, alquilado") << QChar(u'A') << QStringLiteral("CA2") << false;
        QTest::newRow("modificación, alquilado") << QChar(u'M') << QStringLiteral("CA2") << true;
        QTest::newRow("código inexistente") << QChar(u'M') << QStringLiteral("ZZ9") << false;
        QTest::newRow("sin inmueble") << QChar(u'A') << QString() << true;
    }
    void seguimientoCodigo()
    {
        QFETCH(QChar, modo);
        QFETCH(QString, codigo);
        QFETCH(bool, acepta);
        TBaseDePrueba base;
        Base();
        const int ca1 = Inmueble(QStringLiteral("CA1"), 1), ca2 = Inmueble(QStringLiteral("CA2"), 3);
        TCerrador cerrador; // the picker a code that finds nothing opens: cancelled
        TFSeguimientoDeSolicitudABM d;
        d.Inicializar(modo, {{QStringLiteral("fecha"), QDate(2026, 1, 1)}, {QStringLiteral("idUsuario"), 1}, {QStringLiteral("idEstado"), 1},
                             {QStringLiteral("diasRecordatorio"), 0}});
        d.MEDetalle->setText(QStringLiteral("Le ofrecí el inmueble"));
        d.SetCodigoInmueble(codigo);
        {
            TGuion g;
            if (!acepta) g.s().Esperar(Tipo::ListaErrores, QStringLiteral("no corresponde a ningún inmueble"));
            d.AAceptarExecute();
        }
        QCOMPARE(d.result() == QDialog::Accepted, acepta);
        if (!acepta) {
            QCOMPARE(d.GetIdInmueble(), 0);
            return;
        }
        QCOMPARE(d.GetIdInmueble(), codigo.isEmpty() ? 0 : codigo == QLatin1String("CA1") ? ca1 : ca2);
        QCOMPARE(d.Seguimiento().diasRecordatorio, 0);
    }

    // "ver detalle" of a follow-up's property opens the property editor
    // read-only on that property.
    void seguimientoVerInmueble()
    {
        TBaseDePrueba base;
        Base();
        RegistroClientes::Registrar();
        const int ca1 = Inmueble(QStringLiteral("CA1"), 1);
        TFSeguimientoDeSolicitudABM d;
        d.Inicializar(u'M', {{QStringLiteral("fecha"), QDate(2026, 1, 1)}, {QStringLiteral("idUsuario"), 1}, {QStringLiteral("idEstado"), 1},
                             {QStringLiteral("idInmueble"), ca1}, {QStringLiteral("diasRecordatorio"), 0}});
        QChar modo;
        int id = 0;
        QTimer t;
        t.setInterval(5);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto *e = qobject_cast<TFInmuebleABM *>(QApplication::activeModalWidget());
            if (!e) return;
            t.stop();
            modo = e->Modo();
            id = e->Dm()->IdInmueble();
            e->reject();
        });
        t.start();
        d.AVerDetalleInmuebleExecute();
        QCOMPARE(modo, QChar(u'D'));
        QCOMPARE(id, ca1);
    }

    // The notes, captions and headings each request window shows the user.
    void textos_data()
    {
        QTest::addColumn<TAbrir>("abrir");
        QTest::addColumn<QString>("texto");
        const TAbrir editor = [] {
            auto d = std::make_unique<TFSolicitudABM>();
            d->Inicializar(u'A', 0);
            d->CBRangoDePrecios->setChecked(true);
            return std::unique_ptr<TFFormBase>(std::move(d));
        };
        QTest::newRow("tipo pedido") << editor << "( Inmueble solicitado )";
        QTest::newRow("primer alternativa") << editor << "( Primer alternativa )";
        QTest::newRow("segunda alternativa") << editor << "( Segunda alternativa )";
        QTest::newRow("rango de precios") << editor << "Rango de precios";
        QTest::newRow("listado") << TAbrir([] {
            auto v = std::make_unique<TFSolicitudesABM>();
            v->Inicializar();
            return std::unique_ptr<TFFormBase>(std::move(v));
        }) << QString::fromUtf8("Desde aquí podrá asentar cada unos de los pedidos de inmuebles y luego realizar seguimientos.");
        QTest::newRow("buscador") << TAbrir([] { return std::unique_ptr<TFFormBase>(std::make_unique<TFBuscarSolicitudes>()); })
                                  << "Solicitudes de Inmuebles con coincidencias";
        QTest::newRow("alarmas sin filas") << TAbrir([] {
            auto d = std::make_unique<TFAlarmasActivasSeguimientos>();
            d->Inicializar();
            return std::unique_ptr<TFFormBase>(std::move(d));
        }) << "No se registran alarmas de seguimientos de solicitudes activas";
    }
    void textos()
    {
        QFETCH(TAbrir, abrir);
        QFETCH(QString, texto);
        TBaseDePrueba base;
        Base();
        const std::unique_ptr<TFFormBase> w = abrir();
        const QStringList vistos = TextosVisibles(*w);
        QVERIFY2(vistos.contains(texto), qPrintable(vistos.join(QStringLiteral(" | "))));
    }

    // The editor's new request: the validation lines, then a save with a
    // follow-up, on the company's place with "any" province.
    void editorGuarda()
    {
        TBaseDePrueba base;
        Base();
        const int ana = Fixtura::Persona(QStringLiteral("Ana"));
        TFSolicitudABM d;
        d.Inicializar(u'A', 0);
        QVERIFY(d.CBActiva->isChecked());
        QCOMPARE(d.CBOperacion->currentData().toInt(), -1);
        {
            TGuion g;
            g.s().Esperar(Tipo::ListaErrores, QStringLiteral("- Debe indicar el solicitante."));
            d.AAceptarExecute();
        }
        d.CampoSolicitante->SetIdPersona(ana);
        d.DBMLCBTipo->setCurrentIndex(d.DBMLCBTipo->findData(1));
        SeguimientoDeSolicitudABM::TSeguimiento s;
        s.fecha = QDate::currentDate();
        s.detalle = QStringLiteral("Primer contacto");
        s.idUsuario = 1;
        d.Seguimientos.Agregar(SeguimientoDeSolicitudABM::Fila(s));
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(Ids(QStringLiteral("SELECT idSolicitud FROM SL_SeguimientosDeSolicitud")), QList<int>{d.IdSolicitud()});
        QCOMPARE(Ids(QStringLiteral("SELECT idProvincia FROM SL_Solicitudes")), QList<int>{EmpresaActual()->idProvincia});
    }

    // A request for any province and locality is listed and deleted whole.
    void listaYEliminar()
    {
        TBaseDePrueba base;
        Base();
        TSolicitud s;
        s.solicitante = Fixtura::Persona(QStringLiteral("Ana"));
        s.fecha = QDate::currentDate();
        s.provincia = -1;
        s.localidad = -1;
        const int id = Solicitud(s);
        Seguimiento(id, QDate::currentDate(), 0);
        TFSolicitudesABM v;
        v.Inicializar();
        QCOMPARE(v.IdActual(), id);
        {
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, QStringLiteral("eliminar"), 1).Esperar(Tipo::Informacion);
            v.AEliminarExecute();
        }
        QCOMPARE(Ids(QStringLiteral("SELECT idSolicitud FROM SL_Solicitudes")), QList<int>{});
        QCOMPARE(Ids(QStringLiteral("SELECT idSeguimiento FROM SL_SeguimientosDeSolicitud")), QList<int>{});
    }

    // The printout of the period's requests reads them a chunk at a time as
    // the pages reach them (never more than a chunk's lines ahead of the row
    // laid out) and prints the pages printed from every request and
    // follow-up read at once: each request of the period once, in order,
    // with every follow-up of its own.
    void listaImpresaPorTandas_data()
    {
        QTest::addColumn<int>("porTanda");
        QTest::newRow("de a veinte") << 20;
        QTest::newRow("de a treinta y uno") << 31;
    }
    void listaImpresaPorTandas()
    {
        QFETCH(int, porTanda);
        TBaseDePrueba base;
        Base();
        const int casa = Inmueble(QStringLiteral("C1"));
        // Up to three follow-ups a request: a chunk is at most five lines a request.
        constexpr int LineasPorSolicitud = 5;
        for (int i = 0; i < 70; ++i) {
            TSolicitud s;
            s.solicitante = Fixtura::Persona(QStringLiteral("Persona %1").arg(i));
            s.fecha = QDate(2025, 12, 20).addDays(i * 5);
            s.activa = i % 11 == 5 ? 0 : 1;
            const int id = Solicitud(s);
            for (int k = 0; k < i % 4; ++k) Seguimiento(id, s.fecha.addDays(k), k, 1, k == 1 ? QVariant(casa) : QVariant());
        }
        const QDate desde(2026, 1, 1), hasta(2026, 12, 31);
        const QDateTime emision(QDate(2026, 5, 2), QTime(10, 30));
        const auto l = ImpresionSolicitudes::Lista(true, desde, hasta, porTanda);
        l->reporte->fechaEmision = emision;
        int adelanto = 0;
        const auto leer = l->reporte->hayFila;
        l->reporte->hayFila = [&l, leer, &adelanto](int f) {
            const bool hay = leer(f);
            adelanto = std::max(adelanto, l->modelo->rowCount() - (f + 1));
            return hay;
        };
        const TDocumentoImp d = l->reporte->Preparar();
        QVERIFY2(adelanto < porTanda * LineasPorSolicitud, qPrintable(QString::number(adelanto)));

        // The same printout from the whole period read at once.
        QStandardItemModel todo;
        todo.setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Solicitante"), QStringLiteral("Teléfonos"),
                                        QStringLiteral("Inmueble"), QStringLiteral("Operación"), QString()});
        const auto fila = [&todo](const QStringList &textos) {
            QList<QStandardItem *> items;
            for (const QString &t : textos) items << new QStandardItem(t);
            todo.appendRow(items);
        };
        const QList<QVariantMap> seguimientos = SolicitudesABM::SeguimientosImpresion(true, desde, hasta);
        const auto texto = [](const QVariantMap &f, const char *c) { return f.value(QLatin1String(c)).toString(); };
        const auto fecha = [](const QVariantMap &f) { return f.value(QStringLiteral("fecha")).toDate().toString(QStringLiteral("dd/MM/yyyy")); };
        for (const QVariantMap &s : SolicitudesABM::SolicitudesImpresion(true, desde, hasta)) {
            fila({fecha(s), texto(s, "solicitante"), texto(s, "telefonos"), texto(s, "inmueble"), texto(s, "operacion"), QString()});
            bool encabezado = false;
            for (const QVariantMap &h : seguimientos) {
                if (h.value(QStringLiteral("idsolicitud")) != s.value(QStringLiteral("idsolicitud"))) continue;
                if (!std::exchange(encabezado, true)) fila(QStringList{QStringLiteral("   Seguimientos")} + QStringList(5));
                fila({QStringLiteral("   ") + fecha(h), texto(h, "detalle"), texto(h, "inmueble"), texto(h, "respuesta"), texto(h, "estado"),
                      texto(h, "atendidopor")});
            }
        }
        auto entero = TQBaseImpInformes::DesdeModelo(&todo, QStringLiteral("Solicitudes"), desde, hasta);
        entero->fechaEmision = emision;
        const TDocumentoImp esperado = entero->Preparar();
        QVERIFY(esperado.CantidadPaginas() > 2);
        QCOMPARE(d.CantidadPaginas(), esperado.CantidadPaginas());
        QStringList solicitantes, detalles;
        for (int p = 0; p < d.CantidadPaginas(); ++p) {
            QCOMPARE(d.Textos(p), esperado.Textos(p));
            for (const TItemImp &i : d.Items(p, QStringLiteral("Columna2")))
                (i.texto.startsWith(QStringLiteral("Persona")) ? solicitantes : detalles) << i.texto;
        }
        // Counted apart from both: the requests of the period still open, newest first, and their follow-ups.
        TConsulta nombres(QStringLiteral("SELECT P.Nombre FROM SL_Solicitudes S JOIN Personas P ON P.idPersona = S.idSolicitante "
                                         "WHERE S.activa = 1 AND S.fecha BETWEEN :d AND :h ORDER BY S.fecha DESC"));
        nombres.Bind(QStringLiteral("d"), desde).Bind(QStringLiteral("h"), hasta).Exec();
        QStringList enPeriodo;
        while (nombres.Next()) enPeriodo << nombres.Valor(0).toString();
        QCOMPARE(solicitantes, enPeriodo);
        TConsulta cuantos(QStringLiteral("SELECT COUNT(*) FROM SL_SeguimientosDeSolicitud G JOIN SL_Solicitudes S "
                                         "ON S.idSolicitud = G.idSolicitud WHERE S.activa = 1 AND S.fecha BETWEEN :d AND :h"));
        QCOMPARE(detalles.count(QStringLiteral("Llamado")), cuantos.Bind(QStringLiteral("d"), desde).Bind(QStringLiteral("h"), hasta).Escalar().toInt());
    }

    // The notice opens only a mailto link whose parts are encoded; an
    // applicant without a usable address is told so.
    void avisoPorMail()
    {
        TBaseDePrueba base;
        QList<QUrl> abiertos;
        Escritorio::InstalarAbridor([&abiertos](const QUrl &u) { abiertos << u; return true; });
        QVERIFY(EnviarAvisoPorMail(QStringLiteral("ana@ejemplo.com"), QStringLiteral("Ana&bcc=x@y.com"), QStringLiteral("CA1")));
        QCOMPARE(abiertos.first().scheme(), QStringLiteral("mailto"));
        QCOMPARE(abiertos.first().path(), QStringLiteral("ana@ejemplo.com"));
        QVERIFY(!abiertos.first().query(QUrl::FullyEncoded).contains(QLatin1String("&bcc")));
        TGuion g;
        g.s().Esperar(Tipo::Informacion, QStringLiteral("Beto no tiene un Email válido."));
        QVERIFY(!EnviarAvisoPorMail(QStringLiteral("beto@x.com?bcc=y@z.com"), QStringLiteral("Beto"), QStringLiteral("CA1")));
    }
};

HALVORIN_PRUEBA(TstSolicitudesVentanas)
#include "tst_solicitudes_ventanas.moc"
