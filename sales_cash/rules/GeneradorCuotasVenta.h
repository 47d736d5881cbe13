#pragma once
// A run of equal instalments for a reservation's or a sale's plan: numbered
// "<descripción> i de n" and, when asked, due month after month from the
// first due date (a day the month lacks is cut to its last day, and the
// following months go on from the cut day).
#include "sales_cash/rules/FormaDePagoVentaABM.h"
#include <QDate>
#include <QList>
#include <QStringList>

namespace GeneradorCuotasVenta {
struct TParametros {
    QString descripcion = QStringLiteral("Cuota");
    Currency monto;
    Currency honorariosInmo;
    int idMoneda = 0;
    int total = 12; // the n of "i de n", whatever range is generated
    int desde = 1;
    int hasta = 12;
    bool conVencimiento = false;
    QDate primerVto;
    Currency interesMoraDiario;
};

// The dialog's start: "Cuota", 12 of 12, first due date the 10th of this month.
TParametros ParametrosIniciales(int idMoneda);
QStringList Validar(const TParametros &p);
// Instalments desde..hasta; none when hasta < desde. Each repeats the amount,
// fees and interest (nothing is divided); without due dates the interest is 0.
// No pay date, nothing paid.
QList<FormaDePagoVentaABM::TItemPlan> GenerarCuotas(const TParametros &p);
}
