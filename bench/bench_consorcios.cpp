// Condominium units from a spreadsheet: a 500-row .xlsx (written by
// LibreOffice from a .csv, outside the timing) read alone, then read and
// mapped to unit rows; and the save of a new condominium with its 500 units
// and 500 new owners, beside the bare 1,000 inserts in one transaction.
//   build/bin/bench_consorcios [filas]
// Goals: read and map <= 500 ms; the save <= 1 s on both engines.
#include "ApoyoBench.h"
#include "condominiums/rules/ConsorcioABM.h"
#include "condominiums/rules/ImportarUnidades.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "report/LectorPlanilla.h"
#include "session/Globales.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
using namespace Bench;

QString EscribirLibro(const QTemporaryDir &dir, int filas)
{
    QByteArray csv = "Cod,Propietario,Piso,Depto,Nro,Coef,Nombre\n";
    for (int i = 1; i <= filas; ++i)
        csv += QStringLiteral("U%1,P%1,%2,%3,%1,0.2,Propietario %1\n").arg(i).arg(i / 10).arg(QChar(u'A' + i % 10)).toUtf8();
    const QString ruta = dir.filePath(QStringLiteral("unidades.csv"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) qFatal("No se pudo escribir la planilla");
    f.write(csv);
    f.close();
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) qFatal("Falta LibreOffice (soffice)");
    QProcess p;
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("perfil")), QStringLiteral("--headless"),
                      QStringLiteral("--infilter=CSV:44,34,76,1"), QStringLiteral("--convert-to"), QStringLiteral("xlsx"),
                      QStringLiteral("--outdir"), dir.path(), ruta});
    p.waitForFinished(300000);
    const QString xlsx = dir.filePath(QStringLiteral("unidades.xlsx"));
    if (!QFile::exists(xlsx)) qFatal("LibreOffice no escribió la planilla");
    return xlsx;
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int filas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    QTemporaryDir dir;
    const QString xlsx = EscribirLibro(dir, filas);
    TBaseBench base;
    base.Conectar();
    Sesion::EmpresaActual = std::make_unique<TEmpresa>();
    Sesion::EmpresaActual->idEmpresa = 1;
    Sesion::EmpresaActual->idPais = 1;
    std::printf("Motor: %s, %d unidades\n", qPrintable(base.Motor()), filas);

    const double leer = Medir([&] { LectorPlanilla::Leer(xlsx); });
    auto unidades = ConsorcioABM::NuevasUnidades();
    const double mapear = Medir([&] {
        const TPlanilla p = LectorPlanilla::Leer(xlsx);
        ImportarUnidades::Reemplazar(*unidades, ImportarUnidades::Filas(p, QStringLiteral("unidades.xlsx")));
    });
    std::printf("Leer la planilla .xlsx: %8.1f ms; leerla y pasarla a unidades: %8.1f ms (%d unidades)\n", leer, mapear,
                unidades->Filas());

    QList<double> tiempos;
    for (int corrida = 0; corrida < 6; ++corrida) {
        auto u = ConsorcioABM::NuevasUnidades();
        ImportarUnidades::Reemplazar(*u, ImportarUnidades::Filas(LectorPlanilla::Leer(xlsx), QStringLiteral("unidades.xlsx")));
        // Codes of this run alone, so every owner is a new person.
        for (int i = 0; i < u->Filas(); ++i)
            u->Modificar(i, {{QStringLiteral("codigoNuevo"), QStringLiteral("P%1-%2").arg(i).arg(corrida)}});
        ConsorcioABM::TDatosConsorcio d = ConsorcioABM::DatosNuevos();
        d.nombre = QStringLiteral("Bench %1").arg(corrida);
        d.direccion = QStringLiteral("Calle 1");
        QElapsedTimer t;
        t.start();
        ConsorcioABM::Guardar(u'A', d, *u);
        if (corrida > 0) tiempos << double(t.nsecsElapsed()) / 1e6; // the first one warms up
    }
    const double guardar = Mediana(tiempos);
    const double desnudo = MedianaDeCorridas([&] {
        TTransaccion t;
        const int c = int(TConsulta(QStringLiteral("INSERT INTO CO_Consorcios (nombre, idEmpresa) VALUES ('Desnudo', 1) RETURNING idConsorcio"))
                              .InsertarDevolviendo());
        for (int i = 1; i <= filas; ++i) {
            TConsulta p(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, codExterno, idEmpresa) VALUES (:n, 1, 'CF', :c, 1) "
                                       "RETURNING idPersona"));
            p.Bind(QStringLiteral("n"), QStringLiteral("Propietario %1").arg(i)).Bind(QStringLiteral("c"), QStringLiteral("Q%1").arg(i));
            const qint64 id = p.InsertarDevolviendo();
            TConsulta u(QStringLiteral("INSERT INTO CO_UnidadFuncional (idConsorcio, numero, ubicacion, idPropietario, coeficiente, idEmpresa) "
                                       "VALUES (:c, :n, 'U', :p, '0.2', 1) RETURNING idUnidadFuncional"));
            u.Bind(QStringLiteral("c"), c).Bind(QStringLiteral("n"), i).Bind(QStringLiteral("p"), id).InsertarDevolviendo();
        }
        t.Confirmar();
    }, 5);
    std::printf("Guardar el consorcio con %d unidades y %d propietarios nuevos: %8.1f ms; "
                "inserciones desnudas: %8.1f ms\n",
                filas, filas, guardar, desnudo);
    return 0;
}
