#pragma once
// A failure injected on the server for the tests that check a batch is
// written whole or not at all: a trigger that refuses rows while it lives.
#include "BaseDePrueba.h"
#include "db/DM.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// A server failure on the rows of a table an event touches (those the
// condition picks, on NEW or OLD), while it lives.
class TFalla {
public:
    TFalla(const QString &tabla, const QString &evento = QStringLiteral("DELETE"), const QString &condicion = {}) : m_tabla(tabla)
    {
        const QString cuando = condicion.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(condicion);
        const QStringList sql = TBaseDePrueba::EsPostgres()
            ? QStringList{QStringLiteral("CREATE FUNCTION rechazar_fila() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'fila rechazada'; "
                                         "END $$ LANGUAGE plpgsql"),
                          QStringLiteral("CREATE TRIGGER rechazar_fila BEFORE %1 ON %2 FOR EACH ROW%3 "
                                         "EXECUTE FUNCTION rechazar_fila()").arg(evento, tabla, cuando)}
            : QStringList{QStringLiteral("CREATE TRIGGER rechazar_fila BEFORE %1 ON %2 FOR EACH ROW%3 "
                                         "BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END").arg(evento, tabla, cuando)};
        QSqlQuery ddl(TDM::Conexion());
        for (const QString &s : sql)
            if (!ddl.exec(s)) qFatal("%s", qPrintable(ddl.lastError().text()));
    }
    ~TFalla()
    {
        QSqlQuery ddl(TDM::Conexion());
        if (TBaseDePrueba::EsPostgres()) {
            ddl.exec(QStringLiteral("DROP TRIGGER rechazar_fila ON %1").arg(m_tabla));
            ddl.exec(QStringLiteral("DROP FUNCTION rechazar_fila()"));
        } else {
            ddl.exec(QStringLiteral("DROP TRIGGER rechazar_fila"));
        }
    }

private:
    QString m_tabla;
};
