#pragma once
// Two users saving at the same moment, each on a connection of its own.
//
// The first user's save runs on this thread, inside a transaction that is
// left open; the second user's save then starts on another thread with a
// connection of its own (the program's rules run on it unchanged, through
// TDM::TConexionDelHilo) and meets the first one at the database: SQLite
// lets one writer at a time, PostgreSQL holds the rows the first one
// changed. After a pause the first commits and the second goes on.
//
// Answers the second user's error text (empty when it saved). The first
// user's save must succeed. `pausaMs`: how long the first keeps the second
// waiting before it commits.
#include "base/Error.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include <QSqlDatabase>
#include <QThread>
#include <functional>

namespace Carrera {
inline QString SegundoUsuario(const std::function<void()> &primero, const std::function<void()> &segundo, int pausaMs = 400)
{
    static int n = 0;
    const QString nombre = QStringLiteral("segundoUsuario%1").arg(++n);
    QString error = QStringLiteral("el segundo usuario no terminó");
    TTransaccion t;
    primero();
    QThread *otro = QThread::create([&] {
        {
            QSqlDatabase b = QSqlDatabase::cloneDatabase(TDM::NombreConexion, nombre);
            try {
                if (!b.open()) throw EZupel(QStringLiteral("sin conexión"));
                Dialecto::PrepararConexion(b, false);
                TDM::TConexionDelHilo usar(b);
                segundo();
                error.clear();
            } catch (const EZupel &e) {
                error = e.Mensaje();
            }
            b.close();
        }
        QSqlDatabase::removeDatabase(nombre);
    });
    otro->start();
    QThread::msleep(pausaMs); // the second save now waits for the first
    t.Confirmar();
    const bool termino = otro->wait(30000 + pausaMs);
    delete otro;
    return termino ? error : QStringLiteral("el segundo usuario quedó esperando");
}
}
