// A list window over 100,000 rows: time to show its first rows against the
// bare query that reads the same first page and against a bare QTableView
// over a plain model filled by the same statement's first page, shown and
// painted the same way; memory while it opens and as the user scrolls; and
// one search keystroke against that bare QTableView filled by the statement
// the keystroke ran.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=..."); there, a second
// argument "aislada" reads the list through an agency's own login, under the
// row-level policies every agency table has. The argument "final" measures
// only the list read to its end, in more rounds, each round printed (a third
// argument sets the rounds).
//   QT_QPA_PLATFORM=offscreen build/bin/bench_listas [filas] [aislada | final [rondas]]
#include "ApoyoBench.h"
#include "base/AliasBD.h"
#include "widgets/BusquedaEnGrillaABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "widgets/FormBaseABM.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QKeyEvent>
#include <algorithm>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

using namespace Bench;

namespace {
const QString SQLLista = QStringLiteral(
    "SELECT id, codigo, nombre, direccion, importe, fecha FROM BenchLista "
    "WHERE idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ ORDER BY codigo");

void LlenarTabla(int filas)
{
    const QSqlDatabase db = TDM::Conexion();
    Ejecutar(Dialecto::TraducirDDL(QStringLiteral(
        "CREATE TABLE BenchLista (id IDENTIDAD, codigo INTEGER, nombre VARCHAR(100), direccion VARCHAR(100),"
        " importe NUMERIC(19,4), fecha DATE, idEmpresa INTEGER)"), Dialecto::DriverDe(db)));
    Ejecutar(Serie(filas) + QStringLiteral(
        "INSERT INTO BenchLista (codigo, nombre, direccion, importe, fecha, idEmpresa) "
        "SELECT i, 'Persona ' || i, 'Calle ' || (i % 997) || ' número ' || i, i * 1.25, '2024-01-01', 1 FROM n"));
    Ejecutar(QStringLiteral("CREATE INDEX IX_BenchLista ON BenchLista (idEmpresa, codigo)"));
    if (Dialecto::EsPostgres(db)) Ejecutar(QStringLiteral("ANALYZE BenchLista"));
}

// The table gets its policy and the program reconnects as agency 1's login.
void Aislar(TDM &dm, const QString &basePg)
{
    for (const QString &s : Dialecto::SepararSentencias(Dialecto::TraducirDDL(QStringLiteral("AISLAR BenchLista;"), TDriverBD::Postgres)))
        Ejecutar(s);
    for (const QString &s : Dialecto::DerechosDelServidor(TDriverBD::Postgres)) Ejecutar(s);
    const QString rol = basePg + QStringLiteral("_bench");
    Ejecutar(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2_clientes").arg(rol, basePg.left(40)));
    Ejecutar(QStringLiteral("INSERT INTO RolesEmpresa (rol, idEmpresa) VALUES ('%1', 1)").arg(rol));
    TAlias a = *TArchivoAlias().Leer(QStringLiteral("Varentis"));
    a.usuario = rol;
    TArchivoAlias().Guardar(a);
    dm.Desconectar();
    dm.Conectar();
}

class TFBenchLista : public TFFormBaseABM {
public:
    using TFFormBaseABM::TFFormBaseABM;

protected:
    void AConfigurarABMExecute() override
    {
        TituloListado = QStringLiteral("Listado de prueba");
        QTabla->Plantilla().SetSQL(SQLLista);
        CamposBusqueda = {QStringLiteral("nombre"), QStringLiteral("direccion")};
        DescripcionesBusqueda = {QStringLiteral("Nombre"), QStringLiteral("Dirección")};
        CampoBusqueda = QStringLiteral("nombre");
    }
};

// The bare query: the statement the list runs for its first page (its SQL
// with no search, limited to the page, the same value bound), read forward,
// every column taken.
double PrimeraPaginaDesnuda()
{
    const QString sql = QStringLiteral("SELECT * FROM (%1) q LIMIT %2 OFFSET 0")
                            .arg(QString(SQLLista).replace(QStringLiteral("__FILTRO_DE_BUSQUEDA__"), QStringLiteral("(0=0)")))
                            .arg(TConsultaLista::PaginaInicial);
    QElapsedTimer t;
    t.start();
    QSqlQuery q(TDM::Conexion());
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":idEmpresa"), 1);
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    for (int i = 0; i < TConsultaLista::PaginaInicial && q.next(); ++i)
        for (int c = 0; c < 6; ++c) q.value(c);
    return t.nsecsElapsed() / 1e6;
}

// The window's own work to show its first rows (configure, open the query,
// paint the grid), and the whole of it with the creation of its widgets.
struct TTiempos {
    double lista, total;
};
TTiempos AbrirVentana(TFBenchLista *&v)
{
    QElapsedTimer t;
    t.start();
    v = new TFBenchLista;
    v->resize(1000, 700);
    const qint64 creada = t.nsecsElapsed();
    v->Inicializar();
    v->show();
    v->DBSG->viewport()->repaint();
    const qint64 fin = t.nsecsElapsed();
    return {(fin - creada) / 1e6, fin / 1e6};
}
// The whole list read to its end (opened, then every page the grid would ask
// for) against its bare statement read whole, the same number of rounds; the
// sides take turns going first, after one round of each to warm them. Each
// round's figures are printed too, so a machine that moves shows as the bare
// side's own spread.
// The processor time (this process and the server's processes on the
// benchmark's database) and the pages this process faulted in so far: a
// round whose wall time runs far past its processor time waited for the
// machine.
struct TUso {
    double cpu;
    long fallos;
    static TUso Ahora()
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return {ProcesadorMs(), u.ru_minflt};
    }
    TUso operator-(const TUso &o) const { return {cpu - o.cpu, fallos - o.fallos}; }
};

void LeidaHastaElFinal(int rondas, bool cadaRonda)
{
    TConsultaLista c;
    c.Plantilla().SetSQL(SQLLista);
    c.Plantilla().SetParametro(QStringLiteral("idEmpresa"), 1);
    QList<double> lista, desnuda, bibliotecaC, cpuLista, cpuDesnuda;
    for (int i = 0; i <= rondas; ++i) {
        QElapsedTimer t;
        TUso usoLista{}, usoDesnuda{};
        const auto leerLista = [&] {
            const TUso antes = TUso::Ahora();
            t.start();
            c.Abrir();
            c.LeerHasta(std::numeric_limits<int>::max() - 1);
            if (i > 0) lista << t.nsecsElapsed() / 1e6;
            usoLista = TUso::Ahora() - antes;
        };
        const auto leerDesnuda = [&] {
            const TUso antes = TUso::Ahora();
            const double ms = ListaDesnuda(c, std::numeric_limits<int>::max());
            if (i > 0) desnuda << ms;
            usoDesnuda = TUso::Ahora() - antes;
        };
        if (i % 2) { leerLista(); leerDesnuda(); } else { leerDesnuda(); leerLista(); }
        const double limite = ListaBibliotecaC(c, std::numeric_limits<int>::max());
        if (i > 0) {
            bibliotecaC << limite;
            cpuLista << usoLista.cpu;
            cpuDesnuda << usoDesnuda.cpu;
        }
        if (cadaRonda && i > 0)
            std::printf("  ronda %d: lista %8.2f ms (procesador %8.2f ms, %ld páginas), desnuda %8.2f ms (procesador %8.2f ms, %ld páginas), "
                        "biblioteca C %8.2f ms\n",
                        i, lista.last(), usoLista.cpu, usoLista.fallos, desnuda.last(), usoDesnuda.cpu, usoDesnuda.fallos, limite);
    }
    std::printf("Lista leída hasta el final (%d filas):    %8.2f ms, desnuda %8.2f ms (%.2f veces); procesador %8.2f ms, "
                "desnuda %8.2f ms (%.2f veces); biblioteca C %8.2f ms (la lista %.2f veces)\n", c.FilasLeidas(),
                Mediana(lista), Mediana(desnuda), Mediana(lista) / Mediana(desnuda), Mediana(cpuLista), Mediana(cpuDesnuda),
                Mediana(cpuLista) / Mediana(cpuDesnuda), Mediana(bibliotecaC), Mediana(lista) / Mediana(bibliotecaC));
    // The two sides of a round run in the same few seconds: the median of
    // the rounds' own ratios leaves out a machine whose speed moves between
    // rounds, which the ratio of the two medians mixes in.
    if (cadaRonda) {
        QList<double> razones, razonesCpu;
        for (int i = 0; i < lista.size(); ++i) {
            razones << lista[i] / desnuda[i];
            razonesCpu << cpuLista[i] / std::max(cpuDesnuda[i], 0.001);
        }
        std::printf("Mediana de las razones de cada ronda: %.2f veces (procesador %.2f veces)\n", Mediana(razones), Mediana(razonesCpu));
    }
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int filas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    TBaseBench bd;
    const QString motor = bd.Motor();
    TDM &dm = bd.Conectar();
    LlenarTabla(filas);
    const bool aislada = argc > 2 && qstrcmp(argv[2], "aislada") == 0 && !bd.BasePg().isEmpty();
    if (aislada) Aislar(dm, bd.BasePg());
    std::printf("Motor: %s%s, %d filas\n", qPrintable(motor), aislada ? " (login de la agencia, con políticas)" : "", filas);
    if (argc > 2 && qstrcmp(argv[2], "final") == 0) {
        LeidaHastaElFinal(argc > 3 ? std::max(1, std::atoi(argv[3])) : 9, true);
        return 0;
    }

    // Warm both paths once, then take medians.
    PrimeraPaginaDesnuda();
    QList<double> desnuda, ventana, total;
    for (int i = 0; i < 7; ++i) desnuda << PrimeraPaginaDesnuda();
    QList<double> consulta;
    for (int i = 0; i < 7; ++i) {
        TConsultaLista c;
        c.Plantilla().SetSQL(SQLLista);
        c.Plantilla().SetParametro(QStringLiteral("idEmpresa"), 1);
        QElapsedTimer t;
        t.start();
        c.Abrir();
        consulta << t.nsecsElapsed() / 1e6;
    }
    const long rssAntes = RssKb();
    long rssAbierta = 0;
    std::unique_ptr<TGrillaDesnuda> grilla;
    QList<double> grillaDesnuda;
    for (int i = 0; i < 7; ++i) {
        TFBenchLista *v = nullptr;
        const TTiempos t = AbrirVentana(v);
        ventana << t.lista;
        total << t.total;
        rssAbierta = std::max(rssAbierta, RssKb());
        if (!grilla) {
            grilla = std::make_unique<TGrillaDesnuda>(*v->DBSG);
            grilla->Mostrar(*v->QTabla);
        }
        grillaDesnuda << grilla->Mostrar(*v->QTabla);
        delete v;
        QCoreApplication::processEvents();
    }
    std::printf("Primera página, consulta desnuda:           %8.2f ms\n", Mediana(desnuda));
    std::printf("Consulta de la lista, primera página:       %8.2f ms (%.2f veces la consulta desnuda)\n",
                Mediana(consulta), Mediana(consulta) / Mediana(desnuda));
    std::printf("QTableView desnuda, la misma sentencia (1.ª página), pintada: %8.2f ms\n", Mediana(grillaDesnuda));
    std::printf("Lista abierta y pintada (ventana ya creada): %8.2f ms (%.2f veces la consulta desnuda; "
                "%.2f veces una QTableView desnuda sobre la misma sentencia)\n",
                Mediana(ventana), Mediana(ventana) / Mediana(desnuda), Mediana(ventana) / Mediana(grillaDesnuda));
    std::printf("Ventana creada, abierta y pintada:          %8.2f ms (%.2f veces la consulta desnuda)\n", Mediana(total),
                Mediana(total) / Mediana(desnuda));

    LeidaHastaElFinal(5, false);

    // Memory: opening reads one page; scrolling reads what is shown.
    TFBenchLista *v = nullptr;
    AbrirVentana(v);
    const long rssUnaPagina = RssKb();
    for (int i = 0; i < 40; ++i) {
        v->DBSG->verticalScrollBar()->setValue(v->DBSG->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    const int leidas = v->QTabla->FilasLeidas();
    const long rssDesplazada = RssKb();
    std::printf("Memoria (RSS): antes %ld KB, con la lista abierta %+ld KB, tras desplazarse hasta la fila %d %+ld KB\n",
                rssAntes, rssUnaPagina - rssAntes, leidas, rssDesplazada - rssAntes);
    {
        const long antes = RssKb();
        QSqlQueryModel todo;
        QSqlQuery q(TDM::Conexion());
        q.prepare(QString(SQLLista).replace(QStringLiteral("__FILTRO_DE_BUSQUEDA__"), QStringLiteral("(0=0)")));
        q.bindValue(QStringLiteral(":idEmpresa"), 1);
        q.exec();
        todo.setQuery(std::move(q));
        while (todo.canFetchMore()) todo.fetchMore();
        std::printf("Referencia: un modelo que lee las %d filas de una vez ocupa %+ld KB\n", todo.rowCount(), RssKb() - antes);
    }

    // One keystroke in the search dialog, search as you type.
    TFBusquedaEnGrillaABM dlg;
    dlg.SetListado(v);
    dlg.CargarCamposBusqueda(v->CamposBusqueda, v->DescripcionesBusqueda);
    dlg.SetCampoBusqueda(QStringLiteral("nombre"));
    dlg.show();
    QCoreApplication::processEvents();
    for (const QString &texto : {QStringLiteral("persona 1"), QStringLiteral("99999"), QStringLiteral("zzz")}) {
        QList<double> tiempos, pintado;
        for (int i = 0; i < 5; ++i) {
            dlg.MEPatron->setText(texto.chopped(1));
            QElapsedTimer t;
            t.start();
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(texto.back()));
            QApplication::sendEvent(dlg.MEPatron, &tecla);
            const qint64 consulta = t.nsecsElapsed();
            v->DBSG->viewport()->repaint();
            tiempos << t.nsecsElapsed() / 1e6;
            pintado << (t.nsecsElapsed() - consulta) / 1e6;
        }
        // The bare sides: the statement the keystroke ran, its first page
        // read; and a bare QTableView filled by it and painted.
        QList<double> desnudas, grillas;
        for (int i = 0; i < 5; ++i) desnudas << ListaDesnuda(*v->QTabla, TConsultaLista::PaginaInicial);
        for (int i = 0; i < 5; ++i) grillas << grilla->Mostrar(*v->QTabla);
        std::printf("Tecla en la búsqueda \"%s\" (%d filas en la primera página): %8.2f ms (pintado %.2f ms); consulta desnuda "
                    "%8.2f ms (%.2f veces); QTableView desnuda sobre la misma sentencia %8.2f ms (%.2f veces)\n",
                    qPrintable(texto), v->QTabla->FilasLeidas(), Mediana(tiempos), Mediana(pintado), Mediana(desnudas),
                    Mediana(tiempos) / Mediana(desnudas), Mediana(grillas), Mediana(tiempos) / Mediana(grillas));
    }
    dlg.close();
    delete v;
    return 0;
}
