/*
 * Edits receipt messages in a panel within their list. AAgregarExecute and AModificarExecute let
 * the base open the panel, fill the three combos through CargarOpciones and then show a message
 * through MostrarMensaje, an order that matters because choices are found by id among the loaded
 * entries. On accepting, Mensaje() reads the widgets back, the rules validate the result, and its
 * columns are placed in RegistroEdicion for the base to write. The message's id is not on screen:
 * m_idEditado carries it from showing to saving.
 */
#include "collections/windows/MensajesDeRecibos.h"
#include "base/Error.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace M = MensajesDeRecibos;

namespace {

// Clearing first keeps a second opening of the panel from doubling the entries. The id goes in as
// item data, which is what Elegir searches and Mensaje() reads.
void Llenar(QComboBox *c, const QList<M::TOpcion> &opciones)
{
    c->clear();
    for (const M::TOpcion &o : opciones) c->addItem(o.nombre, o.id);
}

// An id that is not in the list falls back to the first entry. With ids -1, 4 and 9 loaded, 9
// selects index 2, while 7 selects index 0. An empty combo stays without a selection.
void Elegir(QComboBox *c, int id)
{
    const int i = c->findData(id);
    c->setCurrentIndex(i < 0 ? 0 : i);
}
}

TFMensajesDeRecibos::TFMensajesDeRecibos(QWidget *parent) : TFFormBaseABMSimpleMaxId(parent)
{
    MEMensaje = new TZupelMemo(panelClient);
    LimitarTexto(MEMensaje, QStringLiteral("MensajesEnRecibos"), QStringLiteral("mensaje"));
    MEMensaje->setMinimumWidth(380);
    MEMensaje->setFixedHeight(80);
    CamposPanel->addRow(QStringLiteral("Mensaje:"), MEMensaje);
    CamposPanel->addRow(new QLabel(QStringLiteral("Aplica para:"), panelClient));
    CBInquilinos = new QCheckBox(QStringLiteral("Mostrar en recibos de inquilinos"), panelClient);
    CamposPanel->addRow(QString(), CBInquilinos);
    LInquilino = new QLabel(QStringLiteral("Inquilino:"), panelClient);
    CBInquilino = new QComboBox(panelClient);
    CamposPanel->addRow(LInquilino, CBInquilino);
    CBPropietarios = new QCheckBox(QStringLiteral("Mostrar en recibos de propietarios"), panelClient);
    CamposPanel->addRow(QString(), CBPropietarios);
    LPropietario = new QLabel(QStringLiteral("Propietario:"), panelClient);
    CBPropietario = new QComboBox(panelClient);
    CamposPanel->addRow(LPropietario, CBPropietario);
    CBTipoInmueble = new QComboBox(panelClient);
    CamposPanel->addRow(QStringLiteral("Tipo de inmueble:"), CBTipoInmueble);
    DBCActivo = new QCheckBox(QStringLiteral("Activo"), panelClient);
    CamposPanel->addRow(QString(), DBCActivo);
    // Checking a side shows its choice on "every one"; unchecking hides it.
    connect(CBInquilinos, &QCheckBox::clicked, this, [this] { MostrarLado(CBInquilinos, CBInquilino, LInquilino); });
    // clicked is emitted for the user's click and not for setChecked. With toggled, MostrarMensaje
    // would trigger MostrarLado as it checks a box.
    connect(CBPropietarios, &QCheckBox::clicked, this, [this] { MostrarLado(CBPropietarios, CBPropietario, LPropietario); });
    setToolTip(Hint);
}

void TFMensajesDeRecibos::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de mensajes en recibos"));
    SetTitulo(QStringLiteral("Altas, bajas y modificaciones de mensajes en recibos"));
    NombreEntidad = QStringLiteral("Mensaje");
    TituloListado = QStringLiteral("Mensajes en recibos");
    QTabla->Plantilla().SetSQL(M::SQLListado());
    DBSG->SetColumnas({{QStringLiteral("mensaje"), QStringLiteral("Mensaje"), 450},
                       {QStringLiteral("activo"), QStringLiteral("Activo"), 70, TTipoColumna::Booleano},
                       {QStringLiteral("idMensajeRecibo"), QStringLiteral("Código"), 0, TTipoColumna::Entero, false}});
    CamposBusqueda = {QStringLiteral("mensaje")};
    DescripcionesBusqueda = {QStringLiteral("Mensaje")};
    CampoBusqueda = CamposBusqueda.first();
    // The engine numbers a new message: the number is neither typed nor shown.
    dbeCodigo->SetCampo(RegistroEdicion, QStringLiteral("idMensajeRecibo"));
    dbeCodigo->hide();
    // The label is a separate widget of the form layout, so hiding the field alone would leave its
    // caption on an empty row.
    if (auto *etiqueta = CamposPanel->labelForField(dbeCodigo)) etiqueta->hide();
    // Goes with GetProximoCodigo returning an empty value and CodigoExistente returning false: the
    // user has no number to fill in or correct.
    ValidarCodigo = false;
    uTabla = M::Sentencias();
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}

// Runs at each opening of the panel, so the lists follow what the rules return at that moment. An
// error passes to the caller, which decides whether the panel stays open.
void TFMensajesDeRecibos::CargarOpciones()
{
    Llenar(CBInquilino, M::Inquilinos());
    Llenar(CBPropietario, M::Propietarios());
    Llenar(CBTipoInmueble, M::TiposDeInmueble());
}

// Checking resets the choice to -1 even if a person was picked before. Unchecking only hides the
// combo and leaves its selection in place, so Mensaje() still reports that id, next to a false
// flag.
void TFMensajesDeRecibos::MostrarLado(QCheckBox *marca, QComboBox *eleccion, QLabel *etiqueta)
{
    if (marca->isChecked()) Elegir(eleccion, -1);
    eleccion->setVisible(marca->isChecked());
    etiqueta->setVisible(marca->isChecked());
}

// Sets visibility directly instead of calling MostrarLado, which would replace the message's
// stored person with -1. Call it after CargarOpciones, or Elegir finds no ids to match.
void TFMensajesDeRecibos::MostrarMensaje(const M::TMensaje &m)
{
    m_idEditado = m.idMensajeRecibo;
    MEMensaje->setPlainText(m.mensaje);
    CBInquilinos->setChecked(m.enInquilinos);
    Elegir(CBInquilino, m.idInquilino);
    CBInquilino->setVisible(m.enInquilinos);
    LInquilino->setVisible(m.enInquilinos);
    CBPropietarios->setChecked(m.enPropietarios);
    Elegir(CBPropietario, m.idPropietario);
    CBPropietario->setVisible(m.enPropietarios);
    LPropietario->setVisible(m.enPropietarios);
    Elegir(CBTipoInmueble, m.idTipoInmueble);
    DBCActivo->setChecked(m.activo);
}

void TFMensajesDeRecibos::AAgregarExecute()
{
    TFFormBaseABMSimpleMaxId::AAgregarExecute();
    // The base may decline to open the panel; there is then nothing to fill.
    if (!PanelAbierto()) return;
    try {
        CargarOpciones();
    } catch (const EZupel &e) {
        // A new message has no stored data to lose, so the panel stays open with whatever lists
        // were loaded.
        MensajeAdvertencia(e.Mensaje());
    }
    MostrarMensaje(M::Nuevo());
    MEMensaje->setFocus();
}

void TFMensajesDeRecibos::AModificarExecute()
{
    TFFormBaseABMSimpleMaxId::AModificarExecute();
    if (!PanelAbierto()) return;
    try {
        CargarOpciones();
        MostrarMensaje(M::Cargar(RegistroEdicion->Valor(QStringLiteral("idMensajeRecibo")).toInt()));
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        // Here the panel is closed again: its fields would not show the stored message, and
        // accepting would write them over it.
        ACancelarPanelABMExecute();
    }
}

M::TMensaje TFMensajesDeRecibos::Mensaje() const
{
    M::TMensaje m;
    m.idMensajeRecibo = m_idEditado;
    m.mensaje = MEMensaje->toPlainText();
    m.enInquilinos = CBInquilinos->isChecked();
    // Without a selection currentData() is invalid and toInt() would give 0, which could pass for
    // an id. -1 is the value used for no particular one, as in MostrarLado.
    m.idInquilino = CBInquilino->currentIndex() < 0 ? -1 : CBInquilino->currentData().toInt();
    m.enPropietarios = CBPropietarios->isChecked();
    m.idPropietario = CBPropietario->currentIndex() < 0 ? -1 : CBPropietario->currentData().toInt();
    m.idTipoInmueble = CBTipoInmueble->currentIndex() < 0 ? -1 : CBTipoInmueble->currentData().toInt();
    m.activo = DBCActivo->isChecked();
    return m;
}

void TFMensajesDeRecibos::AAceptarPanelABMExecute()
{
    if (!PanelAbierto()) return;
    const M::TMensaje m = Mensaje();
    if (const QString falta = M::Validar(m); !falta.isEmpty()) {
        // The panel stays open with the text as typed, so the user can complete it.
        MensajeInformacion(falta);
        return;
    }
    // The row the base writes with the rules' own statements.
    RegistroEdicion->AsignarValores(M::ColumnasDeFila(m));
    // Last on purpose: the base writes from RegistroEdicion, which must already hold the new
    // values.
    TFFormBaseABMSimpleMaxId::AAceptarPanelABMExecute();
}
