#pragma once
// The start screen's figures: one query returning the thirteen counts of a
// company and user on a date, and the worker that runs it on a connection
// of its own so the main window never waits for the database.
//
// What each figure counts:
// - persons, properties, sales and condominiums: the company's rows;
// - available properties: those in state "available";
// - active contracts: `activo` on;
// - contracts with debt (and their distinct tenants, "morosos"): active
//   contracts with a guaranteed month the tenant has not settled, or whose
//   next due date (the last payment's, or the first due date when nothing
//   was paid) is before the date;
// - events: the user's pending events on the date, and before it;
// - active requests: `activa` on;
// - images to synchronise: the company's images never uploaded;
// - contracts about to end: active contracts ending from the date up to the
//   company's warning months later.
// A table still empty counts 0.
#include <QDate>
#include <QMetaType>
#include <QSqlDatabase>
#include <QThread>

struct TCifrasDashboard {
    int cantPersonas = 0, morosos = 0, cantInmuebles = 0, cantInmueblesDisponibles = 0, cantAlquileres = 0,
        cantAlquileresConDueda = 0, cantVentas = 0, cantEventos = 0, cantEventosAnteriores = 0, cantConsorcios = 0,
        cantSolicitudes = 0, cantImgNoSincronizadas = 0, contratosAVencer = 0;
    bool operator==(const TCifrasDashboard &) const = default;
};
Q_DECLARE_METATYPE(TCifrasDashboard)

// What the query needs, copied on the interface thread before a run.
struct TPedidoDashboard {
    int idEmpresa = 0;
    int idUsuario = 0;
    QDate fecha;
    int mesesAviso = 1; // cantMesesAvisoVtoContrato
};

namespace DatosDashboard {
// The contracts in debt, one definition for the start screen and the
// contract list (whose overdue filter the start screen's figure opens):
// active with its next due date (ProximoVencimiento) before the date, or
// owing a balance (V_SaldosAlquileres, compared at 1/10000 so a binary
// residue never counts). The condition reads A (the contract), PV.ultimoVto
// and S.saldo, which the joins provide; the caller excludes archived
// contracts and names the date parameter.
QString JoinsAlquilerConDeuda();
// The contract's next due date as the list shows it: the latest paid due
// date, the first due date when nothing is paid, and never a day before the
// contract's start (no debt runs before it, whatever a stored first due date
// says). Reads A and PV.ultimoVto.
QString ProximoVencimiento();
QString CondicionAlquilerConDeuda(const QString &parametroFecha);
// The same three for a reader that shows a few contracts of many (a list's
// page), without the joins: the next due date and the balance of the
// contract A of each row, as subqueries the engine works out only for the
// rows it returns, each reading that contract's payments alone by the
// payments' index by contract (V_SaldosDePagos for the balance). The
// condition, for a filter that goes through every contract anyway, takes
// the contracts owing a balance as one set (V_SaldosAlquileres, grouped
// once) and the next due date contract by contract.
QString ProximoVencimientoDelContrato();
QString SaldoDelContrato();
QString CondicionDeudaDelContrato(const QString &parametroFecha);
// Runs the one query on the given connection; raises EZupel on failure.
TCifrasDashboard Leer(const QSqlDatabase &db, const TPedidoDashboard &pedido);
// Its text, for the benchmark's query plan.
QString Consulta(const QSqlDatabase &db);
}

// One run of the query on a connection of its own. The result goes back as
// a queued signal carrying the run's generation number, so the window can
// drop a result that a newer run or a closed session has made stale. The
// worker touches nothing of the interface thread.
class TTDatosDashboard : public QThread {
    Q_OBJECT
public:
    TTDatosDashboard(quint64 generacion, const TPedidoDashboard &pedido, QObject *parent = nullptr);
    quint64 Generacion() const { return m_generacion; }

signals:
    void Listo(quint64 generacion, const TCifrasDashboard &cifras);
    void Fallo(quint64 generacion, const QString &error);

protected:
    void run() override;

private:
    quint64 m_generacion;
    TPedidoDashboard m_pedido;
};
