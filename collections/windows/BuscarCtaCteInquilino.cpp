/*
 * Takes a tenant from the person picker and runs that tenant's account modally, reached through
 * the button and AVerCtaCte; this window closes as accepted once the account does.
 */
#include "collections/windows/BuscarCtaCteInquilino.h"
#include "base/Fallos.h"
#include "collections/windows/CtaCteInquilino.h"
#include "clients/windows/CampoPersona.h"
#include "widgets/Acciones.h"
#include "widgets/Mensajes.h"
#include <QPushButton>
#include <QVBoxLayout>

TFBuscarCtaCteInquilino::TFBuscarCtaCteInquilino(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Buscar Cta. Cte. de Inquilino"));
    setWindowTitle(Titulo());
    AAceptar->setVisible(false);
    auto *raiz = new QVBoxLayout(Cuerpo());
    CPInquilino = new TCampoPersona(Cuerpo());
    CPInquilino->SetTitulo(QStringLiteral("Buscar Inquilino"));
    CPInquilino->SetTipoPersona(QStringLiteral("INQ"));
    CPInquilino->SetAtajo(QKeySequence(Qt::Key_F4));
    raiz->addWidget(CPInquilino);
    AVerCtaCte = CrearAccion(this, QStringLiteral("Ver Cta. Cte."), {}, [this] { AVerCtaCteExecute(); });
    auto *boton = new QPushButton(QStringLiteral("Ingresar a la Cta. Cte."), Cuerpo());
    connect(boton, &QPushButton::clicked, AVerCtaCte, &QAction::trigger);
    raiz->addWidget(boton);
    resize(460, 180);
}

void TFBuscarCtaCteInquilino::AVerCtaCteExecute()
{
    const int id = CPInquilino->IdPersona();
    if (id <= 0) {
        Mensajes::Advertencia(QStringLiteral("Debe indicar el inquilino."));
        return;
    }
    // The picker steps aside and the account opens on the tenant, modally.
    QWidget *padre = parentWidget();
    hide();
    try {
        // The parent is this window's own parent, because a child of the hidden picker would hang
        // from a window the user no longer sees.
        TFCtaCteInquilino d(padre);
        d.Inicializar(id);
        d.exec();
    } catch (const std::exception &e) {
        Mensajes::Error(FalloDeOperacion(e));
    }
    // Reached after a failure too: the window is hidden by then, and without this it would stay
    // open unseen.
    accept();
}
