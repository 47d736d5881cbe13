// Printed listings of whole lists: the memory a listing takes while its
// document is laid out (as for the preview) and while its PDF is written,
// over what the process held before, with the time of each.
//   grilla  the persons' grid printed as its window prints it: the grid's
//           list (its first page read, as the window shows it) handed to
//           the grid listing, which reads the rest as the pages reach it
//   ventas  the sales list's printout ("Ventas"), over the window's list
//   solicitudes  the requests' printout ("Solicitudes"): every request of
//           the period, each with its two follow-ups under it
//   caja    the printout of cash entries and exits ("Detalle de entradas y
//           salidas de caja") of a period, with the totals the cash window
//           prints under it
// Each run measures one listing at one size in a process of its own, so
// one peak does not hide another. Runs on the embedded database, or on
// PostgreSQL when HALVORIN_PRUEBA_PG holds a connection ("host=... port=... user=...").
//   build/bin/bench_listados_impresos [filas] [grilla|ventas|solicitudes|caja]
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "base/Funciones.h"
#include "report/BaseImp.h"
#include "session/Globales.h"
#include "clients/rules/ListadoPersonasABM.h"
#include "clients/windows/ImpresionSolicitudes.h"
#include "ledger/rules/EntradaSalida.h"
#include "sales_cash/rules/ImpresionVentas.h"
#include "sales_cash/rules/Ventas.h"
#include "sales_cash/windows/ImpresionEntradasYSalidas.h"
#include "widgets/Impresion.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;

namespace {
int Maximo(const QString &sql) { return TConsulta(sql).Escalar().toInt(); }

// Person i, with a phone, an address and an e-mail as long as real ones.
void LlenarPersonas(int filas)
{
    Ejecutar(Serie(filas) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, Direccion, Telefonos, celular, Email, idCondIva, idEmpresa) "
        "SELECT 'Persona Muñoz ' || i, 1, 'Av. Córdoba ' || i || ', piso ' || (i % 12), '(0341) 400-' || i, '341 155-' || i, "
        "'persona' || i || '@correo.com.ar', 'CF', 1 FROM n"));
}

// Sale i on property i bought by person i, with two instalments, one paid.
void LlenarVentas(int filas)
{
    const bool pg = Dialecto::EsPostgres(TDM::Conexion());
    const QString fecha = pg ? QStringLiteral("CAST('2024-03-01' AS DATE)") : QStringLiteral("'2024-03-01'");
    const int persona0 = Maximo(QStringLiteral("SELECT COALESCE(MAX(idPersona), 0) FROM Personas"));
    LlenarPersonas(filas);
    const int inmueble0 = Maximo(QStringLiteral("SELECT COALESCE(MAX(idInmueble), 0) FROM Inmuebles"));
    Ejecutar(Serie(filas) + QStringLiteral("INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
                                           "SELECT %1 + i, 1, 'S' || i, 'Calle ' || i, 2, 1 FROM n").arg(persona0));
    const int venta0 = Maximo(QStringLiteral("SELECT COALESCE(MAX(idVenta), 0) FROM Ventas"));
    Ejecutar(Serie(filas) + QStringLiteral("INSERT INTO Ventas (fecha, idInmueble, idComprador, idEmpresa, cancelado, montoTotalVenta, "
                                           "idMoneda, descripcionInternaInmueble) SELECT %1, %2 + i, %3 + i, 1, 0, 60000, 1, "
                                           "'Casa en calle ' || i FROM n")
                                .arg(fecha).arg(inmueble0).arg(persona0));
    Ejecutar(Serie(filas * 2) + QStringLiteral(
        "INSERT INTO FormasDePagoVentas (idVenta, descripcion, fechaVto, fechapago, monto, pagado, idMoneda, liquidado, idEmpresa) "
        "SELECT %1 + 1 + (i - 1) / 2, 'Cuota ' || (1 + (i - 1) % 2) || ' de 2', %2, "
        "CASE WHEN (i - 1) % 2 = 0 THEN %2 ELSE NULL END, 30000.5, CASE WHEN (i - 1) % 2 = 0 THEN 30000.5 ELSE 0 END, 1, 0, 1 FROM n")
                 .arg(venta0).arg(fecha));
    if (pg) Ejecutar(QStringLiteral("ANALYZE"));
}

QString Dia(const char *fecha)
{
    return Dialecto::EsPostgres(TDM::Conexion()) ? QStringLiteral("CAST('%1' AS DATE)").arg(QLatin1String(fecha))
                                                 : QStringLiteral("'%1'").arg(QLatin1String(fecha));
}

// Request i of person i, with two follow-ups as long as real ones.
void LlenarSolicitudes(int filas)
{
    const int persona0 = Maximo(QStringLiteral("SELECT COALESCE(MAX(idPersona), 0) FROM Personas"));
    LlenarPersonas(filas);
    const int solicitud0 = Maximo(QStringLiteral("SELECT COALESCE(MAX(idSolicitud), 0) FROM SL_Solicitudes"));
    Ejecutar(Serie(filas) + QStringLiteral("INSERT INTO SL_Solicitudes (fecha, idSolicitante, activa, idTipoInmueble, idPais, idUsuario, "
                                           "garaje, idEmpresa) SELECT %1, %2 + i, 1, 1, 1, 1, 0, 1 FROM n")
                                .arg(Dia("2024-03-01")).arg(persona0));
    Ejecutar(Serie(filas * 2) + QStringLiteral(
        "INSERT INTO SL_SeguimientosDeSolicitud (idSolicitud, fecha, detalle, respuesta, idUsuario, idEstado, diasRecordatorio) "
        "SELECT %1 + 1 + (i - 1) / 2, %2, 'Llamado por la casa de calle ' || i, 'Interesado, vuelve a llamar la semana próxima', "
        "1, 1, 0 FROM n").arg(solicitud0).arg(Dia("2024-03-02")));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}

// Movement i of a day, one in three an exit.
void LlenarCaja(int filas)
{
    Ejecutar(Serie(filas) + QStringLiteral(
        "INSERT INTO ENTRADA_SALIDA (Fecha, Hora, Movimiento, Concepto, Monto, idEmpresa, estado) "
        "SELECT %1, '10:30', CASE WHEN i % 3 = 0 THEN 'S' ELSE 'E' END, 'Cobro del alquiler de la casa de calle ' || i, "
        "1000.25 + i % 97, 1, 'A' FROM n").arg(Dia("2024-03-01")));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}

// As the cash window prints it: the rows of the period and its totals.
TDocumentoImp ImprimirCaja()
{
    const QDate dia(2024, 3, 1);
    TFImpresionEntradasYSalidas r;
    r.Abrir(-1, dia, dia);
    const EntradaSalida::TTotalesCaja t = EntradaSalida::Totales({dia, dia, -1});
    r.SetTotales(FormatearImporte(t.entradas, 2), FormatearImporte(t.salidas, 2), FormatearImporte(t.Total(), 2));
    return r.Preparar();
}

void AbrirPersonas(TConsultaLista &q)
{
    q.Plantilla().SetSQL(ListadoPersonasABM::SQLListado(Sesion::TiposPersona.Todas));
    q.Plantilla().SetParametro(QStringLiteral("idEmpresa"), 1);
    q.SetColumnas({{QStringLiteral("NombrePersona"), QStringLiteral("Nombre"), 220},
                   {QStringLiteral("Telefonos"), QStringLiteral("Teléfonos"), 140},
                   {QStringLiteral("Direccion"), QStringLiteral("Dirección"), 180},
                   {QStringLiteral("Email"), QStringLiteral("E-mail"), 160},
                   {QStringLiteral("celular"), QStringLiteral("Celular"), 110},
                   {QStringLiteral("Localidad"), QStringLiteral("Localidad"), 110}});
    q.Abrir();
}

void AbrirVentas(TConsultaLista &q)
{
    q.Plantilla().SetSQL(Ventas::SQLListado(false));
    q.Plantilla().SetParametro(QStringLiteral("idEmpresa"), 1);
    const QVariantMap p = Ventas::Parametros(false, Ventas::FiltroInicial());
    for (auto it = p.begin(); it != p.end(); ++it) q.Plantilla().SetParametro(it.key(), it.value());
    q.Abrir();
}

// Lays the listing out and writes its PDF, printing both peaks.
void Medir(const char *nombre, const std::function<TDocumentoImp()> &preparar, int filas)
{
    const long antes = RssKb();
    ReiniciarPico();
    QElapsedTimer t;
    t.start();
    const TDocumentoImp doc = preparar();
    const double armado = t.nsecsElapsed() / 1e6;
    const long picoArmado = PicoRssKb();
    QTemporaryDir carpeta;
    ReiniciarPico();
    t.start();
    GuardarPDF(doc, carpeta.filePath(QStringLiteral("listado.pdf")));
    const double pdf = t.nsecsElapsed() / 1e6;
    std::printf("%-8s %6d filas, %5d págs: memoria antes %4ld MB, pico al armar %4ld MB (%+ld MB), pico al escribir el PDF %4ld MB; "
                "armado %.0f ms, PDF %.0f ms\n",
                nombre, filas, doc.CantidadPaginas(), antes / 1024, picoArmado / 1024, (picoArmado - antes) / 1024, PicoRssKb() / 1024,
                armado, pdf);
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int filas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    const QString cual = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("grilla");
    TBaseBench bd;
    bd.Conectar();
    InicializarGlobales();
    Sesion::EmpresaActual->Nombre = QStringLiteral("Inmobiliaria Ñandú");
    std::printf("Motor: %s\n", qPrintable(bd.Motor()));
    TConsultaLista q;
    if (cual == QStringLiteral("solicitudes")) {
        LlenarSolicitudes(filas);
        Medir("solicitudes", [] { return ImpresionSolicitudes::Lista(false, QDate(2024, 1, 1), QDate(2024, 12, 31))->Preparar(); }, filas);
    } else if (cual == QStringLiteral("caja")) {
        LlenarCaja(filas);
        Medir("caja", [] { return ImprimirCaja(); }, filas);
    } else if (cual == QStringLiteral("ventas")) {
        LlenarVentas(filas);
        AbrirVentas(q);
        Medir("ventas", [&] { return TFImpresionVentas(q).Preparar(); }, filas);
    } else {
        LlenarPersonas(filas);
        AbrirPersonas(q);
        Medir("grilla", [&] {
            QList<TColumnaImp> columnas;
            for (int c = 0; c < q.columnCount(); ++c) {
                TColumnaImp col;
                col.columna = c;
                col.titulo = q.Columna(c).titulo;
                col.ancho = q.Columna(c).ancho;
                columnas << col;
            }
            return TQBaseImp::DesdeModelo(&q, QStringLiteral("Personas"), columnas)->Preparar();
        }, filas);
    }
    return 0;
}
