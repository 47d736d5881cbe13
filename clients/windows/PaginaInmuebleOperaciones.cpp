/*
 * Manages the operations a property is offered for, with their commissions. Adding, changing and
 * viewing go through EditarOperacion, which reads the row's terms, runs the dialog and passes the
 * chosen values to OperacionInmuebleABM. Access narrows in two steps: view mode allows looking at
 * details, and a limited change allows adding but not changing or removing. Mostrar applies this
 * to the buttons and actions, and some Execute methods check it again because they can be reached
 * without a button.
 */
#include "clients/windows/PaginaInmuebleOperaciones.h"
#include "clients/rules/InmuebleABM.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/windows/OperacionInmuebleABM.h"
#include "db/FilasEnCache.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/FormBase.h"
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TPaginaInmuebleOperaciones::TPaginaInmuebleOperaciones(TDM_Inmuebles *dm, QWidget *parent) : TPaginaInmueble(dm, parent)
{
    using P = TPaginaInmuebleOperaciones;
    AAgregarOperacion = NuevaAccion(this, QStringLiteral("Agregar"), &P::AAgregarOperacionExecute);
    AModificarOperacion = NuevaAccion(this, QStringLiteral("Modificar"), &P::AModificarOperacionExecute);
    AEliminarOperacion = NuevaAccion(this, QStringLiteral("Eliminar"), &P::AEliminarOperacionExecute);
    AVerDetalleOperacionInmueble = NuevaAccion(this, QStringLiteral("ver detalle operación"), &P::AVerDetalleOperacionInmuebleExecute);
    Escritura::Marcar({AAgregarOperacion, AModificarOperacion, AEliminarOperacion});
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("OPERACIONES POSIBLES DEL INMUEBLE"), this));
    v->addWidget(new QLabel(QStringLiteral("Desde aquí usted podrá indicar para qué operaciones estará disponible el inmueble y sus "
                                           "respectivas comisiones."), this));
    v->addWidget(new QLabel(QStringLiteral("En el caso de alquileres, indique el precio inicial. ( Luego, al cargar el contrato de "
                                           "alquiler se podrá definir ajustes de precios )"), this));
    DBGOperaciones = Grilla(m_dm->qOperaciones, this);
    v->addWidget(DBGOperaciones, 1);
    BAgregarOperacion = Boton(AAgregarOperacion, this);
    BModificarOperacion = Boton(AModificarOperacion, this);
    BEliminarOperacion = Boton(AEliminarOperacion, this);
    BVerDetalleOperacion = Boton(AVerDetalleOperacionInmueble, this);
    BVerDetalleOperacion->hide();
    v->addWidget(EnFila(this, {BAgregarOperacion, BModificarOperacion, BEliminarOperacion, BVerDetalleOperacion}));
    v->addWidget(new QLabel(QStringLiteral("Total Comisión: Es el importe final que le cobra al propietario por la administración del "
                                           "inmueble ( SE CONSIDERA EN LA CAJA )."), this));
    LAyudaFacturar = new QLabel(QStringLiteral("Total a Facturar: Es el importe de administración que saldrá impreso en el recibo al "
                                               "propietario."), this);
    v->addWidget(LAyudaFacturar);
    connect(DBGOperaciones, &QAbstractItemView::doubleClicked, this, [this] {
        if (Detalle()) AVerDetalleOperacionInmuebleExecute();
        else if (BModificarOperacion->isVisibleTo(BModificarOperacion->parentWidget())) AModificarOperacionExecute();
    });
}

void TPaginaInmuebleOperaciones::Mostrar(QChar modo, bool limitada)
{
    TPaginaInmueble::Mostrar(modo, limitada);
    const bool facturable = ParametrosEmpresa.comisionFacturable;
    // These are column positions in qOperaciones, so reordering that model's columns means
    // changing 4 and 6 here. They and the help label are shown when the company's commission can
    // be invoiced.
    DBGOperaciones->setColumnHidden(4, !facturable);
    DBGOperaciones->setColumnHidden(6, !facturable);
    LAyudaFacturar->setVisible(facturable);
    if (!facturable) DBGOperaciones->setColumnWidth(0, 305);
    if (Detalle()) BVerDetalleOperacion->show();
    if (Detalle() || limitada) MostrarBotones(false);
}

// The argument governs changing and removing; adding depends on the mode alone. In a limited
// change MostrarBotones(false) therefore leaves the add button visible, while in 'D' all three are
// hidden.
void TPaginaInmuebleOperaciones::MostrarBotones(bool mostrar)
{
    BAgregarOperacion->setVisible(!Detalle());
    BModificarOperacion->setVisible(mostrar);
    BEliminarOperacion->setVisible(mostrar);
    // The actions are disabled too, so triggering them by another route has no effect.
    AModificarOperacion->setEnabled(mostrar);
    AEliminarOperacion->setEnabled(mostrar);
}

// Tells whether another row already has this operation. With ids 1 and 3 in rows 0 and 1, asking
// for 3 with filaPropia -1 gives true, since -1 matches no row; with filaPropia 1 that row is
// skipped and the answer is false.
bool TPaginaInmuebleOperaciones::OperacionYaAgregada(int idOperacion, int filaPropia) const
{
    for (int f = 0; f < m_dm->qOperaciones->Filas(); ++f)
        if (f != filaPropia && m_dm->qOperaciones->Valor(f, QStringLiteral("idOperacion")).toInt() == idOperacion) return true;
    return false;
}

bool TPaginaInmuebleOperaciones::AplicaTope() const
{
    const std::optional<int> tipo = m_dm->Datos().idTipoInmueble;
    // A property with no type yet has no cap; the type is dereferenced after the optional is known
    // to hold one.
    return tipo && AplicaTopeFacturableAlq(*tipo);
}

bool TPaginaInmuebleOperaciones::EditarOperacion(QChar modo, int fila)
{
    // A new operation comes with row -1 and starts from default terms; a row of 0 or more is read
    // from the data module.
    const OperacionInmuebleABM::TTerminos t = fila >= 0 ? OperacionInmuebleABM::Leer(*m_dm, fila) : OperacionInmuebleABM::TTerminos{};
    TFOperacionInmuebleABM d(this);
    d.YaAgregada = [this](int id) { return OperacionYaAgregada(id, -1); };
    d.Inicializar(modo, m_dm->IdInmueble(), t, AplicaTope());
    // An accepted dialog in 'D' still ends here, so viewing leaves the operations untouched.
    if (d.exec() != QDialog::Accepted || modo == u'D') return false;
    const OperacionInmuebleABM::TElegida elegida{d.Terminos(), d.Operacion(), d.Moneda(), d.MontoAFacturar()};
    if (modo == u'A') OperacionInmuebleABM::Agregar(*m_dm, elegida);
    else OperacionInmuebleABM::Modificar(*m_dm, fila, elegida);
    return true;
}

void TPaginaInmuebleOperaciones::AAgregarOperacionExecute()
{
    // The type must be chosen first, because AplicaTope derives the invoicing cap from it.
    if (!m_dm->Datos().idTipoInmueble) {
        TFFormBase::MensajeInformacion(InmuebleABM::SinTipo);
        return;
    }
    EditarOperacion(u'A', -1);
}

void TPaginaInmuebleOperaciones::AModificarOperacionExecute()
{
    // A direct call, such as the one from the double click, bypasses the disabled action, so the
    // restriction is repeated here.
    if (Detalle() || m_limitada) return;
    const int f = Fila(DBGOperaciones);
    if (f >= 0) EditarOperacion(u'M', f);
}

void TPaginaInmuebleOperaciones::AEliminarOperacionExecute()
{
    const int f = Fila(DBGOperaciones);
    if (f < 0 || m_limitada) return;
    // The row was taken before the question and is removed on a yes; a refusal leaves the list as
    // it is.
    if (TFFormBase::Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR la operación seleccionada ?"))) m_dm->qOperaciones->Eliminar(f);
}

void TPaginaInmuebleOperaciones::AVerDetalleOperacionInmuebleExecute()
{
    ConFila(DBGOperaciones, [this](int f) { EditarOperacion(u'D', f); });
}
