/*
 * Builds the maintenance window for professions on top of a generic list-and-edit base form. The
 * constructor creates the description edit without a data field; AConfigurarABMExecute later binds
 * it to the base's edit record and hands the base its texts, query, grid columns, search field and
 * write statements. Deletion asks the rules for a reason against it before the base deletes.
 */
#include "clients/windows/ProfesionesABM.h"
#include "clients/rules/ProfesionesABM.h"
#include "widgets/ZupelControles.h"
#include <QFormLayout>

TFProfesionesABM::TFProfesionesABM(QWidget *parent) : TFFormBaseABMSimpleMaxId(parent)
{
    DBEDescripcion = new TDBZupelEdit(panelClient);
    DBEDescripcion->SetPermiteNulo(false);
    CamposPanel->addRow(QStringLiteral("Profesión:"), DBEDescripcion);
}

void TFProfesionesABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de Profesiones"));
    SetTitulo(QStringLiteral("Altas, Bajas y Modificaciones de Profesiones"));
    NombreEntidad = QStringLiteral("Profesión");
    TituloListado = QStringLiteral("Listado de Profesiones");
    QTabla->Plantilla().SetSQL(ProfesionesABM::SQLListado());
    DBSG->SetColumnas({{QStringLiteral("idProfesion"), QStringLiteral("Código"), 0, TTipoColumna::Entero, false},
                       {QStringLiteral("descripcion"), QStringLiteral("Profesión"), 300}});
    CamposBusqueda = {QStringLiteral("Descripcion")};
    DescripcionesBusqueda = {QStringLiteral("Profesión")};
    CampoBusqueda = CamposBusqueda.first();
    dbeCodigo->SetCampo(RegistroEdicion, QStringLiteral("idProfesion"));
    // The code stays bound to the record although the user does not see it. Hiding a field leaves
    // its label in the form layout, so the label is hidden separately.
    dbeCodigo->hide();
    if (auto *etiqueta = CamposPanel->labelForField(dbeCodigo)) etiqueta->hide();
    DBEDescripcion->SetCampo(RegistroEdicion, QStringLiteral("descripcion"));
    CamposObligatorios = QStringList{QStringLiteral("idProfesion"), QStringLiteral("descripcion")};
    uTabla = ProfesionesABM::Sentencias();
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}

void TFProfesionesABM::AEliminarExecute()
{
    // Without a current row there is no idProfesion to test, so those cases go straight to the
    // base method.
    if (GrillaHabilitada() && !QTabla->EstaVacia() && FilaActual() >= 0) {
        const QString motivo = ProfesionesABM::MotivoParaNoEliminar(QTabla->Valor(FilaActual(), QStringLiteral("idProfesion")).toInt());
        if (!motivo.isEmpty()) {
            MensajeAdvertencia(motivo);
            return;
        }
    }
    TFFormBaseABMSimpleMaxId::AEliminarExecute();
}
