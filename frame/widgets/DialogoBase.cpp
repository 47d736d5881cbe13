#include "widgets/DialogoBase.h"
#include "widgets/Guardado.h"
#include "widgets/AyudaEscritorio.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFDialogoBase::TFDialogoBase(QWidget *parent) : TFFormBase(parent)
{
    SetTitulo(QStringLiteral("Titulo Dialogo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    TBBotones = new QToolBar(this);
    TBBotones->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AAceptar = new QAction(QStringLiteral("Aceptar"), this);
    ACancelar = new QAction(QStringLiteral("Cancelar"), this);
    TBBotones->addAction(AAceptar);
    TBBotones->addSeparator();
    TBBotones->addAction(ACancelar);
    auto *fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(TBBotones);
    LayoutRaiz()->addLayout(fila);
    connect(AAceptar, &QAction::triggered, this, [this] {
        // An amount the focused box cannot take is explained, and its value
        // put back, when the box loses the focus: the save waits until the
        // user has seen that, instead of going on with the value put back.
        if (auto *f = qobject_cast<TFloatEdit *>(focusWidget()); f && !f->MotivoRechazo().isEmpty()) {
            TBBotones->setFocus();
            return;
        }
        AAceptarExecute();
    });
    connect(ACancelar, &QAction::triggered, this, [this] { ACancelarExecute(); });
    // A record dialog's Aceptar saves; a dialog whose Aceptar only chooses or
    // filters says so with Escritura::NoEscribe.
    Escritura::Marcar(AAceptar);
    if (EmpresaActual()) setWindowTitle(EmpresaActual()->Nombre);
}

void TFDialogoBase::AAceptarExecute() { TBBotones->setFocus(); }
void TFDialogoBase::ACancelarExecute() { reject(); }

void TFDialogoBase::showEvent(QShowEvent *e)
{
    TFFormBase::showEvent(e);
    // Taken once the show has run its course, so that what the dialog fills
    // in while it appears counts as what it showed, not as a change.
    if (!m_foto) QMetaObject::invokeMethod(this, [this] { if (!m_foto) m_foto = Foto(); }, Qt::QueuedConnection);
}

QStringList TFDialogoBase::Foto() const
{
    QStringList foto;
    for (const QWidget *w : findChildren<QWidget *>()) {
        const QString id = QString::number(quintptr(w), 16) + u':';
        if (auto *e = qobject_cast<const QLineEdit *>(w)) {
            // The line edit of a spin box or a combo box counts through its owner.
            if (!e->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())
                && !qobject_cast<QComboBox *>(w->parentWidget()))
                foto << id + e->text();
        } else if (auto *p = qobject_cast<const QPlainTextEdit *>(w)) {
            if (!p->isReadOnly()) foto << id + p->toPlainText();
        } else if (auto *t = qobject_cast<const QTextEdit *>(w)) {
            if (!t->isReadOnly()) foto << id + t->toPlainText();
        } else if (auto *c = qobject_cast<const QComboBox *>(w)) {
            foto << id + QString::number(c->currentIndex()) + u':' + c->currentText();
        } else if (auto *s = qobject_cast<const QAbstractSpinBox *>(w)) {
            if (!s->isReadOnly()) foto << id + s->text();
        } else if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
            if (b->isCheckable() && !qobject_cast<const QToolButton *>(w)) foto << id + (b->isChecked() ? u'1' : u'0');
        }
    }
    return foto;
}

bool TFDialogoBase::HayCambiosSinGuardar() const { return m_foto && *m_foto != Foto(); }

void TFDialogoBase::TomarComoGuardado()
{
    if (m_foto) m_foto = Foto();
}

void TFDialogoBase::reject()
{
    // Only a dialog whose Aceptar saves has edits to lose: a search or a
    // picker closes as it is. A save whose outcome is unknown is asked about
    // instead (the base does), once.
    if (isVisible() && !HayGrabacionIncierta() && Escritura::Declarado(AAceptar).value_or(false) && HayCambiosSinGuardar()
        && !Confirmar(QStringLiteral("Hay cambios sin guardar. ¿Desea cerrar y descartarlos?")))
        return;
    TFFormBase::reject();
}

bool TFDialogoBase::GuardarEnTransaccion(const std::function<void()> &guardar)
{
    return Guardado::GuardarEnTransaccion(guardar);
}

TFDialogoBaseMDI::TFDialogoBaseMDI(QWidget *parent) : TFDialogoBase(parent)
{
    TBAyuda = new QToolBar(this);
    AAyuda = new QAction(QStringLiteral("Ayuda"), this);
    TBAyuda->addAction(AAyuda);
    TBAyuda->setVisible(false);
    LayoutRaiz()->insertWidget(1, TBAyuda);
}

void TFDialogoBaseMDI::MostrarAyuda(const QString &codigo) { Ayuda::MostrarAyuda(codigo); }
