/*
 * Sets up the maintenance form for alarm types, where the user fills in a description. The
 * constructor builds the control, and AConfigurarABMExecute gives the base form its query,
 * columns, search fields and statements and binds the controls to the record being edited.
 */
#include "contracts/windows/AlarmasABM.h"
#include "contracts/rules/AlarmasABM.h"
#include "widgets/ZupelControles.h"
#include <QFormLayout>

TFAlarmasABM::TFAlarmasABM(QWidget *parent) : TFFormBaseABMSimpleMaxId(parent)
{
    DBEDescripcion = new TDBZupelEdit(panelClient);
    DBEDescripcion->SetPermiteNulo(false);
    CamposPanel->addRow(QStringLiteral("Descripción:"), DBEDescripcion);
}

void TFAlarmasABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de alarmas"));
    SetTitulo(QStringLiteral("Altas, bajas y modificaciones de alarmas"));
    NombreEntidad = QStringLiteral("Alarma");
    TituloListado = QStringLiteral("Listado de alarmas");
    QTabla->Plantilla().SetSQL(AlarmasABM::SQLListado());
    DBSG->SetColumnas({{QStringLiteral("idAlarma"), QStringLiteral("Código"), 0, TTipoColumna::Entero, false},
                       {QStringLiteral("descripcion"), QStringLiteral("Descripción"), 300},
                       // The row's company binds the delete's key.
                       {QStringLiteral("idEmpresa"), QString(), 0, TTipoColumna::Entero, false}});
    CamposBusqueda = {QStringLiteral("descripcion")};
    DescripcionesBusqueda = {QStringLiteral("Descripcion")};
    // The search fields and their captions are two separate lists matched by position, so a new
    // field needs an entry in both.
    CampoBusqueda = CamposBusqueda.first();
    dbeCodigo->SetCampo(RegistroEdicion, QStringLiteral("idAlarma"));
    dbeCodigo->hide();
    // The label is a widget of its own and would stay alone on the row if only the field were
    // hidden. labelForField returns null when the layout has no label for it.
    if (auto *etiqueta = CamposPanel->labelForField(dbeCodigo)) etiqueta->hide();
    DBEDescripcion->SetCampo(RegistroEdicion, QStringLiteral("descripcion"));
    CamposObligatorios = QStringList{QStringLiteral("descripcion")};
    uTabla = AlarmasABM::Sentencias();
    // The toolbar button and the print action are separate objects, so each is hidden.
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}
