#pragma once
// A condominium's monthly settlement. Generar builds it in memory: the
// unsettled expenses of the period, each class total split among the units
// by their coefficients so the shares add up exactly, every unit's carried
// debt and interest at the settlement date (the one charge rule), and, when
// the agency uses it, the owner's current-account credit. Asentar posts it in
// one transaction: header, lines, expense links and marks, one charge per
// unit and the owners' debits for the credit used. Only a condominium's latest
// settlement is deleted, and with it everything it wrote.
#include "base/Currency.h"
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>

// The settlement window: a new settlement built to be posted, or a posted one shown.
enum class TModoLiquidacionConsorcioABM { Alta, Detalle };

namespace LiquidacionConsorcioABM {
struct TParametros {
    int idConsorcio = 0;
    QDate fecha;            // the settlement date
    QDate desde, hasta;     // the expense period, both included
    int mes = 0, anio = 0;  // the month settled
    QDate primerVto;
    QDate segundoVto;       // null without a second due date
};

struct TLinea {
    int idUnidadFuncional = -1; // -1: an imported code that matched no unit
    int numero = 0;
    QString ubicacion;
    int idPropietario = -1;     // -1: an imported code that matched no person
    QString propietario;
    Currency coeficiente;
    Currency comunes, extra, fondo, otros, deuda, mora, total;
    void Recalcular() { total = comunes + extra + fondo + otros + deuda + mora; }
};

// Credit of an owner used by the settlement: a debit on the owner's account.
struct TRetiro {
    QString ubicacion;
    int idPropietario = 0;
    Currency monto;
};

struct TEgresoLiquidado {
    int idEgreso = 0;
    QDate fecha;
    QString concepto;
    Currency comunes, extra, fondo, otros;
    bool excluido = false;
};

struct TLiquidacion {
    int idLiquidacion = 0; // 0 until posted
    int ultimaAlGenerar = 0; // the condominium's latest settlement when this one was built (0: none)
    TParametros p;
    QString nombreConsorcio, direccion;
    int decimalesCoef = 2; // the condominium's coefficient decimals
    Currency interesVto, interesVto2;
    bool aplicaVto2 = false;
    Currency saldoAnterior;
    QString notas;
    QList<TLinea> lineas;
    QList<TEgresoLiquidado> egresos;
    QList<TRetiro> retiros;
};

// The shares of a class total by the units' coefficients (percent, null 0).
// When the coefficients add up to 100 % up to the rounding of their four
// decimals, the shares add up to the total; when the register is short or
// long, to the total times the coefficients' sum, rounded once.
QList<Currency> Prorratear(Currency total, const QList<Currency> &coeficientes);

// The decimals the lines' coefficients are shown with, one format for the
// column and its total: the most any line needs, never fewer than
// `decimales` (the condominium's) as far as coefficients are stored.
int DecimalesCoeficientes(const TLiquidacion &l, int decimales);

// "Correspondiente al mes de Mayo de 2024".
QString TextoPeriodo(int mes, int anio);
// "Liquidación Mayo de 2024", the concept of the units' charges.
QString ConceptoCargo(int mes, int anio);

// Builds a new settlement (nothing written). EZupel when the condominium is
// not one of the company's.
TLiquidacion Generar(const TParametros &p, QSqlDatabase db = {});
// Every line takes the amount typed for each chosen class (comunes, extra,
// fondo, otros, deuda, mora), the same for every unit; totals recomputed.
void AjusteMasivo(TLiquidacion &l, const std::array<bool, 6> &clases, const std::array<Currency, 6> &importes);

// Posts the settlement and answers its id (also set in l). Refused before
// writing anything while a line has no unit or owner; refused and rolled back
// whole when another user settled one of its expenses meanwhile, or posted
// another settlement of the condominium since this one was built (its
// carried debts and credits would be stale). The charges and debits join the
// same transaction.
int Asentar(TLiquidacion &l);
// A posted settlement as it was written ("D"); EZupel when it does not exist.
TLiquidacion Cargar(int idLiquidacion, QSqlDatabase db = {});
// Writes only the notes of a posted settlement.
void GuardarNotas(int idLiquidacion, const QString &notas);
// Whether the settlement is its condominium's latest.
bool EsLaUltima(int idLiquidacion);
// Deletes the condominium's latest settlement with its charges, their
// payments, its owners' debits, lines and links, and frees its expenses, in
// one transaction. Refused for any earlier one.
void Eliminar(int idLiquidacion);

QString MensajeLineasSinUnidad();
QString MensajeGastosYaLiquidados();
QString MensajeOtraLiquidacion();
QString MensajeSoloLaUltima();
QString ConfirmarEliminar();
QString MensajeGenerada();
QString MensajeEliminada();
}
