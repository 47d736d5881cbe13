// The owner settlement at agency size: 20,000 contracts with 100,000
// collected tenant payments.
//   liquidacion: an owner with 50 properties settles January: 50 collected
//                rents with five lines each and 2 owner concepts, 10 rents
//                per invoice (5 invoices). Loading the rents, generating and
//                saving, each the median of 10 owners, beside two bare
//                sides for other owners alike: the statements each phase
//                sent, replayed; and the set-based statements that do the
//                same work (one read per kind of data for the 50 rents, the
//                same rows written in one committed transaction), the bare
//                side the ratios are taken against.
//   previa:      the one-payment settlement the payments window saves
//                without a window (median of 20), beside the bare inserts.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_liquidacion [liquidacion|previa]
#include "ApoyoBench.h"
#include "LlenadoPropietarios.h"
#include "base/Error.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "db/Consulta.h"
#include "db/Dialecto.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Bench;

namespace {
constexpr int Rentas = 50;

// Owner number k (person 30000 + k) gets the 50 properties 101 + 50k ..
// 150 + 50k, whose January payments carry five lines; two of its
// contracts get an owner concept of January.
int DuenoDe50(int k, QList<int> &pagos)
{
    const int propietario = 30000 + k, desde = 101 + Rentas * k, hasta = desde + Rentas - 1;
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idPropietario = :p WHERE idInmueble BETWEEN :d AND :h"),
                {{QStringLiteral("p"), propietario}, {QStringLiteral("d"), desde}, {QStringLiteral("h"), hasta}});
    for (int a : {desde, desde + 7})
        EjecutarSQL(QStringLiteral("INSERT INTO ConceptosProgramadosPropietarios (idAlquiler, mes, anio, monto, descripcion, idEmpresa) "
                                   "VALUES (:a, 1, 2024, -500, 'Arreglo', 1)"),
                    {{QStringLiteral("a"), a}});
    pagos.clear();
    for (int i = desde; i <= hasta; ++i) pagos << i; // payment i is contract i's January
    return propietario;
}

void Preparar(TFDMLiquidacionPropABM &m, int propietario)
{
    m.Inicializar(TModoLiquidacionPropABM::Alta, 0);
    m.SetPropietario(propietario);
    m.SetPeriodo({1, 2024, 0, 0});
    m.SetFecha(QDate(2024, 2, 5));
    m.SetAlquileresPorFactura(10);
}

// One owner's settlement of January, as the window makes it: the rents
// loaded, the invoices generated and the settlement saved, each phase timed.
struct TFases {
    double carga, generar, guardar;
};
TFases Liquidar(int propietario, const QList<int> &pagos)
{
    TFDMLiquidacionPropABM m;
    Preparar(m, propietario);
    QElapsedTimer reloj;
    reloj.start();
    m.AgregarPagosAlquiler(pagos);
    const double tCarga = reloj.nsecsElapsed() / 1e6;
    reloj.restart();
    m.GenerarLiquidacion();
    const double tGenerar = reloj.nsecsElapsed() / 1e6;
    if (m.Facturas().size() != 5 || m.Deducciones().size() != 2) throw EZupel(QStringLiteral("liquidación inesperada"));
    reloj.restart();
    m.AsentarLiquidacion();
    return {tCarga, tGenerar, reloj.nsecsElapsed() / 1e6};
}

// The bare side of one owner's settlement: the statements its load and its
// save sent (the save recorded with its transaction rolled back), each
// replayed; the save as the one transaction the program commits.
TFases Desnuda(int propietario, const QList<int> &pagos, int &leidas, int &escritas)
{
    TFDMLiquidacionPropABM m;
    Preparar(m, propietario);
    TReplica carga = TReplica::De([&] { m.AgregarPagosAlquiler(pagos); });
    TReplica generar = TReplica::De([&] { m.GenerarLiquidacion(); });
    TReplica guardar = TReplica::DeGuardado([&] { m.AsentarLiquidacion(); });
    leidas = int(carga.Sentencias());
    escritas = int(guardar.Sentencias());
    const double tCarga = carga.Correr(), tGenerar = generar.Correr();
    return {tCarga, tGenerar, guardar.Correr()};
}

// The set-based work of one owner's settlement, what the program needs and
// no more: the 50 payments with their contracts, properties and tenants; the
// contracts with their property, owner and tenant; their price steps; the
// payments' lines; the property types' cap flag; (generating) the
// contracts' pending owner concepts; and the save as the program writes it,
// each kind of row in one statement where its number is not needed (an
// invoice's is: its items, marks and number point at it).
struct TConjunto {
    QList<int> pagos;
    const TFDMLiquidacionPropABM &m; // generated, not saved: the rows to write

    void Cargar() const { CargaPorConjunto(pagos); }

    void Generar() const
    {
        QVariantMap p;
        QVariantList contratos;
        for (const TAlquilerLiquidacion &r : m.Alquileres()) contratos << r.idAlquiler;
        LeerTodo(QStringLiteral("SELECT idConcepto, descripcion, monto, mes, anio, idAlquiler FROM ConceptosProgramadosPropietarios "
                            "WHERE idPagoAplicado IS NULL AND idAlquiler IN (%1) ORDER BY idAlquiler, anio, mes, idConcepto")
                 .arg(ListaDe("a", contratos, p)), p);
    }

    void Guardar() const
    {
        TTransaccion t;
        QVariantMap p;
        QVariantList contratos;
        for (const TAlquilerLiquidacion &r : m.Alquileres()) contratos << r.idAlquiler;
        LeerTodo(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idAlquiler IN (%1) ORDER BY idAlquiler").arg(ListaDe("a", contratos, p)) +
                 Dialecto::ParaActualizar(TDM::Conexion()), p);
        const TEncabezadoLiquidacion &e = m.Encabezado();
        TConsulta enc(QStringLiteral(
            "INSERT INTO LiquidacionesPropietarios (idPropietario, fecha, hora, total, mesLiquidado, anioLiquidado, idCondIVA, "
            "depositadoEnBanco, porcIva, fechaAlta, idUsuario, idEmpresa, estado) "
            "VALUES (:pr, :f, '10:00', :t, 1, 2024, :iva, 0, :pi, :f, 1, 1, 'A') RETURNING idLiquidacion"));
        enc.Bind(QStringLiteral("pr"), e.idPropietario).Bind(QStringLiteral("f"), e.fecha).Bind(QStringLiteral("t"), m.GetTotalACobrar().ToVariant());
        enc.Bind(QStringLiteral("iva"), m.GetPropietario().idCondIVA.left(2)).Bind(QStringLiteral("pi"), e.porcIva.ToVariant());
        const qint64 idLiquidacion = enc.InsertarDevolviendo();
        {
            QVariantMap v{{QStringLiteral("l"), idLiquidacion}};
            QStringList filas;
            int i = 0;
            for (const TIngresoLiquidacion &x : m.Ingresos()) {
                filas << QStringLiteral("(:l, :d%1, :m%1, :f%1)").arg(i);
                v.insert(QStringLiteral("d%1").arg(i), x.descripcion);
                v.insert(QStringLiteral("m%1").arg(i), x.monto.ToVariant());
                v.insert(QStringLiteral("f%1").arg(i++), x.idFactura > 0 ? QVariant(x.idFactura) : QVariant());
            }
            Escribir(QStringLiteral("INSERT INTO IngresosLiquidacion (idLiquidacion, descripcion, monto, idFactura) VALUES ") +
                         filas.join(u','), v);
        }
        std::vector<qint64> facturas;
        for (const TFacturaLiquidacion &f : m.Facturas()) {
            TConsulta q(QStringLiteral(
                "INSERT INTO PagosAlquilerPropEnc (idPropietario, fecha, mesPagado, anioPagado, honorariosInmo, total, idMoneda, "
                "idLiquidacion, idFactura, idCondIVA, porcIva, ivaHonorarios, fechaAlta, idUsuario, idEmpresa, estado) "
                "VALUES (:pr, :f, 1, 2024, :h, :t, 1, :l, :k, :iva, :pi, :ih, :f, 1, 1, 'A') RETURNING idPago"));
            q.Bind(QStringLiteral("pr"), f.idPropietario).Bind(QStringLiteral("f"), f.fecha).Bind(QStringLiteral("h"), f.honorariosInmo.ToVariant());
            q.Bind(QStringLiteral("t"), f.total.ToVariant()).Bind(QStringLiteral("l"), idLiquidacion).Bind(QStringLiteral("k"), f.idFactura);
            q.Bind(QStringLiteral("iva"), f.idCondIVA.left(2)).Bind(QStringLiteral("pi"), f.porcIva.ToVariant());
            q.Bind(QStringLiteral("ih"), f.ivaHonorarios.ToVariant());
            facturas.push_back(q.InsertarDevolviendo());
        }
        {
            QVariantMap v, c;
            QStringList filas;
            QVariantList conceptos;
            int i = 0;
            for (const TDeduccionLiquidacion &d : m.Deducciones()) {
                filas << QStringLiteral("(:p%1, :d%1, :m%1)").arg(i);
                v.insert(QStringLiteral("p%1").arg(i), facturas[size_t(d.idFactura - 1)]);
                v.insert(QStringLiteral("d%1").arg(i), d.descripcion);
                v.insert(QStringLiteral("m%1").arg(i++), d.monto.ToVariant());
                if (d.idConceptoProgramado > 0) conceptos << d.idConceptoProgramado;
            }
            Escribir(QStringLiteral("INSERT INTO PagosAlquilerPropDet (idPagoAlquilerProp, descripcion, monto) VALUES ") + filas.join(u','), v);
            c.insert(QStringLiteral("p"), facturas.front()); // the bench's two concepts fall on the first invoice
            Escribir(QStringLiteral("UPDATE ConceptosProgramadosPropietarios SET idPagoAplicado = :p WHERE idPagoAplicado IS NULL "
                                    "AND idConcepto IN (%1)").arg(ListaDe("c", conceptos, c)), c);
        }
        for (size_t k = 0; k < facturas.size(); ++k) {
            QVariantMap v{{QStringLiteral("id"), facturas[k]}};
            QVariantList pagos;
            for (const TAlquilerLiquidacion &r : m.InmueblesDeFactura())
                if (r.idFactura == int(k) + 1) pagos << r.idPagoAlquiler;
            Escribir(QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = :id WHERE idPagoApropietario IS NULL AND idPago IN (%1)")
                         .arg(ListaDe("p", pagos, v)), v);
        }
        {
            QVariantMap v{{QStringLiteral("l"), idLiquidacion}};
            QStringList filas;
            int i = 0;
            for (const TEgresoLiquidacion &x : m.Egresos()) {
                filas << QStringLiteral("(:l, :d%1, :m%1)").arg(i);
                v.insert(QStringLiteral("d%1").arg(i), x.descripcion);
                v.insert(QStringLiteral("m%1").arg(i++), x.monto.ToVariant());
            }
            Escribir(QStringLiteral("INSERT INTO EgresosLiquidacion (idLiquidacion, descripcion, monto) VALUES ") + filas.join(u','), v);
        }
        // The series advanced once for every invoice, then each invoice's number.
        TConsulta serie(QStringLiteral("UPDATE SeriesRecibos SET recibo = recibo + :n WHERE idEmpresa = 1 AND tipo = 'P' "
                                       "AND recibo >= 0 RETURNING sucursal, recibo"));
        serie.Bind(QStringLiteral("n"), int(facturas.size())).Exec();
        serie.Next();
        const qint64 ultimo = serie.Valor(1).toLongLong();
        for (size_t k = 0; k < facturas.size(); ++k)
            Escribir(QStringLiteral("UPDATE PagosAlquilerPropEnc SET numRecibo = :n WHERE idPago = :p"),
                     {{QStringLiteral("n"), QStringLiteral("0001-%1").arg(ultimo - qint64(facturas.size() - 1 - k), 8, 10, QChar(u'0'))},
                      {QStringLiteral("p"), facturas[k]}});
        t.Confirmar();
    }

};

TFases Conjunto(int propietario, const QList<int> &pagos, int &sentencias)
{
    TFDMLiquidacionPropABM m;
    Preparar(m, propietario);
    m.AgregarPagosAlquiler(pagos);
    m.GenerarLiquidacion();
    const TConjunto c{pagos, m};
    TReplica carga = TReplica::De([&] { c.Cargar(); });
    TReplica generar = TReplica::De([&] { c.Generar(); });
    TReplica guardar = TReplica::DeGuardado([&] { c.Guardar(); });
    sentencias = int(carga.Sentencias() + generar.Sentencias() + guardar.Sentencias());
    const double tCarga = carga.Correr(), tGenerar = generar.Correr();
    return {tCarga, tGenerar, guardar.Correr()};
}

void Liquidacion()
{
    QList<double> carga, generar, guardar, leer, generarDesnudo, escribir, cLeer, cGenerar, cEscribir;
    QList<int> pagos;
    int leidas = 0, escritas = 0, conjunto = 0;
    // Three owners alike each round: the program settles one, the replay
    // takes the second's statements and the set-based side the third's (a
    // month is paid out once).
    for (int k = 0; k < 11; ++k) {
        int propietario = DuenoDe50(3 * k, pagos);
        const TFases programa = Liquidar(propietario, pagos);
        propietario = DuenoDe50(3 * k + 1, pagos);
        const TFases desnuda = Desnuda(propietario, pagos, leidas, escritas);
        propietario = DuenoDe50(3 * k + 2, pagos);
        const TFases porConjunto = Conjunto(propietario, pagos, conjunto);
        if (k == 0) continue; // warm-up
        carga << programa.carga;
        generar << programa.generar;
        guardar << programa.guardar;
        leer << desnuda.carga;
        generarDesnudo << desnuda.generar;
        escribir << desnuda.guardar;
        cLeer << porConjunto.carga;
        cGenerar << porConjunto.generar;
        cEscribir << porConjunto.guardar;
    }
    const double total = Mediana(carga) + Mediana(generar) + Mediana(guardar);
    const double totalConjunto = Mediana(cLeer) + Mediana(cGenerar) + Mediana(cEscribir);
    std::printf("Cargar 50 alquileres (mediana de 10):             %8.2f ms; sus %d sentencias desnudas %8.2f ms (%.2f veces); "
                "por conjunto %8.2f ms (%.2f veces)\n",
                Mediana(carga), leidas, Mediana(leer), Mediana(carga) / Mediana(leer), Mediana(cLeer), Mediana(carga) / Mediana(cLeer));
    std::printf("Generar 5 facturas de 10 (mediana de 10):         %8.2f ms; sus sentencias desnudas %8.2f ms; por conjunto %8.2f ms (%.2f veces)\n",
                Mediana(generar), Mediana(generarDesnudo), Mediana(cGenerar), Mediana(generar) / Mediana(cGenerar));
    std::printf("Asentar la liquidacion (mediana de 10):           %8.2f ms; sus %d sentencias desnudas %8.2f ms (%.2f veces); "
                "por conjunto %8.2f ms (%.2f veces)\n",
                Mediana(guardar), escritas, Mediana(escribir), Mediana(guardar) / Mediana(escribir), Mediana(cEscribir),
                Mediana(guardar) / Mediana(cEscribir));
    std::printf("Cargar + generar + asentar:                       %8.2f ms; por conjunto (%d sentencias) %8.2f ms (%.2f veces)\n", total,
                conjunto, totalConjunto, total / totalConjunto);
}

void Previa()
{
    // Payments 2001 .. of contracts whose owner is 1 + (contract - 1) / 10.
    int siguiente = 2001;
    std::printf("Inserts desnudos (encabezado, factura, marca):    %8.2f ms\n", MedianaDeCorridas([&] {
                    TTransaccion t;
                    const qint64 id = TConsulta(QStringLiteral("INSERT INTO LiquidacionesPropietarios (fecha, idPropietario, total, idEmpresa) "
                                                               "VALUES ('2024-02-05', 1, 100, 1) RETURNING idLiquidacion")).InsertarDevolviendo();
                    TConsulta e(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, total, idLiquidacion, idFactura, idEmpresa) "
                                               "VALUES ('2024-02-05', 1, 100, :l, 1, 1) RETURNING idPago"));
                    e.Bind(QStringLiteral("l"), id);
                    e.InsertarDevolviendo();
                    TConsulta u(QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = idPagoApropietario WHERE idPago = :p"));
                    u.Bind(QStringLiteral("p"), 99999).Exec();
                    t.Confirmar();
                }, 20));
    std::printf("LiquidacionPrevia de un pago (mediana de 20):     %8.2f ms\n", Medir([&] {
                    TInicioLiquidacionPrevia inicio;
                    inicio.idPagoAlquiler = siguiente;
                    inicio.idPropietario = 1 + (siguiente - 1) / 10;
                    inicio.mes = 1;
                    inicio.anio = 2024;
                    inicio.fecha = QDate(2024, 2, 5);
                    ++siguiente;
                    LiquidacionPrevia::Asentar(inicio);
                }, 20));
}
}

int main(int argc, char **argv)
{
    return Bench::CorrerModos(argc, argv, {{"liquidacion", Liquidacion}, {"previa", Previa}});
}
