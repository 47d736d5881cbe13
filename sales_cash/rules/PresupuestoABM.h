#pragma once
// A quote: a free document for a client (date, detail, amounts as text, a
// total, optionally the collecting entity that receives the money). With
// "Incluir en movimiento de caja" ticked the cash book counts its total as
// money received under its entity; the quote itself writes nothing else.
// The list's query and delete, the record's checks and its save (one
// transaction), and which printed layout the company's tenant receipt
// setting gives.
#include "base/Currency.h"
#include "session/Catalogos.h"
#include <QDate>
#include <QString>

// The quote dialog: new, changed or shown.
enum class TModoPresupuestoABM { Alta, Modificacion, Detalle };

namespace PresupuestoABM {
struct TPresupuesto {
    int idPresupuesto = 0;
    QDate fecha;
    int idPersona = 0; // 0: no client chosen
    QString detalle;
    QString detalleImportes;
    Currency total;    // a blank total is 0
    bool incluirEnCaja = false;
    int idRecaudadora = -1; // -1 none
};

QString Titulo(TModoPresupuestoABM modo);
// A new quote: dated today, not counted in the cash.
TPresupuesto Nuevo();
// The stored quote of the current company; raises EZupel when there is none.
TPresupuesto Cargar(int idPresupuesto);
// "- " lines for TFMensajes; empty when the quote can be saved.
QString Validar(const TPresupuesto &p);
// Writes the quote in one transaction (insert when new, update otherwise);
// returns its id. Raises EZupel and writes nothing on failure.
int Guardar(const TPresupuesto &p, TModoPresupuestoABM modo);

// The list: every quote of the company joined to its client, with the
// detail's first 300 characters as plain text (ResumenDetalle).
QString SQLListado();
// Deletes the quote of the current company; raises EZupel.
void Eliminar(int idPresupuesto);
QString PreguntaEliminar(const QString &cliente);
// The entities a quote may name: the company's that add to the cash as an
// entry, by name.
TOpciones Recaudadoras();

// The printed layout by the company setting idFormatoImpPagoInq.
enum class TFormato { Generico, Preimpreso, NoDisponible };
TFormato FormatoDe(int idFormatoImpPagoInq);
}
