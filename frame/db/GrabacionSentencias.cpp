#include "db/GrabacionSentencias.h"
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <utility>

namespace {
QMutex mutex; // the lists read on connections of their own, in other threads
QList<TSentenciaGrabada> grabadas;
}

void TGrabacionSentencias::Empezar()
{
    QMutexLocker l(&mutex);
    grabadas.clear();
    s_activa = true;
}

QList<TSentenciaGrabada> TGrabacionSentencias::Terminar()
{
    QMutexLocker l(&mutex);
    s_activa = false;
    return std::exchange(grabadas, {});
}

void TGrabacionSentencias::Anotar(const QSqlDatabase &db, const QSqlQuery &q)
{
    if (Activa()) Agregar({TSentenciaGrabada::Sentencia, db.connectionName(), q.lastQuery(), q.boundValues()});
}

void TGrabacionSentencias::Agregar(TSentenciaGrabada s)
{
    QMutexLocker l(&mutex);
    if (s_activa) grabadas.append(std::move(s));
}

void TGrabacionSentencias::Devuelto(const QVariant &valor)
{
    QMutexLocker l(&mutex);
    if (s_activa && !grabadas.isEmpty()) grabadas.last().devuelto = valor;
}

void TGrabacionSentencias::Filas(const QString &sql, int filas)
{
    QMutexLocker l(&mutex);
    for (auto it = grabadas.rbegin(); it != grabadas.rend(); ++it)
        if (it->sql == sql) {
            it->filas = std::max(it->filas, 0) + filas; // a read goes on page by page
            return;
        }
}
