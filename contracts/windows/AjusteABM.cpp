/*
 * Gathers one rent adjustment: a range of contract months, an amount and, where asked for, a cap.
 * Inicializar has to run before the checks, because the duration they use starts at 0. Accepting
 * passes the values to the contract rules and closes the dialog only when no message comes back.
 */
#include "contracts/windows/AjusteABM.h"
#include "contracts/rules/AlquilerABM.h"
#include "widgets/ZupelFloatEdit.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The month boxes have no limits of their own: the checks say what is wrong.
QSpinBox *Mes(QWidget *padre)
{
    auto *s = new QSpinBox(padre);
    // A QSpinBox stops at 99 by default, which would keep month 120 from being typed at all.
    s->setRange(-100000, 100000);
    return s;
}
}

TFAjusteABM::TFAjusteABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *grupo = new QGroupBox(QString::fromUtf8("Período de Ajuste"), Cuerpo());
    auto *f = new QFormLayout(grupo);
    SEDesde = Mes(grupo);
    SEHasta = Mes(grupo);
    f->addRow(QString::fromUtf8("Desde el Nº de Mes:"), SEDesde);
    f->addRow(QString::fromUtf8("Hasta el Nº de Mes:"), SEHasta);
    MFEMonto = CajaDeImporte(grupo, true);
    f->addRow(QStringLiteral("Monto a ajustar:"), MFEMonto);
    LTope = new QLabel(QStringLiteral("Tope Facturable:"), grupo);
    MFETope = CajaDeImporte(grupo);
    f->addRow(LTope, MFETope);
    LTope->hide();
    MFETope->hide();
    auto *raiz = new QVBoxLayout(Cuerpo());
    raiz->addWidget(grupo);
    resize(340, 200);
}

void TFAjusteABM::Inicializar(QChar modo, int duracionContrato)
{
    m_duracion = duracionContrato;
    if (modo == u'A') SetTitulo(QStringLiteral("Nuevo Ajuste"));
}

void TFAjusteABM::MostrarTopeFacturable()
{
    LTope->show();
    MFETope->show();
}

int TFAjusteABM::Desde() const { return SEDesde->value(); }
int TFAjusteABM::Hasta() const { return SEHasta->value(); }
Currency TFAjusteABM::Monto() const { return MFEMonto->Importe(); }
// isHidden tells whether the box itself was left hidden. isVisible would also be false once the
// dialog has closed, and the cap would then read as zero.
Currency TFAjusteABM::Tope() const { return MFETope->isHidden() ? Currency() : MFETope->Importe(); }

QStringList TFAjusteABM::Validar() const
{
    return AlquilerABM::ValidarAjuste(Desde(), Hasta(), Monto(), m_duracion, m_sinLimite);
}

void TFAjusteABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    if (MostrarErrores(Validar())) return;
    accept();
}
