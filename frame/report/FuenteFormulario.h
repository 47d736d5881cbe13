#pragma once
// The faces of printed stationery: Liberation Sans and Liberation Serif,
// metric-compatible with the sans and serif faces pre-printed forms are
// designed for, so printed values land in the form's boxes. DejaVu takes
// their place only on a machine without Liberation (fonts-liberation2).
#include <QFont>

QFont FuenteFormulario(double puntos, bool negrita = false, bool cursiva = false, bool serif = false);
