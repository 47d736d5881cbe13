/*
 * Lists the property's dynamic attributes and lets the user add, change or remove them. The
 * buttons trigger actions, the actions run the Execute methods, and adding and changing meet in
 * EditarAtributo, which runs the dialog and hands its result to the data module. Removal goes
 * straight to the cached rows in qAtributosDinamicos, with no confirmation.
 */
#include "clients/windows/PaginaInmuebleAtributos.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/windows/AtributoDinamicoABM.h"
#include "db/FilasEnCache.h"
#include "widgets/Escritura.h"
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TPaginaInmuebleAtributos::TPaginaInmuebleAtributos(TDM_Inmuebles *dm, QWidget *parent) : TPaginaInmueble(dm, parent)
{
    using P = TPaginaInmuebleAtributos;
    AAgregarAtributoDinamico = NuevaAccion(this, QStringLiteral("Agregar"), &P::AAgregarAtributoDinamicoExecute);
    AModificarAtributoDinamico = NuevaAccion(this, QStringLiteral("Modificar"), &P::AModificarAtributoDinamicoExecute);
    AEliminarAtributoDinamico = NuevaAccion(this, QStringLiteral("Eliminar"), &P::AEliminarAtributoDinamicoExecute);
    Escritura::Marcar({AAgregarAtributoDinamico, AModificarAtributoDinamico, AEliminarAtributoDinamico});
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("ATRIBUTOS DINAMICOS DEL INMUEBLE"), this));
    v->addWidget(new QLabel(QStringLiteral("Desde aquí usted podrá definir cualquier atributo que no esté predefinido."), this));
    DBGAtributos = Grilla(m_dm->qAtributosDinamicos, this);
    v->addWidget(DBGAtributos, 1);
    BAgregarAtributo = Boton(AAgregarAtributoDinamico, this);
    BModificarAtributo = Boton(AModificarAtributoDinamico, this);
    BEliminarAtributo = Boton(AEliminarAtributoDinamico, this);
    v->addWidget(EnFila(this, {BAgregarAtributo, BModificarAtributo, BEliminarAtributo}));
    connect(DBGAtributos, &QAbstractItemView::doubleClicked, this, [this] {
        // The grid still takes double clicks when the buttons are hidden, so view mode has to be
        // checked here as well.
        if (!Detalle()) AModificarAtributoDinamicoExecute();
    });
}

void TPaginaInmuebleAtributos::Mostrar(QChar modo, bool limitada)
{
    TPaginaInmueble::Mostrar(modo, limitada);
    // The base call above must come first, because Detalle reads the mode it stores. Nothing in
    // this class shows the buttons again.
    if (Detalle())
        for (QToolButton *b : {BAgregarAtributo, BModificarAtributo, BEliminarAtributo}) b->hide();
}

// Returns true when the data module was given a new or changed attribute. For 'A' the row is not
// used, which is why the caller can pass -1; for 'M' it must be an existing row, which ConFila
// ensures.
bool TPaginaInmuebleAtributos::EditarAtributo(QChar modo, int fila)
{
    TFAtributoDinamicoDeInmuebleABM d(this);
    // A dialog that cannot be initialised is never shown, and the rows stay as they were.
    if (!d.Inicializar(modo, modo == u'A' ? QVariantMap() : m_dm->qAtributosDinamicos->Fila(fila))) return false;
    if (d.exec() != QDialog::Accepted) return false;
    if (modo == u'A') m_dm->AgregarAtributoDinamico(d.GetAtributo());
    else m_dm->ModificarAtributoDinamico(fila, d.GetAtributo());
    return true;
}

void TPaginaInmuebleAtributos::AAgregarAtributoDinamicoExecute() { EditarAtributo(u'A', -1); }

void TPaginaInmuebleAtributos::AModificarAtributoDinamicoExecute()
{
    ConFila(DBGAtributos, [this](int f) { EditarAtributo(u'M', f); });
}

void TPaginaInmuebleAtributos::AEliminarAtributoDinamicoExecute()
{
    ConFila(DBGAtributos, [this](int f) { m_dm->qAtributosDinamicos->Eliminar(f); });
}
