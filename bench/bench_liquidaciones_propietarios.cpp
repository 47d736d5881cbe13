// The settlement list and agenda over an agency with 5,000 owners, 20,000
// contracts (three in four active) and 60,000 settlements (twelve monthly
// ones per owner): the agenda of the last three months and the list of the
// last 360 days with its total, each as its window opens it (the grouped
// query's first page, the list's first page and total) and read whole,
// beside the bare statements read whole.
#include "ApoyoBench.h"
#include "owners/rules/AgendaLiquidaciones.h"
#include "owners/rules/LiquidacionesPropietarios.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"
#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

using namespace Bench;
namespace LP = LiquidacionesPropietarios;
namespace AL = AgendaLiquidaciones;

namespace {
constexpr int Propietarios = 5000, Contratos = 20000, MesesPorPropietario = 12;

int Minimo(const QString &sql) { return TConsulta(sql).Escalar().toInt(); }

void Llenar(const QDate &hoy)
{
    Ejecutar(Serie(Propietarios) + QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) "
                                                  "SELECT 'Propietario ' || i, 1, 'CF', 1 FROM n"));
    const int persona = Minimo(QStringLiteral("SELECT MIN(idPersona) FROM Personas WHERE Nombre LIKE 'Propietario %'"));
    Ejecutar(Serie(Contratos) + QStringLiteral("INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
                                               "SELECT %1 + i % %2, 1, 'L' || i, 'Calle ' || i, 3, 1 FROM n").arg(persona).arg(Propietarios));
    const int inmueble = Minimo(QStringLiteral("SELECT MIN(idInmueble) FROM Inmuebles WHERE codigo LIKE 'L%'"));
    Ejecutar(Serie(Contratos) + QStringLiteral("INSERT INTO Alquileres (idInmueble, idInquilino, idEmpresa, activo, montoAlquiler, idMoneda) "
                                               "SELECT %1 + i - 1, %2 + (i * 7) % %3, 1, CASE WHEN i % 4 = 0 THEN 0 ELSE 1 END, 50000, 1 FROM n")
                                    .arg(inmueble).arg(persona).arg(Propietarios));
    // One settlement a month per owner, each of the month before it.
    for (int k = 0; k < MesesPorPropietario; ++k) {
        const QDate fecha = hoy.addMonths(-k).addDays(-(k % 3));
        const QDate mes = fecha.addMonths(-1);
        TConsulta q(Serie(Propietarios) + QStringLiteral("INSERT INTO LiquidacionesPropietarios (idPropietario, fecha, mesLiquidado, "
                                                         "anioLiquidado, total, idEmpresa) SELECT %1 + i - 1, :f, :m, :a, 1000 + i, 1 FROM n")
                                              .arg(persona));
        q.Bind(QStringLiteral("f"), fecha).Bind(QStringLiteral("m"), mes.month()).Bind(QStringLiteral("a"), mes.year()).Exec();
    }
    // A live server keeps its statistics; a freshly loaded one needs them.
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}

// The list as a window opens it: its first page (and, for the list, its total).
int LeerEntera(TConsultaLista &lista)
{
    lista.LeerHasta(1 << 30);
    return lista.FilasLeidas();
}

// The bare statement: the template's text, its values bound, read whole.
double Desnuda(const TPlantillaSQL &p, int *filas = nullptr)
{
    return Medir([&] {
        QSqlQuery q(TDM::Conexion());
        q.setForwardOnly(true);
        p.Preparar(q, p.TextoFiltrado());
        if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
        const int columnas = q.record().count();
        int n = 0;
        while (q.next()) {
            ++n;
            for (int c = 0; c < columnas; ++c) q.value(c);
        }
        if (filas) *filas = n;
    }, 5);
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBaseBench base;
    base.Conectar();
    Sesion::UsuarioActual.idEmpresa = 1;
    const QDate hoy = QDate::currentDate();
    Llenar(hoy);
    std::printf("Motor: %s; %d propietarios, %d contratos, %d liquidaciones\n", qPrintable(base.Motor()), Propietarios, Contratos,
                Minimo(QStringLiteral("SELECT COUNT(*) FROM LiquidacionesPropietarios")));

    TConsultaLista agenda;
    agenda.Plantilla().SetSQL(AL::SQL(AL::Todos));
    AL::Parametros(agenda.Plantilla(), hoy.addMonths(-3), hoy, AL::Todos, hoy, AL::DiaVtoInicial);
    const double agendaAbrir = Medir([&] { agenda.Abrir(); }, 5);
    int filasAgenda = 0;
    const double agendaEntera = Medir([&] {
        agenda.Abrir();
        filasAgenda = LeerEntera(agenda);
    }, 5);
    int filasDesnuda = 0;
    const double agendaDesnuda = Desnuda(agenda.Plantilla(), &filasDesnuda);
    std::printf("Agenda (3 meses, %d propietarios): abrir %8.1f ms; leída entera %8.1f ms; consulta desnuda leída entera %8.1f ms (%d filas)\n",
                filasAgenda, agendaAbrir, agendaEntera, agendaDesnuda, filasDesnuda);

    TConsultaLista lista;
    lista.Plantilla().SetSQL(LP::SQL(LP::Todos));
    LP::Parametros(lista.Plantilla(), hoy.addDays(-360), hoy, LP::Todos);
    Currency total;
    const double listaAbrir = Medir([&] {
        lista.Abrir();
        total = LP::Total(lista.Plantilla());
    }, 5);
    int filasLista = 0;
    const double listaEntera = Medir([&] {
        lista.Abrir();
        filasLista = LeerEntera(lista);
    }, 5);
    const double listaPrimera = ListaDesnuda(lista, TConsultaLista::PaginaInicial);
    const double listaDesnuda = Desnuda(lista.Plantilla(), &filasDesnuda);
    std::printf("Lista (360 días, %d liquidaciones, total %s): abrir con el total %8.1f ms; leída entera %8.1f ms; "
                "primera página desnuda %8.1f ms; consulta desnuda leída entera %8.1f ms\n",
                filasLista, qPrintable(total.ToString()), listaAbrir, listaEntera, listaPrimera, listaDesnuda);
    // One owner's list (as the history reads it).
    TConsultaLista historial;
    historial.Plantilla().SetSQL(LP::SQLHistorial());
    LP::Parametros(historial.Plantilla(), hoy.addDays(-360), hoy,
                   Minimo(QStringLiteral("SELECT MIN(idPersona) FROM Personas WHERE Nombre LIKE 'Propietario %'")));
    const double historialAbrir = Medir([&] {
        historial.Abrir();
        LeerEntera(historial);
    }, 7);
    std::printf("Historial de un propietario: %8.1f ms; consulta desnuda %8.1f ms\n", historialAbrir, Desnuda(historial.Plantilla()));
    return 0;
}
