/*
 * Maintains the catalogue of dynamic attributes on top of the generic edit form, allowing
 * additions only. The constructor creates the two extra controls, and AConfigurarABMExecute later
 * binds them to RegistroEdicion and describes the list, search and mandatory fields. Accepting the
 * panel does not post that record: its values go to NuevoAtributoDinamico::Insertar, which returns
 * the id used to find the new row in the refreshed grid.
 */
#include "clients/windows/AtributosDinamicosABM.h"
#include "base/Error.h"
#include "clients/windows/NuevoAtributoDinamico.h"
#include "widgets/ZupelControles.h"
#include "clients/rules/NuevoAtributoDinamico.h"
#include <QFormLayout>
#include <QLabel>
#include <QSqlQueryModel>

TFAtributosDinamicosABM::TFAtributosDinamicosABM(QWidget *parent) : TFFormBaseABMSimpleMaxId(parent)
{
    DBEDescripcion = new TDBZupelEdit(panelClient);
    DBEDescripcion->SetPermiteNulo(false);
    CamposPanel->addRow(QStringLiteral("Atributo:"), DBEDescripcion);
    DBMLTipo = new TDBZupelLookupComboBox(panelClient);
    DBMLTipo->SetPermiteNulo(false);
    CamposPanel->addRow(QStringLiteral("Tipo:"), DBMLTipo);
    m_tipos = new QSqlQueryModel(this);
}

void TFAtributosDinamicosABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de Atributos dinámicos"));
    SetTitulo(QStringLiteral("Altas, Bajas y Modificaciones de Atributos dinámicos"));
    NombreEntidad = QStringLiteral("Atributo");
    TituloListado = QStringLiteral("Listado de Atributos dinámicos");
    QTabla->Plantilla().SetSQL(NuevoAtributoDinamico::SQLListado());
    // The id column is declared hidden but has to be there, because the new row is located by it
    // after saving.
    DBSG->SetColumnas({{QStringLiteral("idAtributoDinamico"), QStringLiteral("Código"), 0, TTipoColumna::Entero, false},
                       {QStringLiteral("descAtributo"), QStringLiteral("Atributo"), 300},
                       {QStringLiteral("descTipoAtributo"), QStringLiteral("Tipo de atributo"), 200}});
    CamposBusqueda = {QStringLiteral("descAtributo")};
    DescripcionesBusqueda = {QStringLiteral("Atributo")};
    CampoBusqueda = CamposBusqueda.first();
    dbeCodigo->SetCampo(RegistroEdicion, QStringLiteral("idAtributoDinamico"));
    dbeCodigo->hide();
    // The form layout keeps the label as a separate widget, so hiding the code field alone would
    // leave its caption on screen.
    if (auto *etiqueta = CamposPanel->labelForField(dbeCodigo)) etiqueta->hide();
    DBEDescripcion->SetCampo(RegistroEdicion, QStringLiteral("descAtributo"));
    try {
        AbrirLista(m_tipos, NuevoAtributoDinamico::SQLTipos());
    } catch (const EZupel &e) {
        // A failed type list is reported but does not stop the form from opening, so the existing
        // attributes can still be looked at.
        MensajeAdvertencia(e.Mensaje());
    }
    DBMLTipo->SetLista(m_tipos, 0, 1);
    DBMLTipo->SetCampo(RegistroEdicion, QStringLiteral("idTipoAtributo"));
    // These are field names of RegistroEdicion, checked by CamposObligatoriosCompletos when the
    // panel is accepted.
    CamposObligatorios = QStringList{QStringLiteral("idTipoAtributo"), QStringLiteral("descAtributo")};
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}

void TFAtributosDinamicosABM::AAgregarExecute()
{
    TFFormBaseABMSimpleMaxId::AAgregarExecute();
    // Comes after the inherited step so that the type can be chosen whatever state that step left
    // the combo in.
    DBMLTipo->setEnabled(true);
}

// Both overrides replace the inherited action without calling it, so no panel opens and no row is
// touched.
void TFAtributosDinamicosABM::AModificarExecute() { MensajeInformacion(MensajeNoPermitido); }
void TFAtributosDinamicosABM::AEliminarExecute() { MensajeInformacion(MensajeNoPermitido); }

void TFAtributosDinamicosABM::AAceptarPanelABMExecute()
{
    if (!PanelAbierto()) return;
    // Takes the focus from the control being typed in, so its focus-out handling runs before the
    // record is read below.
    TBBotonesABM->setFocus();
    // The grid shows the type's name at once, without a reload.
    RegistroEdicion->SetValor(QStringLiteral("descTipoAtributo"), DBMLTipo->currentText());
    if (!CamposObligatoriosCompletos()) {
        MensajeInformacion(QStringLiteral("¡Debe completar obligatoriamente los campos pintados de color ROJO!"));
        return;
    }
    // The code shown when the panel opened may have been taken meanwhile by
    // another user: the id is taken again inside the saving transaction.
    int id = 0;
    try {
        id = NuevoAtributoDinamico::Insertar(RegistroEdicion->Valor(QStringLiteral("descAtributo")).toString(),
                                             RegistroEdicion->Valor(QStringLiteral("idTipoAtributo")).toInt());
    } catch (const EZupel &e) {
        MensajeAdvertencia(QStringLiteral("No se pudo realizar la operación. Verifique que los datos sean correctos y que los "
                                          "códigos no se repitan!\n\n") + e.Mensaje());
        // The panel stays open with its data, so the user can correct the entry and accept again.
        return;
    }
    // Insertar has already stored the row, so the edit record is discarded instead of being saved
    // a second time.
    RegistroEdicion->Cancelar();
    RefrescarGrilla();
    // Must follow the refresh, because the row with this id is not in the grid before it.
    Ubicar(QStringLiteral("idAtributoDinamico"), id);
    CerrarPanelABM();
    // The grid is shown as soon as there is a row to list, which matters after the first attribute
    // is added.
    DBSG->setVisible(!QTabla->EstaVacia());
}
