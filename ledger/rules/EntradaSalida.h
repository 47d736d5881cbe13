#pragma once
// The agency's extra cash movements (table ENTRADA_SALIDA): money that enters
// or leaves the cash outside the other money tables. Every part of the
// program that books such a movement (the cash window, a rental
// reservation, the scheduled concepts, the fixed expenses, a partner's
// withdrawal) writes it here, so the rules of a row hold in one place:
// - the kind ('E' money in, 'S' money out) is always given explicitly and
//   the amount is stored positive: the kind gives its sign wherever rows are
//   summed, so an exit never carries a negative amount;
// - a row whose idCierre is set belongs to a closed cash and is never
//   modified nor deleted (the program never writes idCierre);
// - the writes join the transaction under way on the program's connection
//   (TTransaccion) and never commit one of their own; called alone, each is
//   its own transaction.
#include "base/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class TLecturaAdelante;

namespace EntradaSalida {
inline constexpr QChar Entrada = u'E';
inline constexpr QChar Salida = u'S';
// The time of a movement left blank, as it is stored.
inline const QString HoraVacia = QStringLiteral("  :  ");
// The largest amount a movement may carry.
inline const Currency MontoMaximo = Currency::FromInt(999999999);
inline constexpr int LargoConcepto = 250;

struct TMovimientoCaja {
    QDate fecha;
    QString hora;                // "HH:mm", or blank ("" or "  :  ")
    QChar movimiento = Entrada;  // 'E' or 'S'
    QString concepto;
    Currency monto;              // never negative
    int idRecaudadora = -1;      // the collecting entity; -1 (or 0) none
    int idGastoFijoEmpresa = -1; // the agency fixed expense paid; -1 none
};

// A stored movement as the lists show it.
struct TFilaCaja {
    int idEntradaSalida = 0;
    TMovimientoCaja datos;
    bool cerrada = false; // idCierre is set
};

// The movement that books an amount whose sign says where the money goes:
// an entry of the amount when it is above 0, otherwise an exit of the amount
// negated. Dated today at the current time; the caller fills the concept and
// the entity.
TMovimientoCaja MovimientoDeImporte(Currency importe);

// Checks a movement before it is written; raises EZupel with the reason (a
// kind other than 'E'/'S', a null date, an amount below 0 or above
// 999 999 999, a time that is neither "hh:mm" from 00:00 to 23:59 nor blank).
void Verificar(const TMovimientoCaja &m);
// "hh:mm" as stored: a valid time keeps its text, a blank one becomes
// "  :  "; anything else raises EZupel.
QString HoraParaGuardar(const QString &hora);

// Writes a new movement of the current company; returns its id. The concept
// is cut at 250 characters. Raises EZupel.
int Insertar(const TMovimientoCaja &m);
// Rewrites the date, time, concept, amount, entity and fixed expense of a
// movement of the current company; the kind never changes. A closed row is
// refused ("No puede modificar la Entrada, ..."), a missing one raises
// "No se pudieron encontrar los datos requeridos!". Raises EZupel.
void Modificar(int idEntradaSalida, const TMovimientoCaja &m);
// Deletes a movement of the current company; refuses a closed or missing
// row as Modificar does.
void Eliminar(int idEntradaSalida);

// The stored movement of the current company; raises "No se pudieron
// encontrar los datos requeridos!" when there is none.
TFilaCaja Cargar(int idEntradaSalida);

// The refusals of a closed row, by action ('M' modify, 'E' delete) and kind.
QString TextoCerrada(QChar accion, QChar movimiento);

// What the cash window and its listing show: the company's movements dated
// from `desde` to `hasta`, of one collecting entity (-1: every movement,
// with or without an entity; a movement without entity shows only there).
struct TFiltroCaja {
    QDate desde;
    QDate hasta;
    int idRecaudadora = -1;
};
// The list of one kind ('E' or 'S'), by date and time: its SQL text and its
// parameters. Columns idEntradaSalida, Fecha, Hora, Concepto, Monto,
// idRecaudadora, idCierre, Movimiento, idGastoFijoEmpresa.
QString SQLLista();
QVariantMap ParametrosLista(const TFiltroCaja &f, QChar movimiento);
// The same rows read at once.
QList<TFilaCaja> Filas(const TFiltroCaja &f, QChar movimiento);

struct TTotalesCaja {
    Currency entradas;
    Currency salidas;
    Currency Total() const { return entradas - salidas; }
};
TTotalesCaja Totales(const TFiltroCaja &f);

// The printed listing's rows: both kinds, by date; `importe` is the amount
// with the kind's sign (negative for an exit).
struct TFilaListadoCaja {
    QDate fecha;
    QString hora;
    QString tipo; // "Entrada" or "Salida"
    QString concepto;
    Currency importe;
};
// The same rows read forward, one at a time, on a reading connection: what
// the printed listing holds is the rows of the page it lays out.
class TLecturaListado {
public:
    explicit TLecturaListado(const TFiltroCaja &f);
    ~TLecturaListado();
    TLecturaListado(const TLecturaListado &) = delete;
    TLecturaListado &operator=(const TLecturaListado &) = delete;
    // The next row; false after the last one.
    bool Siguiente(TFilaListadoCaja &fila);

private:
    std::unique_ptr<TLecturaAdelante> m_q;
};
// Every row at once.
QList<TFilaListadoCaja> Listado(const TFiltroCaja &f);
}
