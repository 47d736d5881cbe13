// The person register at agency size: 100,000 persons (10,000 owners, 5,000
// tenants), 100,000 current-account movements. Times the list opening per
// role (its window built beforehand) and one search keystroke, each against
// a bare QTableView over a plain model filled by the same statement's first
// page and painted the same way; the delete check and one account balance.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_personas [personas]
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"
#include "clients/rules/ListadoPersonasABM.h"
#include "clients/rules/Persona.h"
#include "clients/windows/ListadoPersonasABM.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <cstdio>

using namespace Bench;

namespace {
void Llenar(int personas)
{
    Ejecutar(Serie(personas) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, idProvincia, Direccion, Telefonos, idCondIva, idEmpresa) "
        "SELECT 'Persona ' || i, 1, 1 + i % 20, 'Calle ' || (i % 997) || ' ' || i, '4' || i, 'CF', 1 FROM n"));
    Ejecutar(Serie(personas / 10) + QStringLiteral("INSERT INTO Inmuebles (idPropietario, idEmpresa) SELECT i * 10, 1 FROM n"));
    Ejecutar(Serie(personas / 20) + QStringLiteral("INSERT INTO Alquileres (idInmueble, idInquilino, idEmpresa) SELECT i, i * 20 - 1, 1 FROM n"));
    Ejecutar(Serie(100000) + QStringLiteral(
        "INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, monto, idEmpresa) "
        "SELECT CASE WHEN i % 3 = 0 THEN 'S' ELSE 'E' END, 1 + i % 1000, i % 50, 10.5, 1 FROM n"));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}

// One opening of a role's list, its window already built (untimed): the
// list opened and its grid painted; beside it the bare QTableView filled by
// the same statement's first page and painted.
struct TApertura {
    double lista, grilla;
};
TApertura AbrirLista(int indiceRol, std::unique_ptr<TGrillaDesnuda> &grilla)
{
    auto *v = new TFListadoPersonasABM;
    v->CBTipoDePersonas->setCurrentIndex(indiceRol);
    v->resize(1000, 700);
    QElapsedTimer t;
    t.start();
    v->Inicializar();
    v->show();
    v->DBSG->viewport()->repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    if (!grilla) {
        grilla = std::make_unique<TGrillaDesnuda>(*v->DBSG);
        grilla->Mostrar(*v->QTabla);
    }
    const double desnuda = grilla->Mostrar(*v->QTabla);
    delete v;
    QCoreApplication::processEvents();
    return {ms, desnuda};
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int personas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    TBaseBench bd;
    const QString motor = bd.Motor();
    bd.Conectar();
    UsuarioActual.permiteAlta = UsuarioActual.permiteModificacion = UsuarioActual.permiteBaja = true;
    Llenar(personas);
    std::printf("Motor: %s, %d personas, 100000 movimientos\n", qPrintable(motor), personas);

    // Each role's list against its bare side: a bare QTableView over a plain
    // model filled by the statement that list runs, its first page, painted.
    const char *roles[] = {"TODAS", "PROPIETARIOS", "INQUILINOS", "GARANTES", "COMPRADORES"};
    std::unique_ptr<TGrillaDesnuda> grilla;
    for (int i = 0; i < 5; ++i) {
        AbrirLista(i, grilla);
        QList<double> listas, grillas;
        for (int vez = 0; vez < 5; ++vez) {
            const TApertura a = AbrirLista(i, grilla);
            listas << a.lista;
            grillas << a.grilla;
        }
        const double lista = Mediana(listas), desnuda = Mediana(grillas);
        std::printf("Lista abierta y pintada, %-13s %8.2f ms, QTableView desnuda sobre la misma sentencia %8.2f ms (%.2f veces)\n",
                    roles[i], lista, desnuda, lista / desnuda);
    }

    auto *v = new TFListadoPersonasABM;
    v->Inicializar();
    v->resize(1000, 700);
    v->show();
    QCoreApplication::processEvents();
    int n = 0;
    const double tecla = Medir([&] {
        v->SetPatronBusqueda(QStringLiteral("persona 9%1").arg(n++ % 10));
        v->AplicarFiltro();
        v->DBSG->viewport()->repaint();
    });
    const double teclaDesnuda = Medir([&] { grilla->Mostrar(*v->QTabla); });
    std::printf("Una tecla de la búsqueda (nombre):               %8.2f ms, QTableView desnuda sobre la misma sentencia "
                "%8.2f ms (%.2f veces)\n", tecla, teclaDesnuda, tecla / teclaDesnuda);
    delete v;

    const int libre = 7; // no relation: every probe runs
    std::printf("Control de relaciones antes de eliminar (10):    %8.2f ms\n",
                Medir([&] { ListadoPersonasABM::RelacionDe(libre); }));
    TPersona p;
    p.idPersona = 1 + 17;
    std::printf("Saldo de cuenta corriente de un alquiler:        %8.3f ms (%s)\n",
                Medir([&] { p.GetSaldoCtaCteDeAlquiler(17); }, 51), qPrintable(p.GetSaldoCtaCteDeAlquiler(17).ToString()));
    return 0;
}
