/*
 * Draws the base receipt sheet and supplies the texts, dates, lines and balances that the layouts'
 * builders share. The base constructor creates named elements, and the setters write to them by
 * name, so a layout that drops the base's bands must recreate the names it wants filled. The free
 * functions keep no state: they work from the payment record and the contract, and some fall back
 * on stored data when the record lacks a value. For the detail, Lineas picks the source and
 * LineasConTope then adapts the result to the billable cap.
 */
#include "collections/rules/ReciboInquilino.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "collections/rules/Saldos.h"
#include "contracts/rules/Alquiler.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"


TFImpresionPagoInqBase::TFImpresionPagoInqBase()
{
    // The 169 mm width less two 10 mm margins leaves 149 mm, which is where the rule and the right
    // edge of the total end.
    tamano = QPageSize(QSizeF(169, 200), QPageSize::Millimeter, QStringLiteral("Recibo"), QPageSize::ExactMatch);
    margenes = QMarginsF(10, 10, 10, 10);
    titulo = QStringLiteral("Recibo de inquilino");
    AplicarMargenes();
    TBanda &t = AgregarBanda(TTipoBanda::Titulo, 70.6, QStringLiteral("QRBand1"));
    // The captions are created hidden and without a name, so the setters that look elements up by
    // name cannot reach them.
    const auto rotulo = [&](const QString &texto, double x, double y) {
        t.Texto(QString(), QRectF(x, y, 20, 5), texto, FuenteFormulario(10)).visible = false;
    };
    rotulo(QStringLiteral("Señor:"), 5, 30);
    rotulo(QStringLiteral("Domicilio:"), 5, 36);
    rotulo(QStringLiteral("Localidad:"), 5, 42);
    rotulo(QStringLiteral("Cuit:"), 5, 48);
    rotulo(QStringLiteral("IVA"), 100, 48);
    t.Linea(QPointF(0, 55), QPointF(149, 55)).visible = false;
    t.Texto(QStringLiteral("QRLSenior"), QRectF(25, 30, 120, 5), QString(), FuenteFormulario(10));
    t.Texto(QStringLiteral("QRLDomicilio"), QRectF(25, 36, 120, 5), QString(), FuenteFormulario(10));
    t.Texto(QStringLiteral("QRLLocalidad"), QRectF(25, 42, 120, 5), QString(), FuenteFormulario(10));
    t.Texto(QStringLiteral("QRLCuit"), QRectF(25, 48, 60, 5), QString(), FuenteFormulario(10));
    t.Texto(QStringLiteral("QRLDia"), QRectF(100, 10, 12, 7), QString(), FuenteFormulario(14));
    t.Texto(QStringLiteral("QRLMes"), QRectF(115, 10, 12, 7), QString(), FuenteFormulario(14));
    t.Texto(QStringLiteral("QRLAnio"), QRectF(130, 10, 18, 7), QString(), FuenteFormulario(14));
    TBanda &p = AgregarBanda(TTipoBanda::PiePagina, 101.6, QStringLiteral("QRBand3"));
    p.Texto(QString(), QRectF(60, 80, 30, 6), QStringLiteral("Total son $"), FuenteFormulario(10)).visible = false;
    p.Texto(QStringLiteral("QRLTotal"), QRectF(79, 80, 70, 6), QStringLiteral("0.00"), FuenteFormulario(10, true),
            Qt::AlignRight | Qt::AlignVCenter);
}

// Changes only the top and left margins. It must run after margenes is assigned, or that
// assignment would discard the company's values, so each constructor that sets margins calls it
// afterwards.
void TFImpresionPagoInqBase::AplicarMargenes()
{
    margenes.setTop(ParametrosEmpresa.MargenTopImpInq);
    margenes.setLeft(ParametrosEmpresa.MargenleftImpInq);
}

// The two unnamed parameters, the receipt number and the VAT condition, are accepted but not
// written; a layout that prints them has to fill them in itself.
void TFImpresionPagoInqBase::SetEncabezado(const QString &nombre, const QString &domicilio, const QString &, const QString &,
                                           const QString &cuit, const QString &localidad, const QDate &fecha)
{
    // A layout prints only some of these; the others are not on its sheet.
    const auto Poner = [this](const char *nombre, const QString &texto) {
        if (TElemento *e = Elemento(QString::fromLatin1(nombre))) e->texto = texto;
    };
    // An invalid date blanks day, month and year alike. Valid ones are written without leading
    // zeros, so 5 March gives "5" and "3".
    Poner("QRLDia", fecha.isValid() ? QString::number(fecha.day()) : QString());
    Poner("QRLMes", fecha.isValid() ? QString::number(fecha.month()) : QString());
    Poner("QRLAnio", fecha.isValid() ? QString::number(fecha.year()) : QString());
    Poner("QRLSenior", nombre);
    Poner("QRLDomicilio", domicilio);
    Poner("QRLLocalidad", localidad);
    Poner("QRLCuit", cuit);
}

void TFImpresionPagoInqBase::SetTotal(Currency monto) { SetTexto(QStringLiteral("QRLTotal"), FormatearImporte(monto, 2)); }
// Prints the text as given, for callers such as SetTotales that have already formatted the amount.
void TFImpresionPagoInqBase::SetTotalTexto(const QString &texto) { SetTexto(QStringLiteral("QRLTotal"), texto); }
void TFImpresionPagoInqBase::SetTextoEtiqueta(const QString &texto, const QString &etiqueta) { SetTexto(etiqueta, texto); }

namespace ReciboInquilino {

TElemento &RotuloYValor(TBanda &b, const QString &nombre, const QString &rotulo, double xRotulo, double xValor, double y,
                        double anchoValor, double alto, const QFont &fuenteRotulo, const QFont &fuenteValor)
{
    // The caption's box ends exactly where the value begins, so xValor must be greater than
    // xRotulo.
    b.Texto(nombre + QStringLiteral("Rotulo"), QRectF(xRotulo, y, xValor - xRotulo, alto), rotulo, fuenteRotulo);
    TElemento &valor = b.Texto(nombre, QRectF(xValor, y, anchoValor, alto), QString(), fuenteValor);
    valor.elidir = true;
    // Returning the value element lets the caller change its defaults, as the generic receipt does
    // to wrap the amount in words.
    return valor;
}

TElemento &OrientacionConsumidor(TBanda &b, const QRectF &rect)
{
    TElemento &e = b.Texto(QStringLiteral("QRLOrientacionConsumidor"), rect,
                           QStringLiteral("Orientación al consumidor Provincia de Buenos Aires 0800-222-9042"), FuenteFormulario(7),
                           Qt::AlignLeft | Qt::AlignTop);
    e.multilinea = true;
    e.visible = false;
    return e;
}

// Fills both output parameters on every path, so callers can pass empty strings.
void GetTextoPeriodo(const TDatosRecibo &d, QString &nroTexto, QString &periodo)
{
    if (!d.esRango) {
        nroTexto = QString::number(d.nroPago);
        periodo = MesEnLetras(d.mes) + QStringLiteral(" de ") + QString::number(d.anio);
        return;
    }
    nroTexto = QString::number(d.nroPago) + QStringLiteral(" ... ") + QString::number(d.nroPagoHasta);
    periodo = MesEnLetras(d.mes) + QStringLiteral(" ... ") + MesEnLetras(d.mesHasta) + QStringLiteral(" de ");
    // A range within one year names the year once, as in "Marzo ... Mayo de 2024"; only a range
    // that crosses into another year prints both.
    periodo += d.anio == d.anioHasta ? QString::number(d.anio)
                                     : QString::number(d.anio) + QStringLiteral(" ... ") + QString::number(d.anioHasta);
}

QString GetConceptoRecibo(const TDatosRecibo &d)
{
    return d.saldoUsadoCtaCte > Currency() ? QStringLiteral("SALDO ALQUILER") : QStringLiteral("ALQUILER");
}

QString MonedaDelRecibo(const TDatosRecibo &d, const TAlquiler &contrato)
{
    // A name made only of spaces counts as missing and goes on to the fallbacks.
    if (!d.moneda.trimmed().isEmpty()) return d.moneda.trimmed();
    // A stored payment without a valid currency id also takes the contract's currency.
    if (d.modo == TModoPagoAlquilerABM::Alta || d.idMoneda <= 0) return contrato.GetMoneda();
    return GetNombreMoneda(d.idMoneda);
}

Currency GetProporcionalTope(int nroPago, int mes, const TAlquiler &contrato, int anio)
{
    // The callee takes the year before the contract, the reverse of this function's own order.
    return FuncionesCobranzas::CalcularDescuentoTopeProporcional(nroPago, mes, anio, contrato);
}

bool AplicaTope(const TAlquiler &contrato) { return AplicaTopeFacturableAlq(contrato.Inmueble.idTipoInmueble); }

TLineasPago Lineas(const TDatosRecibo &d)
{
    // Lines carried by the record win over stored ones. With neither lines nor a stored payment,
    // the empty list is returned and the database is not asked.
    if (!d.lineas.empty() || d.idPago <= 0) return d.lineas;
    return FuncionesCobranzas::LineasDePago(d.idPago);
}

TLineasPago LineasConTope(const TLineasPago &lineas, const TDatosRecibo &d, const TAlquiler &contrato)
{
    if (!AplicaTope(contrato)) return lineas;
    // Converted to cents before it is compared or printed, so the line shown and the sum taken
    // from it agree exactly.
    const Currency descubierto = Centavos(GetProporcionalTope(d.nroPago, d.mes, contrato, d.anio));
    TLineasPago r;
    bool puesto = false;
    for (const TLineaPago &l : lineas) {
        if (!l.codigo.startsWith(u'F')) {
            r.push_back(l);
        } else if (!puesto) {
            // Set before the zero check so that later "F" lines are dropped even when nothing is
            // uncovered. Given a line of 100 and "F" lines of -300 and -50, an uncovered 120
            // yields 100 and -120, while an uncovered 0 yields only 100.
            puesto = true;
            if (descubierto <= Currency()) continue;
            // Copying the first "F" line keeps its description and code; only the amount changes.
            TLineaPago f = l;
            f.monto = -descubierto;
            r.push_back(f);
        }
    }
    return r;
}

// A valid date in the record fixes the day balances are taken at, whatever the system clock says.
QDate Hoy(const TDatosRecibo &d) { return d.hoy.isValid() ? d.hoy : QDate::currentDate(); }

QString TextoSaldoAl(const QDate &hoy) { return QStringLiteral("saldo al ") + FechaCortaImp(hoy); }

// A payment not yet stored has no positive id and yields zero, so SetSaldo prints no balance for
// it.
Currency SaldoConMora(int idPago, const QDate &hoy) { return idPago > 0 ? Saldos::SaldoDePago(idPago, true, hoy) : Currency(); }

QString NombrePdf(const TDatosRecibo &d)
{
    // For a range of instalments only the first month and year go into the name: November 2014 to
    // February 2015 gives "ReciboInquilino_Noviembre_2014".
    return QStringLiteral("ReciboInquilino_") + MesEnLetras(d.mes) + u'_' + QString::number(d.anio);
}
}
