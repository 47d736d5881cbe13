#include "widgets/Escritura.h"
#include "db/EstadoConexion.h"
#include <QAction>
#include <QEvent>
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

// Watches the marked buttons: a window enabling one again is undone at once.
class TGuardian : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::EnabledChange && o->isWidgetType()) Imponer(static_cast<QWidget *>(o));
        return false;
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
    }
    Imponer(accion);
}

void Escritura::Marcar(QWidget *boton)
{
    if (!boton) return;
    if (!Marcada(boton)) {
        boton->setProperty(Propiedad, true);
        boton->installEventFilter(&TGuardian::Instancia());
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
    if (accion->property(Apagada).toBool()) {
        accion->setProperty(Apagada, QVariant());
        accion->setEnabled(true);
    }
}

void Escritura::NoEscribe(QWidget *boton)
{
    if (!boton) return;
    boton->setProperty(Propiedad, false);
    boton->removeEventFilter(&TGuardian::Instancia());
    if (boton->property(Apagada).toBool()) {
        boton->setProperty(Apagada, QVariant());
        boton->setEnabled(true);
    }
}

std::optional<bool> Escritura::Declarado(const QObject *entrada)
{
    const QVariant v = entrada ? entrada->property(Propiedad) : QVariant();
    if (!v.isValid()) return std::nullopt;
    return v.toBool();
}
