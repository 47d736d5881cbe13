#pragma once
// What the owner settlement window decides without its widgets: when the
// VAT panel shows, the period a new settlement proposes, the manual text's
// limit and counter, the print caption of a saved one, and the window's
// messages. The settlement itself (rents, invoices, lines, the save) is the
// engine's (MDLiquidacionPropABM).
#include "owners/rules/MDLiquidacionPropABM.h"
#include "base/Fallos.h"
#include <QDate>
#include <QString>

namespace LiquidacionPropABM {
// The VAT panel shows only without a collecting entity and when the
// company invoices VAT; the rate is then the engine's rule (the company's).
bool PanelIvaVisible(int idRecaudadora);
// A new settlement: this month, and a range that would end next month in
// the same year (none in December: mesHasta 0).
TPeriodoLiquidacion PeriodoPropuesto(const QDate &hoy);
// The manual detail is stored in the invoice's observations: 255 characters.
inline constexpr int MaxDetalleLibre = 255;
QString CortarDetalleLibre(const QString &texto);
QString TextoCaracteresUsados(int cantidad); // "n Caracteres usados."
// "Imprimir factura seleccionada | Original + n Copia".
QString TextoImprimirFactura(int copias);

inline const QString SinPropietario = QStringLiteral("Debe seleccionar el propietario.");
inline const QString SinAlquileres = QStringLiteral("Debe seleccionar los alquileres pagos que desea liquidarle al propietario.");
inline const QString NoEsFactura = QStringLiteral("El ingreso no es una factura.");
inline const QString NoEsFacturaImprimir = QStringLiteral("El ingreso seleccionado no es una factura.");
inline const QString PreguntaGarantizado =
    QStringLiteral("ATENCION! Esta operación significa que el inquilino NO se acercó a abonar el mes y usted igualmente desea pagarle "
                   "a propietario.\r¿Realmente es lo que quiere hacer?");
inline const QString PreguntaConfirmar = QStringLiteral("¿ Confirma realizar la liquidación para el mes indicado ?");
inline const QString PreguntaIngresoEnFactura = QStringLiteral("¿El ingreso se debe imprimir en la factura?");
inline const QString PreguntaEgresoEnFactura = QStringLiteral("¿El egreso se debe imprimir en la factura?");
inline const QString PreguntaEliminarIngreso = QStringLiteral("¿ Realmente desea ELIMINAR el ingreso seleccionado ?");
inline const QString PreguntaEliminarEgreso = QStringLiteral("¿ Realmente desea ELIMINAR el egreso seleccionado ?");
inline const QString PreguntaResumen = QStringLiteral("Se generó correctamente la liquidación, desea imprimir el resumen ?");
inline const QString AvisoNoEnFactura = QStringLiteral("Este concepto no se incluirá en la impresión de la factura para el propietario.");
inline const QString FalloGuardar = FalloDeOperacion();
}
