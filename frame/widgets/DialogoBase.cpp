#include "widgets/DialogoBase.h"
#include "widgets/AyudaEscritorio.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include "db/Transaccion.h"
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
    // A record dialog's Aceptar saves; a dialog whose Aceptar only chooses or
    // filters says so with Escritura::NoEscribe.
    Escritura::Marcar(AAceptar);
    if (EmpresaActual()) setWindowTitle(EmpresaActual()->Nombre);
}

void TFDialogoBase::AAceptarExecute() { TBBotones->setFocus(); }
void TFDialogoBase::ACancelarExecute() { reject(); }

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

void TFDialogoBaseMDI::MostrarAyuda(const QString &codigo) { Ayuda::MostrarAyuda(codigo); }
