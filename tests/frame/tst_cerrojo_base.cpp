// The embedded database stays this program's while it runs: after the
// program opened and closed its own files (as a file dialog listing the
// installation folder does), a second program reading the database and
// leaving does not delete the log this program writes into, and cannot take
// the database for itself. The second program is a real process: this same
// executable started with "--segundo".
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "db/DM.h"
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>

namespace {
// The second program: "leer" counts the rows and leaves; "tomar" asks for
// the database alone. Prints the count, or "ocupada" when refused.
int Segundo(const QString &ruta, const QString &que)
{
    int r = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("segundo"));
        db.setDatabaseName(ruta);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
        if (!db.open()) return 2;
        QSqlQuery q(db);
        if (que == QLatin1String("tomar")) {
            q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            if (!q.exec(QStringLiteral("BEGIN EXCLUSIVE")) || !q.exec(QStringLiteral("SELECT COUNT(*) FROM Prueba"))) {
                std::printf("ocupada\n");
            } else {
                q.next();
                std::printf("%d\n", q.value(0).toInt());
                q.exec(QStringLiteral("COMMIT"));
            }
        } else if (q.exec(QStringLiteral("SELECT COUNT(*) FROM Prueba")) && q.next()) {
            std::printf("%d\n", q.value(0).toInt());
        } else {
            r = 3;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("segundo"));
    return r;
}

QString Correr(const QString &ruta, const QString &que)
{
    QProcess p;
    // The suite's program runs this suite again, as the second process.
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_cerrojo_base"), QStringLiteral("--segundo"), ruta, que});
    if (!p.waitForFinished(30000)) return QStringLiteral("no terminó");
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

void Insertar(int n)
{
    QSqlQuery q(TDM::Conexion());
    q.prepare(QStringLiteral("INSERT INTO Prueba (n) VALUES (:n)"));
    q.bindValue(QStringLiteral(":n"), n);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}
}

class TstCerrojoBase : public QObject {
    Q_OBJECT

private slots:
    void segundoPrograma_data()
    {
        QTest::addColumn<QString>("que");
        QTest::addColumn<QString>("responde");
        QTest::newRow("lee y se va") << "leer" << "1";
        QTest::newRow("pide la base para sí") << "tomar" << "ocupada";
    }
    void segundoPrograma()
    {
        QFETCH(QString, que);
        QFETCH(QString, responde);
        TBaseDePrueba base(false);
        const QString ruta = TDM::Conexion().databaseName();
        QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("CREATE TABLE Prueba (n INTEGER)")));
        Insertar(1);
        // What a file dialog does to tell each file's type: open it, read its
        // first bytes, close it.
        for (QDirIterator i(base.Carpeta(), QDir::Files); i.hasNext();) {
            QFile f(i.next());
            if (f.open(QIODevice::ReadOnly)) f.read(64);
        }
        QCOMPARE(Correr(ruta, que), responde);
        // What this program writes next is there for whoever opens the database.
        Insertar(2);
        QCOMPARE(Correr(ruta, QStringLiteral("leer")), QStringLiteral("2"));
    }
};

static int CorrerCerrojoBase(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--segundo") == 0) {
        QCoreApplication app(argc, argv);
        return Segundo(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    // The embedded engine's file is what is under test, on any run.
    qunsetenv("HALVORIN_PRUEBA_PG");
    QCoreApplication app(argc, argv);
    TstCerrojoBase t;
    return QTest::qExec(&t, argc, argv);
}

HALVORIN_PRUEBA_PROPIA(CorrerCerrojoBase)

#include "tst_cerrojo_base.moc"
