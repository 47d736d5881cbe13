/*
 * Lets the user pick a property from a filtered list, or finds one by its code without showing the
 * window. The criteria and the sales-only flag are just stored when set; AbrirTabla turns them
 * into the query on each open. Both ways of choosing end by loading m_inmueble and setting
 * m_idOperacion, which are what the caller reads. Viewing and adding go through RegistroVentanas,
 * so this window does not depend on the property editor's class.
 */
#include "clients/windows/BuscarInmueble.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "clients/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include "clients/rules/BuscarInmueble.h"
#include <QGridLayout>
#include <QToolButton>

namespace {
}

TFBuscarInmueble::TFBuscarInmueble(QWidget *parent) : TFFormBaseBuscar(parent)
{
    SetTitulo(QStringLiteral("Buscar Inmueble"));
    LSinRegistros->setText(QStringLiteral("No se encontraron inmuebles"));
    AAgregar = new QAction(QStringLiteral("Agregar inmueble"), this);
    ASeleccionar = new QAction(QStringLiteral("Seleccionar Inmueble"), this);
    AVerDetalles = new QAction(QStringLiteral("Ver Detalles"), this);
    Escritura::Marcar(AAgregar);
    connect(AAgregar, &QAction::triggered, this, [this] { AAgregarExecute(); });
    // The menu entry runs the same method as OK, so both apply the same checks.
    connect(ASeleccionar, &QAction::triggered, this, [this] { AAceptarExecute(); });
    connect(AVerDetalles, &QAction::triggered, this, [this] { AverDetallesExecute(); });
    // The property editor is another window's: until it is registered
    // these entries stay visible but disabled.
    AAgregar->setEnabled(RegistroVentanas::DialogoRegistrado(DialogosClientes::InmuebleABM));
    AVerDetalles->setEnabled(RegistroVentanas::DialogoRegistrado(DialogosClientes::InmuebleABM));
    BAgregar = new QToolButton(Cuerpo());
    BAgregar->setDefaultAction(AAgregar);
    BAgregar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button goes into a cell of the layout inherited from the base window, hence the cast
    // before using it.
    if (auto *g = qobject_cast<QGridLayout *>(Cuerpo()->layout())) g->addWidget(BAgregar, 3, 1, Qt::AlignRight);
    DBSG->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBSG->addAction(ASeleccionar);
    DBSG->addAction(AVerDetalles);
    resize(900, 480);
}

// Does not refresh a list that is already open; the new criteria count from the next AbrirTabla.
void TFBuscarInmueble::SetCriterios(const TFiltrosInmuebles &criterios) { m_criterios = criterios; }

void TFBuscarInmueble::AConfigurarBusquedaExecute()
{
    BuscarInmueble::Preparar(qDatos->Plantilla(), m_criterios, m_soloVentas);
    qDatos->SetColumnas({{QStringLiteral("codigo"), QStringLiteral("Código"), 60},
                         {QStringLiteral("TipoInmueble"), QStringLiteral("Tipo de Inmueble"), 110},
                         {QStringLiteral("Localidad"), QStringLiteral("Localidad"), 100},
                         {QStringLiteral("dir"), QStringLiteral("Dirección"), 160},
                         {QStringLiteral("precio"), QStringLiteral("Precio"), 90, TTipoColumna::Importe},
                         {QStringLiteral("moneda"), QStringLiteral("Moneda"), 70},
                         {QStringLiteral("operacion"), QStringLiteral("Operación"), 90},
                         {QStringLiteral("Pais"), QStringLiteral("País"), 80},
                         {QStringLiteral("Provincia"), QStringLiteral("Provincia"), 90},
                         {QStringLiteral("Propietario"), QStringLiteral("Propietario"), 140},
                         {QStringLiteral("Estado"), QStringLiteral("Estado"), 80},
                         {QStringLiteral("cantDormitorios"), QStringLiteral("Dormitorios"), 70, TTipoColumna::Entero}});
    const QStringList campos = BuscarInmueble::CamposBusqueda(), textos = BuscarInmueble::DescripcionesBusqueda();
    // The two lists run in parallel: the text at position i describes the field at position i, so
    // they must have the same length and order. The first field becomes the initial search field,
    // so the list cannot be empty.
    for (int i = 0; i < campos.size(); ++i) AgregarCampoBusqueda(campos[i], textos[i]);
    SetCampoBusqueda(campos.first());
}

void TFBuscarInmueble::AbrirTabla()
{
    // The criteria may have changed (state, operation) since the last open;
    // the search and its field stay as the user left them.
    BuscarInmueble::Preparar(qDatos->Plantilla(), m_criterios, m_soloVentas);
    TFFormBaseBuscar::AbrirTabla();
}

void TFBuscarInmueble::AprocesarExecute() { AbrirTabla(); }


void TFBuscarInmueble::AAceptarExecute()
{
    // With no rows or no current row there is nothing to accept, and the window stays open.
    if (qDatos->EstaVacia() || DBSG->FilaActual() < 0) return;
    try {
        // The whole property is loaded before closing, so a caller that sees the dialog accepted
        // can rely on Inmueble(). If loading fails, the user may choose another row.
        m_inmueble.Cargar(ValorElegido(QStringLiteral("idInmueble")).toInt());
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return;
    }
    const QVariant op = ValorElegido(QStringLiteral("idoperacion"));
    // A null operation has to be tested apart, because toInt would turn it into 0 instead of the
    // -1 that stands for none. An operation of 2 is kept as 2.
    m_idOperacion = op.isNull() ? -1 : op.toInt();
    accept();
}

void TFBuscarInmueble::AverDetallesExecute()
{
    if (qDatos->EstaVacia() || DBSG->FilaActual() < 0) return;
    // The editor is opened in detail mode and its result is not used, so the list and the
    // selection stay as they are.
    RegistroVentanas::AbrirDialogo(DialogosClientes::InmuebleABM, this,
                                   {.modo = TModoInmuebleABM::Detalle, .idInmueble = ValorElegido(QStringLiteral("idInmueble")).toInt()});
}

void TFBuscarInmueble::AAgregarExecute()
{
    // The disabled action already covers the menu and the button, but this method is public and
    // can be called directly.
    if (!RegistroVentanas::DialogoRegistrado(DialogosClientes::InmuebleABM)) return;
    if (!Confirmar(QStringLiteral("¿ Se aseguró que el inmueble no exista en la lista ?"))) return;
    const auto nuevo = RegistroVentanas::AbrirDialogo(DialogosClientes::InmuebleABM, this);
    // An empty result means that no property came back from the editor, so the search is left
    // untouched.
    if (!nuevo) return;
    // Typing the code filters by the current search field, as any typing does.
    MEpatron->setText(nuevo->codigoInmueble);
    AprocesarExecute();
}

// Uses the operation of the stored criteria together with the state and mode given by the caller.
// When nothing is found, the previous property and operation remain, so the return value must be
// checked before reading them.
bool TFBuscarInmueble::BuscarPorCodigo(const QString &codigo, int idEstado, QChar modo)
{
    const BuscarInmueble::TEncontrado r = BuscarInmueble::BuscarPorCodigo(codigo, idEstado, modo, m_criterios.idOperacion);
    if (!r.encontrado) return false;
    // An EZupel raised while loading is not caught here and reaches the caller, with m_idOperacion
    // still unchanged.
    m_inmueble.Cargar(r.idInmueble);
    m_idOperacion = r.idOperacion;
    return true;
}
