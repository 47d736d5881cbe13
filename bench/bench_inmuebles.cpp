// The property object at agency size: 50,000 properties of one company
// (with their owners, a referrer on every tenth, two fixed expenses each
// and a rental operation), and as many in another company. Times one
// TInmueble.Cargar (row, state, owner, referrer, fixed expenses) against
// the bare row query, and one GetOperacion.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_inmuebles [inmuebles]
#include "base/AliasBD.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"
#include "clients/rules/Inmueble.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
QString BasePg;

double Mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double Medir(const std::function<void()> &f, int veces = 7)
{
    f(); // warm
    QList<double> t;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer r;
        r.start();
        f();
        t << r.nsecsElapsed() / 1e6;
    }
    return Mediana(t);
}

void Ejecutar(const QString &sql)
{
    QSqlQuery q(TDM::Conexion());
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

QSqlDatabase Admin()
{
    QString host, usuario;
    int puerto = 5432;
    for (const QString &par : qEnvironmentVariable("HALVORIN_PRUEBA_PG").split(u' ', Qt::SkipEmptyParts)) {
        const QString k = par.section(u'=', 0, 0), v = par.section(u'=', 1);
        if (k == QLatin1String("host")) host = v;
        else if (k == QLatin1String("port")) puerto = v.toInt();
        else if (k == QLatin1String("user")) usuario = v;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
    db.setHostName(host);
    db.setPort(puerto);
    db.setUserName(usuario);
    db.setDatabaseName(QStringLiteral("postgres"));
    if (!db.open()) qFatal("No se pudo conectar con PostgreSQL: %s", qPrintable(db.lastError().text()));
    return db;
}

QString PrepararBase(QTemporaryDir &dir)
{
    qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
    TAlias a = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
    if (qEnvironmentVariable("HALVORIN_PRUEBA_PG").isEmpty()) {
        TArchivoAlias().Guardar(a);
        return QStringLiteral("SQLite");
    }
    BasePg = QStringLiteral("bench_%1").arg(QRandomGenerator::global()->generate(), 0, 36);
    {
        QSqlDatabase db = Admin();
        if (!QSqlQuery(db).exec(QStringLiteral("CREATE DATABASE ") + BasePg)) qFatal("No se pudo crear la base de PostgreSQL");
        a.servidor = db.hostName();
        a.puerto = db.port();
        a.usuario = db.userName();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    a.driver = TDriverBD::Postgres;
    a.baseDeDatos = BasePg;
    TArchivoAlias().Guardar(a);
    return QStringLiteral("PostgreSQL");
}

QString Serie(int n) { return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n); }

void Llenar(int inmuebles)
{
    Ejecutar(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre, idPais) VALUES (2, 'Otra', 1)"));
    for (int empresa : {1, 2}) {
        Ejecutar(Serie(inmuebles) + QStringLiteral(
            "INSERT INTO Personas (Nombre, idPais, idProvincia, Direccion, Telefonos, idCondIva, idEmpresa) "
            "SELECT 'Persona ' || i, 1, 1 + i % 20, 'Calle ' || i, '4' || i, 'CF', %1 FROM n").arg(empresa));
    }
    // Company 1's persons are 1..n, company 2's n+1..2n.
    for (int empresa : {1, 2}) {
        const int base = (empresa - 1) * inmuebles;
        Ejecutar(Serie(inmuebles) + QStringLiteral(
            "INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, archivado, direccion, numero, piso, dpto, idPropietario, "
            "idDerivador, idPais, idProvincia, idLocalidad, cantDormitorios, descripcion, idEmpresa) "
            "SELECT 'C' || i, 1, 1 + i % 6, 0, 'Calle ' || (i % 997) || ' ' || i, '' || i, '' || (i % 9), 'A', %1 + i, "
            "CASE WHEN i % 10 = 0 THEN %1 + i - 1 ELSE NULL END, 1, 1, 1, i % 4, 'Propiedad ' || i, %2 FROM n").arg(base).arg(empresa));
    }
    Ejecutar(QStringLiteral("INSERT INTO GastosFijosDeInmueble (idInmueble, descripcion, monto, idGastoFijoGenerico, aplicaEnero, "
                            "aplicaJulio, idEmpresa) SELECT idInmueble, 'Expensas', 1500, 4, 1, 1, idEmpresa FROM Inmuebles"));
    Ejecutar(QStringLiteral("INSERT INTO GastosFijosDeInmueble (idInmueble, descripcion, monto, idGastoFijoGenerico, aplicaMarzo, "
                            "idEmpresa) SELECT idInmueble, 'Tasa', 320, 2, 1, idEmpresa FROM Inmuebles"));
    Ejecutar(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo, idEmpresa) "
                            "SELECT idInmueble, 1, 100000, 1, 5, idEmpresa FROM Inmuebles"));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int inmuebles = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    QTemporaryDir dir;
    const QString motor = PrepararBase(dir);
    {
        TDM dm;
        dm.Conectar();
        UsuarioActual.idEmpresa = 1;
        UsuarioActual.idUsuario = 1;
        Llenar(inmuebles);
        std::printf("Motor: %s, %d inmuebles por empresa, 2 empresas, 2 gastos fijos por inmueble\n", qPrintable(motor), inmuebles);
        QRandomGenerator azar(7);
        auto id = [&] { return 1 + int(azar.bounded(inmuebles)); };
        const QString desnuda = QStringLiteral("SELECT * FROM Inmuebles WHERE idInmueble = %1 AND idEmpresa = 1");
        std::printf("Consulta desnuda de la fila:                     %8.3f ms\n",
                    Medir([&] { Ejecutar(desnuda.arg(id())); }, 201));
        TInmueble i;
        std::printf("TInmueble.Cargar (fila, estado, personas, gastos): %6.3f ms\n", Medir([&] { i.Cargar(id()); }, 201));
        int conDerivador = 10;
        std::printf("TInmueble.Cargar con derivador:                  %8.3f ms\n",
                    Medir([&] { i.Cargar(conDerivador); conDerivador = 10 + (conDerivador + 10) % inmuebles; }, 201));
        i.Cargar(id());
        std::printf("GetOperacion (alquiler):                         %8.3f ms\n", Medir([&] { i.GetOperacionAlquiler(); }, 201));
        dm.Desconectar();
    }
    if (!BasePg.isEmpty()) {
        QSqlDatabase db = Admin();
        QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(BasePg));
    }
    return 0;
}
