/*
 * Collects a portal name and a link in a small form and offers them to the caller as trimmed text.
 * Accepting runs the rules over both texts and closes the dialog when they report no errors.
 */
#include "clients/windows/PublicacionInmuebleABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include "clients/rules/PublicacionInmuebleABM.h"
#include <QFormLayout>

TFPublicacionInmuebleABM::TFPublicacionInmuebleABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Nueva Publicaión"));
    auto *f = new QFormLayout(Cuerpo());
    EPortal = new TZupelEdit(Cuerpo());
    LimitarTexto(EPortal, QStringLiteral("PublicacionesDeInmueble"), QStringLiteral("portal"));
    EPortal->SetPermiteNulo(false);
    f->addRow(QStringLiteral("Portal Web:"), EPortal);
    ELink = new TZupelEdit(Cuerpo());
    LimitarTexto(ELink, QStringLiteral("PublicacionesDeInmueble"), QStringLiteral("link"));
    ELink->SetPermiteNulo(false);
    f->addRow(QStringLiteral("Link:"), ELink);
    resize(460, 160);
}

// The id is ignored and the mode is just kept for Modo(); neither one presets the fields.
void TFPublicacionInmuebleABM::Inicializar(QChar modo, int) { m_modo = modo; }
QString TFPublicacionInmuebleABM::Portal() const { return EPortal->text().trimmed(); }
QString TFPublicacionInmuebleABM::Link() const { return ELink->text().trimmed(); }

void TFPublicacionInmuebleABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // A true result means that errors were shown, so the dialog stays open with what was typed.
    if (MostrarErrores(PublicacionInmuebleABM::Validar(EPortal->text(), ELink->text()))) return;
    accept();
}
