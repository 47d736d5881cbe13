/*
 * Converts between a commission amount and its percentage of the rent, and stores the agency's two
 * percentages. Cargar supplies the figures, Monto and PorcentajeDeMonto do the arithmetic, and
 * Guardar settles the billable percentage with FacturableAGuardar before it checks and writes. The
 * contract is updated first because its row count proves that it exists in the current company;
 * the rent operation follows in the same transaction.
 */
#include "owners/rules/ActualizarComision.h"
#include "base/Error.h"
#include "contracts/rules/Alquiler.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <algorithm>

namespace ActualizarComision {
TComision Cargar(const TAlquiler &alquiler)
{
    return {alquiler.GetMontoAlquilerActual(), alquiler.GetPorcComisionInmo(), alquiler.GetPorcComisionFacturable()};
}

Currency Monto(Currency montoAlquiler, Currency porcentaje) { return Currency::Porcentaje(montoAlquiler, porcentaje); }

Currency PorcentajeDeMonto(Currency montoAlquiler, Currency monto, int decimales)
{
    if (montoAlquiler.EsCero()) throw EZupel(FaltaPrecio);
    decimales = std::clamp(decimales, 0, 4);
    int64_t unidad = 1; // the raw units of the last decimal kept
    // With 2 decimals unidad ends at 100 and escala is 100. A commission of 500 on a rent of 15000
    // gives 5000000 x 10000 / 150000000 = 333.33, rounded to 333 units of 0.01; times unidad that
    // is raw 33300, or 3.33.
    for (int i = decimales; i < 4; ++i) unidad *= 10;
    // amount / rent is amount.Raw() / rent.Raw(): the percentage in units of
    // the last decimal kept, rounded once.
    const int64_t escala = Currency::Escala / unidad;
    const Currency enUnidades = Currency::Escalar(Currency::FromRaw(monto.Raw()), 100 * escala, montoAlquiler.Raw());
    return Currency::FromRaw(enUnidades.Raw() * unidad);
}

Currency FacturableAGuardar(Currency porcComision, Currency porcFacturable, bool comisionFacturable)
{
    return comisionFacturable ? porcFacturable : porcComision;
}

void Guardar(int idAlquiler, Currency porcComision, Currency porcFacturable, bool comisionFacturable)
{
    const Currency facturable = FacturableAGuardar(porcComision, porcFacturable, comisionFacturable);
    // The values checked are those to be stored: a typed billable percentage out of range is
    // ignored when comisionFacturable is false. 0 and 100 themselves pass.
    for (Currency p : {porcComision, facturable})
        if (p < Currency() || p > Currency::FromInt(100)) throw EZupel(PorcentajeFueraDeRango);
    TTransaccion t;
    TConsulta contrato(QStringLiteral("UPDATE Alquileres SET porcComisionInmo = :p, porcComisionFacturable = :f "
                                      "WHERE idAlquiler = :a AND idEmpresa = :e"));
    contrato.Bind(QStringLiteral("p"), porcComision.ToVariant())
        .Bind(QStringLiteral("f"), facturable.ToVariant())
        .Bind(QStringLiteral("a"), idAlquiler)
        .Bind(QStringLiteral("e"), UsuarioActual.idEmpresa);
    contrato.Exec();
    if (contrato.FilasAfectadas() != 1) throw EZupel(QStringLiteral("No se pudieron encontrar los datos requeridos!"));
    // Only the rent operation: a property also offered for sale keeps the
    // sale's commission.
    TConsulta operacion(QStringLiteral("UPDATE OperacionesDeInmueble SET porcComisionInmo = :p, porcComisionFacturable = :f "
                                       "WHERE idOperacion = :o AND idInmueble = (SELECT idInmueble FROM Alquileres "
                                       "WHERE idAlquiler = :a AND idEmpresa = :e)"));
    operacion.Bind(QStringLiteral("p"), porcComision.ToVariant())
        .Bind(QStringLiteral("f"), facturable.ToVariant())
        .Bind(QStringLiteral("o"), OperacionAlquiler)
        .Bind(QStringLiteral("a"), idAlquiler)
        .Bind(QStringLiteral("e"), UsuarioActual.idEmpresa);
    // The row count is not checked here: for a property without a rent operation only the contract
    // changes.
    operacion.Exec();
    t.Confirmar();
}
}
