#pragma once
// Price adjustments of a sale paid in instalments: from what the buyer still
// owes (the amounts of the instalments with a balance), a chain of
// percentage lines reaches a final value, which is spread equally, in whole
// units, over those instalments, replacing their amounts. Confirmed in one
// transaction; an adjustment cannot be undone.
#include "base/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The adjustment dialog: a new adjustment of the sale or a stored one shown.
enum class TModoAjustePrecioVentaABM { Alta, Detalle };

namespace AjustePrecioVentaABM {
struct TAjuste {
    int idAjuste = 0;
    int idVenta = 0;
    QDate fecha;
    Currency valorOrigen; // saldoAlaFecha
    Currency valorFinal;  // saldoGenerado
    int idMonedaRef = 2;
    Currency cotizacionRef;
    QString obs;
    QString usuario;
};
struct TLinea {
    QString descripcion;
    Currency valorBase;
    Currency ajuste; // percent
    Currency valorFinal;
};

QString Titulo(TModoAjustePrecioVentaABM modo);
QString TextoSinAjustes();
// The sale's adjustments by date.
QList<TAjuste> Historial(int idVenta);
TAjuste Cargar(int idAjuste);
QList<TLinea> Lineas(int idAjuste);

// The amounts of the instalments that still owe: what an adjustment replaces.
Currency ValorOrigen(int idVenta);
// A new adjustment: today, origin and final preset to ValorOrigen, reference
// currency 2.
TAjuste Nuevo(int idVenta);

// A line over `base`: final = base + base × percent / 100.
TLinea NuevaLinea(const QString &descripcion, Currency base, Currency porcentaje);
QStringList ValidarLinea(const TLinea &l);
QString PreguntaEliminarLinea();
// The base of the next line and the adjustment's final value: the last
// line's final value, or the origin without lines.
Currency UltimoValorFinal(const QList<TLinea> &lineas, Currency origen);

// An instalment in the preview.
struct TCuotaAjustada {
    int idFormaDePago = 0;
    QString descripcion;
    QDate fechaVto, fechaPago;
    Currency monto;
    Currency nuevoMonto; // whole units; the current amount when not pending
    bool pendiente = false;
};
struct TVistaPrevia {
    int cuotasPendientes = 0;
    Currency importePorCuota; // final / n at 1/10000
    QList<TCuotaAjustada> cuotas;
};
// final / n rounded once to whole units, halves to the even unit.
Currency MontoPorCuota(Currency valorFinal, int cuotas);
TVistaPrevia VistaPrevia(int idVenta, Currency valorFinal);
QString PreguntaConfirmar();
// One transaction: the adjustment row, its lines, and every instalment still
// owing (as it stands now) with its new amount. Returns the adjustment's id;
// raises EZupel, writing nothing. Refused when nothing is owed.
int Confirmar(const TAjuste &a, const QList<TLinea> &lineas);
}
