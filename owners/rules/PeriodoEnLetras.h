#pragma once
// The text of a settled or paid period, as the owners' listings, receipts and
// settlements print it: one month ("Enero de 2024"), or a range of months
// ("Enero ... Marzo de 2024"), whose years, when they differ, follow the
// months as "2023 ... 2024". The texts differ only in what joins the months
// to their year or years, which each form names.
#include <QString>

struct TFormaPeriodo {
    QString deAnio = QStringLiteral(" de ");  // before the one year: " de " or " "
    QString deAnios = QStringLiteral(" de "); // before the two years of a range across years
};

// From (mes, anio) to (mesHasta, anioHasta) when `rango`, else the one month.
QString PeriodoEnLetras(int mes, int anio, int mesHasta, int anioHasta, bool rango, const TFormaPeriodo &forma = {});
