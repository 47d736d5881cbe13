#pragma once
// The "Total:", "Cantidad:" and "Promedio:" strip of the owner reports, in
// place of the report base's own totals, refreshed from the rows the
// report lists.
#include "base/CapaVentanas.h"
#include "owners/rules/TotalesInforme.h"
#include <QString>

class QFrame;
class QLabel;
class TConsultaLista;

class TTiraTotales {
public:
    explicit TTiraTotales(QFrame *panel);
    // Sums `columna` over what the list shows now; an error clears the strip and is shown.
    void Mostrar(const TConsultaLista &lista, const QString &columna);
    // From the totals the list carries on its rows (columns `total` and `cantidad`).
    void MostrarDeLasFilas(const TConsultaLista &lista, const QString &total, const QString &cantidad);

    QLabel *LTotal, *LCantidad, *LPromedio;

private:
    void Poner(const TotalesInforme::TTotales &totales);
};
