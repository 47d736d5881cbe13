#pragma once
// The temporary-rental list: the date window, the query and its figures,
// the state texts and which menu entries each state allows.
#include "db/FilasEnCache.h"
#include <QDate>
#include <QString>
#include <memory>

namespace AlquileresTemporales {
struct TFiltro {
    QDate desde, hasta; // entry dates, both included
    bool soloActivas = true; // reserved and occupied only
};
// Two months back to eight ahead, active stays only.
TFiltro FiltroPorDefecto(const QDate &hoy = QDate::currentDate());

// The list's query with the search placeholder of the list template; binds
// :idEmpresa, :FechaDesde, :FechaHasta, :soloActivas. Sums come from grouped
// subqueries; nights and the other figures are worked out per row in C++.
QString SQLListado();
// Fills the figures of a row of SQLListado (cantDias, subTotal, total,
// pagado, saldo, textoEstado).
void CalcularFila(QVariantMap &fila);
// The rows of the window as a model (no search).
std::unique_ptr<TFilasEnCache> Listar(const TFiltro &f);

QString TextoEstado(int idEstado, const QDate &fecha);

struct TAcciones {
    bool modificar = false, ocupar = false, finalizar = false, cancelar = false, agregarServicio = false,
         asentarPagos = false, nuevo = true, eliminar = false;
};
TAcciones Acciones(bool hayFilas, int idEstado);
}
