// The contract list at agency size: 20,000 contracts (a quarter finished,
// one in ten without limit, one in ten rescinded), 100,000 tenant payments
// and 50,000 properties. Times the list's opening and each start filter
// (first page and row count, as the window shows them), a search, the
// selected contract's payments and the printed listing with every payment
// (with its peak memory, laid out and written as a PDF), each against its
// bare side: the statements it sent (recorded once)
// replayed, prepared beforehand, every row read; the whole list read to its
// end against its bare statement; and a rule run contract by
// contract, with and without kept statements, against one set-based
// statement.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   build/bin/bench_listado_alquileres [contratos] [impreso|lista|apertura]
// With "impreso" it runs the printed listing alone; with "lista", the
// opening of the whole list (first page and row count, and each apart) and
// the whole list read to its end; with "apertura", that opening alone.
// With HALVORIN_SALDOS_SUPLENTES set it runs on the balance views that read
// every balance as 0, for the figures before the real views.
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include <QEventLoop>
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"
#include "contracts/rules/Alquileres.h"
#include "contracts/windows/AlquileresImp.h"
#include "widgets/Impresion.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <limits>

using namespace Bench;

namespace {
// Contract i: property i (of 2.5 properties per contract), owner and tenant
// among 40,000 persons; five payments each, the last one unpaid. The paid
// ones were paid in full, except the first of every fourth contract (30,000
// of 50,000), half of those with a later payment on account: a quarter of
// the contracts owe a balance.
void Llenar(int contratos)
{
    const auto fecha = [](const QString &texto) {
        return Dialecto::EsPostgres(TDM::Conexion()) ? QStringLiteral("CAST(%1 AS DATE)").arg(texto) : texto;
    };
    const int inmuebles = contratos * 5 / 2;
    Ejecutar(Serie(contratos * 2) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, Direccion, idCondIva, idEmpresa) "
        "SELECT 'Persona ' || i, 1, 'Calle ' || i, 'CF', 1 FROM n"));
    Ejecutar(Serie(inmuebles) + QStringLiteral(
        "INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
        "SELECT 1 + 2 * (i %% %1), 1, CASE WHEN i < 100000 THEN 'B' || i ELSE '' || i END, 'Calle ' || i, 3, 1 FROM n").arg(contratos).replace(QStringLiteral("%%"), QStringLiteral("%")));
    Ejecutar(Serie(contratos) + QStringLiteral(
        "INSERT INTO Alquileres (idInmueble, idInquilino, idEmpresa, fecha, duracionContrato, sinLimite, cantMesesDeposito, diaVto, "
        "fechaPrimerVto, fechaFinContrato, porcMoraDiario, montoAlquiler, porcComisionInmo, idMoneda, activo, numCarpeta, "
        "descInternaInmueble, NombrePropietario) "
        "SELECT i, 2 * i, 1, %1, CASE WHEN i % 10 = 0 THEN 0 ELSE 24 END, CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, 1, 10, %2, "
        "CASE WHEN i % 10 = 0 THEN NULL ELSE %3 END, 0.5, 50000, 5, 1, CASE WHEN i % 4 = 0 THEN 0 ELSE 1 END, i, "
        "'(B' || i || ') Casa En Calle ' || i, 'Persona ' || (2 * i - 1) FROM n")
                 .arg(fecha(QStringLiteral("'2024-01-15'")), fecha(QStringLiteral("'2024-01-10'")),
                      fecha(QStringLiteral("'2025-0' || (1 + i % 9) || '-14'"))));
    Ejecutar(Serie(contratos * 5) + QStringLiteral(
        "INSERT INTO PagosAlquilerEnc (idAlquiler, fecha, NroPago, NroMesPagado, AnioPagado, pagado, fechaProxVto, total, aCuenta, "
        "idMoneda, numRecibo, idEmpresa) "
        "SELECT 1 + (i - 1) / 5, %1, 1 + (i - 1) % 5, 1 + (i - 1) % 5, 2024, CASE WHEN (i - 1) % 5 = 4 THEN 0 ELSE 1 END, %2, "
        "50000, CASE WHEN (i - 1) % 5 = 4 THEN NULL WHEN i % 20 = 1 THEN 30000 ELSE 50000 END, 1, '0001-' || i, 1 FROM n")
                 .arg(fecha(QStringLiteral("'2024-0' || (1 + (i - 1) % 5) || '-08'")),
                      fecha(QStringLiteral("'2024-0' || (2 + (i - 1) % 5) || '-10'"))));
    Ejecutar(QStringLiteral("INSERT INTO PagosACuentaDePagoAlquiler (idPagoAlquiler, aCuenta, moraAlaFecha, idEmpresa) "
                            "SELECT idPago, 10000, 500, 1 FROM PagosAlquilerEnc WHERE aCuenta = 30000 AND idAlquiler % 8 = 1"));
    Ejecutar(Serie(contratos / 10) + QStringLiteral(
        "INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, nroPago) SELECT 10 * i - 3, %1, 6 FROM n")
                 .arg(fecha(QStringLiteral("'2024-06-20'"))));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}

// Opens the list as the window does: the first page and the row count.
int AbrirLista(TConsultaLista &q, const Alquileres::TFiltrosAlquileres &f, const QString &campo = {}, const QString &patron = {})
{
    Alquileres::AplicarFiltro(q.Plantilla(), f, 1, QDate::currentDate());
    q.Plantilla().SetBusqueda(campo, patron);
    q.Abrir();
    if (!q.canFetchMore()) return q.FilasLeidas();
    // As the window: the rows show, then the list's thread counts them
    // (waited for here, so the opening's figure holds both).
    int cantidad = -1;
    bool llego = false;
    QEventLoop bucle;
    const QMetaObject::Connection c = QObject::connect(&q, &TConsultaLista::Contadas, &bucle, [&](int n) {
        cantidad = n;
        llego = true;
        bucle.quit();
    });
    q.ContarAparte();
    if (!llego) bucle.exec();
    QObject::disconnect(c);
    return cantidad;
}

// The printed listing with every payment: the contracts and their payments
// read a chunk at a time as the pages are laid out, each page kept compact
// as it is finished. Its peak memory over what the process held before and
// that of writing its PDF, then its time against its statements replayed.
void Impreso(TConsultaLista &q, int contratos)
{
    const Alquileres::TFiltrosAlquileres todos = Alquileres::FiltroInicial(-1, false);
    int paginas = 0;
    const auto listado = [&] {
        AbrirLista(q, todos);
        auto l = std::make_unique<TFAlquileresImp>(
            std::make_unique<Alquileres::TLecturaListado>(q.Plantilla(), q.CamposResultado(), todos, QDate::currentDate(), true),
            QDate::currentDate());
        l->SetDetalleDePagos(true);
        return l;
    };
    const auto imprimir = [&] { paginas = listado()->Preparar().CantidadPaginas(); };
    {
        const long antes = RssKb();
        ReiniciarPico();
        TDocumentoImp doc = listado()->Preparar();
        const long armado = PicoRssKb();
        QTemporaryDir carpeta;
        ReiniciarPico();
        QElapsedTimer r;
        r.start();
        GuardarPDF(doc, carpeta.filePath(QStringLiteral("listado.pdf")));
        const double pdf = r.nsecsElapsed() / 1e6;
        std::printf("%-34s %6d págs: memoria antes %ld MB, pico al armar %ld MB (%+ld MB), pico al escribir el PDF %ld MB; "
                    "PDF %.1f ms\n",
                    "Listado impreso con pagos", doc.CantidadPaginas(), antes / 1024, armado / 1024, (armado - antes) / 1024,
                    PicoRssKb() / 1024, pdf);
    }
    // A large listing takes long enough for one run each.
    const int veces = contratos > 20000 ? 1 : 3;
    const double impreso = MedianaDeCorridas(imprimir, veces);
    const double impresoDesnudo = MedirDesnuda(imprimir, veces);
    std::printf("%-34s %6d págs %8.1f ms, sus sentencias desnudas %8.1f ms (%.2f veces; las páginas se arman aparte)\n",
                "Listado impreso con pagos", paginas, impreso, impresoDesnudo, impreso / impresoDesnudo);
}

// The opening and each start filter, and a search: first page and row
// count, against the statements one run sent, replayed.
void Aperturas(TConsultaLista &q)
{
    const QList<QPair<const char *, Alquileres::TFiltrosAlquileres>> filtros{
        {"Abrir: todos", Alquileres::FiltroInicial(-1, false)},
        {"Refiltrar: por vencer (1 mes)", Alquileres::FiltroInicial(1, false)},
        {"Refiltrar: con deuda", Alquileres::FiltroInicial(-1, true)}};
    for (const auto &[nombre, filtro] : filtros) {
        int filas = 0;
        const double ms = MedianaDeCorridas([&] { filas = AbrirLista(q, filtro); }, 5);
        const double bare = MedirDesnuda([&] { AbrirLista(q, filtro); }, 5);
        std::printf("%-34s %6d filas %8.1f ms, sus sentencias desnudas %8.1f ms (%.2f veces)\n", nombre, filas, ms, bare, ms / bare);
    }
    int filas = 0;
    const auto buscar = [&] { filas = AbrirLista(q, Alquileres::FiltroInicial(-1, false), "Pinq.Nombre", "persona 123"); };
    const double busqueda = MedianaDeCorridas(buscar, 5);
    const double busquedaDesnuda = MedirDesnuda(buscar, 5);
    std::printf("%-34s %6d filas %8.1f ms, sus sentencias desnudas %8.1f ms (%.2f veces)\n", "Buscar inquilino 'persona 123'",
                filas, busqueda, busquedaDesnuda, busqueda / busquedaDesnuda);
}

// The opening of the whole list, as "Abrir: todos" above, and its two parts
// apart: the first page alone (what the window waits for before its rows
// show; the count follows from the list's thread) and the row count alone. Fewer runs at a size where one takes seconds (the
// statements replayed once there).
void Apertura(TConsultaLista &q, int contratos)
{
    const Alquileres::TFiltrosAlquileres todos = Alquileres::FiltroInicial(-1, false);
    const int veces = contratos > 20000 ? 3 : 5;
    const int desnudas = contratos > 20000 ? 1 : 5;
    int filas = 0;
    const QList<QPair<const char *, std::function<void()>>> partes{
        {"Abrir: todos (página, luego cantidad)", [&] { filas = AbrirLista(q, todos); }},
        {"Primera página", [&] {
             Alquileres::AplicarFiltro(q.Plantilla(), todos, 1, QDate::currentDate());
             q.Abrir();
             filas = q.FilasLeidas();
         }},
        {"Cantidad de filas", [&] { filas = q.ContarFilas(); }}};
    for (const auto &[nombre, parte] : partes) {
        const double ms = MedianaDeCorridas(parte, veces);
        const double bare = MedirDesnuda(parte, desnudas);
        std::printf("%-34s %6d filas %8.1f ms, sus sentencias desnudas %8.1f ms (%.2f veces)\n", nombre, filas, ms, bare, ms / bare);
        std::fflush(stdout);
    }
}

// The whole list read to its end, against its bare statement read whole;
// the window's row count (asked once at the opening) apart.
void LeidaHastaElFinal(TConsultaLista &q)
{
    Alquileres::AplicarFiltro(q.Plantilla(), Alquileres::FiltroInicial(-1, false), 1, QDate::currentDate());
    q.Plantilla().SetBusqueda({}, {});
    int leidas = 0;
    const TListaHastaElFinal m = MedirListaHastaElFinal(q, [&] {
        q.Abrir();
        q.LeerHasta(std::numeric_limits<int>::max() - 1);
        leidas = q.FilasLeidas();
    }, 5);
    std::printf("%-34s %6d filas %s\n", "Lista leída hasta el final", leidas, qPrintable(TextoHastaElFinal(m)));
    std::printf("%-34s %6s       %8.1f ms\n", "Cantidad de filas de la ventana", "",
                MedianaDeCorridas([&] { q.ContarFilas(); }, 3));
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int contratos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    const bool soloImpreso = argc > 2 && qstrcmp(argv[2], "impreso") == 0;
    const bool soloLista = argc > 2 && qstrcmp(argv[2], "lista") == 0;
    const bool soloApertura = argc > 2 && qstrcmp(argv[2], "apertura") == 0;
    TBaseBench bd;
    const QString motor = bd.Motor();
    bd.Conectar();
    Llenar(contratos);
    VistasDeSaldo();
    std::printf("Motor: %s, %d contratos, %d pagos, %d inmuebles\n", qPrintable(motor), contratos, contratos * 5,
                contratos * 5 / 2);
    // Medians of a few runs; the first one warms the caches and counts too.
    // The bare side of each: the statements one run sent, replayed.
    TConsultaLista q;
    Alquileres::PrepararLista(q.Plantilla());
    if (soloImpreso) {
        Impreso(q, contratos);
        return 0;
    }
    if (!soloLista && !soloApertura) Aperturas(q);
    if (soloLista || soloApertura) Apertura(q, contratos);
    if (soloApertura) return 0;
    LeidaHastaElFinal(q);
    if (soloLista) return 0;

    // A rule run contract by contract (the unpaid payments of each, the way
    // a debt report asks), with the kept statements and without them,
    // against one set-based statement that answers for all contracts.
    {
        QList<int> ids;
        {
            TConsulta c(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idEmpresa = 1 ORDER BY idAlquiler"));
            c.Exec();
            while (c.Next()) ids << c.Valor(0).toInt();
        }
        const QString porContrato = QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc WHERE idAlquiler = :id AND pagado = 0");
        auto bucle = [&] {
            qint64 impagos = 0;
            for (int id : std::as_const(ids)) {
                TConsulta c(porContrato);
                impagos += c.Bind(QStringLiteral("id"), id).Escalar().toLongLong();
            }
            return impagos;
        };
        const double conjunto = MedianaDeCorridas([] {
            TConsulta c(QStringLiteral("SELECT idAlquiler, COUNT(*) FROM PagosAlquilerEnc WHERE idEmpresa = 1 AND pagado = 0 "
                                       "GROUP BY idAlquiler"));
            c.Exec();
            while (c.Next()) c.Valor(1);
        }, 3);
        const double conCache = MedianaDeCorridas([&] { bucle(); }, 3);
        TSentencias::SetActivas(false);
        const double sinCache = MedianaDeCorridas([&] { bucle(); }, 3);
        TSentencias::SetActivas(true);
        std::printf("Bucle por contrato (%d contratos): con sentencias guardadas %.1f ms, sin ellas %.1f ms; "
                    "una sentencia de conjunto %.1f ms (%.1f y %.1f veces)\n",
                    int(ids.size()), conCache, sinCache, conjunto, conCache / conjunto, sinCache / conjunto);
    }

    TConsultaLista pagos;
    pagos.Plantilla().SetSQL(Alquileres::SQLPagos());
    Alquileres::AplicarFiltroPagos(pagos.Plantilla(), {}, QDate::currentDate());
    QList<double> t, tDesnudas;
    for (int i = 0; i < 201; ++i) {
        pagos.Plantilla().SetParametro(QStringLiteral("idAlquiler"), 1 + int(QRandomGenerator::global()->bounded(contratos)));
        QElapsedTimer r;
        r.start();
        pagos.Abrir();
        t << r.nsecsElapsed() / 1e6;
        tDesnudas << TReplica::De([&] { pagos.Abrir(); }).Correr();
    }
    std::printf("%-34s %6d filas %8.3f ms, sus sentencias desnudas %8.3f ms (%.2f veces)\n", "Pagos del contrato elegido",
                pagos.rowCount(), Mediana(t), Mediana(tDesnudas), Mediana(t) / Mediana(tDesnudas));

    Impreso(q, contratos);
    return 0;
}
