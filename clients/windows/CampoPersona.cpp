/*
 * Keeps an id box, the labels and the person held in step, using the person picker both as a
 * dialog and, unshown, as a lookup by id. Losing focus runs SalirDeLaCaja, which clears on blank,
 * skips the id already held, looks up others and opens the picker when nobody is found. Each
 * outcome that changes the field goes through Mostrar or Limpiar, and both emit Cambiado.
 */
#include "clients/windows/CampoPersona.h"
#include "widgets/FormBase.h"
#include "widgets/ZupelControles.h"
#include "clients/windows/BuscarPersona.h"
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

TCampoPersona::TCampoPersona(QWidget *parent) : QWidget(parent)
{
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    EId = new TZupelEdit(this);
    EId->setMaximumWidth(80);
    TFFormBase::EnterComoTabNum(EId);
    EId->installEventFilter(this);
    ABuscar = new QAction(QStringLiteral("..."), this);
    ABuscar->setShortcutContext(Qt::WindowShortcut);
    addAction(ABuscar);
    connect(ABuscar, &QAction::triggered, this, [this] { ABuscarExecute(); });
    BBuscar = new QToolButton(this);
    BBuscar->setDefaultAction(ABuscar);
    LNombre = new QLabel(Marcador, this);
    LTelefonos = new QLabel(Marcador, this);
    LDireccion = new QLabel(Marcador, this);
    LDireccion->hide();
    g->addWidget(EId, 0, 0);
    g->addWidget(BBuscar, 0, 1);
    g->addWidget(LNombre, 0, 2);
    g->addWidget(LTelefonos, 1, 2);
    g->addWidget(LDireccion, 2, 2);
    g->setColumnStretch(2, 1);
}

void TCampoPersona::SetAtajo(const QKeySequence &atajo)
{
    ABuscar->setShortcut(atajo);
    ABuscar->setText(QStringLiteral("(%1)").arg(atajo.toString()));
}

void TCampoPersona::MostrarDireccion(bool visible) { LDireccion->setVisible(visible); }

void TCampoPersona::Mostrar(const TPersona &p)
{
    m_persona = p;
    // The box is rewritten in plain form, so "007" becomes "7" and matches the comparison in
    // SalirDeLaCaja.
    EId->setText(QString::number(p.idPersona));
    LNombre->setText(p.Nombre);
    LTelefonos->setText(p.Telefonos);
    LDireccion->setText(p.Direccion);
    emit Cambiado();
}

void TCampoPersona::Limpiar()
{
    m_persona = TPersona();
    EId->clear();
    LNombre->setText(Marcador);
    LTelefonos->setText(Marcador);
    LDireccion->setText(Marcador);
    emit Cambiado();
}

bool TCampoPersona::Elegir()
{
    TFBuscarPersona b(window());
    b.SetTitulo(m_titulo);
    b.SetTipoPersona(m_tipo);
    if (b.exec() != QDialog::Accepted) return false;
    Mostrar(b.Persona());
    return true;
}

void TCampoPersona::ABuscarExecute() { Elegir(); }

void TCampoPersona::SetIdPersona(int idPersona)
{
    TFBuscarPersona b(window());
    // The lookup is limited to the field's role, so the role must be set first; a person outside
    // it clears the field just as an unknown id does.
    if (b.BuscarPorId(idPersona, m_tipo)) Mostrar(b.Persona());
    else Limpiar();
}

void TCampoPersona::SalirDeLaCaja()
{
    const QString texto = EId->text().trimmed();
    if (texto.isEmpty()) {
        Limpiar();
        return;
    }
    // With nobody held the id is 0, so a typed "0" would pass as already resolved without the
    // second test.
    if (texto == QString::number(m_persona.idPersona) && m_persona.idPersona != 0) return;
    TFBuscarPersona b(window());
    if (b.BuscarPorId(texto.toInt(), m_tipo)) { // not a number reads as 0: nobody
        Mostrar(b.Persona());
        return;
    }
    if (!Elegir()) Limpiar();
}

bool TCampoPersona::eventFilter(QObject *o, QEvent *e)
{
    // The event is only observed: the base filter's answer is returned, so the box still handles
    // its own loss of focus.
    if (o == EId && e->type() == QEvent::FocusOut) SalirDeLaCaja();
    return QWidget::eventFilter(o, e);
}
