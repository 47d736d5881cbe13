// The start screen: the thirteen figures of a small agency, the worker's
// result applied only when it is the newest of the session, the notices a
// company sees, the activation sequence settling after its own dialogs, the
// day-events alarm that never stacks, the forced update and the
// installation folder; on the embedded database and on PostgreSQL.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FilasDePrueba.h"
#include "MensajesGuionados.h"
#include "base/Configuracion.h"
#include "base/Rutas.h"
#include "base/TIniFile.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/AvisosVarentis.h"
#include "session/DatosDashboard.h"
#include "session/Globales.h"
#include "widgets/Escritorio.h"
#include "windows/AlarmaSonora.h"
#include "windows/MensajesDeVarentis.h"
#include "windows/RegistroVentanas.h"
#include "windows/TFMenu.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
const QDate Hoy(2026, 6, 15);

int Id(const QString &sql, const QVariantMap &v = {})
{
    TConsulta q(sql);
    for (auto i = v.cbegin(); i != v.cend(); ++i) q.Bind(i.key(), i.value());
    return int(q.InsertarDevolviendo());
}
void Sql(const QString &sql, const QVariantMap &v = {})
{
    TConsulta q(sql);
    for (auto i = v.cbegin(); i != v.cend(); ++i) q.Bind(i.key(), i.value());
    q.Exec();
}

int Persona(const QString &nombre, int empresa)
{
    return Id(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) VALUES (:n, 1, 'CF', :e) RETURNING idPersona"),
              {{QStringLiteral("n"), nombre}, {QStringLiteral("e"), empresa}});
}
int Inmueble(int estado, int empresa)
{
    return Id(QStringLiteral("INSERT INTO Inmuebles (idEstado, idEmpresa) VALUES (:s, :e) RETURNING idInmueble"),
              {{QStringLiteral("s"), estado}, {QStringLiteral("e"), empresa}});
}
int Contrato(int inquilino, int activo, QDate primerVto, QDate fin)
{
    return Id(QStringLiteral("INSERT INTO Alquileres (idInquilino, activo, fechaPrimerVto, fechaFinContrato, idEmpresa) "
                             "VALUES (:i, :a, :p, :f, 1) RETURNING idAlquiler"),
              {{QStringLiteral("i"), inquilino}, {QStringLiteral("a"), activo}, {QStringLiteral("p"), primerVto}, {QStringLiteral("f"), fin}});
}
void Pago(int contrato, QDate proxVto, int pagado = 1)
{
    Sql(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, fechaProxVto, pagado, idEmpresa) VALUES (:a, :v, :p, 1)"),
        {{QStringLiteral("a"), contrato}, {QStringLiteral("v"), proxVto}, {QStringLiteral("p"), pagado}});
}
void Evento(int usuario, QDate fecha)
{
    Sql(QStringLiteral("INSERT INTO Eventos (fecha, idUsuario, idEmpresa) VALUES (:f, :u, 1)"),
        {{QStringLiteral("f"), fecha}, {QStringLiteral("u"), usuario}});
}
int Aviso(int empresa, int activa = 1, const QString &descripcion = QStringLiteral("Novedades del sistema"))
{
    return Id(QStringLiteral("INSERT INTO MensajesParaEmpresas (idEmpresa, fecha, activa, descripcion, link, titulo) "
                             "VALUES (:e, :f, :a, :d, 'https://ejemplo.com/novedades', 'Novedad') RETURNING idMensaje"),
              {{QStringLiteral("e"), empresa}, {QStringLiteral("f"), QDateTime(Hoy, QTime(10, 0))}, {QStringLiteral("a"), activa},
               {QStringLiteral("d"), descripcion}});
}

void SegundaEmpresa()
{
    Sql(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre, idPais, idProvincia, idLocalidad) VALUES (2, 'Otra', 1, -1, -1)"));
}

// A small agency: company 1 with three persons, three properties, four
// contracts, events of two users, a condominium, requests and images;
// company 2 with one person and one property. Returns the second user.
int Agencia(QDate hoy = Hoy)
{
    SegundaEmpresa();
    const int ana = Persona(QStringLiteral("Ana"), 1), beto = Persona(QStringLiteral("Beto"), 1);
    const int caro = Persona(QStringLiteral("Caro"), 1);
    Persona(QStringLiteral("Dora"), 2);
    const int disponible = Inmueble(1, 1);
    Inmueble(3, 1);
    Inmueble(3, 1);
    Inmueble(1, 2);
    // Up to date, ending far away.
    Pago(Contrato(ana, 1, hoy.addMonths(-5), hoy.addMonths(18)), hoy.addDays(25));
    // Overdue for a month, ending within the warning month.
    Pago(Contrato(beto, 1, hoy.addMonths(-5), hoy.addDays(20)), hoy.addDays(-36));
    // Nothing due yet and a guaranteed month the tenant has not settled: not
    // in debt (the month owes nothing until settled, and no paid due date has
    // passed), as the contract list's overdue filter says.
    Pago(Contrato(beto, 1, hoy.addDays(25), hoy.addMonths(25)), hoy.addDays(56), 0);
    // Ended long ago: neither counted nor in debt.
    Contrato(caro, 0, QDate(2020, 1, 10), QDate(2022, 1, 10));
    Sql(QStringLiteral("INSERT INTO Ventas (fecha, idEmpresa) VALUES (:f, 1)"), {{QStringLiteral("f"), hoy}});
    Evento(1, hoy);
    Evento(1, hoy);
    Evento(1, hoy.addDays(-3));
    Evento(1, hoy.addDays(1));
    const int otro = FilasDePrueba::Usuario(QStringLiteral("Otro"));
    Evento(otro, hoy);
    Sql(QStringLiteral("INSERT INTO CO_Consorcios (nombre, idEmpresa) VALUES ('Torre', 1)"));
    for (int activa : {1, 1, 0})
        Sql(QStringLiteral("INSERT INTO SL_Solicitudes (fecha, activa, idEmpresa) VALUES (:f, :a, 1)"),
            {{QStringLiteral("f"), hoy}, {QStringLiteral("a"), activa}});
    for (const QVariant &s : {QVariant(), QVariant(0), QVariant(1)})
        Sql(QStringLiteral("INSERT INTO Imagenes (idInmueble, sincronizada, idEmpresa) VALUES (:i, :s, 1)"),
            {{QStringLiteral("i"), disponible}, {QStringLiteral("s"), s}});
    return otro;
}

TCifrasDashboard Cifras(std::initializer_list<int> v)
{
    TCifrasDashboard c;
    int *campos[] = {&c.cantPersonas, &c.morosos, &c.cantInmuebles, &c.cantInmueblesDisponibles, &c.cantAlquileres,
                     &c.cantAlquileresConDueda, &c.cantVentas, &c.cantEventos, &c.cantEventosAnteriores,
                     &c.cantConsorcios, &c.cantSolicitudes, &c.cantImgNoSincronizadas, &c.contratosAVencer};
    int i = 0;
    for (int x : v) *campos[i++] = x;
    return c;
}

QString Texto(const TFMenu &m, const char *nombre) { return qobject_cast<QLabel *>(m.Elemento(QLatin1String(nombre)))->text(); }
bool Oculto(const TFMenu &m, const char *nombre) { return qobject_cast<QWidget *>(m.Elemento(QLatin1String(nombre)))->isHidden(); }

class TFMenuPrueba : public TFMenu {
public:
    int salidas = 0;

protected:
    void SalirDeLaAplicacion() override { ++salidas; }
};

// Closes every modal dialog as soon as it shows and remembers which.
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
}

class TstDashboard : public QObject {
    Q_OBJECT

private slots:
    void init() { TFModuleMain::Servicios() = {}; }
    void cleanup()
    {
        RegistroVentanas::Quitar(QStringLiteral("MostrarRecordatorios"));
        AlarmaSonora::Instalar({});
        Escritorio::InstalarAbridor({});
    }

    void cifras_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<int>("usuario"); // 2: the agency's second user
        QTest::addColumn<TCifrasDashboard>("esperadas");
        QTest::newRow("empresa 1, usuario 1") << 1 << 1 << Cifras({3, 1, 3, 1, 3, 1, 1, 2, 1, 1, 2, 2, 1});
        QTest::newRow("empresa 1, usuario 2") << 1 << 2 << Cifras({3, 1, 3, 1, 3, 1, 1, 1, 0, 1, 2, 2, 1});
        QTest::newRow("empresa 2") << 2 << 1 << Cifras({1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    void cifras()
    {
        QFETCH(int, empresa);
        QFETCH(int, usuario);
        QFETCH(TCifrasDashboard, esperadas);
        TBaseDePrueba base;
        const int otro = Agencia();
        const TCifrasDashboard c = DatosDashboard::Leer(TDM::Conexion(), {empresa, usuario == 2 ? otro : usuario, Hoy, 1});
        QCOMPARE(c.cantPersonas, esperadas.cantPersonas);
        QCOMPARE(c.morosos, esperadas.morosos);
        QCOMPARE(c.cantAlquileresConDueda, esperadas.cantAlquileresConDueda);
        QCOMPARE(c.cantEventos, esperadas.cantEventos);
        QCOMPARE(c.cantEventosAnteriores, esperadas.cantEventosAnteriores);
        QCOMPARE(c.contratosAVencer, esperadas.contratosAVencer);
        QVERIFY(c == esperadas);
    }

    // A contract signed today whose first due date was stored before its
    // start (due day 10, start on the 15th) is not in debt yet; one that
    // started before its due date passed is.
    void sinDeudaAntesDelInicio_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("conDeuda");
        QTest::newRow("empieza hoy") << Hoy << 0;
        QTest::newRow("empezó antes del vencimiento") << Hoy.addDays(-10) << 1;
    }
    void sinDeudaAntesDelInicio()
    {
        QFETCH(QDate, inicio);
        QFETCH(int, conDeuda);
        TBaseDePrueba base;
        const int a = Contrato(Persona(QStringLiteral("Ana"), 1), 1, Hoy.addDays(-5), Hoy.addMonths(24));
        Sql(QStringLiteral("UPDATE Alquileres SET fecha = :f WHERE idAlquiler = :a"),
            {{QStringLiteral("f"), inicio}, {QStringLiteral("a"), a}});
        const TCifrasDashboard c = DatosDashboard::Leer(TDM::Conexion(), {1, 1, Hoy, 1});
        QCOMPARE(c.cantAlquileresConDueda, conDeuda);
    }

    // The worker's figures reach the labels; a run overtaken by a newer one
    // and a run of a closed session are dropped; a window that goes away
    // with a worker still running waits for it.
    void trabajador()
    {
        TBaseDePrueba base;
        Agencia(QDate::currentDate());
        int logins = 0;
        TFModuleMain::Servicios().Login = [&logins](QWidget *) { return ++logins == 1; };
        {
            TFMenuPrueba m;
            QVERIFY(m.Iniciar());
            QCOMPARE(Texto(m, "LPersonas"), QStringLiteral("consultando ..."));
            QSignalSpy aplicados(&m, &TFMenu::DashboardAplicado);
            m.CargarDashboard();
            m.CargarDashboard();
            const quint64 ultima = m.GeneracionDashboard();
            m.EsperarDashboard();
            QTRY_COMPARE(aplicados.size(), 1);
            QCOMPARE(aplicados.at(0).at(0).toULongLong(), ultima);
            QTest::qWait(50);
            QCOMPARE(aplicados.size(), 1);
            QCOMPARE(Texto(m, "LPersonas"), QStringLiteral("Se registraron 3 personas "));
            QCOMPARE(Texto(m, "LSincronizarImagenes"), QStringLiteral("Por favor sincronice sus imágenes"));
            QVERIFY(!Oculto(m, "LCantSolicitudes"));
            QCOMPARE(Texto(m, "LDeudasAlquileres"), QStringLiteral("Se registra 1 contrato con deuda"));
            QCOMPARE(Texto(m, "LMorosos"), QStringLiteral("Se registra 1 inquilino con deuda "));

            // The session closes (and the new login is refused) while a run is on its way.
            m.CargarDashboard();
            m.Ejecutar(QStringLiteral("ACerrarSesion"));
            m.EsperarDashboard();
            QTest::qWait(50);
            QCOMPARE(aplicados.size(), 1);
            m.CargarDashboard(); // left running: the window's end waits for it
        }
    }

    // Labels and the title strip for the events: an overdue event and no
    // notices turn the strip red.
    void tiraDeTitulo()
    {
        TBaseDePrueba base;
        Evento(1, QDate::currentDate().addDays(-1));
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        QSignalSpy aplicados(&m, &TFMenu::DashboardAplicado);
        m.CargarDashboard();
        QTRY_COMPARE(aplicados.size(), 1);
        QCOMPARE(m.PAccesoDashboard->text(), QStringLiteral("Usted tiene Alarmas y Avisos activos !"));
        QCOMPARE(Texto(m, "LEventosAnteriores"), QStringLiteral("Se registra 1 evento pendiente vencido"));
        QVERIFY(Oculto(m, "LEventosDelDia"));
        QCOMPARE(Texto(m, "LDeudasAlquileres"), QStringLiteral("No se registran contratos con deudas"));
        QVERIFY(!Oculto(m, "LAyudaPersonas"));
    }

    // Each figure opens the list it counts through the window registry, with
    // the list's start filters; a figure whose list is not registered stays
    // visibly disabled and opens nothing.
    void cifrasAbrenSusListas_data()
    {
        QTest::addColumn<QString>("cifra");
        QTest::addColumn<QString>("ventana"); // "" = not registered: disabled
        QTest::addColumn<QString>("filtros");
        QTest::newRow("inquilinos con deuda") << "LMorosos" << "TFAlquileres" << "deuda 1, meses -1";
        QTest::newRow("contratos con deuda") << "LDeudasAlquileres" << "TFAlquileres" << "deuda 1, meses -1";
        QTest::newRow("contratos a vencer") << "LContratosAVencer" << "TFAlquileres" << "deuda 0, meses 3";
        QTest::newRow("contratos activos") << "LAlquileres" << "TFAlquileres" << "deuda 0, meses -1";
        QTest::newRow("inmuebles disponibles") << "LInmueblesDisponibles" << "TFInmueblesABM" << "estado 1";
        QTest::newRow("inmuebles") << "LInmuebles" << "TFInmueblesABM" << "estado -1";
        QTest::newRow("imágenes a publicar") << "LSincronizarImagenes" << "TFImagenesAPublicar" << "";
        QTest::newRow("eventos del día") << "LEventosDelDia" << "TFAgendaComercial" << "";
        QTest::newRow("eventos vencidos") << "LEventosAnteriores" << "TFAgendaComercial" << "";
        QTest::newRow("solicitudes activas") << "LCantSolicitudes" << "TFSolicitudesABM" << "";
        QTest::newRow("ventas") << "Lventas" << "TFVentas" << "";
        QTest::newRow("consorcios sin registrar") << "LConsorcios" << "" << "";
    }
    void cifrasAbrenSusListas()
    {
        QFETCH(QString, cifra);
        QFETCH(QString, ventana);
        QFETCH(QString, filtros);
        TBaseDePrueba base;
        Agencia(QDate::currentDate());
        QStringList abiertas;
        const QStringList clases{QStringLiteral("TFAlquileres"), QStringLiteral("TFInmueblesABM"), QStringLiteral("TFImagenesAPublicar"),
                                 QStringLiteral("TFAgendaComercial"), QStringLiteral("TFSolicitudesABM"), QStringLiteral("TFVentas")};
        for (const QString &c : clases)
            RegistroVentanas::Registrar(c, [&abiertas, c](TFModuleMain &) {
                QString f;
                if (c == QLatin1String("TFAlquileres"))
                    f = QStringLiteral("deuda %1, meses %2").arg(int(Sesion::FiltroInicialConDeuda)).arg(Sesion::FiltroInicialMesesVencimiento);
                else if (c == QLatin1String("TFInmueblesABM"))
                    f = QStringLiteral("estado %1").arg(Sesion::FiltroInicialEstadoInmueble);
                abiertas << c + QStringLiteral(": ") + f;
                return false;
            });
        struct TQuitar {
            QStringList c;
            ~TQuitar() { for (const QString &x : c) RegistroVentanas::Quitar(x); }
        } quitar{clases};
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        ParametrosEmpresa.cantMesesAvisoVtoContrato = 3;
        Sesion::FiltroInicialConDeuda = true; // left over from another list
        Sesion::FiltroInicialMesesVencimiento = 7;
        QSignalSpy aplicados(&m, &TFMenu::DashboardAplicado);
        m.CargarDashboard();
        QTRY_COMPARE(aplicados.size(), 1);
        auto *l = qobject_cast<QLabel *>(m.Elemento(cifra));
        QVERIFY(l);
        QVERIFY2(!l->isHidden(), qPrintable(l->text()));
        QCOMPARE(l->isEnabled(), !ventana.isEmpty());
        QCOMPARE(l->font().underline(), !ventana.isEmpty());
        // A click on the label itself, at its natural size (the window is not on a screen).
        l->resize(l->sizeHint());
        const QPointF centro = QRectF(l->rect()).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, centro, l->mapToGlobal(centro), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(l, &e);
        }
        if (ventana.isEmpty()) QVERIFY(abiertas.isEmpty());
        else QCOMPARE(abiertas, QStringList{ventana + QStringLiteral(": ") + filtros});
    }

    // Active notices of the company and of every company, minus the
    // excluded one, the inactive one and another company's.
    void avisos()
    {
        TBaseDePrueba base;
        SegundaEmpresa();
        Aviso(1, 1, QStringLiteral("Corto"));
        Aviso(-1, 1, QString(70, u'x'));
        const int excluido = Aviso(-1);
        Sql(QStringLiteral("INSERT INTO MensajesEmpresasExcluidos (idMensaje, idEmpresa) VALUES (:m, 1)"), {{QStringLiteral("m"), excluido}});
        Aviso(1, 0);
        Aviso(2);
        QCOMPARE(AvisosVarentis::Contar(1), 2);
        QCOMPARE(AvisosVarentis::Contar(2), 3);
        QStringList cortas;
        for (const TAvisoVarentis &a : AvisosVarentis::Listar(1)) cortas << a.DescCorta();
        cortas.sort();
        QCOMPARE(cortas, (QStringList{QStringLiteral("Corto ..."), QString(68, u'x') + QStringLiteral(" ...")}));

        TFMensajesDeVarentis d;
        d.Inicializar();
        QVERIFY(!d.LEncabezado->isHidden());
        d.DBSGCellClick(0);
        QCOMPARE(d.LTitulo->text(), QStringLiteral("Novedad"));
        QList<QUrl> abiertos;
        Escritorio::InstalarAbridor([&abiertos](const QUrl &u) { abiertos << u; return true; });
        d.DBText1Click();
        QCOMPARE(abiertos, QList<QUrl>{QUrl(QStringLiteral("https://ejemplo.com/novedades"))});
    }

    // With the dashboard hidden an activation shows nothing and starts no run.
    void dashboardOculto()
    {
        TBaseDePrueba base;
        Aviso(1);
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        OpcionesEmpresa.ocultarDashborad = true;
        const quint64 antes = m.GeneracionDashboard();
        TCerrador cerrador;
        m.FormActivate();
        OpcionesEmpresa.ocultarDashborad = false;
        QCOMPARE(m.GeneracionDashboard(), antes);
        QVERIFY(cerrador.vistos.isEmpty());
    }

    // Reminders, notices and welcome each open once; closing them brings the
    // window back without opening them again. A new activation from outside
    // shows the reminders again, the notices only when their count changed.
    void secuenciaDeActivacion()
    {
        TBaseDePrueba base;
        Aviso(1);
        Sql(QStringLiteral("UPDATE Empresa SET mostrarBienvenida = 1 WHERE idEmpresa = 1"));
        InicializarGlobales();
        RegistroVentanas::Registrar(QStringLiteral("MostrarRecordatorios"), [](TFModuleMain &p) {
            QDialog d(&p);
            d.setObjectName(QStringLiteral("Recordatorios"));
            d.exec();
            return true;
        });
        TCerrador cerrador;
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        m.show();
        m.activateWindow();
        QTRY_COMPARE(cerrador.vistos.size(), 3);
        // The desktop hands the activation back as the last dialog closes.
        if (!m.isActiveWindow()) {
            m.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&m));
        }
        QTest::qWait(600);
        QCOMPARE(cerrador.vistos, (QStringList{QStringLiteral("Recordatorios"), QStringLiteral("FMensajesDeVarentis"),
                                               QStringLiteral("FBienvenida")}));

        auto otraVez = [&m, &cerrador] {
            QWidget otra;
            otra.show();
            otra.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&otra));
            otra.close();
            m.activateWindow();
            QTRY_VERIFY(!cerrador.vistos.isEmpty() && !QApplication::activeModalWidget());
            QTest::qWait(600);
        };
        otraVez();
        QCOMPARE(cerrador.vistos.size(), 4);
        QCOMPARE(cerrador.vistos.last(), QStringLiteral("Recordatorios"));
        Aviso(-1);
        otraVez();
        // A loaded machine may take longer than the pause above to show them.
        QTRY_COMPARE(cerrador.vistos.mid(4), (QStringList{QStringLiteral("Recordatorios"), QStringLiteral("FMensajesDeVarentis")}));
        QCOMPARE(m.CantAvisos(), 2);
        QCOMPARE(Texto(m, "LMensajesActivos"), QStringLiteral(" Usted tiene 2 mensajes de Varentis."));
        QVERIFY(!m.Elemento(QStringLiteral("PMensajes"))->property("hidden").toBool());
    }

    // One box for the day's events, however many ticks come while it is
    // open; the sound starts with it and stops when it closes; nothing
    // without events for today; a period of 0 never ticks.
    void alarmaEventos()
    {
        TBaseDePrueba base;
        GuardarConfiguracion(Config::Seccion, QStringLiteral("alertaActiva"), QStringLiteral("1"));
        GuardarConfiguracion(Config::Seccion, QStringLiteral("intervalo"), QStringLiteral("0"));
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        QVERIFY(!m.TimerEventos->isActive());
        QStringList sonido;
        AlarmaSonora::Instalar([&sonido](bool sonar, const QString &archivo) {
            sonido << (sonar ? QStringLiteral("sonar ") + archivo.section(u'/', -1) : QStringLiteral("parar"));
        });
        struct TCajas : IServicioMensajes {
            TFMenu *m;
            QStringList textos;
            void Mostrar(TTipo, const QString &, const QString &texto) override
            {
                textos << texto;
                m->TimerEventosTimer(); // ticks while the box is open
                m->TimerEventosTimer();
            }
            bool Confirmar(const QString &, const QString &) override { return false; }
            int Elegir(const QString &, const QString &, const QStringList &) override { return -1; }
            QString ElegirArchivo(TTipo, const QString &, const QString &, const QString &) override { return {}; }
        };
        auto cajas = std::make_shared<TCajas>();
        cajas->m = &m;
        auto previo = Mensajes::Instalar(cajas);
        m.TimerEventosTimer();
        QVERIFY(cajas->textos.isEmpty());

        Evento(1, QDate::currentDate());
        Evento(1, QDate::currentDate());
        QSignalSpy aplicados(&m, &TFMenu::DashboardAplicado);
        m.CargarDashboard();
        QTRY_COMPARE(aplicados.size(), 1);
        m.TimerEventosTimer();
        m.TimerEventosTimer();
        Mensajes::Instalar(previo);
        QCOMPARE(cajas->textos, (QStringList{QStringLiteral("¡AVISO DE EVENTOS DEL DÍA!\nSe registran 2 eventos pendientes para hoy"),
                                             QStringLiteral("¡AVISO DE EVENTOS DEL DÍA!\nSe registran 2 eventos pendientes para hoy")}));
        QCOMPARE(sonido, (QStringList{QStringLiteral("sonar Alarma.wav"), QStringLiteral("parar"), QStringLiteral("sonar Alarma.wav"),
                                      QStringLiteral("parar")}));
    }

    void forzarActualizacion_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<bool>("conLauncher");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("version");
        QTest::newRow("no") << false << true << QString() << QStringLiteral("1.2.3.4");
        QTest::newRow("sin Launcher.ini") << true << false << QStringLiteral("No fué posible forzar la actualización.") << QString();
        QTest::newRow("con Launcher.ini") << true << true << QStringLiteral("Por favor ingrese nuevamente a Varentis")
                                          << QStringLiteral("0.0.0.0");
    }
    void forzarActualizacion()
    {
        QFETCH(bool, confirma);
        QFETCH(bool, conLauncher);
        QFETCH(QString, mensaje);
        QFETCH(QString, version);
        TBaseDePrueba base;
        if (conLauncher) TIniFile(Rutas::ArchivoLauncher()).WriteString(QStringLiteral("Launcher"), QStringLiteral("Version"), QStringLiteral("1.2.3.4"));
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Confirmacion, QStringLiteral("forzar a la actualización"), confirma ? 1 : 0);
            if (!mensaje.isEmpty()) g.s().Esperar(IServicioMensajes::TTipo::Informacion, mensaje);
            m.Ejecutar(QStringLiteral("AForzarActualizacion"));
        }
        QCOMPARE(m.salidas, version == QLatin1String("0.0.0.0") ? 1 : 0);
        QCOMPARE(QFile::exists(Rutas::ArchivoLauncher()), conLauncher);
        if (conLauncher)
            QCOMPARE(TIniFile(Rutas::ArchivoLauncher()).ReadString(QStringLiteral("Launcher"), QStringLiteral("Version"), {}), version);
    }

    void carpetaInstalacion()
    {
        TBaseDePrueba base;
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        QList<QUrl> abiertos;
        Escritorio::InstalarAbridor([&abiertos](const QUrl &u) { abiertos << u; return true; });
        m.Ejecutar(QStringLiteral("AAbrirCarpetaInstalacion"));
        QCOMPARE(abiertos, QList<QUrl>{QUrl::fromLocalFile(Rutas::CarpetaInstalacion())});
    }
};

HALVORIN_PRUEBA(TstDashboard)
#include "tst_dashboard.moc"
