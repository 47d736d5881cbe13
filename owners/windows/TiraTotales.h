#pragma once
// The "Total:", "Cantidad:" and "Promedio:" strip of the owner reports, in
// place of the report base's own totals, refreshed from the rows the
// report lists.
#include <QString>

class QFrame;
class QLabel;
class TConsultaLista;

class TTiraTotales {
public:
    explicit TTiraTotales(QFrame *panel);
    // Sums `columna` over what the list shows now; an error clears the strip and is shown.
    void Mostrar(const TConsultaLista &lista, const QString &columna);

    QLabel *LTotal, *LCantidad, *LPromedio;
};
