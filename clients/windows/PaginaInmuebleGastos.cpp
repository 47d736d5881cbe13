/*
 * Lists the fixed expenses of the property and opens one dialog for adding, changing or viewing
 * them. EditarGasto is the common path: the mode decides how the dialog is loaded and whether its
 * result goes back to the data module. Mostrar swaps the editing buttons for the detail button in
 * view mode, and a double click follows the same split.
 */
#include "clients/windows/PaginaInmuebleGastos.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/windows/GastoFijoDeInmuebleABM.h"
#include "db/FilasEnCache.h"
#include "widgets/Escritura.h"
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TPaginaInmuebleGastos::TPaginaInmuebleGastos(TDM_Inmuebles *dm, QWidget *parent) : TPaginaInmueble(dm, parent)
{
    using P = TPaginaInmuebleGastos;
    AAgregarGastoFijo = NuevaAccion(this, QStringLiteral("Agregar"), &P::AAgregarGastoFijoExecute);
    AModificarGastoFijo = NuevaAccion(this, QStringLiteral("Modificar"), &P::AModificarGastoFijoExecute);
    AEliminarGastoFijo = NuevaAccion(this, QStringLiteral("Eliminar"), &P::AEliminarGastoFijoExecute);
    AVerDetallesGasto = NuevaAccion(this, QStringLiteral("ver detalle gasto"), &P::AVerDetallesGastoExecute);
    Escritura::Marcar({AAgregarGastoFijo, AModificarGastoFijo, AEliminarGastoFijo});
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("GASTOS FIJOS DEL INMUEBLE ( IMPUESTOS Y SERVICIOS )"), this));
    v->addWidget(new QLabel(QStringLiteral("Desde aquí usted podrá indicar cuáles son los impuestos y servicios que tendrá el inmueble "
                                           "en cuestión."), this));
    DBGGastos = Grilla(m_dm->qGastos, this);
    v->addWidget(DBGGastos, 1);
    BAgregarGasto = Boton(AAgregarGastoFijo, this);
    BModificarGasto = Boton(AModificarGastoFijo, this);
    BEliminarGasto = Boton(AEliminarGastoFijo, this);
    BVerDetalleGasto = Boton(AVerDetallesGasto, this);
    // Starts hidden because editing is the default; Mostrar brings it back in view mode.
    BVerDetalleGasto->hide();
    v->addWidget(EnFila(this, {BAgregarGasto, BModificarGasto, BEliminarGasto, BVerDetalleGasto}));
    connect(DBGGastos, &QAbstractItemView::doubleClicked, this, [this] {
        if (Detalle()) AVerDetallesGastoExecute();
        else AModificarGastoFijoExecute();
    });
}

void TPaginaInmuebleGastos::Mostrar(QChar modo, bool limitada)
{
    TPaginaInmueble::Mostrar(modo, limitada);
    // Other modes keep the buttons as the constructor left them.
    if (!Detalle()) return;
    for (QToolButton *b : {BAgregarGasto, BModificarGasto, BEliminarGasto}) b->hide();
    BVerDetalleGasto->show();
}

// Returns true when an expense was added or changed. Row -1 is valid for 'A' alone, since the
// other modes read the row through LeerGastoFijo before the dialog opens.
bool TPaginaInmuebleGastos::EditarGasto(QChar modo, int fila)
{
    TFGastoFijoDeInmuebleABM d(this);
    if (modo == u'A') d.PrepararNuevo();
    else if (modo == u'D') d.CargarParaDetalle(m_dm->LeerGastoFijo(fila));
    else d.CargarParaModificar(m_dm->LeerGastoFijo(fila));
    // Viewing never writes, even if the dialog is accepted: EditarGasto('D', 2) loads row 2, shows
    // it and returns false, while 'M' with the same row goes on to ModificarGastoFijo(2, ...).
    if (d.exec() != QDialog::Accepted || modo == u'D') return false;
    if (modo == u'A') m_dm->AgregarGastoFijo(d.GetGastoFijo());
    else m_dm->ModificarGastoFijo(fila, d.GetGastoFijo());
    return true;
}

void TPaginaInmuebleGastos::AAgregarGastoFijoExecute() { EditarGasto(u'A', -1); }

void TPaginaInmuebleGastos::AModificarGastoFijoExecute()
{
    ConFila(DBGGastos, [this](int f) { EditarGasto(u'M', f); });
}

void TPaginaInmuebleGastos::AEliminarGastoFijoExecute()
{
    // The index is the grid's current row used directly as the row of qGastos, so the grid must
    // show that model itself, with no sorting or filtering proxy between them.
    ConFila(DBGGastos, [this](int f) { m_dm->qGastos->Eliminar(f); });
}

void TPaginaInmuebleGastos::AVerDetallesGastoExecute()
{
    ConFila(DBGGastos, [this](int f) { EditarGasto(u'D', f); });
}
