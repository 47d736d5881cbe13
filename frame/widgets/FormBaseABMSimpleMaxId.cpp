/*
 * Adds code handling to the edit panel: it proposes a code for a new row, locks the code of an
 * existing one and looks for duplicates before the base class saves. The proposal and the check
 * share one scope, given by EmpresaDeLosCodigos.
 */
#include "widgets/FormBaseABMSimpleMaxId.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/CodigosDeTabla.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"

TFFormBaseABMSimpleMaxId::TFFormBaseABMSimpleMaxId(QWidget *parent) : TFFormBaseABMSimple(parent) {}

void TFFormBaseABMSimpleMaxId::AAgregarExecute()
{
    if (!GrillaHabilitada() || PanelAbierto()) return;
    // A previous modification may have left the box disabled.
    dbeCodigo->setEnabled(true);
    TFFormBaseABMSimple::AAgregarExecute();
    try {
        // Set after the base has begun the insertion, which would otherwise start the row afresh.
        // If it fails, the panel stays open and the user can type a code.
        RegistroEdicion->SetValor(dbeCodigo->Campo(), GetProximoCodigo());
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFFormBaseABMSimpleMaxId::AModificarExecute()
{
    if (!GrillaHabilitada()) return;
    // Disabled before the panel opens, so the initial focus skips it.
    dbeCodigo->setEnabled(false);
    TFFormBaseABMSimple::AModificarExecute();
}

void TFFormBaseABMSimpleMaxId::AAceptarPanelABMExecute()
{
    if (!PanelAbierto()) return;
    TBBotonesABM->setFocus();
    bool existe = false;
    try {
        // The table is queried only for a new row with ValidarCodigo on.
        existe = RegistroEdicion->Estado() == TRegistro::TEstado::Insertando && ValidarCodigo && CodigoExistente();
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    if (existe) {
        MensajeInformacion(MensajeCodigoExistente);
        return;
    }
    TFFormBaseABMSimple::AAceptarPanelABMExecute();
}

// A code table of a company holds only that company's codes: another
// agency's rows neither block a code nor raise the next one.
std::optional<int> TFFormBaseABMSimpleMaxId::EmpresaDeLosCodigos()
{
    return CodigosPorEmpresa() ? std::optional<int>(UsuarioActual.idEmpresa) : std::nullopt;
}

bool TFFormBaseABMSimpleMaxId::CodigoExistente()
{
    const QString campo = dbeCodigo->Campo();
    // The :: is required: the member of the same name hides the free function.
    return ::CodigoExistente(GetNombreTabla(), campo, RegistroEdicion->Valor(campo), EmpresaDeLosCodigos());
}

QVariant TFFormBaseABMSimpleMaxId::GetProximoCodigo()
{
    return ProximoCodigo(GetNombreTabla(), dbeCodigo->Campo(), EmpresaDeLosCodigos());
}
