/*
 * Gathers a guarantor and a remark. The person field holds the choice, and the getters read it
 * live, so the caller must take the values while the dialog still exists. Adding or modifying a
 * person goes through TFPersonaABM and ends by setting an id in that field. Accepting needs a
 * nonzero id first and then the approval of the caller's check, if one was set.
 */
#include "contracts/windows/GaranteABM.h"
#include "clients/windows/CampoPersona.h"
#include "clients/windows/PersonaABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TFGaranteABM::TFGaranteABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *grupo = new QGroupBox(QStringLiteral("Garante"), Cuerpo());
    auto *v = new QVBoxLayout(grupo);
    Garante = new TCampoPersona(grupo);
    Garante->SetTitulo(QStringLiteral("Buscar Garante"));
    Garante->SetTipoPersona(QStringLiteral("ALL"));
    Garante->SetAtajo(QKeySequence(Qt::Key_F4));
    Garante->MostrarDireccion(true);
    v->addWidget(Garante);
    AAgregar = new QAction(QStringLiteral("Agregar"), this);
    AModificar = new QAction(QStringLiteral("Modificar"), this);
    connect(AAgregar, &QAction::triggered, this, [this] { AAgregarExecute(); });
    connect(AModificar, &QAction::triggered, this, [this] { AModificarExecute(); });
    auto *botones = new QHBoxLayout;
    for (QAction *a : {AAgregar, AModificar}) {
        auto *b = new QToolButton(grupo);
        b->setDefaultAction(a);
        botones->addWidget(b);
    }
    botones->addStretch();
    v->addLayout(botones);
    v->addWidget(new QLabel(QStringLiteral("Observaciones:"), grupo));
    MMObs = new TZupelMemo(grupo);
    LimitarTexto(MMObs, QStringLiteral("GarantiasDeAlquiler"), QStringLiteral("Obs"));
    v->addWidget(MMObs);
    auto *raiz = new QVBoxLayout(Cuerpo());
    raiz->addWidget(grupo);
    resize(460, 300);
}

// Only mode 'A' sets a title and empties the fields; with another mode the dialog stays as it was.
void TFGaranteABM::Inicializar(QChar modo)
{
    if (modo == u'A') {
        SetTitulo(QStringLiteral("Nuevo Garante"));
        Garante->Limpiar();
        MMObs->clear();
    }
}

int TFGaranteABM::IdGarante() const { return Garante->IdPersona(); }
QString TFGaranteABM::Nombre() const { return Garante->Persona().Nombre; }
QString TFGaranteABM::Telefonos() const { return Garante->Persona().Telefonos; }
QString TFGaranteABM::Direccion() const { return Garante->Persona().Direccion; }
QString TFGaranteABM::Obs() const { return MMObs->toPlainText(); }

void TFGaranteABM::AAgregarExecute()
{
    TFPersonaABM d(this);
    d.Inicializar(u'A', -1, QStringLiteral("Garante"));
    // Cancelling the person editor keeps whoever was chosen before.
    if (d.exec() == QDialog::Accepted) Garante->SetIdPersona(d.GetIdPersona());
}

void TFGaranteABM::AModificarExecute()
{
    if (IdGarante() == 0) {
        MensajeAdvertencia(QStringLiteral("No seleccionó ningún garante."));
        return;
    }
    TFPersonaABM d(this);
    d.Inicializar(u'M', IdGarante(), QStringLiteral("Garante"));
    // Editing does not change the id; the same one is set again to give the field the edited
    // person.
    if (d.exec() == QDialog::Accepted) Garante->SetIdPersona(IdGarante());
}

void TFGaranteABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // Has to come before the id is read, so that the checks below see the field as it stands after
    // leaving its box.
    Garante->SalirDeLaCaja();
    if (IdGarante() == 0) {
        MensajeAdvertencia(QStringLiteral("Debe indicar la persona que hará de garante."));
        return;
    }
    // The check is optional: without SetControl the function is empty, and calling it would throw.
    // It runs after the test for 0, so it only receives a chosen person.
    if (m_control) {
        const QString m = m_control(IdGarante());
        if (!m.isEmpty()) {
            MensajeAdvertencia(m);
            return;
        }
    }
    accept();
}
