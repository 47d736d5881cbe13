/*
 * Keeps property types through a grid and an edit panel that works on RegistroEdicion. The
 * constructor creates the boxes, and AConfigurarABMExecute later ties them to the record's fields.
 * The overridden actions wrap those of the base class: add and modify let it open the panel first
 * and then adjust the boxes, while save and delete check with the rules first and reach the base
 * only if nothing objects. The tick box has no field binding, so its value is copied by hand in
 * both directions.
 */
#include "clients/windows/TiposInmueblesABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"
#include "clients/rules/TiposInmueblesABM.h"
#include <QCheckBox>
#include <QFormLayout>

namespace Reglas = TiposInmueblesABM;

namespace {
// Adds a labelled box as the next row of the form, so the order of the calls is the order on
// screen. requerido is turned round into SetPermiteNulo: a required field is one that does not
// permit null.
TDBZupelEdit *Campo(QWidget *padre, QFormLayout *f, const QString &rotulo, int largo, bool requerido)
{
    auto *e = new TDBZupelEdit(padre);
    e->setMaxLength(largo);
    e->SetPermiteNulo(!requerido);
    f->addRow(rotulo, e);
    return e;
}
}

TFTiposInmueblesABM::TFTiposInmueblesABM(QWidget *parent) : TFFormBaseABMSimpleMaxId(parent)
{
    DBENombre = Campo(panelClient, CamposPanel, QStringLiteral("Nombre:"), 50, true);
    DBESigla = Campo(panelClient, CamposPanel, QStringLiteral("Sigla:"), 2, true);
    DBEIndice = Campo(panelClient, CamposPanel, QStringLiteral("Indice:"), 9, true);
    DBEDiaVto = Campo(panelClient, CamposPanel, QStringLiteral("Día Vto Inq.:"), 9, true);
    DBEInicioMora = Campo(panelClient, CamposPanel, QStringLiteral("Inicio Mora:"), 9, true);
    DBCAplicaTope = new QCheckBox(QStringLiteral("Aplica tope Facturable"), panelClient);
    CamposPanel->addRow(QString(), DBCAplicaTope);
    DBEGrupo = Campo(panelClient, CamposPanel, QStringLiteral("Grupo:"), 9, false);
    DBEDiaVtoProp = Campo(panelClient, CamposPanel, QStringLiteral("Día Vto Prop.:"), 9, false);
    // toggled also fires when code changes the tick, so the record is written only while it is
    // being edited. The tick is stored as 1 or 0.
    connect(DBCAplicaTope, &QCheckBox::toggled, this, [this](bool marcado) {
        if (RegistroEdicion->EnEdicion()) RegistroEdicion->SetValor(QStringLiteral("aplicaTopeFacturableAlq"), marcado ? 1 : 0);
    });
}

void TFTiposInmueblesABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de Tipos de Inmuebles"));
    SetTitulo(QStringLiteral("Altas, Bajas y Modificaciones de Tipos de Inmuebles"));
    NombreEntidad = QStringLiteral("Tipo de Inmueble");
    TituloListado = QStringLiteral("Tipos de Inmuebles");
    QTabla->Plantilla().SetSQL(Reglas::SQLListado());
    DBSG->SetColumnas({{QStringLiteral("Nombre"), QStringLiteral("Nombre"), 200},
                       {QStringLiteral("Sigla"), QStringLiteral("Sigla"), 50},
                       {QStringLiteral("indice"), QStringLiteral("Indice"), 60, TTipoColumna::Entero},
                       {QStringLiteral("diaVto"), QStringLiteral("Día Vto Inq."), 80, TTipoColumna::Entero},
                       {QStringLiteral("diaVtoProp"), QStringLiteral("Día Vto Prop."), 80, TTipoColumna::Entero},
                       {QStringLiteral("diaInicialCalculoMora"), QStringLiteral("Día inicio cálculo Mora"), 130, TTipoColumna::Entero},
                       {QStringLiteral("aplicaTopeFacturableAlq"), QStringLiteral("Aplica Tope"), 70, TTipoColumna::Booleano},
                       {QStringLiteral("idGrupoInmuebles"), QStringLiteral("Grupo"), 50, TTipoColumna::Entero},
                       {QStringLiteral("idTipo"), QStringLiteral("Código"), 0, TTipoColumna::Entero, false}});
    CamposBusqueda = {QStringLiteral("Nombre"), QStringLiteral("Sigla")};
    DescripcionesBusqueda = {QStringLiteral("Nombre"), QStringLiteral("Sigla")};
    CampoBusqueda = CamposBusqueda.first();
    // The engine numbers a new type: the number is not typed nor shown.
    dbeCodigo->SetCampo(RegistroEdicion, QStringLiteral("idTipo"));
    dbeCodigo->hide();
    // The label is a separate widget in the form row and would stay visible with its box hidden.
    if (auto *etiqueta = CamposPanel->labelForField(dbeCodigo)) etiqueta->hide();
    ValidarCodigo = false;
    DBENombre->SetCampo(RegistroEdicion, QStringLiteral("Nombre"));
    DBESigla->SetCampo(RegistroEdicion, QStringLiteral("Sigla"));
    DBEIndice->SetCampo(RegistroEdicion, QStringLiteral("indice"));
    DBEDiaVto->SetCampo(RegistroEdicion, QStringLiteral("diaVto"));
    DBEInicioMora->SetCampo(RegistroEdicion, QStringLiteral("diaInicialCalculoMora"));
    DBEGrupo->SetCampo(RegistroEdicion, QStringLiteral("idGrupoInmuebles"));
    DBEDiaVtoProp->SetCampo(RegistroEdicion, QStringLiteral("diaVtoProp"));
    // The two day fields diaVto and diaInicialCalculoMora are not named here; their requirement is
    // set on the boxes, which the constructor creates as not permitting null.
    CamposObligatorios = QStringList{QStringLiteral("Nombre"), QStringLiteral("Sigla"), QStringLiteral("indice")};
    uTabla = Reglas::Sentencias();
}

void TFTiposInmueblesABM::AAgregarExecute()
{
    TFFormBaseABMSimpleMaxId::AAgregarExecute();
    // The base class may decline to open the panel, and then there is no edit to prepare.
    if (!PanelAbierto()) return;
    // The same boxes serve adding and modifying, so they are enabled again here in case the last
    // edit was a modification, which disables them.
    DBESigla->setEnabled(true);
    DBEIndice->setEnabled(true);
    DBCAplicaTope->setChecked(false);
    // Written explicitly because setChecked(false) on a box that is already clear emits no
    // toggled, and the handler in the constructor would then leave the field unset.
    RegistroEdicion->SetValor(QStringLiteral("aplicaTopeFacturableAlq"), 0);
}

void TFTiposInmueblesABM::AModificarExecute()
{
    TFFormBaseABMSimpleMaxId::AModificarExecute();
    if (!PanelAbierto()) return;
    DBESigla->setEnabled(false);
    DBEIndice->setEnabled(false);
    // If this changes the tick, toggled fires and writes the value just read back into the record.
    // A null counts as false, so it would go back as 0.
    DBCAplicaTope->setChecked(ComoBool(NVL(RegistroEdicion->Valor(QStringLiteral("aplicaTopeFacturableAlq")), false)));
}

void TFTiposInmueblesABM::AAceptarPanelABMExecute()
{
    if (!PanelAbierto()) return;
    // Tells Verificar whether this is a new type or a change to a stored one; it is read before
    // the base class saves.
    const bool nuevo = RegistroEdicion->Estado() == TRegistro::TEstado::Insertando;
    try {
        // The values Verificar answers replace those in the record, so the base class saves what
        // the rules returned and not simply what was typed. If it throws, the base save is not
        // reached and the user can correct the input.
        RegistroEdicion->AsignarValores(Reglas::Verificar(RegistroEdicion->Valores(), nuevo, UsuarioActual.idEmpresa));
    } catch (const EZupel &e) {
        MensajeInformacion(e.Mensaje());
        return;
    }
    TFFormBaseABMSimpleMaxId::AAceptarPanelABMExecute();
}

void TFTiposInmueblesABM::AEliminarExecute()
{
    // Checked before the question to the rules, because ValorActual below needs a current row.
    if (!GrillaHabilitada() || QTabla->EstaVacia() || FilaActual() < 0) return;
    try {
        // Asked before the base action, so a type in use is turned down with an explanation and
        // the base deletion never starts. A failure of the query itself also ends the action, with
        // a warning.
        if (Reglas::TipoEnUso(ValorActual(QStringLiteral("idTipo")).toInt(), UsuarioActual.idEmpresa)) {
            MensajeInformacion(QStringLiteral("El Tipo de Inmueble está asociado a inmuebles registrados, No podrá eliminarlo sin "
                                              "antes eliminar dichos inmuebles."));
            return;
        }
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    TFFormBaseABMSimpleMaxId::AEliminarExecute();
}

void TFTiposInmueblesABM::AImprimirExecute() { ImprimirListado(); }
