/*
 * Runs the catalogue of generic fixed expenses on top of the base maintenance form, which supplies
 * the grid, the edit panel and the record being edited. AConfigurarABMExecute binds them to the
 * table's fields. Only adding goes through: AModificarExecute and AEliminarExecute answer with a
 * message and never call the base. A new expense passes from the panel to the edit record, gets
 * its code from the description, is checked and then inserted by the rules, after which the grid
 * is reloaded and placed on it.
 */
#include "clients/windows/GastosFijosGenericosABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Fabricante.h"
#include "widgets/Escritorio.h"
#include "widgets/ZupelControles.h"
#include "clients/rules/GastosFijosGenericosABM.h"
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QUrl>

namespace Reglas = GastosFijosGenericosABM;

namespace {
// Starts with a line break because it is appended to a finished sentence. With no web address
// configured the text reads "consulte nuestro sitio web."
QString MasInformacion()
{
    return QStringLiteral("\nPara más información consulte ") + (Fabricante::UrlWeb().isEmpty() ? QStringLiteral("nuestro sitio web") : Fabricante::UrlWeb())
           + QStringLiteral(".");
}
}

TFGastosFijosGenericosABM::TFGastosFijosGenericosABM(QWidget *parent) : TFFormBaseABMSimpleMaxId(parent)
{
    DBEDescripcion = new TDBZupelEdit(panelClient);
    DBEDescripcion->SetPermiteNulo(false);
    CamposPanel->addRow(QStringLiteral("Descripción:"), DBEDescripcion);
    // Never added to the panel's rows: it stays hidden and is only bound to the code, which the
    // user does not type.
    DBECodigoGasto = new TDBZupelEdit(panelClient);
    DBECodigoGasto->hide();
    LInformacion = new QLabel(QStringLiteral("Aquí se definen solamente los posibles gastos que un inmueble puede tener fijo para "
                                             "todos los meses. \nLos gastos de contrato no se definen aquí:"), Cuerpo());
    LInformacion->setWordWrap(true);
    // The "#" target only makes the label emit linkActivated; the real address is worked out when
    // the link is clicked.
    LEnlaceAyuda = new QLabel(QStringLiteral("<a href=\"#\">¿cómo definir gastos de contrato?</a>"), Cuerpo());
    connect(LEnlaceAyuda, &QLabel::linkActivated, this, [this] { AbrirAyudaGastosDeContrato(); });
    if (QLayout *l = Cuerpo()->layout()) {
        l->addWidget(LInformacion);
        l->addWidget(LEnlaceAyuda);
    }
}

void TFGastosFijosGenericosABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de Gastos fijos"));
    SetTitulo(QStringLiteral("Altas, Bajas y Modificaciones de Gastos fijos"));
    NombreEntidad = QStringLiteral("Gasto Fijo");
    QTabla->Plantilla().SetSQL(GastosFijosGenericosABM::SQLListado());
    DBSG->SetColumnas({{QStringLiteral("descripcion"), QStringLiteral("Descripción"), 300},
                       {QStringLiteral("codigo"), QStringLiteral("Código"), 0, TTipoColumna::Texto, false},
                       {QStringLiteral("idGastoFijoGenerico"), QStringLiteral("Id"), 0, TTipoColumna::Entero, false}});
    CamposBusqueda = {QStringLiteral("descripcion")};
    DescripcionesBusqueda = {QStringLiteral("Descripcion")};
    // first() needs a non-empty list, so this has to follow the assignment of CamposBusqueda.
    CampoBusqueda = CamposBusqueda.first();
    dbeCodigo->SetCampo(RegistroEdicion, QStringLiteral("idGastoFijoGenerico"));
    dbeCodigo->hide();
    // The form layout keeps the caption as a separate widget, so hiding the field alone would
    // leave its label in the panel.
    if (auto *etiqueta = CamposPanel->labelForField(dbeCodigo)) etiqueta->hide();
    DBEDescripcion->SetCampo(RegistroEdicion, QStringLiteral("descripcion"));
    DBECodigoGasto->SetCampo(RegistroEdicion, QStringLiteral("codigo"));
    // The user types only the description; the code is put into the record by
    // AAceptarPanelABMExecute.
    CamposObligatorios = QStringList{QStringLiteral("idGastoFijoGenerico"), QStringLiteral("codigo"), QStringLiteral("descripcion")};
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}

void TFGastosFijosGenericosABM::AAgregarExecute()
{
    // Checked before asking, so the question about duplicates does not appear when no addition can
    // start.
    if (!GrillaHabilitada() || PanelAbierto()) return;
    if (!Confirmar(QStringLiteral("Se aseguró que el gasto no esté ya cargado?"))) return;
    TFFormBaseABMSimpleMaxId::AAgregarExecute();
}

void TFGastosFijosGenericosABM::AModificarExecute()
{
    MensajeInformacion(QStringLiteral("No está permitido modificar un gasto genérico.") + MasInformacion());
}

void TFGastosFijosGenericosABM::AEliminarExecute()
{
    MensajeInformacion(QStringLiteral("No está permitido eliminar un gasto genérico.") + MasInformacion());
}

void TFGastosFijosGenericosABM::AAceptarPanelABMExecute()
{
    if (!PanelAbierto()) return;
    // Takes the focus away from the description editor before the record is read, so that text
    // written on leaving the field is already there.
    TBBotonesABM->setFocus();
    const QString descripcion = ComoTexto(RegistroEdicion->Valor(QStringLiteral("descripcion")));
    RegistroEdicion->SetValor(QStringLiteral("codigo"), Reglas::CodigoDeDescripcion(descripcion));
    int id = 0;
    // Two separate attempts because the messages differ: a failed check shows the rule's own text,
    // a failed insert adds general advice before it. Both return with the panel open, so the
    // description can be corrected and accepted again.
    try {
        Reglas::Verificar(descripcion);
    } catch (const EZupel &e) {
        MensajeInformacion(e.Mensaje());
        return;
    }
    try {
        // The number proposed when the panel opened may have been taken
        // meanwhile: the save takes the next free one.
        id = Reglas::Insertar(descripcion);
    } catch (const EZupel &e) {
        MensajeAdvertencia(QStringLiteral("No se pudo realizar la operación. Verifique que los datos sean correctos y que los "
                                          "códigos no se repitan!\n\n") + e.Mensaje());
        return;
    }
    // Insertar has already stored the expense, so the edit record is discarded instead of being
    // saved as well. The reload has to come before Ubicar, which looks for the new id in the grid.
    RegistroEdicion->Cancelar();
    RefrescarGrilla();
    Ubicar(QStringLiteral("idGastoFijoGenerico"), id);
    CerrarPanelABM();
    // An empty list may have had its grid hidden; the first expense added brings it back.
    DBSG->setVisible(!QTabla->EstaVacia());
}

void TFGastosFijosGenericosABM::AbrirAyudaGastosDeContrato()
{
    QUrl url(Fabricante::UrlWeb());
    // An empty address, or one written without a scheme, which QUrl parses as a path, has no host.
    // Then nothing is opened and the message appears, as it also does when AbrirEnlace fails.
    // setPath replaces any path the configured address had.
    const bool hayHost = url.isValid() && !url.host().isEmpty();
    if (hayHost) url.setPath(QStringLiteral("/Ayuda/Videos/GastosDeContrato/GastosDeContrato_player.html"));
    if (!hayHost || !Escritorio::AbrirEnlace(url.toString()))
        MensajeInformacion(QStringLiteral("No fue posible acceder al link relacionado, por favor ingrese a ") + Fabricante::UrlWeb()
                           + QStringLiteral(" para más información"));
}
