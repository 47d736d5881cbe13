#pragma once
// One save, one transaction. The guard begins a transaction on the
// connection, or joins the one already open on it (a routine called during a
// save never begins or commits on its own); only the outermost guard commits.
// A guard destroyed without Confirmar() rolls the whole transaction back.
//
// The open transaction of a connection is one unit of work: what must happen
// once it is final (cached rows becoming the loaded state, an engine taking
// the new ids) is registered with AlConfirmar, what must be put back when it
// is undone with AlDeshacer. Only the outermost guard runs them, so a routine
// that joined a caller's save sees its work confirmed when the caller really
// commits, and left pending (retryable whole) when the caller rolls back.
// An action that captures an object which may die before the unit ends goes
// through that object's TTestigoDeVida (base/TestigoDeVida.h).
//
// A COMMIT that gets no answer (the connection was lost after it was sent)
// leaves the outcome unknown: the server may have stored the save or not. A
// save that must never be stored twice (money taken in or paid out) is made
// a TGrabacionUnica (below): its key is written inside the unit, so once
// connected again the program asks whether that key is stored and tells the
// truth, and a retry of the same save finds it and writes nothing.
#include "db/Constancias.h"
#include "base/Error.h"
#include <QSqlDatabase>
#include <QVariantList>
#include <functional>
#include <map>
#include <optional>


// A save that may be stored at most once, kept by the object the save
// belongs to (a window's engine) from its first attempt until one is
// confirmed: every attempt is the same save under the same key. After a
// confirmed attempt the key is a new one (a later save is another save).
//
// The key of an attempt whose outcome is unknown outlives its window: the
// program keeps it for the run with the save's fingerprint (what it would
// write: its kind, the record, the amounts, the date, the person). A save
// with the same fingerprint tried from another window (the cashier closed
// the first one and typed the same entry again) takes that key instead of
// a fresh one, so it is found stored rather than stored twice.
class TGrabacionUnica {
public:
    TGrabacionUnica();
    const QString &Clave() const { return m_clave; }
    // An attempt whose COMMIT got no answer, and whose outcome could not be
    // found out since.
    bool Incierta() const { return m_incierta; }
    // What the next attempt would write, set before it is tried (before
    // Averiguar). Empty: the save is found again only by its own window.
    void SetHuella(const QString &huella) { m_huella = huella; }
    const QString &Huella() const { return m_huella; }
    // A fingerprint made of the save's kind and the values that tell it
    // from another (amounts as text, dates as ISO dates).
    static QString Huella(const QString &tipo, const QVariantList &datos);
    // Before the save is tried again (before checks that would take the
    // save already stored for another user's): when an attempt's outcome is
    // unknown, here or in another window with the same fingerprint, asks the
    // database. Raises EGrabacionHecha when it is stored,
    // EGrabacionIncierta when it still cannot be told; otherwise returns and
    // the save may run.
    void Averiguar(QSqlDatabase db = {});
    // A window that stays open once its save is stored (found stored, or
    // told stored after its COMMIT) and may save again: what it saves next
    // is another save, under a new key.
    void Nueva() { Renovar(); }

private:
    friend class TTransaccion;
    void Renovar();
    void QuedoIncierta();
    void SeSupo();
    QString m_clave;
    QString m_huella;
    bool m_incierta = false;
    std::optional<TConstancia> m_hecha; // found stored: every attempt now says so
};

// The once-only saves of a window that saves several records (an instalment
// of a sale, a unit's charge), one save each: the same record's attempts
// share a key, another record's never do.
class TGrabacionesUnicas {
public:
    TGrabacionUnica &De(qint64 registro) { return m_de[registro]; }
    // Whether any of them has an attempt whose outcome is unknown.
    bool Incierta() const;

private:
    std::map<qint64, TGrabacionUnica> m_de;
};

// The save was stored: by an attempt whose answer was lost (nothing was
// written now), or by this one, whose COMMIT was answered but whose work
// after it (reading back what it wrote) met the connection lost just after
// (AlTerminar) or failed with the connection still open (PasoPosterior, told
// with its reason). The text says so, with its receipt.
class EGrabacionHecha : public EZupel {
public:
    enum TCuando { AntesDeAhora, AlTerminar, PasoPosterior };
    explicit EGrabacionHecha(const TConstancia &c, TCuando cuando = AntesDeAhora, const QString &motivo = {});
    const TConstancia &Constancia() const { return m_constancia; }

private:
    TConstancia m_constancia;
};

// The COMMIT got no answer and the program could not find out whether the
// save was stored: the text says so and how to go on.
class EGrabacionIncierta : public EZupel {
public:
    explicit EGrabacionIncierta(bool conClave, const QString &detalle = {});
};

class TTransaccion {
public:
    explicit TTransaccion(QSqlDatabase db);
    TTransaccion(); // the program's connection
    ~TTransaccion();
    TTransaccion(const TTransaccion &) = delete;
    TTransaccion &operator=(const TTransaccion &) = delete;

    void Confirmar();           // commit (outermost guard only)
    void Deshacer();            // roll back now

    using TAccion = std::function<void()>;
    // Run once, in order of registration, after the outermost COMMIT
    // succeeded. Every action runs even if one fails (the data is committed
    // and stays so); the first failure is raised once all have run, or, in
    // a save made UnaSolaVez, EGrabacionHecha (the save is stored).
    void AlConfirmar(TAccion accion);
    // Run once when the unit is rolled back: a guard destroyed without
    // Confirmar, Deshacer, a doomed or a failed COMMIT.
    void AlDeshacer(TAccion accion);
    // Makes the unit the save `g`, on the guard that began it (a guard that
    // joined a caller's save leaves that to the caller's own): its key is
    // written in the unit with what `constancia` answers just before the
    // COMMIT. When an earlier attempt of `g` has an unknown outcome it is
    // looked up first, and EGrabacionHecha is raised when it is stored.
    void UnaSolaVez(TGrabacionUnica &g, std::function<TConstancia()> constancia);
    // True for the outermost guard: it began the transaction and its
    // Confirmar() commits; false for a guard that joined one already open.
    bool AbrioLaTransaccion() const { return m_abrio; }
    static bool HayAbierta(const QSqlDatabase &db);

private:
    void Terminar(int clase); // this guard's end: the count, the recording

    QSqlDatabase m_db;
    bool m_abrio = false;
    bool m_terminada = false;
};
