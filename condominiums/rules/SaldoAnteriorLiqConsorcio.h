#pragma once
// The balance a condominium's previous month left: the settlement of the
// month before (the latest when there are several), the payments of the
// condominium's charges dated in that settlement's expense period, less the
// expenses it took, plus the balance it carried itself.
#include "base/Currency.h"
#include <QDate>
#include <QSqlDatabase>

namespace SaldoAnteriorLiqConsorcio {
struct TSaldoAnterior {
    int mes = 0, anio = 0;  // the month looked at
    bool hayLiquidacion = false;
    QDate desde, hasta;
    Currency saldoAnterior, egresos, ingresos, saldo;
};
// The month before mes/anio (December of the year before for January).
TSaldoAnterior Calcular(int idConsorcio, int mes, int anio, QSqlDatabase db = {});
}
