/*
 * Adds the discount lines of months charged in part and passes the user's line edits on to the
 * payment engine, m_dm. The first, end and rescission months follow one path: a proportion of rent
 * plus fixed expenses, a negative F line if it is above zero, then the rent after discounts worked
 * out again for the relevant date. Edits by the user finish by refreshing the total, so the
 * figures follow the lines.
 */
#include "collections/rules/LineasPagoAlquiler.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "clients/rules/Inmueble.h"
#include "base/Funciones.h"

using namespace FuncionesCobranzas;

// The base for the proportional discounts: this instalment's rent plus the property's fixed
// expenses, which are looked up by the month's name.
Currency TLineasPagoAlquiler::AlquilerMasGastos() const
{
    return Alquiler().GetMontoAlquilerDelMes(GetNroPago()) + Alquiler().Inmueble.GetTotalGastosFijosDelMes(MesEnLetras(m_mes));
}

void TLineasPagoAlquiler::AgregarLineaF(const QString &descripcion, Currency monto)
{
    m_dm.AgregarLinea(descripcion, GetIdGastoGenerico(TCodigoGastoGenerico::F), false, false, false, false, monto);
}

QString TLineasPagoAlquiler::AgregarLineaAjuste()
{
    const int n = GetNroPago();
    const TAlquiler &a = Alquiler();
    if (EsMesTrasLaDuracion() || !a.EmpiezaCambioDePrecioEnMes(n)) return {};
    QString aviso;
    // The setting silences only the text; the difference line and the rent are handled either way.
    if (m_mostrarAvisos)
        aviso = QStringLiteral("Atención! este mes se produce un ajuste en el precio de : ") + FormatearImporte(a.GetMontoAlquilerDelMes(n - 1), 2) +
                QStringLiteral(" a : ") + FormatearImporte(a.GetMontoAlquilerDelMes(n), 2) + u'\n' +
                QStringLiteral("Se generará la diferencia por proporcional de días automáticamente.");
    m_dm.AgregarDiferenciaAjuste(n, m_mes, m_anio);
    m_dm.AplicarAlquilerConDescuentos(n, m_mes, m_fecha, m_anio);
    return aviso;
}

void TLineasPagoAlquiler::AgregarLineaPrimerMes()
{
    if (GetNroPago() != 1 || EsMesTrasLaDuracion()) return;
    const QDate inicio = Alquiler().GetFechaInicio();
    const Currency a = CalcularProporcionalDias(false, AlquilerMasGastos(), inicio);
    // The days named are those before the start: a contract starting on the 11th shows 10. The
    // amount is negated because a discount is a line below zero.
    if (a > Currency())
        AgregarLineaF(QStringLiteral("Descuento por proporcional en %1 días").arg(inicio.day() - 1), Currency() - a);
    // Runs even when no line was added, as in the end and rescission months.
    m_dm.AplicarAlquilerConDescuentos(1, m_mes, inicio, m_anio);
}

void TLineasPagoAlquiler::AgregarLineaFinContrato()
{
    if (!EsUltimoMes()) return;
    const QDate fin = Alquiler().GetFechaFinContrato(true);
    const Currency a = CalcularProporcionalFinContrato(AlquilerMasGastos(), fin);
    if (a > Currency()) AgregarLineaF(QStringLiteral("Descuento por proporcional fin de contrato"), Currency() - a);
    m_dm.AplicarAlquilerConDescuentos(GetNroPago(), m_mes, fin, m_anio);
}

QString TLineasPagoAlquiler::AgregarLineaRescision()
{
    const TAlquiler &a = Alquiler();
    if (!a.EstaRescindido() || a.GetNroPagoRescision() != GetNroPago()) return {};
    // Set before the amount is known, so a rescission that leaves nothing to discount still counts
    // as taking effect.
    m_efectivizaRescision = true;
    const QDate fecha = a.GetFechaRescision();
    const Currency monto = CalcularProporcionalRescision(AlquilerMasGastos(), fecha);
    if (monto > Currency()) AgregarLineaF(QStringLiteral("Descuento por proporcional rescisión"), Currency() - monto);
    m_dm.AplicarAlquilerConDescuentos(GetNroPago(), m_mes, fecha, m_anio);
    // Returned whatever m_mostrarAvisos says, unlike the notice of a price step.
    return AvisoRescision;
}

void TLineasPagoAlquiler::FijarAlquilerDelMes()
{
    // A new month starts from its instalment's rent (the owner side pays an
    // ordinary month at it); the first, price-step, end and rescission
    // months then take their proportional parts off as they add their lines.
    m_dm.SetMontoAlquilerConDesctos(m_modo == TModoPagoAlquilerABM::Alta ? Alquiler().GetMontoAlquilerDelMes(GetNroPago())
                                                                        : m_dm.GetMontoAlquiler(m_modo));
}

// The lines go first, because clearing them does not touch the rent after discounts, which is then
// set anew. Only fixed expenses come back: proportional lines, interest and total are left to the
// caller.
void TLineasPagoAlquiler::RecargarGastosFijos()
{
    m_dm.EliminarLineas();
    // The proportional lines go with the others, and so does their discount.
    FijarAlquilerDelMes();
    if (m_esRango) m_dm.AgregarGastosFijosDelRango(m_mes, m_anio, m_mesHasta, m_anioHasta);
    else m_dm.AgregarGastosFijosDelMes(m_mes);
}

void TLineasPagoAlquiler::AgregarLinea(const TLineaUsuario &l)
{
    if (l.trasladar)
        m_dm.AgregarLinea(l.descripcion, GetIdGastoGenerico(TCodigoGastoGenerico::H), l.excluirDeImpresion, l.incluirEnComision,
                          l.trasladaMontoAFactura, l.entregaPagoAlProp, l.monto);
    else
        m_dm.AgregarLineaSimple(l.descripcion, l.excluirDeImpresion, l.monto);
    CalcularMora();
    CalcularTotal();
}

void TLineasPagoAlquiler::ModificarLinea(int fila, const TLineaUsuario &l)
{
    // An unchecked "Trasladar" clears the three owner and invoice flags, whatever the struct
    // carries in them.
    if (l.trasladar)
        m_dm.ModificarLinea(fila, l.descripcion, l.entregaPagoAlProp, l.excluirDeImpresion, l.incluirEnComision,
                            l.trasladaMontoAFactura, l.monto);
    else
        m_dm.ModificarLinea(fila, l.descripcion, false, l.excluirDeImpresion, false, false, l.monto);
    CalcularMora();
    CalcularTotal();
}

void TLineasPagoAlquiler::EliminarLinea(int fila)
{
    // The mode is needed because removing an F line restores the rent that belongs to it.
    m_dm.EliminarLinea(fila, m_modo);
    CalcularMora();
    CalcularTotal();
}

void TLineasPagoAlquiler::TrasladarMora(const TLineaUsuario &l)
{
    m_dm.AgregarLinea(l.descripcion, GetIdGastoGenerico(TCodigoGastoGenerico::MO), l.excluirDeImpresion, l.incluirEnComision,
                      l.trasladaMontoAFactura, l.entregaPagoAlProp, l.monto);
    // The interest is now a line, so the header's amount is cleared or it would be charged twice.
    // CalcularMora is left out on purpose here, unlike in the other edits, as it could bring the
    // interest back.
    m_dm.Encabezado().montoMora = {};
    CalcularTotal();
}
