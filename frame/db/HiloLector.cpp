#include "db/HiloLector.h"
#include "db/Dialecto.h"
#include "db/DM.h"
#include "db/ErrorBD.h"
#include "base/Error.h"
#include <QList>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <QWaitCondition>

namespace {
struct TEncargo {
    quint64 numero = 0;
    QString origen;
    QString firma; // of the origin when the task was given
    THiloLector::TTarea tarea;
    std::shared_ptr<std::atomic<bool>> parar;
};
}

struct THiloLector::TEstado {
    QMutex mutex;
    QWaitCondition cambio;
    QList<TEncargo> cola;
    quint64 siguiente = 0;
    quint64 enCurso = 0;
    QString origenEnCurso;
    std::shared_ptr<std::atomic<bool>> pararEnCurso;
    // The thread's connection: its name, what it was cloned from, and what
    // interrupts it (cleared, under the lock, before it closes).
    QString nombre;
    QString origen;
    QString firma;
    Dialecto::TInterruptor interruptor;
    bool cerrarConexion = false; // its origin closes: close it now
    bool fin = false;
    std::unique_ptr<QThread> hilo;

    void Correr();
    QSqlDatabase Conectar(const TEncargo &t, QString &error);
    void CerrarPropia();
    // Stops the task under way (with the lock held).
    void InterrumpirEnCurso();
};

namespace {
struct TRegistro {
    QMutex mutex;
    QList<THiloLector::TEstado *> hilos;
};

TRegistro &Registro()
{
    static TRegistro r;
    return r;
}

std::atomic<int> Numerador{0};

// The origin closes or reconnects: every thread's connection to it closes
// first (a server database with sessions open cannot be dropped, and a
// lost session's connections are of no use).
void CerrarDe(const QString &origen)
{
    TRegistro &r = Registro();
    QMutexLocker lr(&r.mutex);
    for (THiloLector::TEstado *e : std::as_const(r.hilos)) {
        QMutexLocker l(&e->mutex);
        if ((e->origen != origen || e->nombre.isEmpty()) && e->origenEnCurso != origen) continue;
        e->InterrumpirEnCurso();
        e->cerrarConexion = true;
        e->cambio.wakeAll();
        while (e->cerrarConexion) e->cambio.wait(&e->mutex);
    }
}
}

void THiloLector::TEstado::InterrumpirEnCurso()
{
    if (enCurso == 0) return;
    *pararEnCurso = true;
    Dialecto::Interrumpir(interruptor, QSqlDatabase::database(origen, false));
}

void THiloLector::TEstado::CerrarPropia()
{
    QString n;
    {
        QMutexLocker l(&mutex);
        interruptor = {};
        n.swap(nombre);
        origen.clear();
        firma.clear();
    }
    if (n.isEmpty()) return;
    QSqlDatabase::database(n, false).close();
    QSqlDatabase::removeDatabase(n);
}

QSqlDatabase THiloLector::TEstado::Conectar(const TEncargo &t, QString &error)
{
    {
        QMutexLocker l(&mutex);
        if (!nombre.isEmpty() && origen == t.origen && firma == t.firma) {
            QSqlDatabase db = QSqlDatabase::database(nombre, false);
            if (db.isOpen()) return db;
        }
    }
    // The origin re-added elsewhere, or this session lost: anew.
    CerrarPropia();
    const QString n = t.origen + QLatin1String(MarcaConexion) + QString::number(++Numerador);
    QSqlDatabase db = QSqlDatabase::cloneDatabase(t.origen, n);
    try {
        if (!db.open()) throw EZupel(MensajeErrorBD(db.lastError()));
        Dialecto::PrepararConexion(db, true);
        const Dialecto::TInterruptor i = Dialecto::Interruptor(db);
        QMutexLocker l(&mutex);
        nombre = n;
        origen = t.origen;
        firma = t.firma;
        interruptor = i;
        return db;
    } catch (const EZupel &e) {
        error = e.Mensaje();
        db = QSqlDatabase();
        QSqlDatabase::database(n, false).close();
        QSqlDatabase::removeDatabase(n);
        return {};
    }
}

void THiloLector::TEstado::Correr()
{
    for (;;) {
        TEncargo t;
        {
            QMutexLocker l(&mutex);
            while (!fin && !cerrarConexion && cola.isEmpty()) cambio.wait(&mutex);
            if (cerrarConexion || (fin && cola.isEmpty())) {
                l.unlock();
                CerrarPropia();
                l.relock();
                cerrarConexion = false;
                cambio.wakeAll();
                if (fin && cola.isEmpty()) return;
                continue;
            }
            t = cola.takeFirst();
            enCurso = t.numero;
            origenEnCurso = t.origen;
            pararEnCurso = t.parar;
        }
        {
            QString error;
            QSqlDatabase db;
            if (!*t.parar) db = Conectar(t, error);
            t.tarea(db, error, *t.parar);
        }
        QMutexLocker l(&mutex);
        enCurso = 0;
        origenEnCurso.clear();
        pararEnCurso.reset();
        cambio.wakeAll();
    }
}

THiloLector::THiloLector() : d(std::make_shared<TEstado>())
{
    static const bool registrado = (TDM::AlCerrarConexion(&CerrarDe), TDM::AlReconectar(&CerrarDe), true);
    Q_UNUSED(registrado);
    d->hilo.reset(QThread::create([e = d.get()] { e->Correr(); }));
    d->hilo->start();
    QMutexLocker l(&Registro().mutex);
    Registro().hilos.append(d.get());
}

THiloLector::~THiloLector()
{
    {
        QMutexLocker l(&Registro().mutex);
        Registro().hilos.removeAll(d.get());
    }
    {
        QMutexLocker l(&d->mutex);
        for (TEncargo &t : d->cola) *t.parar = true;
        d->InterrumpirEnCurso();
        d->fin = true;
        d->cambio.wakeAll();
    }
    d->hilo->wait();
}

quint64 THiloLector::Encargar(const QSqlDatabase &origen, TTarea tarea)
{
    QMutexLocker l(&d->mutex);
    TEncargo t{++d->siguiente, origen.connectionName(), TDM::Firma(origen), std::move(tarea),
               std::make_shared<std::atomic<bool>>(false)};
    d->cola.append(std::move(t));
    d->cambio.wakeAll();
    return d->siguiente;
}

void THiloLector::Detener(quint64 numero)
{
    QMutexLocker l(&d->mutex);
    for (TEncargo &t : d->cola)
        if (t.numero == numero) *t.parar = true;
    if (d->enCurso == numero) d->InterrumpirEnCurso();
}
