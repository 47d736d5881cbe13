// The owner payment at agency size: 20,000 contracts with 100,000 collected
// tenant payments, five lines each on the payments the runs use.
//   guardar:     loading 10 rents into the engine, beside its statements
//                replayed bare and beside the set-based reads of the same
//                data (one statement per kind of data, the bare side the
//                ratio is taken against); and the save of an owner payment
//                with 10 rents, 2 guaranteed months and 3 items (median of
//                50), beside the bare header insert.
//   concurrente: two users each saving 200 owner payments at once, each on a
//                connection of its own: 400 distinct numbers, the counter
//                advanced by 400; then a rolled-back save leaves no gap.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_pago_propietario [guardar|concurrente]
#include "ApoyoBench.h"
#include "LlenadoPropietarios.h"
#include "base/Error.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <cstdio>

using namespace Bench;

namespace {
int Contador() { return TConsulta(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'P'")).Escalar().toInt(); }

TDMPagoAPropietario::TDatosPago Datos(const TDMPagoAPropietario &m, int propietario)
{
    TDMPagoAPropietario::TDatosPago d;
    d.idPropietario = propietario;
    d.fecha = QDate(2024, 2, 5);
    d.mes = 1;
    d.anio = 2024;
    d.total = m.TotalAlquileres() + m.TotalDeducciones() - m.TotalComisionFacturable();
    d.honorarios = m.TotalComisionFacturable();
    return d;
}

void Guardar()
{
    std::printf("Insert desnudo del encabezado:                    %8.2f ms\n", MedianaDeCorridas([&] {
                    TTransaccion t;
                    TConsulta q(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, total, idEmpresa) "
                                               "VALUES ('2024-02-05', 1, 100, 1) RETURNING idPago"));
                    q.InsertarDevolviendo();
                    t.Confirmar();
                }, 50));
    // Owner k owns contracts 10k-9 .. 10k; run k pays out their first
    // instalments (payments 10k-9 .. 10k) and guaranteed February of two of them.
    int propietario = 0;
    QList<double> carga, guardado, replica, conjunto;
    qsizetype sentencias = 0, sentenciasConjunto = 0;
    for (int i = 0; i < 51; ++i) {
        ++propietario;
        const int primero = 10 * propietario - 9;
        TPagoGarantizado g1 = TPagoAlquilerABM::GenerarPagoGarantizado(primero, 2024, 7, 7, QDate(2024, 7, 20));
        TPagoGarantizado g2 = TPagoAlquilerABM::GenerarPagoGarantizado(primero + 1, 2024, 7, 7, QDate(2024, 7, 20));
        TDMPagoAPropietario m;
        m.AbrirPago(0);
        QElapsedTimer reloj;
        reloj.start();
        QList<int> ids;
        for (int k = 0; k < 10; ++k) ids << primero + k;
        m.AgregarAlquileresSeleccionados(ids);
        const double tCarga = reloj.nsecsElapsed() / 1e6;
        TReplica suya = TReplica::De([&] {
            TDMPagoAPropietario otro;
            otro.AbrirPago(0);
            otro.AgregarAlquileresSeleccionados(ids);
        });
        TReplica porConjunto = TReplica::De([&] { CargaPorConjunto(ids); });
        sentencias = suya.Sentencias();
        sentenciasConjunto = porConjunto.Sentencias();
        const double tReplica = suya.Correr(), tConjunto = porConjunto.Correr();
        m.AgregarAlquilerGarantizado(g1);
        m.AgregarAlquilerGarantizado(g2);
        m.SetMoneda(1);
        for (int k = 0; k < 3; ++k) m.AgregarDeduccion(QStringLiteral("Item %1").arg(k), Currency::FromInt(-100));
        reloj.restart();
        m.Guardar(Datos(m, propietario));
        if (i > 0) {
            carga << tCarga;
            replica << tReplica;
            conjunto << tConjunto;
            guardado << reloj.nsecsElapsed() / 1e6;
        }
    }
    std::printf("Carga de 10 alquileres (mediana de 50):           %8.2f ms; sus %lld sentencias desnudas %8.2f ms (%.2f veces); "
                "por conjunto (%lld sentencias) %8.2f ms (%.2f veces)\n",
                Mediana(carga), static_cast<long long>(sentencias), Mediana(replica), Mediana(carga) / Mediana(replica),
                static_cast<long long>(sentenciasConjunto), Mediana(conjunto), Mediana(carga) / Mediana(conjunto));
    std::printf("Guardar 10 alquileres + 2 garantizados + 3 items: %8.2f ms\n", Mediana(guardado));
}

// One user's 200 saves on a connection of its own; each pays out one
// collected payment of its own range. Answers the numbers stored.
QStringList Usuario(int desde, int veces, const QString &nombre, QString &error)
{
    QStringList numeros;
    {
        QSqlDatabase b = QSqlDatabase::cloneDatabase(TDM::NombreConexion, nombre);
        try {
            if (!b.open()) throw EZupel(QStringLiteral("sin conexión"));
            Dialecto::PrepararConexion(b, false);
            TDM::TConexionDelHilo usar(b);
            for (int i = 0; i < veces; ++i) {
                TDMPagoAPropietario m;
                m.SetConexion(b);
                m.AbrirPago(0);
                m.AgregarPagoAlquiler(desde + i);
                m.SetMoneda(1);
                m.Guardar(Datos(m, 1));
                numeros << m.Encabezado().numRecibo;
            }
        } catch (const EZupel &e) {
            error = e.Mensaje();
        }
        b.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return numeros;
}

void Concurrente()
{
    const int antes = Contador();
    QString e1, e2;
    QStringList n1, n2;
    QElapsedTimer reloj;
    reloj.start();
    QThread *a = QThread::create([&] { n1 = Usuario(30001, 200, QStringLiteral("usuarioA"), e1); });
    QThread *b = QThread::create([&] { n2 = Usuario(40001, 200, QStringLiteral("usuarioB"), e2); });
    a->start();
    b->start();
    a->wait();
    b->wait();
    delete a;
    delete b;
    const QSet<QString> distintos(n1.begin(), n1.end());
    QSet<QString> todos = distintos;
    todos.unite(QSet<QString>(n2.begin(), n2.end()));
    std::printf("2 x 200 guardados concurrentes: %.0f ms, errores: '%s' '%s'\n", reloj.nsecsElapsed() / 1e6, qPrintable(e1),
                qPrintable(e2));
    std::printf("Numeros distintos: %lld, contador %d -> %d (+%d)\n", static_cast<long long>(todos.size()), antes, Contador(),
                Contador() - antes);
    // A save rolled back gives its number back.
    const int previo = Contador();
    {
        TTransaccion t;
        TDMPagoAPropietario m;
        m.AbrirPago(0);
        m.AgregarPagoAlquiler(50001);
        m.SetMoneda(1);
        m.Guardar(Datos(m, 1));
        t.Deshacer();
    }
    TDMPagoAPropietario m;
    m.AbrirPago(0);
    m.AgregarPagoAlquiler(50001);
    m.SetMoneda(1);
    m.Guardar(Datos(m, 1));
    std::printf("Tras un guardado deshecho: contador %d -> %d, numero %s\n", previo, Contador(), qPrintable(m.Encabezado().numRecibo));
}
}

int main(int argc, char **argv)
{
    return Bench::CorrerModos(argc, argv, {{"guardar", Guardar}, {"concurrente", Concurrente}});
}
