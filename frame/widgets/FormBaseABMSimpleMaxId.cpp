#include "widgets/FormBaseABMSimpleMaxId.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "base/Funciones.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"

TFFormBaseABMSimpleMaxId::TFFormBaseABMSimpleMaxId(QWidget *parent) : TFFormBaseABMSimple(parent) {}

void TFFormBaseABMSimpleMaxId::AAgregarExecute()
{
    if (!GrillaHabilitada() || PanelAbierto()) return;
    dbeCodigo->setEnabled(true);
    TFFormBaseABMSimple::AAgregarExecute();
    try {
        RegistroEdicion->SetValor(dbeCodigo->Campo(), GetProximoCodigo());
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFFormBaseABMSimpleMaxId::AModificarExecute()
{
    if (!GrillaHabilitada()) return;
    dbeCodigo->setEnabled(false);
    TFFormBaseABMSimple::AModificarExecute();
}

void TFFormBaseABMSimpleMaxId::AAceptarPanelABMExecute()
{
    if (!PanelAbierto()) return;
    TBBotonesABM->setFocus();
    bool existe = false;
    try {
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
bool TFFormBaseABMSimpleMaxId::CodigoExistente()
{
    const QString campo = dbeCodigo->Campo();
    const QVariant codigo = RegistroEdicion->Valor(campo);
    if (codigo.isNull()) return false;
    const bool porEmpresa = CodigosPorEmpresa();
    TConsulta q(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :id%3")
                    .arg(IdentificadorSQL(GetNombreTabla()), IdentificadorSQL(campo),
                         porEmpresa ? QStringLiteral(" AND idEmpresa = :idEmpresa") : QString()));
    q.Bind(QStringLiteral("id"), codigo);
    if (porEmpresa) q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    return q.Escalar().toInt() > 0;
}

QVariant TFFormBaseABMSimpleMaxId::GetProximoCodigo()
{
    // A key the engine numbers is taken from its counter: on the shared
    // server an agency sees only its own rows, and their highest code plus
    // one may be another agency's key.
    QSqlDatabase db = TDM::Conexion();
    if (const QVariant v = Dialecto::SiguienteNumero(db, GetNombreTabla(), dbeCodigo->Campo()); !v.isNull())
        return v;
    if (!CodigosPorEmpresa()) return GetMaxId(dbeCodigo->Campo(), GetNombreTabla()) + 1;
    return GetMaxIdDonde(dbeCodigo->Campo(), GetNombreTabla(), QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa) + 1;
}
