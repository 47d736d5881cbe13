#pragma once
// Advances: money a tenant hands over ahead of a month's payment, recorded
// against a month and year of the contract. The payment of that month
// deducts it and marks it applied (idPagoAplicado); only a pending advance
// may be deleted. Saving checks nothing on purpose: an advance with an empty
// concept or an amount of 0 is taken as the user typed it.
#include "base/Currency.h"
#include "report/ComprobanteGenerico.h"
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TAlquiler;

namespace AdelantosAlquiler {
inline constexpr int LargoDescripcion = 50;
inline const QString YaAplicado = QStringLiteral("No se puede eliminar un concepto ya aplicado");

struct TAdelanto {
    int idAdelanto = 0; // 0: not stored yet
    int idAlquiler = 0;
    QDate fecha;
    QString descripcion;
    Currency monto;     // may be negative
    int mes = 1;        // 1-12
    int anio = 0;
    QVariant idPagoAplicado; // null while pending
    bool Aplicado() const { return !idPagoAplicado.isNull(); }
    // "Aplicado" or "Aún no aplicado".
    QString Estado() const;
};

// Inserts the advance with the audit columns and answers its id. Joins the
// transaction open on db; alone it is its own.
int Guardar(const TAdelanto &a, QSqlDatabase db = {});
// The contract's advances, newest first; with soloPendientes only those no
// payment applied yet.
QList<TAdelanto> Listar(int idAlquiler, bool soloPendientes, QSqlDatabase db = {});

// The advances of one contract as the list shows them, with the deletions
// not yet written. Loading again discards them.
class TListaAdelantos {
public:
    void Cargar(int idAlquiler, bool soloPendientes, QSqlDatabase db = {});
    const QList<TAdelanto> &Filas() const { return m_filas; }
    // Takes the row off the list as a pending deletion; EZupel(YaAplicado)
    // for an applied one, which stays.
    void Quitar(int fila);
    bool HayCambios() const { return !m_eliminados.isEmpty(); }
    // Writes the pending deletions in one transaction (joining one open on
    // db). An advance applied meanwhile by a payment is refused with
    // YaAplicado and nothing is deleted.
    void Aplicar(QSqlDatabase db = {});
    // After the commit: the deletions are written.
    void Confirmado() { m_eliminados.clear(); }

private:
    QList<TAdelanto> m_filas;
    QList<int> m_eliminados;
};

// The generic receipt of an advance: the tenant's name and address (no
// locality), the concept, the date and the amount without its sign.
TDatosComprobante Comprobante(const QString &inquilino, const QString &direccion, const TAdelanto &a, const QDate &fecha);
}
