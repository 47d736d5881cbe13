/*
 * Lets the user pick a person and lists the units found for them. ABuscarExecute runs the person
 * search, fills the labels and calls CargarUnidades, which reloads the model the grid is showing.
 * A double click goes through AbrirUnidadActual to the dialog with the unit's movements. The model
 * lives as long as the dialog and is shared by these steps.
 */
#include "condominiums/windows/BuscarUnidadesFuncionales.h"
#include "condominiums/rules/BuscarUnidadesFuncionales.h"
#include "condominiums/rules/Dialogos.h"
#include "clients/rules/Dialogos.h"
#include "clients/rules/Persona.h"
#include "base/Error.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Escritura.h"
#include "windows/RegistroVentanas.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString SinDato = QStringLiteral(".......................................................");
}

// The list is created in the initialiser, before the body, because the grid is attached to it
// further down.
TFBuscarUnidadesFuncionales::TFBuscarUnidadesFuncionales(QWidget *parent)
    : TFDialogoBase(parent), m_unidades(BuscarUnidadesFuncionales::NuevaLista())
{
    setWindowTitle(QStringLiteral("Buscar Unidad Funcional"));
    SetTitulo(QStringLiteral("Buscar unidad funcional"));
    resize(560, 420);
    // There is nothing to accept here, so the cancel action, renamed, serves to close the dialog.
    AAceptar->setVisible(false);
    Escritura::NoEscribe(AAceptar);
    ACancelar->setText(QStringLiteral("Cerrar"));
    auto *v = new QVBoxLayout(Cuerpo());
    auto *g = new QGroupBox(QStringLiteral("Seleccionar el propietario"), Cuerpo());
    auto *f = new QFormLayout(g);
    auto *barra = new QToolBar(g);
    ABuscar = barra->addAction(QStringLiteral("Buscar"), this, [this] { ABuscarExecute(); });
    f->addRow(barra);
    LNombre = new QLabel(SinDato, g);
    LDireccion = new QLabel(SinDato, g);
    LTelefonos = new QLabel(SinDato, g);
    f->addRow(QStringLiteral("Nombre:"), LNombre);
    f->addRow(QString::fromUtf8("Dirección:"), LDireccion);
    f->addRow(QStringLiteral("Teléfonos:"), LTelefonos);
    v->addWidget(g);
    DBGUnidades = new TDBSortGrid(Cuerpo());
    // setModel does not take ownership: m_unidades keeps the model, and the grid must not outlive
    // it in use.
    DBGUnidades->setModel(m_unidades.get());
    DBGUnidades->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGUnidades->horizontalHeader()->setStretchLastSection(true);
    connect(DBGUnidades, &QAbstractItemView::doubleClicked, this, [this] { AbrirUnidadActual(); });
    v->addWidget(DBGUnidades, 1);
    v->addWidget(new QLabel(QStringLiteral("Hacer doble clic sobre la unidad para ingresar al detalle de pagos"), Cuerpo()));
}

TFBuscarUnidadesFuncionales::~TFBuscarUnidadesFuncionales() = default;

void TFBuscarUnidadesFuncionales::CargarUnidades(int idPersona)
{
    try {
        BuscarUnidadesFuncionales::Cargar(*m_unidades, idPersona);
    } catch (const EZupel &e) {
        // A failed load is shown as a warning and goes no further, so the dialog stays open.
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFBuscarUnidadesFuncionales::ABuscarExecute()
{
    const auto elegido = RegistroVentanas::AbrirDialogo(DialogosClientes::BuscarPersona, this,
                                                        {.tipoPersona = QStringLiteral("ALL"), .titulo = QStringLiteral("Buscar Propietario")});
    // Cancelling the search also drops the previous person: the labels return to dots and the list
    // is reloaded for id 0, so that labels and units keep matching.
    if (!elegido || elegido->idPersona <= 0) {
        for (QLabel *l : {LNombre, LDireccion, LTelefonos}) l->setText(SinDato);
        CargarUnidades(0);
        return;
    }
    TPersona p;
    // The person is loaded before any label changes. If that fails, the early return leaves the
    // earlier person's labels and units together.
    try {
        p.Cargar(elegido->idPersona);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    LNombre->setText(p.Nombre);
    // An empty address or telephone shows the dots, as before a search.
    LDireccion->setText(p.Direccion.isEmpty() ? SinDato : p.Direccion);
    LTelefonos->setText(p.Telefonos.isEmpty() ? SinDato : p.Telefonos);
    CargarUnidades(p.idPersona);
}

void TFBuscarUnidadesFuncionales::AbrirUnidadActual()
{
    const QModelIndex i = DBGUnidades->currentIndex();
    // The current index may be invalid, for instance in an empty list, and its row must exist in
    // the model before the id is read.
    if (!i.isValid() || i.row() >= m_unidades->Filas()) return;
    const int id = m_unidades->Valor(i.row(), QStringLiteral("idUnidadFuncional")).toInt();
    // The movements dialog receives only the unit's id; its result is ignored and the list is not
    // reloaded afterwards.
    RegistroVentanas::AbrirDialogo(DialogosConsorcios::MovimientosUFABM, this, {.idUnidadFuncional = id});
}
