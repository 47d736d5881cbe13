#include "db/Transaccion.h"
#include "db/ErrorBD.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/GrabacionSentencias.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "base/Fallos.h"
#include <QDate>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {
// The open unit of each connection. An inner guard that ended without
// Confirmar() dooms it: the outermost guard then refuses to commit half a
// save. The actions wait here for the outermost guard.
struct TUnidad {
    bool condenada = false;
    QList<TTransaccion::TAccion> alConfirmar;
    QList<TTransaccion::TAccion> alDeshacer;
    TGrabacionUnica *grabacion = nullptr; // the save the unit is, if any
    std::function<TConstancia()> constancia;
};
thread_local QHash<QString, TUnidad> unidades;

// Constancias::Buscar once the connection was lost: connected again, for as long as
// connecting is given (a server restarting answers within it, a silent
// network does not), so the user is told what happened rather than that it
// is not known.
std::optional<TConstancia> BuscarAlVolver(QSqlDatabase &db, const QString &clave)
{
    const QDeadlineTimer limite(Config::EsperasRed().conexion * 1000);
    for (;;) {
        try {
            TDM::VolverAConectar(db);
            return Constancias::Buscar(db, clave);
        } catch (const EZupel &) {
            if (limite.hasExpired()) throw;
            QThread::msleep(250);
        }
    }
}

void Revertir(QSqlDatabase &db)
{
    if (Dialecto::EsPostgres(db)) db.rollback();
    else QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

// The COMMIT; on failure, the error it met (the transaction is rolled back
// where the connection still answers).
std::optional<QSqlError> Comprometer(QSqlDatabase &db)
{
    if (Dialecto::EsPostgres(db)) {
        if (db.commit()) return std::nullopt;
        const QSqlError error = db.lastError();
        if (db.isOpen()) db.rollback();
        return error;
    }
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("COMMIT"))) return std::nullopt;
    const QSqlError error = q.lastError();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return error;
}

// The transaction has ended when these run: a failing action cannot undo
// it, and must not keep the others from running. It is logged, and the
// first one is raised at the end for the caller to report.
void Correr(const QList<TTransaccion::TAccion> &acciones)
{
    std::exception_ptr primera;
    for (const TTransaccion::TAccion &accion : acciones) {
        try {
            accion();
        } catch (const std::exception &e) {
            qWarning("Una tarea posterior a la transacción falló: %s", e.what());
            if (!primera) primera = std::current_exception();
        } catch (...) {
            qWarning("Una tarea posterior a la transacción falló.");
            if (!primera) primera = std::current_exception();
        }
    }
    if (primera) std::rethrow_exception(primera);
}

// For the paths that already raise the reason the transaction failed.
void CorrerSinLanzar(const QList<TTransaccion::TAccion> &acciones)
{
    try { Correr(acciones); } catch (...) {}
}

// A COMMIT that failed. A failure the server answered leaves nothing
// stored; a connection lost after the COMMIT was sent leaves the outcome
// unknown. A unit that is a save with a key asks, connected again, whether
// its key is stored (on either engine, whatever the failure: one path) and
// returns when it is (the unit is stored: the caller confirms it). Raises
// otherwise, the unit undone: the error when the save is not stored, or
// EGrabacionIncierta when it could not be found out.
void TrasUnCommitFallido(QSqlDatabase &db, const TUnidad &u, const QSqlError &error)
{
    TDM::AnotarFalla(db, error);
    const bool perdida = !db.isOpen();
    const QString mensaje = MensajeErrorBD(error, db);
    if (!u.grabacion) {
        CorrerSinLanzar(u.alDeshacer);
        if (perdida) throw EGrabacionIncierta(false, error.text());
        throw EZupel(mensaje);
    }
    std::optional<TConstancia> guardada;
    try {
        guardada = perdida ? BuscarAlVolver(db, u.grabacion->Clave()) : Constancias::Buscar(db, u.grabacion->Clave());
    } catch (const EZupel &) {
        CorrerSinLanzar(u.alDeshacer);
        throw EGrabacionIncierta(true, error.text());
    }
    if (guardada) return;
    CorrerSinLanzar(u.alDeshacer);
    throw EZupel(mensaje);
}
}

namespace {
// The keys of the run's saves whose outcome is unknown, by fingerprint: a
// window closed meanwhile leaves its key here for an identical save.
struct TInciertas {
    QMutex cerrojo;
    QHash<QString, QString> clavePorHuella;
};
TInciertas &Inciertas()
{
    static TInciertas i;
    return i;
}
}

TGrabacionUnica::TGrabacionUnica() { Renovar(); }

void TGrabacionUnica::Renovar()
{
    SeSupo();
    m_clave = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_incierta = false;
    m_hecha.reset();
}

QString TGrabacionUnica::Huella(const QString &tipo, const QVariantList &datos)
{
    QStringList partes{tipo};
    for (const QVariant &d : datos)
        partes << (d.metaType().id() == QMetaType::QDate ? d.toDate().toString(Qt::ISODate) : d.toString());
    return partes.join(QChar(0x1f));
}

void TGrabacionUnica::QuedoIncierta()
{
    m_incierta = true;
    if (m_huella.isEmpty()) return;
    TInciertas &i = Inciertas();
    const QMutexLocker l(&i.cerrojo);
    i.clavePorHuella.insert(m_huella, m_clave);
}

void TGrabacionUnica::SeSupo()
{
    TInciertas &i = Inciertas();
    const QMutexLocker l(&i.cerrojo);
    i.clavePorHuella.removeIf([this](const auto &e) { return e.value() == m_clave; });
}

void TGrabacionUnica::Averiguar(QSqlDatabase db)
{
    if (m_hecha) throw EGrabacionHecha(*m_hecha);
    if (!m_incierta && !m_huella.isEmpty()) {
        // The same save left unknown by another window: this attempt is
        // that one, under its key.
        TInciertas &i = Inciertas();
        const QMutexLocker l(&i.cerrojo);
        if (const auto e = i.clavePorHuella.constFind(m_huella); e != i.clavePorHuella.cend()) {
            m_clave = e.value();
            m_incierta = true;
        }
    }
    if (!m_incierta) return;
    if (!db.isValid()) db = TDM::Conexion();
    std::optional<TConstancia> c;
    try {
        c = Constancias::Buscar(db, m_clave);
    } catch (const EZupel &) {
        throw EGrabacionIncierta(true);
    }
    m_incierta = false;
    SeSupo();
    if (!c) return;
    m_hecha = c;
    throw EGrabacionHecha(*c);
}

bool TGrabacionesUnicas::Incierta() const
{
    return std::any_of(m_de.cbegin(), m_de.cend(), [](const auto &e) { return e.second.Incierta(); });
}

namespace {
QString TextoHecha(EGrabacionHecha::TCuando cuando, const QString &motivo)
{
    if (cuando == EGrabacionHecha::PasoPosterior)
        return QStringLiteral("La operación quedó guardada, pero falló lo que seguía a la grabación: se muestra lo guardado.")
            + (motivo.trimmed().isEmpty() ? QString() : QStringLiteral("\nMotivo: ") + motivo.trimmed());
    if (cuando == EGrabacionHecha::AlTerminar)
        return QStringLiteral("La operación quedó guardada, pero se perdió la conexión con el servidor de la base de datos "
                              "justo después: se muestra lo guardado.");
    return QStringLiteral("Esta operación ya había quedado guardada: el servidor la confirmó, pero la respuesta se perdió "
                          "con la conexión. No se guardó por segunda vez.");
}
}

EGrabacionHecha::EGrabacionHecha(const TConstancia &c, TCuando cuando, const QString &motivo)
    : EZupel(TextoHecha(cuando, motivo) + (c.recibo.isEmpty() ? QString() : QStringLiteral("\nRecibo: ") + c.recibo)), m_constancia(c)
{
}

namespace {
QString TextoIncierto(bool conClave)
{
    const QString que = QStringLiteral("Se perdió la conexión con el servidor de la base de datos cuando confirmaba la "
                                       "operación, y no se pudo saber si quedó guardada. ");
    return que + (conClave ? QStringLiteral("Vuelva a intentarla cuando el servidor responda: el programa averigua primero "
                                            "si ya quedó guardada, y en ese caso no la guarda de nuevo.")
                           : QStringLiteral("Antes de repetirla, revise si los datos ya figuran guardados."));
}
}

EGrabacionIncierta::EGrabacionIncierta(bool conClave, const QString &detalle)
    : EZupel(detalle.trimmed().isEmpty() ? TextoIncierto(conClave)
                                         : TextoIncierto(conClave) + QStringLiteral("\n\nDetalle técnico: ") + detalle.trimmed())
{
}

TTransaccion::TTransaccion() : TTransaccion(TDM::Conexion()) {}

TTransaccion::TTransaccion(QSqlDatabase db) : m_db(std::move(db))
{
    int &n = TDM::TransaccionesAbiertas(m_db.connectionName());
    m_abrio = n == 0;
    if (m_abrio) {
        try {
            Dialecto::ComenzarTransaccion(m_db);
        } catch (const EZupel &) {
            TDM::AnotarFalla(m_db, m_db.lastError());
            throw;
        }
        unidades.insert(m_db.connectionName(), TUnidad());
    }
    if (TGrabacionSentencias::Activa()) TGrabacionSentencias::AnotarTransaccion(TSentenciaGrabada::Comienzo, m_db.connectionName(), n);
    ++n;
}

TTransaccion::~TTransaccion()
{
    if (!m_terminada) {
        try { Deshacer(); } catch (...) {}
    }
}

bool TTransaccion::HayAbierta(const QSqlDatabase &db) { return TDM::TransaccionesAbiertas(db.connectionName()) > 0; }

void TTransaccion::AlConfirmar(TAccion accion)
{
    if (m_terminada) throw std::logic_error("AlConfirmar sobre una transacción terminada");
    unidades[m_db.connectionName()].alConfirmar.append(std::move(accion));
}

void TTransaccion::AlDeshacer(TAccion accion)
{
    if (m_terminada) throw std::logic_error("AlDeshacer sobre una transacción terminada");
    unidades[m_db.connectionName()].alDeshacer.append(std::move(accion));
}

void TTransaccion::UnaSolaVez(TGrabacionUnica &g, std::function<TConstancia()> constancia)
{
    if (m_terminada) throw std::logic_error("UnaSolaVez sobre una transacción terminada");
    if (!m_abrio) return;
    // An attempt whose outcome is unknown is asked about in the unit itself.
    g.Averiguar(m_db);
    TUnidad &u = unidades[m_db.connectionName()];
    u.grabacion = &g;
    u.constancia = std::move(constancia);
}

void TTransaccion::Terminar(int clase)
{
    m_terminada = true;
    int &n = TDM::TransaccionesAbiertas(m_db.connectionName());
    --n;
    if (TGrabacionSentencias::Activa())
        TGrabacionSentencias::AnotarTransaccion(TSentenciaGrabada::TClase(clase), m_db.connectionName(), n);
}

void TTransaccion::Confirmar()
{
    if (m_terminada) return;
    Terminar(int(TSentenciaGrabada::Confirmacion));
    if (!m_abrio) return;
    // Out of the record first: an action may well begin a new unit.
    const TUnidad unidad = unidades.take(m_db.connectionName());
    if (unidad.condenada) {
        Revertir(m_db);
        CorrerSinLanzar(unidad.alDeshacer);
        throw EZupel(QStringLiteral("La operación no se completó: una parte falló y se deshizo todo."));
    }
    TConstancia constancia;
    if (unidad.grabacion) {
        TGrabacionUnica &g = *unidad.grabacion;
        try {
            if (unidad.constancia) constancia = unidad.constancia();
            Constancias::Anotar(m_db, g.Clave(), constancia);
        } catch (...) {
            Revertir(m_db);
            CorrerSinLanzar(unidad.alDeshacer);
            // The key already stored (an attempt taken for not stored, whose
            // COMMIT reached the server after all): the save is that one.
            std::optional<TConstancia> hecha;
            try { hecha = Constancias::Buscar(m_db, g.Clave()); } catch (...) {}
            if (!hecha) throw;
            g.SeSupo();
            g.m_hecha = hecha;
            throw EGrabacionHecha(*hecha);
        }
    }
    if (const auto error = Comprometer(m_db)) {
        try {
            TrasUnCommitFallido(m_db, unidad, *error);
        } catch (const EGrabacionIncierta &) {
            if (unidad.grabacion) unidad.grabacion->QuedoIncierta();
            throw;
        }
    }
    if (!unidad.grabacion) {
        Correr(unidad.alConfirmar);
        return;
    }
    TGrabacionUnica &g = *unidad.grabacion;
    g.Renovar();
    Constancias::Podadas(m_db);
    try {
        Correr(unidad.alConfirmar);
    } catch (const std::exception &e) {
        // Stored all the same (a read of what was written met the connection
        // lost just after the COMMIT, or failed otherwise): the save is told
        // as stored, with its receipt, and a retry writes nothing. A lost
        // connection is named only when it is the cause.
        g.m_hecha = constancia;
        if (!m_db.isOpen()) throw EGrabacionHecha(constancia, EGrabacionHecha::AlTerminar);
        throw EGrabacionHecha(constancia, EGrabacionHecha::PasoPosterior, MotivoDe(e));
    }
}


void TTransaccion::Deshacer()
{
    if (m_terminada) return;
    Terminar(int(TSentenciaGrabada::Deshecho));
    if (!m_abrio) {
        unidades[m_db.connectionName()].condenada = true;
        return;
    }
    const TUnidad unidad = unidades.take(m_db.connectionName());
    Revertir(m_db);
    Correr(unidad.alDeshacer);
}
