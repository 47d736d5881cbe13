/*
 * Maintains the collecting entities: their name, whether their movements add to or subtract from
 * the cash, and whether and by what percentage they divide profits. The base form supplies the
 * list, the edit panel and the saving, and the methods here add their own steps around it. The
 * name is bound to the record in edition, but the check boxes and the percentage are not, so
 * MostrarFila copies them from the record whenever the panel opens. On the way back, each box
 * writes its field as it is toggled, while the percentage is written only on accepting.
 */
#include "sales_cash/windows/EntidadesRecaudadorasABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "ledger/rules/EntidadesRecaudadoras.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace Reglas = EntidadesRecaudadoras;

namespace {
// These names serve both as fields of the record and as columns of the list, so they must match
// the columns that SQLListado returns.
const QString Suma = QStringLiteral("sumaComoEntrada");
const QString Resta = QStringLiteral("restaComoSalida");
const QString Divide = QStringLiteral("divideGanancias");
const QString Porcentaje = QStringLiteral("porcentajeGanancias");
}

TFEntidadesRecaudadorasABM::TFEntidadesRecaudadorasABM(QWidget *parent) : TFFormBaseABMSimpleMaxId(parent)
{
    DBENombre = new TDBZupelEdit(panelClient);
    DBENombre->setMaxLength(100);
    DBENombre->SetPermiteNulo(false);
    CamposPanel->addRow(QStringLiteral("Recaudadora:"), DBENombre);
    CamposPanel->addRow(new QLabel(QStringLiteral("¿Cómo impactan los movimientos asociados a esta recaudadora?"), panelClient));
    DBCSumaComoEntrada = new QCheckBox(QStringLiteral("Suman en caja como Entrada"), panelClient);
    DBCRestaComoSalida = new QCheckBox(QStringLiteral("Restan en caja como Salida"), panelClient);
    CamposPanel->addRow(QString(), DBCSumaComoEntrada);
    CamposPanel->addRow(QString(), DBCRestaComoSalida);
    CamposPanel->addRow(new QLabel(QStringLiteral("¿Las ganancias de esta recaudadora se dividen entre socios?"), panelClient));
    DBCDivideGanancias = new QCheckBox(QStringLiteral("Divide Ganancias"), panelClient);
    CamposPanel->addRow(QString(), DBCDivideGanancias);
    auto *fila = new QHBoxLayout;
    EPorcentaje = new TZupelFloatEdit(panelClient);
    EPorcentaje->SetDigits(2);
    // Negative percentages are excluded here; no upper limit is set on the control.
    EPorcentaje->SetMin(0);
    fila->addWidget(EPorcentaje, 1);
    fila->addWidget(new QLabel(QStringLiteral("%"), panelClient));
    CamposPanel->addRow(QStringLiteral("Porcentaje:"), fila);
    // `toggled` fires only when the state changes, so a box nobody touches writes nothing. Outside
    // an edition the change is ignored, which lets the boxes be set freely. The field receives 1
    // or 0, not a boolean.
    const auto enlazar = [this](QCheckBox *c, const QString &campo) {
        connect(c, &QCheckBox::toggled, this, [this, campo](bool marcado) {
            if (RegistroEdicion->EnEdicion()) RegistroEdicion->SetValor(campo, marcado ? 1 : 0);
        });
    };
    enlazar(DBCSumaComoEntrada, Suma);
    enlazar(DBCRestaComoSalida, Resta);
    enlazar(DBCDivideGanancias, Divide);
}

void TFEntidadesRecaudadorasABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de Entidades Recaudadoras"));
    SetTitulo(QStringLiteral("Altas, bajas y modificaciones de Entidades Recaudadoras"));
    NombreEntidad = QStringLiteral("Entidad Recaudadora");
    TituloListado = QStringLiteral("Entidades Recaudadoras");
    QTabla->Plantilla().SetSQL(Reglas::SQLListado());
    DBSG->SetColumnas({{QStringLiteral("nombre"), QStringLiteral("Recaudadora"), 250},
                       {Suma, QStringLiteral("Suma en caja como Entrada"), 150, TTipoColumna::Booleano},
                       {Resta, QStringLiteral("Resta en caja como Salida"), 150, TTipoColumna::Booleano},
                       {Divide, QStringLiteral("Divide Ganancias"), 110, TTipoColumna::Booleano},
                       {Porcentaje, QStringLiteral("Porcentaje"), 90, TTipoColumna::Importe},
                       {QStringLiteral("idRecaudadora"), QStringLiteral("Código"), 0, TTipoColumna::Entero, false}});
    CamposBusqueda = {QStringLiteral("nombre")};
    DescripcionesBusqueda = {QStringLiteral("Nombre")};
    CampoBusqueda = CamposBusqueda.first();
    // The engine numbers a new entity: the number is neither typed nor shown.
    dbeCodigo->SetCampo(RegistroEdicion, QStringLiteral("idRecaudadora"));
    dbeCodigo->hide();
    // labelForField gives null when the row has no label, hence the test.
    if (auto *etiqueta = CamposPanel->labelForField(dbeCodigo)) etiqueta->hide();
    ValidarCodigo = false;
    DBENombre->SetCampo(RegistroEdicion, QStringLiteral("nombre"));
    // The percentage is mandatory even for an entity that does not divide profits; a new one
    // starts at zero, which counts as a value.
    CamposObligatorios = QStringList{QStringLiteral("nombre"), Porcentaje};
    uTabla = Reglas::Sentencias();
    // Printing is withdrawn in both places, the toolbar button and the action.
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}

// A null flag shows as unticked. While the record is in edition, a box that changes here writes
// back the value just read, so the record keeps its meaning.
void TFEntidadesRecaudadorasABM::MostrarFila()
{
    DBCSumaComoEntrada->setChecked(ComoBool(NVL(RegistroEdicion->Valor(Suma), false)));
    DBCRestaComoSalida->setChecked(ComoBool(NVL(RegistroEdicion->Valor(Resta), false)));
    DBCDivideGanancias->setChecked(ComoBool(NVL(RegistroEdicion->Valor(Divide), false)));
    EPorcentaje->SetImporte(Currency::FromVariant(RegistroEdicion->Valor(Porcentaje)));
}

void TFEntidadesRecaudadorasABM::AAgregarExecute()
{
    TFFormBaseABMSimpleMaxId::AAgregarExecute();
    // The base may decline to open the panel; there is then no new record to fill in.
    if (!PanelAbierto()) return;
    // The zeros are needed in the record itself: a box left unticked emits no signal, so its field
    // would otherwise stay unset when saving.
    RegistroEdicion->SetValor(Suma, 0);
    RegistroEdicion->SetValor(Resta, 0);
    RegistroEdicion->SetValor(Divide, 0);
    RegistroEdicion->SetValor(Porcentaje, Currency().ToVariant());
    MostrarFila();
}

void TFEntidadesRecaudadorasABM::AModificarExecute()
{
    TFFormBaseABMSimpleMaxId::AModificarExecute();
    if (PanelAbierto()) MostrarFila();
}

// The checks run before anything is passed to the base, and a failed one returns with the panel
// still open for correction.
void TFEntidadesRecaudadorasABM::AAceptarPanelABMExecute()
{
    if (!PanelAbierto()) return;
    // The rule looks at both cash flags together and answers with the text to show, empty when the
    // combination is accepted.
    const QString flags = Reglas::VerificarFlags(DBCSumaComoEntrada->isChecked(), DBCRestaComoSalida->isChecked());
    if (!flags.isEmpty()) {
        MensajeInformacion(flags);
        return;
    }
    // An empty box skips this check because it is not a bad number but a missing one, dealt with
    // just below.
    if (!EPorcentaje->text().trimmed().isEmpty() && !EPorcentaje->MotivoRechazo().isEmpty()) {
        MensajeAdvertencia(EPorcentaje->MotivoRechazo());
        return;
    }
    // An emptied box is stored as null rather than zero, so that it counts as a missing mandatory
    // field; typing 12.5 stores that amount.
    RegistroEdicion->SetValor(Porcentaje, EPorcentaje->text().trimmed().isEmpty() ? QVariant() : EPorcentaje->Importe().ToVariant());
    TFFormBaseABMSimpleMaxId::AAceptarPanelABMExecute();
}

// Needs an enabled grid and a current row, since the entity to delete is identified by the
// idRecaudadora of that row.
void TFEntidadesRecaudadorasABM::AEliminarExecute()
{
    if (!GrillaHabilitada() || QTabla->EstaVacia() || FilaActual() < 0) return;
    if (!Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR la Entidad Recaudadora ?"))) return;
    try {
        Reglas::Eliminar(ValorActual(QStringLiteral("idRecaudadora")).toInt());
    } catch (const EZupel &e) {
        // An entity in use is an expected refusal and is told apart by its exact text. If the rule
        // ever threw it with something added, it would appear as a failed deletion instead.
        if (e.Mensaje() == Reglas::TextoEnUso) MensajeInformacion(e.Mensaje());
        else MensajeAdvertencia(QStringLiteral("No se pudo eliminar la Entidad Recaudadora.\n\n") + e.Mensaje());
        return;
    }
    AProcesarExecute();
    // Checked after the reread, so deleting the last entity hides the grid.
    DBSG->setVisible(!QTabla->EstaVacia());
    MensajeInformacion(QStringLiteral("Se eliminó correctamente la Entidad Recaudadora."));
}
