// A text longer than its column: the lengths read from the schema steps are
// the ones the database declares (every VARCHAR column, on each engine), and
// a statement that would write a longer text is refused before it runs, in
// Spanish and naming the field, the same on the embedded engine (which would
// store it whole) and on the server (which would fail in English); nothing
// of the save is written.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/LargosColumnas.h"
#include "db/Transaccion.h"
#include <QRegularExpression>
#include <QTest>

namespace {
// Every VARCHAR column of the database as the engine declares it: "tabla.columna" -> length.
QMap<QString, int> LargosDeclarados()
{
    const QString sql = TBaseDePrueba::EsPostgres()
                            ? QStringLiteral("SELECT table_name, column_name, character_maximum_length FROM information_schema.columns "
                                             "WHERE table_schema = current_schema() AND data_type = 'character varying' "
                                             "AND table_name IN (SELECT table_name FROM information_schema.tables "
                                             "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE')")
                            : QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                                             "WHERE m.type = 'table'");
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
    QMap<QString, int> r;
    TConsulta q(sql);
    q.Exec();
    while (q.Next()) {
        int largo = q.Valor(2).toInt();
        if (!TBaseDePrueba::EsPostgres()) {
            const auto m = varchar.match(q.Valor(2).toString().trimmed());
            if (!m.hasMatch()) continue;
            largo = m.captured(1).toInt();
        }
        const QString tabla = q.Valor(0).toString().toLower();
        if (tabla == u"versionesquema") continue; // the migrations' own record, not a step's table
        r.insert(tabla + u'.' + q.Valor(1).toString().toLower(), largo);
    }
    return r;
}

QString Descripcion(int idProfesion)
{
    TConsulta q(QStringLiteral("SELECT descripcion FROM Profesiones WHERE idProfesion = :id AND idEmpresa = 1"));
    q.Bind(QStringLiteral("id"), idProfesion).Exec();
    return q.Next() ? q.Valor(0).toString() : QStringLiteral("(ninguna)");
}

// The statements that write a profession's description (a VARCHAR(50)), each
// as a save: one transaction, the row 1 written first so a refusal must undo it.
void Escribir(const QString &forma, const QString &texto)
{
    TTransaccion t;
    EjecutarSQL(QStringLiteral("UPDATE Profesiones SET descripcion = 'previa' WHERE idProfesion = 1 AND idEmpresa = 1"));
    QString sql;
    if (forma == u"INSERT VALUES") sql = QStringLiteral("INSERT INTO Profesiones (idProfesion, descripcion, idEmpresa) VALUES (:id, :d, 1)");
    else if (forma == u"INSERT SELECT") sql = QStringLiteral("INSERT INTO Profesiones (idProfesion, descripcion, idEmpresa) SELECT :id, :d, 1");
    else sql = QStringLiteral("UPDATE Profesiones SET idUsuario = 1, descripcion = :d WHERE idProfesion = :id AND idEmpresa = 1");
    TConsulta q(sql);
    q.Bind(QStringLiteral("id"), forma == u"UPDATE" ? 2 : 3).Bind(QStringLiteral("d"), texto).Exec();
    t.Confirmar();
}
}

class TstLargosColumnas : public QObject {
    Q_OBJECT

private slots:
    // The reader follows every step: created, added, dropped, free texts.
    void delEsquema_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<int>("largo");
        QTest::newRow("creada con la tabla") << "Personas" << "Obs" << 250;
        QTest::newRow("sin distinguir mayúsculas") << "PERSONAS" << "obs" << 250;
        QTest::newRow("agregada por un paso posterior") << "SL_SeguimientosDeSolicitud" << "respuesta" << 255;
        QTest::newRow("texto libre") << "Inmuebles" << "obsTasacion" << 0;
        QTest::newRow("no es texto") << "Personas" << "idPais" << 0;
        QTest::newRow("quitada por un paso") << "Parametros" << "NumReciboInq" << 0;
        QTest::newRow("tabla desconocida") << "NoExiste" << "obs" << 0;
    }
    void delEsquema()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(int, largo);
        QCOMPARE(LargosColumnas::Largo(tabla, columna), largo);
    }

    // What the engine declares, column by column, is what the program checks.
    void comoLaBase()
    {
        TBaseDePrueba base(false);
        const QMap<QString, int> declarados = LargosDeclarados();
        QVERIFY(declarados.size() > 100);
        QStringList distintos;
        for (auto it = declarados.cbegin(); it != declarados.cend(); ++it) {
            const int leido = LargosColumnas::Largo(it.key().section(u'.', 0, 0), it.key().section(u'.', 1));
            if (leido != it.value()) distintos << QStringLiteral("%1: %2 en la base, %3 leído").arg(it.key()).arg(it.value()).arg(leido);
        }
        QVERIFY2(distintos.isEmpty(), qPrintable(distintos.join(u'\n')));
    }

    void escritura_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cabe");
        for (const char *forma : {"INSERT VALUES", "INSERT SELECT", "UPDATE"}) {
            const QString f = QLatin1String(forma);
            QTest::addRow("%s: justo", forma) << f << QString(50, u'x') << true;
            QTest::addRow("%s: uno de más", forma) << f << QString(51, u'x') << false;
        }
        // A character outside the first plane is one for the server, two for Qt.
        QString emojis;
        for (int i = 0; i < 50; ++i) emojis += QString::fromUtf8("\xF0\x9F\x8F\xA0");
        QTest::newRow("cincuenta caracteres de dos unidades") << "INSERT VALUES" << emojis << true;
        QTest::newRow("letras con acento") << "UPDATE" << QString(50, u'ñ') << true;
    }
    void escritura()
    {
        QFETCH(QString, forma);
        QFETCH(QString, texto);
        QFETCH(bool, cabe);
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("INSERT INTO Profesiones (idProfesion, descripcion, idEmpresa) VALUES (1, 'uno', 1), (2, 'dos', 1)"));
        const int id = forma == u"UPDATE" ? 2 : 3;
        try {
            Escribir(forma, texto);
            QVERIFY2(cabe, "el texto de más se guardó");
            QCOMPARE(Descripcion(id), texto);
            QCOMPARE(Descripcion(1), QStringLiteral("previa"));
        } catch (const EValidacion &e) {
            QVERIFY2(!cabe, qPrintable(e.Mensaje()));
            QCOMPARE(e.Lineas(), QStringList{QStringLiteral("- El texto de «Descripción» admite hasta 50 caracteres y tiene 51: "
                                                            "acórtelo para poder guardar.")});
            // Nothing of the save was written, the statement before it included.
            QCOMPARE(Descripcion(id), forma == u"UPDATE" ? QStringLiteral("dos") : QStringLiteral("(ninguna)"));
            QCOMPARE(Descripcion(1), QStringLiteral("uno"));
        }
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstLargosColumnas)
#include "tst_largos_columnas.moc"
