/*
 * Edits which of a rental contract's services are in the owner's name and which in the tenant's.
 * TFTitularidadDeServicios loads the services into m_servicios and its buttons change those rows
 * in memory, using TFTitularidadABM to enter one service at a time. Nothing is stored until the
 * list is accepted, when Reglas::Guardar receives the whole set, so cancelling discards the
 * changes together. Inicializar must run first: it supplies the contract id for the save and
 * decides whether the list can be edited.
 */
#include "contracts/windows/TitularidadDeServicios.h"
#include "widgets/LargoTexto.h"
#include "widgets/GrillaDeLectura.h"
#include "base/Fallos.h"
#include "widgets/Escritura.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "contracts/rules/TitularidadDeServicios.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "widgets/ZupelControles.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Reglas = TitularidadDeServicios;

TFTitularidadABM::TFTitularidadABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *f = new QFormLayout(Cuerpo());
    EServicio = new TZupelEdit(Cuerpo());
    LimitarTexto(EServicio, QStringLiteral("titularidadDeServicios"), QStringLiteral("servicio"));
    EServicio->SetPermiteNulo(false);
    f->addRow(QStringLiteral("Servicio:"), EServicio);
    auto *g = new QGroupBox(Cuerpo());
    auto *v = new QVBoxLayout(g);
    RBPropietario = new QRadioButton(QStringLiteral("A Nombre del Propietario"), g);
    RBInquilino = new QRadioButton(QStringLiteral("A Nombre del Inquilino"), g);
    v->addWidget(RBPropietario);
    v->addWidget(RBInquilino);
    // The two buttons share a parent and exclude each other, so checking one at the start
    // guarantees there is always an answer; a new service is the owner's unless the user says
    // otherwise.
    RBPropietario->setChecked(true);
    f->addRow(g);
    resize(360, 180);
}

void TFTitularidadABM::Inicializar(QChar modo, const QString &servicio, bool aNombreDePropietario)
{
    if (modo == u'A') {
        SetTitulo(QStringLiteral("Nuevo Servicio"));
        EServicio->clear();
        // A new service ignores the other two arguments and keeps the owner button checked by the
        // constructor.
        return;
    }
    SetTitulo(QStringLiteral("Modificación del Servicio"));
    EServicio->setText(servicio);
    (aNombreDePropietario ? RBPropietario : RBInquilino)->setChecked(true);
}

QString TFTitularidadABM::Servicio() const { return EServicio->text().trimmed(); }
// One button is enough to know: if the owner's is not checked, the tenant's is.
bool TFTitularidadABM::ANombreDePropietario() const { return RBPropietario->isChecked(); }

void TFTitularidadABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // Validar answers with the reason for refusing, or an empty string when the name is
    // acceptable. A refusal leaves the dialog open with the text untouched.
    const QString m = Reglas::Validar(EServicio->text());
    if (!m.isEmpty()) {
        MensajeAdvertencia(m);
        return;
    }
    accept();
}

TFTitularidadDeServicios::TFTitularidadDeServicios(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Titularidad de Servicios"));
    // Prepared once, before the view is attached and before Inicializar loads the contract's rows
    // into it.
    Reglas::Preparar(m_servicios);
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    LInmueble = new QLabel(Cuerpo());
    LPropietario = new QLabel(Cuerpo());
    LInquilino = new QLabel(Cuerpo());
    f->addRow(QStringLiteral("Inmueble:"), LInmueble);
    f->addRow(QStringLiteral("Propietario:"), LPropietario);
    f->addRow(QStringLiteral("Inquilino:"), LInquilino);
    raiz->addLayout(f);
    DBGServicios = NuevaVistaDeLectura(Cuerpo(), &m_servicios, {.unaFila = false});
    raiz->addWidget(DBGServicios, 1);
    PBotones = new QWidget(Cuerpo());
    auto *h = new QHBoxLayout(PBotones);
    h->setContentsMargins(0, 0, 0, 0);
    AAgregar = new QAction(QStringLiteral("Agregar"), this);
    AModificar = new QAction(QStringLiteral("Modificar"), this);
    AEliminar = new QAction(QStringLiteral("Eliminar"), this);
    Escritura::Marcar({AAgregar, AModificar, AEliminar});
    connect(AAgregar, &QAction::triggered, this, [this] { AAgregarExecute(); });
    connect(AModificar, &QAction::triggered, this, [this] { AModificarExecute(); });
    connect(AEliminar, &QAction::triggered, this, [this] { AEliminarExecute(); });
    for (QAction *a : {AAgregar, AModificar, AEliminar}) {
        auto *b = new QToolButton(PBotones);
        // The button mirrors its action, so enabling or disabling the action in Inicializar is
        // enough to change the button too.
        b->setDefaultAction(a);
        h->addWidget(b);
    }
    h->addStretch();
    raiz->addWidget(PBotones);
    resize(480, 360);
}

void TFTitularidadDeServicios::Inicializar(int idAlquiler)
{
    m_idAlquiler = idAlquiler;
    TAlquiler alquiler;
    alquiler.Cargar(idAlquiler);
    LInmueble->setText(alquiler.GetDescripcionInmueble());
    LPropietario->setText(alquiler.GetNombrePropietario());
    LInquilino->setText(alquiler.Inquilino.Nombre);
    Reglas::Cargar(m_servicios, idAlquiler);
    // An ended contract's services are a record: shown, not changed.
    m_soloLectura = !EsAlquilerActivo(idAlquiler);
    // The buttons are hidden and their actions disabled as well, because a QAction can be
    // triggered without its button. AAceptarExecute makes its own check of m_soloLectura.
    PBotones->setVisible(!m_soloLectura);
    AAgregar->setEnabled(!m_soloLectura);
    AModificar->setEnabled(!m_soloLectura);
    AEliminar->setEnabled(!m_soloLectura);
    AAceptar->setVisible(!m_soloLectura);
    if (m_soloLectura) ACancelar->setText(QStringLiteral("Cerrar"));
}

void TFTitularidadDeServicios::AAgregarExecute()
{
    TFTitularidadABM d(this);
    d.Inicializar(u'A');
    if (d.exec() != QDialog::Accepted) return;
    // Joins the rows in memory; a cancelled dialog has already returned and adds nothing.
    m_servicios.Agregar(Reglas::Fila(d.Servicio(), d.ANombreDePropietario()));
}

void TFTitularidadDeServicios::AModificarExecute()
{
    // With no current row the index is invalid and its row() is -1, which the next line turns into
    // doing nothing.
    const int fila = DBGServicios->currentIndex().row();
    if (fila < 0) return;
    TFTitularidadABM d(this);
    // A null "aNombreDePropietario" becomes false, so the editor opens with the tenant's button
    // checked.
    d.Inicializar(u'M', ComoTexto(m_servicios.Valor(fila, QStringLiteral("servicio"))),
                  ComoBool(NVL(m_servicios.Valor(fila, QStringLiteral("aNombreDePropietario")), false)));
    if (d.exec() != QDialog::Accepted) return;
    // Replaces the whole row at the same position. The number taken before the dialog still holds,
    // since exec() is modal and keeps the list from being edited meanwhile.
    m_servicios.Modificar(fila, Reglas::Fila(d.Servicio(), d.ANombreDePropietario()));
}

void TFTitularidadDeServicios::AEliminarExecute()
{
    // The row is removed without asking, but from memory: cancelling the list leaves the stored
    // services as they were.
    const int fila = DBGServicios->currentIndex().row();
    if (fila >= 0) m_servicios.Eliminar(fila);
}

void TFTitularidadDeServicios::AAceptarExecute()
{
    // A contract that has ended is never written back, even if accepting is triggered while its
    // button is hidden; the dialog closes as if cancelled.
    if (m_soloLectura) {
        reject();
        return;
    }
    try {
        Reglas::Guardar(m_servicios, m_idAlquiler);
    } catch (const EZupel &e) {
        MensajeAdvertencia(FalloDeOperacion(e));
        // After a failed save the dialog stays open and m_servicios keeps the edits, so the user
        // can try again without retyping them.
        return;
    }
    accept();
}
