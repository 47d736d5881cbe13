/*
 * Builds the modal dialog frame with its Aceptar and Cancelar actions, which call virtual methods
 * so that a derived dialog's override runs. An override that saves can pass its writes to
 * GuardarEnTransaccion and learn from the result whether they were confirmed. The MDI variant adds
 * a hidden help bar and centres itself when first shown.
 */
#include "DialogoBase.h"
#include "Error.h"
#include "Globales.h"
#include "Mensajes.h"
#include "Transaccion.h"
#include <QHBoxLayout>
#include <QToolBar>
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
    connect(AAceptar, &QAction::triggered, this, [this] { AAceptarExecute(); });
    connect(ACancelar, &QAction::triggered, this, [this] { ACancelarExecute(); });
    if (EmpresaActual()) setWindowTitle(EmpresaActual()->Nombre);
}

// Focus moves to the toolbar so that the field being edited loses it, and handles that loss,
// before an override that calls this first reads the values.
void TFDialogoBase::AAceptarExecute() { TBBotones->setFocus(); }
void TFDialogoBase::ACancelarExecute() { reject(); }

// Confirmar is reached only if guardar returns normally, so guardar must throw to report a
// failure; the user then sees the message and the caller gets false.
bool TFDialogoBase::GuardarEnTransaccion(const std::function<void()> &guardar)
{
    try {
        TTransaccion t;
        guardar();
        t.Confirmar();
        return true;
    } catch (const EZupel &e) {
        Mensajes::Error(QStringLiteral("No se pudo realizar la operación.\r") + e.Mensaje());
    } catch (const std::exception &e) {
        Mensajes::Error(QStringLiteral("No se pudo realizar la operación.\r") + QString::fromLocal8Bit(e.what()));
    }
    return false;
}

TFDialogoBaseMDI::TFDialogoBaseMDI(QWidget *parent) : TFDialogoBase(parent)
{
    TBAyuda = new QToolBar(this);
    AAyuda = new QAction(QStringLiteral("Ayuda"), this);
    TBAyuda->addAction(AAyuda);
    TBAyuda->setVisible(false);
    LayoutRaiz()->insertWidget(1, TBAyuda);
}

void TFDialogoBaseMDI::FormShowPrimeraVez()
{
    TFDialogoBase::FormShowPrimeraVez();
    // Centred over the main window's work area.
    if (QWidget *principal = GetVentanaPrincipal()) {
        const QRect r = principal->geometry();
        // A 400x300 dialog over a 1000x800 window at (100, 50) goes to (399, 299).
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void TFDialogoBaseMDI::MostrarAyuda(const QString &codigo)
{
    // Filled in with the help catalogue.
    Q_UNUSED(codigo);
}
