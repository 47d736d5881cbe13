/*
 * Judges a typed expense line and recomputes the dependent check box states after each change, all
 * within the fields of one TTraslado.
 */
#include "collections/rules/GastoDeAlquilerABM.h"
#include "base/Redondeo.h"

QString GastoDeAlquilerABM::Validar(const QString &descripcion, const Currency &monto)
{
    if (descripcion.trimmed().isEmpty() || EsCeroEnCentavos(monto)) return FaltanCampos;
    return {};
}

namespace GastoDeAlquilerABM {

void TTraslado::ClickTrasladar(bool marcado)
{
    trasladar = marcado;
    grupoVisible = marcado && trasladarVisible;
    trasladarMonto = !pagado;
}

void TTraslado::CambioPagado(bool marcado)
{
    pagado = marcado;
    trasladarMontoVisible = !marcado;
    trasladarMonto = !marcado;
}

void TTraslado::SetTrasladar(bool valor)
{
    trasladarVisible = true;
    trasladarMonto = valor;
    ClickTrasladar(valor);
}

void TTraslado::MostrarTraslado(bool visible)
{
    trasladarVisible = visible;
    grupoVisible = visible && trasladar;
}

void TTraslado::CargarDesdeDetalle(const TLineaGastoDeAlquiler &linea)
{
    ClickTrasladar(linea.entregaPagoAlProp || linea.trasladaMontoAFactura || linea.incluirEnComision);
    CambioPagado(linea.entregaPagoAlProp);
    // The stored flags go in last because both calls above overwrite trasladarMonto by the click
    // rules: a line with only incluirEnComision set would otherwise load with the amount carried
    // too.
    trasladarMonto = linea.trasladaMontoAFactura;
    incluirEnComision = linea.incluirEnComision;
}
}
