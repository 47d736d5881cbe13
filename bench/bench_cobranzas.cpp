// The tenant payment engine at agency size: 20,000 contracts with 100,000
// tenant payments (5 % partial with a payment on account), 50,000
// properties (fixed expenses on half of them), 30 % of contracts with a step.
//   numeracion: 2 clients x 500 committed payment saves on connections of
//               their own; the numbers must be c+1 ... c+1000, none repeated
//               or missing; saves per second, beside the bare UPDATE ... RETURNING.
//   guardado:   one payment save (10 lines, 2 vouchers, a current-account
//               movement, 3 marks) in one transaction, median of 200 (what
//               it collects set up untimed), beside its statements replayed
//               bare in one committed transaction.
//   deuda:      the debt of every contract (one set-based load and the pure
//               rule) and one contract's debt with 120 payments, each
//               beside the statements it sent, replayed bare.
//   informe:    the report of debts per contract over every contract (the
//               contract list's query, the load and the rule), beside the
//               statements it sent, replayed bare.
//   depositos:  the report of deposits to return over 20,000 deposits (its
//               rows read whole and its totals), beside the bare query.
//   detalle:    the contract's payments window opened on the contract with
//               120 payments (list, balances, header, debt), beside the bare
//               query of its payments and the window's list alone.
//   generador:  100 instalments of an open-ended contract generated and
//               written in one transaction, beside 100 bare header inserts.
//   servidor:   on PostgreSQL, as an agency's installation runs: a payment
//               window's opening, a whole payment save, the start screen's
//               figures, the contract list's first page and whole read and
//               the debts report, on the agency's login, each beside its
//               statements replayed on the agency's and on the owner's
//               login by turns (and the statement that stands furthest
//               apart). Its number is the history: "servidor 16" keeps the
//               20,000 contracts with 1,600,000 payments.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_cobranzas [numeracion|guardado|deuda|informe|depositos|detalle|generador|servidor] [veces]
// "veces" grows every table of the fill that many times (16 gives 320,000
// contracts); the contract with 120 payments is the same at every size, so
// one contract's debt should cost the same at 1 and at 16.
#include "ApoyoBench.h"
#include "base/Error.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/GeneradorDePagos.h"
#include "collections/rules/PagosAlquiler.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "contracts/rules/Alquileres.h"
#include "db/ConsultaLista.h"
#include "session/DatosDashboard.h"
#include "collections/windows/PagosAlquiler.h"
#include "collections/rules/DeudaAlquiler.h"
#include "collections/rules/DeudaPorAlquiler.h"
#include "collections/rules/DepositosDeAlquiler.h"
#include "db/PlantillaSQL.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include "ledger/rules/MovimientoABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <vector>
#include <QThread>
#include <cstdio>
#include <cstdlib>

using namespace Bench;

namespace {
int veces = 1;    // how many times the agency-size fill
int historia = 1; // how many times its tenant payments: the agency's past

// n rows of the fill at the size asked for.
QString Filas(int n) { return Serie(n * veces); }
QString Veces(int n) { return QString::number(n * veces); }

// Fill payment i pays month k = 1 + (i - 1) / contracts of its contract,
// from January 2024: its month, its year, and the next due date (the 10th
// of the month after), as a date on either engine.
QString Cuota() { return QStringLiteral("((i - 1) / ") + Veces(20000) + u')'; }
QString MesPagado() { return QStringLiteral("1 + ") + Cuota() + QStringLiteral(" % 12"); }
QString AnioPagado() { return QStringLiteral("2024 + ") + Cuota() + QStringLiteral(" / 12"); }
QString ProximoVencimiento()
{
    const QString siguiente = u'(' + Cuota() + QStringLiteral(" + 1)");
    const QString texto = QStringLiteral("(2024 + %1 / 12) || '-' || CASE WHEN %1 % 12 < 9 THEN '0' ELSE '' END || (1 + %1 % 12) || '-10'")
                              .arg(siguiente);
    return Dialecto::EsPostgres(TDM::Conexion()) ? QStringLiteral("CAST(") + texto + QStringLiteral(" AS DATE)") : texto;
}

void Llenar()
{
    Ejecutar(Filas(50000) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) SELECT 'Persona ' || i, 1, 'CF', 1 FROM n"));
    Ejecutar(Filas(50000) + QStringLiteral(
        "INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, idEstado, idEmpresa) SELECT i, 1, "
        // The code holds six characters: past 99,999 the number alone.
        "CASE WHEN i < 100000 THEN 'C' || i ELSE '' || i END, 3, 1 FROM n"));
    Ejecutar(Filas(25000) + QStringLiteral(
        "INSERT INTO GastosFijosDeInmueble (idInmueble, descripcion, monto, aplicaEnero, aplicaMarzo, aplicaJunio, aplicaOctubre, "
        "idEmpresa) SELECT i * 2, 'Expensas', 1500, 1, 1, 1, 1, 1 FROM n"));
    Ejecutar(Filas(20000) + QStringLiteral(
        "INSERT INTO Alquileres (idInmueble, idInquilino, fecha, duracionContrato, diaVto, fechaPrimerVto, montoAlquiler, idMoneda, "
        "porcComisionInmo, porcMoraDiario, diaInicialCalculoMora, activo, numCarpeta, cantMesesDeposito, idEmpresa) "
        "SELECT i, 1 + (i * 7) % ") + Veces(50000) + QStringLiteral(", '2024-01-15', 36, 10, '2024-01-10', 100000, 1, 5, 0.5, 1, 1, i, 1, 1 FROM n"));
    Ejecutar(Filas(6000) + QStringLiteral(
        "INSERT INTO AjustesDeAlquiler (idAlquiler, nroMesDesde, nroMesHasta, monto) SELECT i * 3, 13, 36, 20000 FROM n"));
    Ejecutar(Filas(100000 * historia) + QStringLiteral(
        "INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, pagado, fecha, fechaProxVto, total, aCuenta, "
        "idEmpresa) SELECT 1 + (i - 1) % ") + Veces(20000) + QStringLiteral(", 1 + ") + Cuota() + QStringLiteral(", ") + MesPagado()
        + QStringLiteral(", ") + AnioPagado() + QStringLiteral(", 1, '2024-01-15', ")
        + ProximoVencimiento() + QStringLiteral(", 100000, CASE WHEN i % 20 = 0 THEN 60000 ELSE 100000 END, 1 FROM n"));
    Ejecutar(Filas(5000) + QStringLiteral(
        "INSERT INTO PagosACuentaDePagoAlquiler (idPagoAlquiler, aCuenta, moraAlaFecha, idEmpresa) SELECT i * 20, 20000, 1000, 1 FROM n"));
    // One contract with 120 payments.
    Ejecutar(Serie(120) + QStringLiteral(
        "INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, pagado, fecha, total, aCuenta, idEmpresa) "
        "SELECT 20000, 100 + i, 1 + i % 12, 2030 + i / 12, 1, '2030-01-15', 100000, 100000, 1 FROM n"));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("VACUUM ANALYZE"));
}

TFDMPagoAlquiler::TDatosGrabacion Datos(int mes, int anio)
{
    TFDMPagoAlquiler::TDatosGrabacion d;
    d.fecha = QDate(anio, mes, 12);
    d.fechaProxVto = QDate(anio, mes, 10).addMonths(1);
    d.nroPago = 90 + mes;
    d.mes = mes;
    d.anio = anio;
    d.total = Currency::FromInt(100000);
    return d;
}

void Deuda()
{
    const int contratos = TConsulta(QStringLiteral("SELECT COUNT(*) FROM Alquileres")).Escalar().toInt();
    const QDate hoy(2024, 9, 20);
    Currency total;
    const auto todas = [&] {
        const auto datos = DeudaAlquiler::CargarDatosDeuda(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idEmpresa = :e"),
                                                           {{QStringLiteral("e"), 1}});
        total = Currency();
        for (const TDatosDeuda &d : datos) total += DeudaAlquiler::Calcular(d, hoy, hoy).Total();
    };
    const double ms = Medir(todas, 5), desnuda = MedirDesnuda(todas, 5);
    std::printf("Deuda de los %d contratos:                    %8.2f ms, sus sentencias desnudas %8.2f ms (%.2f veces)\n", contratos,
                ms, desnuda, ms / desnuda);
    std::printf("  (deuda total %s)\n", qPrintable(total.ToString()));
    const auto una = [&] { DeudaAlquiler::Calcular(DeudaAlquiler::CargarDatosDeuda(20000), hoy, hoy); };
    const double msUna = Medir(una, 15), desnudaUna = MedirDesnuda(una, 15);
    std::printf("Deuda de un contrato con 120 pagos:              %8.2f ms, sus sentencias desnudas %8.2f ms (%.2f veces)\n", msUna,
                desnudaUna, msUna / desnudaUna);
}

void InformeDeDeudas()
{
    const QDate hoy(2024, 9, 20);
    std::vector<DeudaPorAlquiler::TFila> filas;
    Alquileres::TFiltrosAlquileres todos = DeudaPorAlquiler::FiltroInicial();
    todos.vigentes = false;
    const auto informe = [&] { filas = DeudaPorAlquiler::Calcular(todos, {}, hoy); };
    // By turns: a stretch where the machine runs slower falls on both sides.
    TReplica desnuda = TReplica::De(informe);
    const TPorTurnos t = MedirPorTurnos(informe, [&] { return desnuda.Correr(); });
    std::printf("Informe de deudas por alquiler:                  %8.2f ms, sus sentencias desnudas %8.2f ms (%.2f veces, por turnos); "
                "procesador %8.2f ms, desnudas %8.2f ms (%.2f veces)\n",
                t.programa, t.desnuda, t.veces, t.procesadorPrograma, t.procesadorDesnuda, t.vecesProcesador);
    std::printf("  (%d filas, deuda de inquilinos %s)\n", int(filas.size()),
                qPrintable(DeudaPorAlquiler::Totales(filas).inquilinos.ToString()));
}

void Depositos()
{
    Ejecutar(Serie(20000) + QStringLiteral(
        "INSERT INTO GastosNuevoAlquiler (idAlquiler, idTipoGastoContrato, descripcion, monto, fechaVto, montoPagado, "
        "retieneInmobiliaria, idEmpresa) SELECT i, 7, 'Depósito', -100000, '2024-09-15', "
        "CASE WHEN i % 3 = 0 THEN -100000 ELSE NULL END, i % 2, 1 FROM n"));
    // A live server keeps its statistics up to date by itself.
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE GastosNuevoAlquiler"));
    TPlantillaSQL p;
    p.SetSQL(DepositosDeAlquiler::SQLInforme());
    DepositosDeAlquiler::TFiltro f = DepositosDeAlquiler::FiltroInicial(QDate(2024, 9, 20));
    f.soloPendientes = false;
    const QVariantMap valores = DepositosDeAlquiler::ParametrosInforme(f);
    for (auto it = valores.begin(); it != valores.end(); ++it) p.SetParametro(it.key(), it.value());
    std::printf("Consulta desnuda de los depósitos:               %8.2f ms\n", Medir([&] {
                    TConsulta q(QStringLiteral("SELECT * FROM GastosNuevoAlquiler WHERE idEmpresa = 1 AND idTipoGastoContrato = 7"));
                    q.Exec();
                    while (q.Next()) {}
                }, 5));
    int filas = 0;
    DepositosDeAlquiler::TTotales t;
    std::printf("Informe de depósitos (filas y totales):          %8.2f ms\n", Medir([&] {
                    QSqlQuery q(TDM::Conexion());
                    q.setForwardOnly(true);
                    p.Preparar(q, p.TextoFiltrado());
                    if (!q.exec()) throw EZupel(q.lastError().text());
                    filas = 0;
                    const int columnas = q.record().count();
                    while (q.next()) {
                        for (int i = 0; i < columnas; ++i) q.value(i);
                        ++filas;
                    }
                    t = DepositosDeAlquiler::Totales(p);
                }, 5));
    std::printf("  (%d filas, a devolver %s, saldo %s)\n", filas, qPrintable(t.aDevolver.ToString()), qPrintable(t.saldo.ToString()));
}

void Detalle()
{
    const QDate hoy = QDate::currentDate();
    std::printf("Consulta desnuda de los pagos del contrato:      %8.2f ms\n", Medir([&] {
                    TConsulta q(QStringLiteral("SELECT * FROM PagosAlquilerEnc WHERE idAlquiler = 20000 ORDER BY NroPago DESC"));
                    q.Exec();
                    while (q.Next()) {}
                }, 15));
    std::printf("Lista de pagos con saldos e intereses:           %8.2f ms\n", Medir([&] {
                    PagosAlquiler::CargarPagos(20000, hoy);
                }, 15));
    std::printf("Apertura del detalle de pagos (con deuda):       %8.2f ms\n", Medir([&] {
                    TFPagosAlquiler v;
                    v.Inicializar(20000);
                }, 15));
}

void Generador()
{
    const int alquiler = int(TConsulta(QStringLiteral(
        "INSERT INTO Alquileres (idInmueble, idInquilino, fecha, duracionContrato, sinLimite, diaVto, fechaPrimerVto, montoAlquiler, "
        "idMoneda, porcComisionInmo, porcMoraDiario, diaInicialCalculoMora, activo, numCarpeta, cantMesesDeposito, idEmpresa) "
        "VALUES (49999, 3, '2024-01-10', 0, 1, 10, '2024-01-10', 100000, 1, 5, 0.5, 1, 1, 99999, 1, 1) RETURNING idAlquiler"))
                                .InsertarDevolviendo());
    const auto borrar = [&] {
        TTransaccion t;
        EjecutarSQL(QStringLiteral("DELETE FROM PagosAlquilerDet WHERE idPagoAlquiler IN (SELECT idPago FROM PagosAlquilerEnc "
                                   "WHERE idAlquiler = :a)"), {{QStringLiteral("a"), alquiler}});
        EjecutarSQL(QStringLiteral("DELETE FROM PagosAlquilerEnc WHERE idAlquiler = :a"), {{QStringLiteral("a"), alquiler}});
        t.Confirmar();
    };
    // Each run starts from no payments; the clean-up is not timed.
    const auto mediana = [&](const std::function<void()> &f) {
        std::vector<double> ms;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer reloj;
            reloj.start();
            f();
            ms.push_back(double(reloj.nsecsElapsed()) / 1e6);
            borrar();
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    std::printf("100 inserts desnudos del encabezado:             %8.2f ms\n", mediana([&] {
                    TTransaccion t;
                    for (int i = 1; i <= 100; ++i)
                        EjecutarSQL(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, pagado, total, idEmpresa) "
                                                   "VALUES (:a, :n, 1, 100000, 1)"),
                                    {{QStringLiteral("a"), alquiler}, {QStringLiteral("n"), i}});
                    t.Confirmar();
                }));
    std::printf("Generador de 100 cuotas (generar y grabar):      %8.2f ms\n", mediana([&] {
                    TFDMPagoAlquiler m;
                    m.GetAlquiler().Cargar(alquiler);
                    m.GenerarPagos(1, 100, 2024, 1);
                    GeneradorDePagos::Grabar(m);
                }));
}

// What a payment of month `mes` of 2040 collects besides the rent: a
// scheduled concept, an advance and a contract expense (set up untimed).
void PrepararMes(int idAlquiler, int mes)
{
    const int anio = 2040;
    EjecutarSQL(QStringLiteral("INSERT INTO ConceptosProgramadosInquilinos (idAlquiler, mes, anio, monto, descripcion, idEmpresa) "
                               "VALUES (:a, :m, :y, 700, 'Concepto', 1)"),
                {{QStringLiteral("a"), idAlquiler}, {QStringLiteral("m"), mes}, {QStringLiteral("y"), anio}});
    EjecutarSQL(QStringLiteral("INSERT INTO AdelantosAlquiler (idAlquiler, mes, anio, monto, descripcion, idEmpresa) "
                               "VALUES (:a, :m, :y, 300, 'Adelanto', 1)"),
                {{QStringLiteral("a"), idAlquiler}, {QStringLiteral("m"), mes}, {QStringLiteral("y"), anio}});
    EjecutarSQL(QStringLiteral("INSERT INTO GastosNuevoAlquiler (idAlquiler, descripcion, monto, cobrarEnNroPago, idEmpresa) "
                               "VALUES (:a, 'Sellado', 5000, :n, 1)"),
                {{QStringLiteral("a"), idAlquiler}, {QStringLiteral("n"), 90 + mes}});
}

// The payment's save as the window makes it: loaded, its lines, vouchers
// and the credit used, saved in one transaction.
void GuardarPago(int idAlquiler, int mes)
{
    const int anio = 2040;
    TFDMPagoAlquiler m;
    m.GetAlquiler().Cargar(idAlquiler);
    m.PrepararEncabezado(TModoPagoAlquilerABM::Alta);
    m.AgregarGastosDeContrato(90 + mes);
    m.AgregarConceptosProgramados(mes, anio);
    m.AgregarAdelantos(mes, anio);
    for (int i = 0; i < 7; ++i) m.AgregarLineaSimple(QStringLiteral("Línea %1").arg(i), false, Currency::FromInt(10 + i));
    m.AgregarComprobante(mes, Currency::FromInt(1000), QStringLiteral("Luz"), anio);
    m.AgregarComprobante(mes, Currency::FromInt(800), QStringLiteral("Gas"), anio);
    // The credit the tenant used, posted with the payment in
    // the same transaction, as the payment window saves it.
    TTransaccion t;
    const TFDMPagoAlquiler::TDatosGrabacion d = Datos(mes, anio);
    const int idPago = m.Guardar(d);
    MovimientoABM::TDatosMovimiento mov;
    mov.tipo = MovimientoABM::Debito;
    mov.idPersona = m.GetAlquiler().Inquilino.idPersona;
    mov.idAlquiler = idAlquiler;
    mov.fecha = d.fecha;
    mov.concepto = QStringLiteral("Crédito usado en el pago");
    mov.monto = Currency::FromInt(250);
    mov.idPagoAlquiler = idPago;
    MovimientoABM::Guardar(mov);
    t.Confirmar();
    m.Confirmado();
}

// The payments a benchmark saves, one month after another of the contracts
// from `desde` on (each month of a contract is saved once), what each
// collects set up before it; the receipt series starts at 0.
struct TMesesAGuardar {
    int mes = 0, idAlquiler;
    explicit TMesesAGuardar(int desde) : idAlquiler(desde)
    {
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 0 WHERE idEmpresa = 1 AND tipo = 'I'"));
    }
    void Siguiente()
    {
        if (++mes > 12) {
            mes = 1;
            ++idAlquiler;
        }
        PrepararMes(idAlquiler, mes);
    }
    void Guardar() { GuardarPago(idAlquiler, mes); }
};

void Guardado()
{
    // The program saves one month, the bare side replays the statements of
    // the next one's save (recorded with its transaction rolled back),
    // committed as the program commits.
    TMesesAGuardar meses(100);
    QList<double> programa, desnuda;
    int sentencias = 0;
    for (int i = 0; i < 201; ++i) {
        meses.Siguiente();
        QElapsedTimer reloj;
        reloj.start();
        meses.Guardar();
        const double ms = reloj.nsecsElapsed() / 1e6;
        meses.Siguiente();
        TReplica r = TReplica::DeGuardado([&] { meses.Guardar(); });
        sentencias = int(r.Sentencias());
        const double bare = r.Correr();
        if (i == 0) continue; // warm-up
        programa << ms;
        desnuda << bare;
    }
    std::printf("Guardado de un pago (10 líneas, 2 comprobantes, 1 movimiento, 3 marcas): %6.2f ms; sus %d sentencias "
                "desnudas %6.2f ms (%.2f veces)\n", Mediana(programa), sentencias, Mediana(desnuda), Mediana(programa) / Mediana(desnuda));
}

// The shared server at the agency's size, on the agency's login, each
// figure beside the same statements replayed on the owner's login (by
// turns): a payment window's opening (its check of the contract's last
// payment), a whole tenant payment save, the start screen's figures, the
// contract list's first page and its whole read, the report of debts per
// contract.
void Servidor()
{
    const auto linea = [](const char *que, double programa, const TPorLogin &l) {
        std::printf("%-36s %9.2f ms; %s\n", que, programa, qPrintable(TextoPorLogin(l)));
        std::fflush(stdout);
    };
    const QDate hoy(2024, 9, 20);
    int alquiler = 100;
    const auto apertura = [&] {
        TFDMPagoAlquiler m;
        m.SetCalcularMora(true);
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, hoy);
    };
    TReplica rApertura = TReplica::De(apertura);
    linea("Apertura de un pago nuevo", Medir(apertura, 21), MedirPorLogin(rApertura, 21));

    TMesesAGuardar meses(200);
    QList<double> guardados;
    for (int i = 0; i < 102; ++i) {
        meses.Siguiente();
        QElapsedTimer reloj;
        reloj.start();
        meses.Guardar();
        if (i > 1) guardados << reloj.nsecsElapsed() / 1e6;
    }
    linea("Guardado de un pago (mediana de 100)", Mediana(guardados), MedirPorLogin([&] {
              meses.Siguiente();
              return TReplica::DeGuardado([&] { meses.Guardar(); });
          }, 21));

    const TPedidoDashboard pedido{1, 1, hoy, 1};
    const auto inicio = [&] { DatosDashboard::Leer(TDM::Conexion(), pedido); };
    TReplica rInicio = TReplica::De(inicio);
    linea("Pantalla de inicio (cifras)", Medir(inicio, 7), MedirPorLogin(rInicio, 7));

    TConsultaLista lista;
    Alquileres::PrepararLista(lista.Plantilla());
    Alquileres::AplicarFiltro(lista.Plantilla(), Alquileres::FiltroInicial(-1, false), 1, hoy);
    const auto pagina = [&] { lista.Abrir(); };
    TReplica rPagina = TReplica::De(pagina);
    linea("Contratos: primera página", Medir(pagina, 15), MedirPorLogin(rPagina, 15));
    const auto todo = [&] {
        lista.Abrir();
        while (lista.canFetchMore()) lista.fetchMore();
    };
    TReplica rTodo = TReplica::De(todo);
    linea("Contratos: leída hasta el final", Medir(todo, 5), MedirPorLogin(rTodo, 5));

    std::vector<DeudaPorAlquiler::TFila> filas;
    Alquileres::TFiltrosAlquileres todos = DeudaPorAlquiler::FiltroInicial();
    todos.vigentes = false;
    const auto informe = [&] { filas = DeudaPorAlquiler::Calcular(todos, {}, hoy); };
    TReplica rInforme = TReplica::De(informe);
    linea("Informe de deudas por alquiler", Medir(informe, 5), MedirPorLogin(rInforme, 5));
}

void Numeracion()
{
    EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 0 WHERE idEmpresa = 1 AND tipo = 'I'"));
    const int c = TConsulta(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).Escalar().toInt();
    const int porCliente = 500;
    QString errores[2];
    QElapsedTimer reloj;
    reloj.start();
    QThread *hilos[2];
    for (int h = 0; h < 2; ++h) {
        hilos[h] = QThread::create([h, &errores] {
            const QString nombre = QStringLiteral("cliente%1").arg(h);
            {
                QSqlDatabase b = QSqlDatabase::cloneDatabase(TDM::NombreConexion, nombre);
                try {
                    if (!b.open()) throw EZupel(QStringLiteral("sin conexión"));
                    Dialecto::PrepararConexion(b, false);
                    TDM::TConexionDelHilo usar(b);
                    for (int i = 0; i < porCliente; ++i) {
                        // Each save is the first payment of a contract of its own.
                        TFDMPagoAlquiler m;
                        m.GetAlquiler().Cargar(5001 + h * porCliente + i);
                        m.PrepararEncabezado(TModoPagoAlquilerABM::Alta);
                        m.AgregarLineaSimple(QStringLiteral("Gasto"), false, Currency::FromInt(100));
                        m.Guardar(Datos(7, 2035));
                    }
                } catch (const EZupel &e) {
                    errores[h] = e.Mensaje();
                }
                b.close();
            }
            QSqlDatabase::removeDatabase(nombre);
        });
        hilos[h]->start();
    }
    for (QThread *t : hilos) {
        t->wait();
        delete t;
    }
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    for (const QString &e : errores)
        if (!e.isEmpty()) std::printf("Error: %s\n", qPrintable(e));
    TConsulta q(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE AnioPagado = 2035 AND NroPago = 97"));
    q.Exec();
    QSet<QString> numeros;
    int filas = 0;
    while (q.Next()) {
        numeros << q.Valor(0).toString();
        ++filas;
    }
    bool contiguos = filas == 2 * porCliente && numeros.size() == filas;
    for (int n = c + 1; n <= c + 2 * porCliente; ++n)
        contiguos = contiguos && numeros.contains(QStringLiteral("0001-%1").arg(n, 8, 10, QLatin1Char('0')));
    std::printf("2 clientes x %d pagos: %.0f ms, %.1f pagos por segundo; números %d..%d %s\n", porCliente, ms,
                2 * porCliente * 1000.0 / ms, c + 1, c + 2 * porCliente, contiguos ? "todos, sin repetir" : "CON FALTANTES O REPETIDOS");
    std::printf("UPDATE ... RETURNING desnudo:                     %8.2f ms\n", MedianaDeCorridas([] {
                    TTransaccion t;
                    {
                        TConsulta u(QStringLiteral("UPDATE SeriesRecibos SET recibo = recibo + 1 WHERE idEmpresa = 1 AND tipo = 'I' "
                                                   "AND recibo >= 0 RETURNING sucursal, recibo"));
                        u.Exec();
                        u.Next();
                    } // the statement ends before the commit
                    t.Confirmar();
                }, 200));
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    // "servidor <historia>": the agency's 20,000 contracts with that many
    // times 100,000 payments.
    if (modo == QLatin1String("servidor")) std::swap(veces, historia);
    TBaseBench bd;
    bd.Conectar();
    Llenar();
    std::printf("Motor: %s, %d contratos, %d pagos, %d inmuebles\n", qPrintable(bd.Motor()), 20000 * veces,
                100000 * veces * historia, 50000 * veces);
    try {
        if (modo.isEmpty() || modo == QLatin1String("deuda")) Deuda();
        if (modo.isEmpty() || modo == QLatin1String("guardado")) Guardado();
        if (modo.isEmpty() || modo == QLatin1String("numeracion")) Numeracion();
        if (modo.isEmpty() || modo == QLatin1String("informe")) InformeDeDeudas();
        if (modo.isEmpty() || modo == QLatin1String("depositos")) Depositos();
        if (modo.isEmpty() || modo == QLatin1String("detalle")) Detalle();
        if (modo.isEmpty() || modo == QLatin1String("generador")) Generador();
        if (modo == QLatin1String("servidor")) Servidor();
    } catch (const EZupel &e) {
        std::printf("Error: %s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
