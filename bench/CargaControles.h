// The money invariants the soak checks at the end, by statements on the
// database (on the program's connection, as the agency), against what the
// clients say they committed.
#pragma once
#include "CargaCliente.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace Carga {
struct TControl {
    explicit TControl(const QString &n) : nombre(n) {}
    QString nombre;
    qint64 fallas = 0;
    QStringList ejemplos; // the first few, to read
};

// What the clients committed, summed.
struct TConfirmado {
    int guardados[CantidadTipos] = {};
    int garantizados = 0, facturas = 0;
    QList<TMovimientoGuardado> caja;
};

QList<TControl> Controlar(int empresa, const TConfirmado &confirmado);
}
