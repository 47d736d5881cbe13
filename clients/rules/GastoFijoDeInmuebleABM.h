#pragma once
// The rules of the fixed-expense dialog: how its boxes follow each other
// (paid to the owner, transfer to the owner's settlement, "transfer the
// amount", commission) and how they become the stored flags. The dialog
// holds a TCajas; the window only mirrors it.
#include "clients/rules/MDInmuebles.h"

namespace GastoFijoDeInmuebleABM {
inline const QString MensajeFalta = QStringLiteral("Por favor indique el gasto y el monto correspondiente.");

struct TCajas {
    int idGastoFijoGenerico = 0; // 0: none chosen
    QString descripcion;
    Currency monto, porcentaje;
    bool trasladar = false;       // "Trasladar el gasto a la liquidación del propietario."
    bool pagado = false;          // "Se entrega pagado al propietario"
    bool trasladarMonto = false;  // "Trasladar monto a liquidación del propietario"
    bool trasladarMontoVisible = true;
    bool incluirEnComision = false;
    bool calculaPorcentaje = false;
    bool solicitarComprobante = false;
    std::array<bool, 12> meses{};
    bool GrupoVisible() const { return trasladar; }
};

// A new expense: every month.
TCajas Nuevo();
// The boxes of a stored expense.
TCajas Desde(const TGastoFijoDeInmueble &gasto);
// The paid box was clicked (its new state is already in `c`).
void PagadoCambiado(TCajas &c);
// The transfer box was clicked (its new state is already in `c`).
void TrasladarCambiado(TCajas &c);
// "Aplica en todos los meses" (it never clears them).
void TodosLosMeses(TCajas &c);
// The record the accept builds: transfer flags only while the transfer box is on.
TGastoFijoDeInmueble Registro(const TCajas &c);
}
