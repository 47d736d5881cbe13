// Receipt numbers on a real engine: every series, the number a branch and a
// counter form, what "no number" leaves behind, a rollback giving the number
// back, two users taking numbers at once, and the editors' compare-and-set.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "Carrera.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "session/SeriesRecibo.h"
#include <QTest>

using namespace SeriesRecibo;

class TstSeriesRecibo : public QObject {
    Q_OBJECT

    static void Sql(const QString &sql) { TConsulta(sql).Exec(); }
    static QVariant Valor(const QString &sql) { return TConsulta(sql).Escalar(); }
    static QVariant Nulo() { return QVariant(QMetaType(QMetaType::Int)); }
    static QString Texto(const QVariant &v) { return v.isNull() ? QStringLiteral("nulo") : v.toString(); }

    // A series of each kind for company 1, its pair set as asked.
    static TSerie Preparar(TTipo tipo, const QVariant &sucursal, const QVariant &recibo)
    {
        switch (tipo) {
        case TTipo::EmpresaInquilinos:
        case TTipo::EmpresaPropietarios: {
            TConsulta(QStringLiteral("UPDATE SeriesRecibos SET sucursal = :s, recibo = :r WHERE idEmpresa = 1 AND tipo = :t"))
                .Bind(QStringLiteral(":s"), sucursal).Bind(QStringLiteral(":r"), recibo)
                .Bind(QStringLiteral(":t"), tipo == TTipo::EmpresaInquilinos ? QStringLiteral("I") : QStringLiteral("P")).Exec();
            return tipo == TTipo::EmpresaInquilinos ? TSerie::Inquilinos(1) : TSerie::Propietarios(1);
        }
        case TTipo::RecaudadoraInquilinos:
        case TTipo::RecaudadoraPropietarios: {
            const QString sufijo = tipo == TTipo::RecaudadoraInquilinos ? QStringLiteral("Inq") : QStringLiteral("Prop");
            const qint64 id = TConsulta(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, idEmpresa, numSucursal%1, numRecibo%1)"
                                                       " VALUES ('Cobra', 1, :s, :r) RETURNING idRecaudadora").arg(sufijo))
                                  .Bind(QStringLiteral(":s"), sucursal).Bind(QStringLiteral(":r"), recibo).InsertarDevolviendo();
            return tipo == TTipo::RecaudadoraInquilinos ? TSerie::RecaudadoraInquilinos(int(id), 1)
                                                        : TSerie::RecaudadoraPropietarios(int(id), 1);
        }
        case TTipo::Consorcio: {
            const qint64 id = TConsulta(QStringLiteral("INSERT INTO CO_Consorcios (nombre, idEmpresa, NroSucursal, NroRecibo)"
                                                       " VALUES ('Torre', 1, :s, :r) RETURNING idConsorcio"))
                                  .Bind(QStringLiteral(":s"), sucursal).Bind(QStringLiteral(":r"), recibo).InsertarDevolviendo();
            return TSerie::DeConsorcio(int(id), 1);
        }
        }
        return {};
    }

    static QString TomarEnTransaccion(const TSerie &s)
    {
        TTransaccion t;
        const QString n = Tomar(s);
        t.Confirmar();
        return n;
    }

private slots:
    void formar_data()
    {
        QTest::addColumn<QVariant>("sucursal");
        QTest::addColumn<QVariant>("recibo");
        QTest::addColumn<QString>("numero");
        QTest::newRow("rellena") << QVariant(3) << QVariant(42) << "0003-00000042";
        QTest::newRow("cero") << QVariant(0) << QVariant(0) << "0000-00000000";
        QTest::newRow("partes largas enteras") << QVariant(12345) << QVariant(123456789) << "12345-123456789";
        QTest::newRow("sucursal nula") << Nulo() << QVariant(5) << QString();
        QTest::newRow("sucursal negativa") << QVariant(-1) << QVariant(5) << QString();
        QTest::newRow("contador negativo") << QVariant(1) << QVariant(-1) << QString();
        QTest::newRow("contador nulo") << QVariant(1) << Nulo() << QString();
    }
    void formar()
    {
        QFETCH(QVariant, sucursal);
        QFETCH(QVariant, recibo);
        QFETCH(QString, numero);
        QCOMPARE(Formar(sucursal, recibo), numero);
        QCOMPARE(Formar(sucursal, recibo).isNull(), numero.isEmpty());
    }

    // Per series: the number taken, the counter afterwards, and the number
    // the window shows before (counter + 1).
    void tomar_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QVariant>("sucursal");
        QTest::addColumn<QVariant>("recibo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QVariant>("contadorDespues");
        const auto filas = [](const char *nombre, TTipo tipo) {
            QTest::addRow("%s numerada", nombre) << int(tipo) << QVariant(3) << QVariant(41) << "0003-00000042" << QVariant(42);
            if (tipo == TTipo::Consorcio) return;
            QTest::addRow("%s sin contador", nombre) << int(tipo) << QVariant(3) << Nulo() << QString() << Nulo();
            QTest::addRow("%s contador -1", nombre) << int(tipo) << QVariant(3) << QVariant(-1) << QString() << QVariant(-1);
            // The counter moves although no number prints: the branch alone is missing.
            QTest::addRow("%s sucursal -1", nombre) << int(tipo) << QVariant(-1) << QVariant(5) << QString() << QVariant(6);
        };
        filas("empresa inquilinos", TTipo::EmpresaInquilinos);
        filas("empresa propietarios", TTipo::EmpresaPropietarios);
        filas("recaudadora inquilinos", TTipo::RecaudadoraInquilinos);
        filas("recaudadora propietarios", TTipo::RecaudadoraPropietarios);
        filas("consorcio", TTipo::Consorcio);
        QTest::newRow("consorcio sin numeración") << int(TTipo::Consorcio) << Nulo() << Nulo() << "0001-00000001" << QVariant(1);
    }
    void tomar()
    {
        QFETCH(int, tipo);
        QFETCH(QVariant, sucursal);
        QFETCH(QVariant, recibo);
        QFETCH(QString, numero);
        QFETCH(QVariant, contadorDespues);
        TBaseDePrueba base;
        const TSerie s = Preparar(TTipo(tipo), sucursal, recibo);
        QCOMPARE(Provisional(s), numero);
        QCOMPARE(Texto(Leer(s).recibo), Texto(recibo)); // reading takes nothing
        const QString n = TomarEnTransaccion(s);
        QCOMPARE(n, numero);
        QCOMPARE(n.isNull(), numero.isEmpty());
        QCOMPARE(Texto(Leer(s).recibo), Texto(contadorDespues));
    }

    // Another company's counter is never touched.
    void soloLaEmpresaDeLaSerie()
    {
        TBaseDePrueba base;
        Sql(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre, idPais, idProvincia, idLocalidad) VALUES (2, 'Otra', 1, -1, -1)"));
        Sql(QStringLiteral("INSERT INTO SeriesRecibos (idEmpresa, tipo, sucursal, recibo) VALUES (2, 'I', 7, 70)"));
        Preparar(TTipo::EmpresaInquilinos, 1, 10);
        QCOMPARE(TomarEnTransaccion(TSerie::Inquilinos(1)), QStringLiteral("0001-00000011"));
        QCOMPARE(Valor(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 2 AND tipo = 'I'")).toInt(), 70);
    }

    // A save that fails gives its number back; a number is never taken
    // outside the save's transaction (a later failure would leave a gap).
    void deshacerDevuelveElNumero()
    {
        TBaseDePrueba base;
        const TSerie s = Preparar(TTipo::EmpresaInquilinos, 1, 41);
        {
            TTransaccion t;
            QCOMPARE(Tomar(s), QStringLiteral("0001-00000042"));
            t.Deshacer();
        }
        QCOMPARE(TomarEnTransaccion(s), QStringLiteral("0001-00000042"));
        QVERIFY_THROWS_EXCEPTION(EZupel, Tomar(s));
        QCOMPARE(Leer(s).recibo.toInt(), 42);
    }

    // The last number is given; the one after it is refused in Spanish and
    // the refused save leaves the counter where it was.
    void ultimoNumero()
    {
        TBaseDePrueba base;
        for (TTipo tipo : {TTipo::EmpresaInquilinos, TTipo::Consorcio}) {
            const TSerie s = Preparar(tipo, 2, 99999998);
            QCOMPARE(TomarEnTransaccion(s), QStringLiteral("0002-99999999"));
            QString mensaje;
            try {
                TomarEnTransaccion(s);
            } catch (const EZupel &e) {
                mensaje = e.Mensaje();
            }
            QVERIFY2(mensaje.contains(QStringLiteral("último número (99999999)")), qPrintable(mensaje));
            QCOMPARE(Leer(s).recibo.toLongLong(), 99999999);
        }
    }

    // Two users saving at once: the second waits for the first's row and
    // takes the next number; neither shares nor skips one.
    void dosUsuariosALaVez()
    {
        TBaseDePrueba base;
        const TSerie s = Preparar(TTipo::EmpresaInquilinos, 1, 41);
        QString primero, segundo;
        const QString error = Carrera::SegundoUsuario([&] { primero = Tomar(s); },
                                                      [&] {
                                                          TTransaccion t;
                                                          segundo = Tomar(s);
                                                          t.Confirmar();
                                                      });
        QCOMPARE(error, QString());
        QCOMPARE(primero, QStringLiteral("0001-00000042"));
        QCOMPARE(segundo, QStringLiteral("0001-00000043"));
        QCOMPARE(Leer(s).recibo.toInt(), 43);
    }

    // The company's tenant and owner series are rows of their own: a tenant
    // receipt saved while an owner receipt's save holds its number waits on
    // nothing on the server (a wait there fails the second save at once);
    // the embedded engine lets one writer at a time, and both get their
    // numbers all the same.
    void seriesSinEsperarseEntreSi()
    {
        TBaseDePrueba base;
        const TSerie propietarios = Preparar(TTipo::EmpresaPropietarios, 1, 70);
        const TSerie inquilinos = Preparar(TTipo::EmpresaInquilinos, 3, 41);
        QString delPropietario, delInquilino;
        const QString error = Carrera::SegundoUsuario([&] { delPropietario = Tomar(propietarios); },
                                                      [&] {
                                                          TTransaccion t;
                                                          if (TBaseDePrueba::EsPostgres())
                                                              TConsulta(QStringLiteral("SELECT set_config('lock_timeout', '300ms', true)")).Exec();
                                                          delInquilino = Tomar(inquilinos);
                                                          t.Confirmar();
                                                      },
                                                      1000);
        QCOMPARE(error, QString());
        QCOMPARE(delPropietario, QStringLiteral("0001-00000071"));
        QCOMPARE(delInquilino, QStringLiteral("0003-00000042"));
    }

    // A company series without its row gives no number; the editors make
    // the row when they first set it.
    void serieDeEmpresaSinFila()
    {
        TBaseDePrueba base;
        Sql(QStringLiteral("DELETE FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'P'"));
        const TSerie s = TSerie::Propietarios(1);
        QVERIFY(Leer(s).recibo.isNull());
        QCOMPARE(Provisional(s), QString());
        QCOMPARE(TomarEnTransaccion(s), QString());
        QVERIFY(Fijar(s, TColumna::Sucursal, Nulo(), 2));
        QVERIFY(Fijar(s, TColumna::Recibo, Nulo(), 9));
        QCOMPARE(TomarEnTransaccion(s), QStringLiteral("0002-00000010"));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM SeriesRecibos WHERE idEmpresa = 1")).toInt(), 2);
    }

    // The editors write a column only if it still holds what they read.
    void fijar_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QVariant>("leido");
        QTest::addColumn<QVariant>("nuevo");
        QTest::addColumn<bool>("escrito");
        QTest::newRow("sin cambios de otro") << QVariant(41) << QVariant(41) << QVariant(100) << true;
        QTest::newRow("bajar a propósito") << QVariant(41) << QVariant(41) << QVariant(5) << true;
        QTest::newRow("nulo leído nulo") << Nulo() << Nulo() << QVariant(1) << true;
        QTest::newRow("a nulo") << QVariant(41) << QVariant(41) << Nulo() << true;
        QTest::newRow("otro usuario tomó uno") << QVariant(42) << QVariant(41) << QVariant(100) << false;
        QTest::newRow("otro usuario lo numeró") << QVariant(1) << Nulo() << QVariant(100) << false;
    }
    void fijar()
    {
        QFETCH(QVariant, guardado);
        QFETCH(QVariant, leido);
        QFETCH(QVariant, nuevo);
        QFETCH(bool, escrito);
        TBaseDePrueba base;
        for (TTipo tipo : {TTipo::EmpresaPropietarios, TTipo::RecaudadoraInquilinos, TTipo::Consorcio}) {
            const TSerie s = Preparar(tipo, 2, guardado);
            QCOMPARE(Fijar(s, TColumna::Recibo, leido, nuevo), escrito);
            const QVariant ahora = Leer(s).recibo;
            const QVariant esperado = escrito ? nuevo : guardado;
            QCOMPARE(Texto(ahora), Texto(esperado));
            QCOMPARE(Leer(s).sucursal.toInt(), 2);
        }
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstSeriesRecibo)
#include "tst_series_recibo.moc"
