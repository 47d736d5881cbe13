// Finding properties at agency size (see Llenar): the property list's
// first page and the whole list against its bare statement (the same
// statement, the same number of rows read), a search keystroke, the delete
// relation check, the picker's first page and the look-up by code, the
// price list, and the mass price adjustment (load, apply in memory,
// confirm in one transaction, against the same statements sent bare).
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_busqueda_inmuebles [inmuebles] [primeras|final|ajuste]
// With "primeras" only the three lists' first pages run, with "final" only
// the two lists read to their end, with "ajuste" only the mass price
// adjustment (same fill).
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"
#include "clients/rules/BuscarInmueble.h"
#include "clients/rules/InmueblesABM.h"
#include "clients/rules/ListaDePreciosInmuebles.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

using namespace Bench;

namespace {
// 50,000 properties of company 1: every one offered for rent, three in ten
// also for sale (about 65,000 rows); one in twenty rented, the rest
// available. 20,000 active contracts with two rent steps each and 100,000
// payments; 5,000 standing sales with two price adjustments each; a text
// attribute on every third property. Another company holds 5,000 more.
void Llenar(int inmuebles)
{
    Ejecutar(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre, idPais) VALUES (2, 'Otra', 1) "
                            "ON CONFLICT (idEmpresa) DO NOTHING"));
    Ejecutar(Serie(inmuebles) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, idProvincia, Direccion, Telefonos, idCondIva, idEmpresa) "
        "SELECT 'Persona ' || i, 1, 1, 'Calle ' || i, '4' || i, 'CF', 1 FROM n"));
    for (int empresa : {1, 2}) {
        const int n = empresa == 1 ? inmuebles : inmuebles / 10;
        Ejecutar(Serie(n) + QStringLiteral(
            "INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, archivado, direccion, numero, piso, dpto, idPropietario, "
            "idPais, idProvincia, idLocalidad, cantDormitorios, cochera, publicarEnWeb, publicarEnDiario, titulo, aviso, fechaIngreso, idEmpresa) "
            "SELECT CASE WHEN i < 100000 THEN '%1' || i ELSE '' || i END, 1, CASE WHEN i % 20 = 0 THEN 3 ELSE 1 END, 0, 'Calle ' || (i % 997) || ' ' || i, '' || i, "
            "CASE WHEN i % 3 = 0 THEN '' || (i % 9) ELSE NULL END, 'A', 1 + (i * 7919) % %2, 1, 1, 1, i % 4, i % 2, "
            "CASE WHEN i % 3 = 0 THEN 1 ELSE 0 END, "
            "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END, 'Titulo ' || i, 'Aviso ' || i, '2024-03-01', %3 FROM n").arg(empresa == 1 ? QStringLiteral("C") : QStringLiteral("X")).arg(inmuebles).arg(empresa));
    }
    Ejecutar(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                            "SELECT idInmueble, 1, 100000 + idInmueble, 1, idEmpresa FROM Inmuebles"));
    Ejecutar(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                            "SELECT idInmueble, 2, 5000000 + idInmueble, 2, idEmpresa FROM Inmuebles WHERE idInmueble % 10 < 3"));
    Ejecutar(QStringLiteral("INSERT INTO Alquileres (idInmueble, activo, idEmpresa) SELECT idInmueble, 1, 1 FROM Inmuebles "
                            "WHERE idInmueble <= 20000 AND idEmpresa = 1"));
    Ejecutar(QStringLiteral("INSERT INTO AjustesDeAlquiler (idAlquiler, nroMesDesde, nroMesHasta, monto) SELECT idAlquiler, 1, 12, 5000 FROM Alquileres"));
    Ejecutar(QStringLiteral("INSERT INTO AjustesDeAlquiler (idAlquiler, nroMesDesde, nroMesHasta, monto) SELECT idAlquiler, 13, 24, 9000 FROM Alquileres"));
    for (int k = 1; k <= 5; ++k)
        Ejecutar(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago) SELECT idAlquiler, %1 + (idAlquiler %% 10) FROM Alquileres")
                     .arg(k).replace(QStringLiteral("%%"), QStringLiteral("%")));
    Ejecutar(QStringLiteral("INSERT INTO Ventas (idInmueble, cancelado, idEmpresa) SELECT idInmueble, 0, 1 FROM Inmuebles "
                            "WHERE idInmueble % 10 = 1 AND idEmpresa = 1"));
    for (const char *saldo : {"4900000", "4800000"})
        Ejecutar(QStringLiteral("INSERT INTO AjustesPrecioVenta (idVenta, saldoGenerado) SELECT idVenta, %1 FROM Ventas").arg(QLatin1String(saldo)));
    Ejecutar(QStringLiteral("INSERT INTO AtributosDinamicos (idAtributoDinamico, descAtributo, idTipoAtributo) VALUES (1, 'Vista', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO AtributosDinamicosDeInmueble (idInmueble, idAtributoDinamico, valorTexto) "
                            "SELECT idInmueble, 1, CASE WHEN idInmueble % 2 = 0 THEN 'al mar' ELSE 'al parque' END FROM Inmuebles WHERE idInmueble % 3 = 0"));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}

void Comparar(const char *que, double lista, double desnuda)
{
    std::printf("%-46s %9.1f ms, desnuda %9.1f ms  (%.2f veces)\n", que, lista, desnuda, lista / desnuda);
}

// The bare side of a first page: the list's page statement (its text with
// the search and order in place, limited to the page, the same values
// bound), prepared once beforehand as the list keeps its own, then run and
// read for the page with every column of every row taken, and reset.
class TPaginaDesnuda {
public:
    explicit TPaginaDesnuda(const TConsultaLista &l) : m_q(TDM::Conexion())
    {
        const QSqlDatabase db = TDM::Conexion();
        m_q.setForwardOnly(true);
        l.Plantilla().Preparar(m_q, l.Plantilla().TextoPagina(db, l.CamposResultado(), 0, TConsultaLista::PaginaInicial));
    }
    void operator()()
    {
        if (!m_q.exec()) qFatal("%s", qPrintable(m_q.lastError().text()));
        const int columnas = m_q.record().count();
        for (int i = 0; i < TConsultaLista::PaginaInicial && m_q.next(); ++i) {
            QVariantList v;
            v.reserve(columnas);
            for (int c = 0; c < columnas; ++c) v << m_q.value(c);
        }
        m_q.finish();
    }

private:
    QSqlQuery m_q;
};

// The list's first page (as a keystroke or an opening does it) against its
// bare side, measured alike: one untimed run of each, then rounds in which
// the two take turns going first (so the machine's drift and the caches
// treat both the same), the median of each.
void CompararPrimeraPagina(const char *que, TConsultaLista &l, int rondas = 7)
{
    l.Abrir();
    TPaginaDesnuda desnuda(l);
    desnuda();
    QList<double> programa, bare;
    for (int i = 0; i < rondas; ++i) {
        const auto lista = [&] { programa << MedianaDeCorridas([&] { l.Abrir(); }, 1); };
        const auto aMano = [&] { bare << MedianaDeCorridas([&] { desnuda(); }, 1); };
        if (i % 2) { lista(); aMano(); } else { aMano(); lista(); }
    }
    Comparar(que, Mediana(programa), Mediana(bare));
}

// The bare side of the confirm: the program's own statement for a batch of
// rows (and for the last, shorter batch), prepared beforehand, bound with
// the same values the way the program binds them, its rows affected
// checked, all of it committed in one transaction begun as the program
// begins it.
class TConfirmarDesnudo {
public:
    explicit TConfirmarDesnudo(int filas)
        : m_db(TDM::Conexion()), m_porSentencia(ListaDePreciosInmuebles::FilasPorSentencia(Dialecto::DriverDe(m_db))),
          m_completa(m_db), m_resto(m_db)
    {
        Preparar(m_completa, m_porSentencia);
        if (filas % m_porSentencia) Preparar(m_resto, filas % m_porSentencia);
    }
    void operator()(const QList<const TAjustesPreciosInmuebles::TFila *> &filas)
    {
        Dialecto::ComenzarTransaccion(m_db);
        for (qsizetype desde = 0; desde < filas.size(); desde += m_porSentencia) {
            const qsizetype hasta = std::min<qsizetype>(filas.size(), desde + m_porSentencia);
            QSqlQuery &q = hasta - desde == m_porSentencia ? m_completa : m_resto;
            Dialecto::LigarLote(q, Dialecto::DriverDe(m_db), ListaDePreciosInmuebles::ValoresPrecios(filas.mid(desde, hasta - desde)));
            if (!q.exec() || q.numRowsAffected() != hasta - desde) qFatal("%s", qPrintable(q.lastError().text()));
        }
        const bool ok = Dialecto::EsPostgres(m_db) ? m_db.commit() : QSqlQuery(m_db).exec(QStringLiteral("COMMIT"));
        if (!ok) qFatal("COMMIT");
    }

private:
    void Preparar(QSqlQuery &q, int filas)
    {
        q.setForwardOnly(true);
        if (!q.prepare(ListaDePreciosInmuebles::SQLPrecios(Dialecto::DriverDe(m_db), filas)))
            qFatal("%s", qPrintable(q.lastError().text()));
    }
    QSqlDatabase m_db;
    int m_porSentencia;
    QSqlQuery m_completa, m_resto;
};

// The confirm of every available row against its bare side. Each round
// first raises the prices 1 % (not timed) so that both sides write the rows
// the program would; the sides take turns going first. One untimed round,
// then the median of `rondas`.
void CompararConfirmar(TAjustesPreciosInmuebles &ajustes, int rondas = 5)
{
    QList<const TAjustesPreciosInmuebles::TFila *> filas;
    for (const auto &f : ajustes.Filas())
        if (f.conPrecio) filas << &f;
    TConfirmarDesnudo desnudo(int(filas.size()));
    QList<double> programa, desnuda;
    for (int i = 0; i <= rondas; ++i) {
        ajustes.Aplicar(Currency::FromInt(1), true);
        QElapsedTimer r;
        const auto medir = [&](QList<double> &t, const std::function<void()> &f) {
            r.start();
            f();
            if (i > 0) t << r.nsecsElapsed() / 1e6;
        };
        const auto porPrograma = [&] { medir(programa, [&] { ajustes.Confirmar(); }); };
        const auto aMano = [&] { medir(desnuda, [&] { desnudo(filas); }); };
        if (i % 2) { porPrograma(); aMano(); } else { aMano(); porPrograma(); }
    }
    const int porSentencia = ListaDePreciosInmuebles::FilasPorSentencia(Dialecto::DriverDe(TDM::Conexion()));
    std::printf("Ajuste: Confirmar, %d filas en %d sentencias\n", int(filas.size()),
                int((filas.size() + porSentencia - 1) / porSentencia));
    Comparar("Ajuste: Confirmar (una transacción)", Mediana(programa), Mediana(desnuda));
}

int TodasLasFilas(TConsultaLista &l)
{
    l.Abrir();
    while (l.canFetchMore()) l.fetchMore();
    return l.FilasLeidas();
}

// A list opened and read to its end against its statement read whole, the
// two by turns (one slow stretch of the machine falls on both sides).
void HastaElFinal(const char *que, TConsultaLista &l)
{
    int n = 0;
    const TListaHastaElFinal m = MedirListaHastaElFinal(l, [&] { n = TodasLasFilas(l); }, 5);
    std::printf("%s: %d filas leídas hasta el final\n", que, n);
    std::printf("%-46s %s\n", qPrintable(QStringLiteral("%1: hasta el final").arg(QString::fromUtf8(que))),
                qPrintable(TextoHastaElFinal(m)));
}

// The lists, the searches and the price list, each against its bare side.
void Busquedas(int inmuebles, bool soloPrimeras, bool soloFinal)
{
    TConsultaLista lista;
    InmueblesABM::Preparar(lista.Plantilla(), InmueblesABM::CriteriosIniciales(-1, -1, false), TDM::Conexion());
    if (soloFinal) {
        HastaElFinal("Listado", lista);
        TConsultaLista precios;
        ListaDePreciosInmuebles::Preparar(precios.Plantilla(), ListaDePreciosInmuebles::CriteriosIniciales());
        HastaElFinal("Lista de precios", precios);
        return;
    }
    CompararPrimeraPagina("Listado: primera página", lista);
    if (soloPrimeras) {
        TConsultaLista selector, precios;
        BuscarInmueble::Preparar(selector.Plantilla(), GetCriteriosPorDefecto());
        CompararPrimeraPagina("Selector: primera página", selector);
        ListaDePreciosInmuebles::Preparar(precios.Plantilla(), ListaDePreciosInmuebles::CriteriosIniciales());
        CompararPrimeraPagina("Lista de precios: primera página", precios);
        return;
    }
    HastaElFinal("Listado", lista);
    lista.Plantilla().SetBusqueda(QStringLiteral("I.direccion"), QStringLiteral("Calle 99"));
    CompararPrimeraPagina("Listado: una tecla en la búsqueda (dirección)", lista);
    lista.Plantilla().SetBusqueda(QStringLiteral("I.codigo"), QStringLiteral("C4999"));
    CompararPrimeraPagina("Listado: una tecla en la búsqueda (código)", lista);
    QRandomGenerator azar(7);
    std::printf("Control de relaciones antes de eliminar            %8.2f ms\n",
                Medir([&] { InmueblesABM::TablaRelacionada(1 + int(azar.bounded(inmuebles))); }, 101));

    TConsultaLista selector;
    BuscarInmueble::Preparar(selector.Plantilla(), GetCriteriosPorDefecto());
    CompararPrimeraPagina("Selector: primera página", selector);
    TFiltrosInmuebles conAtributo = GetCriteriosPorDefecto();
    TValorAtributoDinamico v;
    v.AtributoDinamico.idAtributoDinamico = 1;
    v.AtributoDinamico.TipoDeAtributo.idTipoAtributo = 1;
    v.valorTexto = QStringLiteral("mar");
    conAtributo.Atributos.push_back(v);
    BuscarInmueble::Preparar(selector.Plantilla(), conAtributo);
    CompararPrimeraPagina("Selector: primera página con un atributo", selector);
    selector.Plantilla().SetBusqueda(QStringLiteral("I.direccion"), QStringLiteral("Calle 99"));
    CompararPrimeraPagina("Selector: una tecla en la búsqueda", selector);
    std::printf("BuscarPorCodigo                                    %8.2f ms\n",
                Medir([&] { BuscarInmueble::BuscarPorCodigo(QStringLiteral("C%1").arg(1 + azar.bounded(inmuebles)), -1, u'X', -1); }, 101));
    std::printf("BuscarPorCodigo en minúsculas                      %8.2f ms\n",
                Medir([&] { BuscarInmueble::BuscarPorCodigo(QStringLiteral("c%1").arg(1 + azar.bounded(inmuebles)), -1, u'X', -1); }, 21));

    TConsultaLista precios;
    ListaDePreciosInmuebles::Preparar(precios.Plantilla(), ListaDePreciosInmuebles::CriteriosIniciales());
    CompararPrimeraPagina("Lista de precios: primera página", precios);
    HastaElFinal("Lista de precios", precios);
}

// The mass adjustment: load the available rows, apply 10 % in memory, then
// confirm against the bare statements.
void CompararAjuste()
{
    TAjustesPreciosInmuebles ajustes;
    QElapsedTimer r;
    r.start();
    ajustes.Cargar(ListaDePreciosInmuebles::CriteriosIniciales());
    std::printf("Ajuste: carga de %d filas disponibles           %8.1f ms\n", int(ajustes.Filas().size()), r.nsecsElapsed() / 1e6);
    r.restart();
    ajustes.Aplicar(Currency::FromInt(10), false);
    std::printf("Ajuste: aplicar 10 %% en memoria                    %8.1f ms\n", r.nsecsElapsed() / 1e6);
    CompararConfirmar(ajustes);
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool soloAjuste = args.removeAll(QStringLiteral("ajuste")) > 0;
    const bool soloPrimeras = args.removeAll(QStringLiteral("primeras")) > 0;
    const bool soloFinal = args.removeAll(QStringLiteral("final")) > 0;
    const int inmuebles = args.isEmpty() ? 50000 : args.first().toInt();
    TBaseBench bd;
    const QString motor = bd.Motor();
    bd.Conectar();
    QElapsedTimer carga;
    carga.start();
    Llenar(inmuebles);
    const int filas = TConsulta(QStringLiteral("SELECT COUNT(*) FROM OperacionesDeInmueble WHERE idEmpresa = 1")).Escalar().toInt();
    std::printf("Motor: %s, %d inmuebles (%d filas de operaciones) en la empresa, datos en %.1f s\n", qPrintable(motor), inmuebles,
                filas, carga.elapsed() / 1000.0);
    if (!soloAjuste) Busquedas(inmuebles, soloPrimeras, soloFinal);
    if (!soloPrimeras && !soloFinal) CompararAjuste();
    return 0;
}
