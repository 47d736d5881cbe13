#pragma once
// LlenarCombo: shows a catalogue list (session/Catalogos) in a combo, after
// the window's own first rows ("-- TODOS --", "-- SIN DEFINIR --"...). A
// plain combo gets one item per row with the id as its data; a lookup combo
// bound to a field gets a (id, text) model and keeps the field's value.
// ComboMeses: the month combo of the period pickers.
#include "base/CapaVentanas.h"
#include "session/Catalogos.h"

class QComboBox;
class QWidget;

// Which row is current after filling a plain combo.
enum class TEleccionCombo {
    Primera,   // the first row
    Conservar, // the row with the id chosen before, else the first
    Ninguna,   // none
};

void LlenarCombo(QComboBox *combo, const TOpciones &opciones, const TOpciones &primeras = {},
                 TEleccionCombo eleccion = TEleccionCombo::Primera);

// A new combo of the twelve months, "Enero" to "Diciembre" (MesEnLetras),
// each with its number as data; January current.
QComboBox *ComboMeses(QWidget *padre = nullptr);
