#include "widgets/Escritura.h"
#include "db/DM.h"
#include "db/EstadoConexion.h"
#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {
// Set while the read-only mode holds an entry off that its window had on:
// lifting the mark gives it back.
constexpr char Apagada[] = "escrituraApagada";

bool Marcada(const QObject *o) { return o->property(Escritura::Propiedad).toBool(); }

void Imponer(QAction *a)
{
    if (!Sesion::ModoLectura || !Marcada(a) || !a->isEnabled()) return;
    a->setProperty(Apagada, true);
    a->setEnabled(false);
}

void Imponer(QWidget *w)
{
    if (!Sesion::ModoLectura || !Marcada(w) || w->testAttribute(Qt::WA_ForceDisabled)) return;
    w->setProperty(Apagada, true);
    w->setEnabled(false);
}

// Gives back an entry the read-only mode held off.
void Devolver(QObject *o)
{
    if (!o->property(Apagada).toBool()) return;
    o->setProperty(Apagada, QVariant());
    if (auto *a = qobject_cast<QAction *>(o)) a->setEnabled(true);
    else if (o->isWidgetType()) static_cast<QWidget *>(o)->setEnabled(true);
}

// Watches the marked buttons: a window enabling one again is undone at once.
// It also keeps the marked entries, so that a reconnection that changes
// the mode (the secondary reached in the middle of the day, or the primary
// again) reaches the windows already open.
class TGuardian : public QObject {
public:
    QList<QPointer<QObject>> marcadas;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::EnabledChange && o->isWidgetType()) Imponer(static_cast<QWidget *>(o));
        return false;
    }
    void Registrar(QObject *o)
    {
        static const bool suscrito = (TDM::AlCambiarModo(this, [this] { ModoCambiado(); }), true);
        Q_UNUSED(suscrito);
        marcadas.removeIf([](const QPointer<QObject> &p) { return p.isNull(); });
        marcadas << o;
    }
    void ModoCambiado()
    {
        marcadas.removeIf([](const QPointer<QObject> &p) { return p.isNull(); });
        for (const QPointer<QObject> &o : std::as_const(marcadas)) {
            if (!Marcada(o)) continue;
            if (!Sesion::ModoLectura) Devolver(o);
            else if (auto *a = qobject_cast<QAction *>(o.data())) Imponer(a);
            else if (o->isWidgetType()) Imponer(static_cast<QWidget *>(o.data()));
        }
    }
    static TGuardian &Instancia()
    {
        static TGuardian g;
        return g;
    }
};
}

void Escritura::Marcar(QAction *accion)
{
    if (!accion) return;
    if (!Marcada(accion)) {
        accion->setProperty(Propiedad, true);
        QObject::connect(accion, &QAction::changed, accion, [accion] { Imponer(accion); });
        TGuardian::Instancia().Registrar(accion);
    }
    Imponer(accion);
}

void Escritura::Marcar(QWidget *boton)
{
    if (!boton) return;
    if (!Marcada(boton)) {
        boton->setProperty(Propiedad, true);
        boton->installEventFilter(&TGuardian::Instancia());
        TGuardian::Instancia().Registrar(boton);
    }
    Imponer(boton);
}

void Escritura::Marcar(const QList<QAction *> &acciones)
{
    for (QAction *a : acciones) Marcar(a);
}

void Escritura::NoEscribe(QAction *accion)
{
    if (!accion) return;
    accion->setProperty(Propiedad, false);
    Devolver(accion);
}

void Escritura::NoEscribe(QWidget *boton)
{
    if (!boton) return;
    boton->setProperty(Propiedad, false);
    boton->removeEventFilter(&TGuardian::Instancia());
    Devolver(boton);
}

std::optional<bool> Escritura::Declarado(const QObject *entrada)
{
    const QVariant v = entrada ? entrada->property(Propiedad) : QVariant();
    if (!v.isValid()) return std::nullopt;
    return v.toBool();
}
