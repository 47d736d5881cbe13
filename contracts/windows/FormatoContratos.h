#pragma once
// Small display helpers shared by the contract windows.
#include "base/CapaVentanas.h"
#include "base/Currency.h"

class TFloatEdit;
class QWidget;

// Puts an amount in a numeric edit exactly, with at least two decimals (the
// edit's own setter takes a binary double).
void MostrarImporte(TFloatEdit *edit, Currency importe);
// A dialog whose only way out is closing: no accept, cancel reads "Cerrar".
class TFDialogoBase;
void SoloCerrar(TFDialogoBase *dialogo);
