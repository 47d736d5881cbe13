// One client of the soak: a process of its own with its own connection,
// logged in as its own user of the agency, saving through the program's own
// engines, the way their windows do, as fast as it can until the time the
// parent gives:
// - a tenant payment: the contract's next payment opened, a range of two or
//   three months one time in five, a line the user adds one time in three,
//   validated and saved ("Asentar pago" without printing);
// - a cash entry or exit through the cash writer;
// - an owner payment of up to 4 collected rents the picker lists, with a
//   guaranteed month the tenant did not pay when there is none (and one
//   time in four besides);
// - an owner settlement the same way, of up to 6 rents, 3 per invoice.
// One operation in four works on the contracts every client shares (and
// their owners); the rest on the client's own.
//
// Each committed save's time (the save call alone), and each refusal and
// error by its text, go back to the parent in a JSON file.
#pragma once
#include <QChar>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace Carga {
enum TTipo { TipoPagoInquilino, TipoCaja, TipoPagoPropietario, TipoLiquidacion, CantidadTipos };
QString NombreTipo(int tipo);

// A competing save the program refused with its own message (another user
// got there first), as opposed to any other failure.
bool EsRechazo(const QString &texto);

struct TMovimientoGuardado {
    int id = 0;
    QChar tipo;
    QString monto;
};

struct TResultado {
    QList<double> latencias[CantidadTipos]; // ms of each committed save
    QMap<QString, int> rechazos, errores;   // text -> times
    int sinTrabajo = 0;   // owner operations that found nothing to pay
    int garantizados = 0; // guaranteed months written by committed saves
    int facturas = 0;     // invoices of committed settlements
    QList<TMovimientoGuardado> caja;

    QJsonObject ComoJson() const;
    static TResultado DeJson(const QJsonObject &o);
};

struct TOpcionesCliente {
    int cliente = 0; // 1..clientes
    int clientes = 0;
    quint32 semilla = 1;
    QString archivo; // where the result goes
};
// Connects, logs in, says "listo" on its output and waits for the line
// with the time to stop at (milliseconds since the epoch); then works and
// writes its result. Answers the process's exit code.
int Cliente(const TOpcionesCliente &o);
}
