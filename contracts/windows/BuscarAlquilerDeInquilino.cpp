/*
 * Shows a chosen tenant's details and current contracts, and opens one of them. ABuscarExecute
 * gets a person from the picker and passes the id to MostrarInquilino, which fills the labels,
 * runs the query and switches between the grid and the "none found" label. AVerDetalleExecute then
 * opens the payments dialog for the selected row, or the contract dialog if the first is not
 * registered. Other windows are reached through RegistroVentanas by identifier, so what is
 * registered decides which controls are enabled and what their texts say.
 */
#include "contracts/windows/BuscarAlquilerDeInquilino.h"
#include "base/Error.h"
#include "db/ConsultaLista.h"
#include "session/Globales.h"
#include "widgets/Acciones.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Mensajes.h"
#include "contracts/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include "clients/rules/Persona.h"
#include "contracts/rules/Alquileres.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The preferred target for a contract's detail and, below it, the one used when the first is not
// registered.
constexpr auto Hub = DialogosPosteriores::PagosAlquiler;
constexpr auto Editor = DialogosContratos::AlquilerABM;
}

TFBuscarAlquilerDeInquilino::TFBuscarAlquilerDeInquilino(QWidget *parent) : TFFormBase(parent)
{
    setWindowTitle(QStringLiteral("Buscar alquileres del inquilino"));
    SetTitulo(QStringLiteral("Buscar alquileres del inquilino"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *grupo = new QGroupBox(QStringLiteral("Seleccionar el inquilino"), Cuerpo());
    auto *form = new QFormLayout(grupo);
    lbNombre = new QLabel(grupo);
    lbDireccion = new QLabel(grupo);
    lbTelefonos = new QLabel(grupo);
    form->addRow(QStringLiteral("Nombre:"), lbNombre);
    form->addRow(QStringLiteral("Dirección:"), lbDireccion);
    form->addRow(QStringLiteral("Teléfonos:"), lbTelefonos);
    ABuscar = CrearAccion(this, QStringLiteral("Buscar"), {Qt::Key_F4}, [this] { ABuscarExecute(); });
    auto *buscar = new QPushButton(ABuscar->text(), grupo);
    // The button triggers the action instead of calling the method, so F4 and the button share one
    // path.
    connect(buscar, &QPushButton::clicked, ABuscar, &QAction::trigger);
    // The button is usable only where the person picker is registered.
    buscar->setEnabled(RegistroVentanas::DialogoRegistrado(DialogosClientes::BuscarPersona));
    form->addRow(buscar);
    raiz->addWidget(grupo);

    raiz->addWidget(new QLabel(QStringLiteral("Inmuebles alquilados vigentes"), Cuerpo()));
    auto *contenedor = new QWidget(Cuerpo());
    auto *g = new QGridLayout(contenedor);
    g->setContentsMargins(0, 0, 0, 0);
    qAlquileres = new TConsultaLista(this);
    // The query's tenant and company parameters are set later, in MostrarInquilino, before it is
    // opened.
    qAlquileres->Plantilla().SetSQL(Alquileres::SQLAlquileresDeInquilino());
    qAlquileres->SetColumnas({{QStringLiteral("Inmueble"), QStringLiteral("Inmueble"), 360},
                              {QStringLiteral("Propietario"), QStringLiteral("Propietario"), 200}});
    DBGAlquileres = new TDBSortGrid(contenedor);
    DBGAlquileres->setModel(qAlquileres);
    DBGAlquileres->SetColumnas(qAlquileres->Columnas());
    LSinRegistros = new QLabel(QStringLiteral("No se encontraron alquileres"), contenedor);
    LSinRegistros->setAlignment(Qt::AlignCenter);
    // The label and the grid occupy the same cell on purpose; MostrarInquilino keeps exactly one
    // of them visible, so the message appears where the grid would be.
    g->addWidget(LSinRegistros, 0, 0);
    g->addWidget(DBGAlquileres, 0, 0);
    raiz->addWidget(contenedor, 1);
    // Until the payments hub is installed the detail is the contract itself,
    // and the hint says so rather than promise the payments.
    const bool hub = RegistroVentanas::DialogoRegistrado(Hub);
    lbAyuda = new QLabel(hub ? QStringLiteral("Doble Click o tecla F2 para ingresar al detalle de pagos del alquiler")
                             : QStringLiteral("Doble Click o tecla F2 para ver el detalle del contrato"),
                         Cuerpo());
    raiz->addWidget(lbAyuda);

    AVerDetalle = CrearAccion(this,
                              hub ? QStringLiteral("Ingresar al detalle de pagos del alquiler") : QStringLiteral("Ver el detalle del contrato"),
                              {Qt::Key_F2}, [this] { AVerDetalleExecute(); });
    // One registered target is enough. F2 and the menu respect this state by themselves, while the
    // double click calls the method directly and depends on the check at its start.
    AVerDetalle->setEnabled(hub || RegistroVentanas::DialogoRegistrado(Editor));
    auto *menu = new QMenu(this);
    menu->addAction(AVerDetalle);
    DBGAlquileres->setContextMenuPolicy(Qt::CustomContextMenu);
    // For scroll areas Qt gives this position in viewport coordinates, so it is mapped from the
    // viewport and not from the grid, which would shift the menu by the header.
    connect(DBGAlquileres, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(DBGAlquileres->viewport()->mapToGlobal(p)); });
    connect(DBGAlquileres, &QAbstractItemView::doubleClicked, this, [this] { AVerDetalleExecute(); });
    auto *cerrar = new QPushButton(QStringLiteral("&Cerrar"), Cuerpo());
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    raiz->addWidget(cerrar, 0, Qt::AlignRight);
    // Puts the window in its empty state. It has to come last because it uses the labels, grid and
    // query created above.
    MostrarInquilino(-1);
}

void TFBuscarAlquilerDeInquilino::ABuscarExecute()
{
    const auto elegido = RegistroVentanas::AbrirDialogo(
        DialogosClientes::BuscarPersona, this, {.tipoPersona = Sesion::TiposPersona.Inquilinos, .titulo = QStringLiteral("Buscar Inquilino")});
    // A cancelled picker leaves no tenant and so an empty list.
    MostrarInquilino(elegido ? elegido->idPersona : -1);
}

void TFBuscarAlquilerDeInquilino::MostrarInquilino(int idPersona)
{
    // Cleared before loading, so a failure or a missing tenant does not leave the previous
    // person's details on screen.
    lbNombre->clear();
    lbDireccion->clear();
    lbTelefonos->clear();
    try {
        // No person is loaded for ids of zero or below, but the query still runs with that id.
        if (idPersona > 0) {
            TPersona p;
            p.Cargar(idPersona);
            lbNombre->setText(p.Nombre);
            lbDireccion->setText(p.Direccion);
            lbTelefonos->setText(p.Telefonos);
        }
        qAlquileres->Plantilla().SetParametro(QStringLiteral("idInquilino"), idPersona);
        // Restricts the contracts to the current user's company.
        qAlquileres->Plantilla().SetParametro(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
        qAlquileres->Abrir();
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
    // The query may not be open after an error, so Activa is checked before asking whether it is
    // empty.
    const bool hay = qAlquileres->Activa() && !qAlquileres->EstaVacia();
    DBGAlquileres->setVisible(hay);
    lbAyuda->setVisible(hay);
    LSinRegistros->setVisible(!hay);
    // Selecting the first row lets F2 work at once, without a click in the grid.
    if (hay) DBGAlquileres->IrAFila(0);
}

void TFBuscarAlquilerDeInquilino::AVerDetalleExecute()
{
    // A double click arrives here even when the action is disabled, so the state is checked again.
    if (!AVerDetalle->isEnabled()) return;
    const int fila = DBGAlquileres->FilaActual();
    if (!qAlquileres->Activa() || qAlquileres->EstaVacia() || fila < 0) {
        MensajeInformacion(QStringLiteral("No se seleccionó ningún alquiler."));
        return;
    }
    const int id = qAlquileres->Valor(fila, QStringLiteral("idAlquiler")).toInt();
    // The payments dialog needs only the contract id; the contract dialog is also told to open in
    // detail mode.
    if (RegistroVentanas::DialogoRegistrado(Hub))
        RegistroVentanas::AbrirDialogo(Hub, this, {.idAlquiler = id});
    else
        RegistroVentanas::AbrirDialogo(Editor, this, {.modo = TModoAlquilerABM::Detalle, .idAlquiler = id});
}
