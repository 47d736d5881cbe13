#include "widgets/VentanaPrincipal.h"
#include "widgets/DialogoBase.h"
#include "widgets/AyudaEscritorio.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include "db/Transaccion.h"
#include <QHBoxLayout>
#include <QMdiArea>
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

void TFDialogoBaseMDI::FormShowPrimeraVez()
{
    TFDialogoBase::FormShowPrimeraVez();
    QWidget *principal = GetVentanaPrincipal();
    if (!principal) return;
    // Over the work area where the module windows open, or the whole main
    // window when it has none.
    QRect area = principal->frameGeometry();
    if (auto *mdi = principal->findChild<QMdiArea *>())
        area = QRect(mdi->mapToGlobal(QPoint(0, 0)), mdi->size());
    move(PosicionCentrada(area, frameGeometry().size()));
}

QPoint TFDialogoBaseMDI::PosicionCentrada(const QRect &area, const QSize &dialogo)
{
    return {area.left() + area.width() / 2 - dialogo.width() / 2 + 3,
            area.top() + area.height() / 2 - dialogo.height() / 2 + 10};
}

void TFDialogoBaseMDI::MostrarAyuda(const QString &codigo) { Ayuda::MostrarAyuda(codigo); }
