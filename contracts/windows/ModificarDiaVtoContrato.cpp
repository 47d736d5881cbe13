/*
 * Edits the two days of a contract that decide when the rent falls due and from which day late
 * interest is counted. Inicializar has to run first: it keeps a pointer to the contract, which
 * must outlive the dialog, and fills both spin boxes from it. AAceptarExecute then hands both
 * values to the contract engine in one transaction and closes only if that succeeds.
 */
#include "contracts/windows/ModificarDiaVtoContrato.h"
#include "contracts/rules/Alquiler.h"
#include "widgets/ZupelControles.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TFModificarDiaVtoContrato::TFModificarDiaVtoContrato(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Modificar día de vencimiento"));
    setWindowTitle(Titulo());
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *g = new QGridLayout;
    SEDiaVto = new TZupelSpinEdit(Cuerpo());
    SEDiaMora = new TZupelSpinEdit(Cuerpo());
    for (TZupelSpinEdit *s : {SEDiaVto, SEDiaMora}) s->setRange(1, 30);
    g->addWidget(new QLabel(QStringLiteral("El alquiler vigente vence los días"), Cuerpo()), 0, 0);
    g->addWidget(SEDiaVto, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("de cada mes."), Cuerpo()), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Día inicial para el cálculo de mora"), Cuerpo()), 1, 0);
    g->addWidget(SEDiaMora, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("(Inclusive)"), Cuerpo()), 1, 2);
    raiz->addLayout(g);
    auto ejemplo = [this, raiz](const QString &titulo, const QString &dias, const QString &texto) {
        auto *caja = new QGroupBox(titulo, Cuerpo());
        auto *v = new QVBoxLayout(caja);
        v->addWidget(new QLabel(dias, caja));
        v->addWidget(new QLabel(texto, caja));
        raiz->addWidget(caja);
    };
    // The count includes both the first late day and the day of payment: paying on day 11 gives 11
    // - 1 + 1 = 11 days here and 11 - 10 + 1 = 2 days in the second example.
    ejemplo(QStringLiteral("Ejemplo 1:"), QStringLiteral("Día vto: 10 - Día Inicio Cálculo mora: 1"),
            QStringLiteral("Si el inquilino paga el día 11, el sistema contabiliza 11 días de mora."));
    ejemplo(QStringLiteral("Ejemplo 2:"), QStringLiteral("Día vto: 10 - Día Inicio Cálculo mora: 10"),
            QStringLiteral("Si el inquilino paga el día 11, el sistema contabiliza 2 días de mora."));
    resize(460, 300);
}

void TFModificarDiaVtoContrato::Inicializar(const TAlquiler &contrato)
{
    m_alquiler = &contrato;
    SEDiaVto->setValue(contrato.diaVto);
    SEDiaMora->setValue(contrato.GetDiaInicialCalculoMora());
}

void TFModificarDiaVtoContrato::AAceptarExecute()
{
    // Without a contract there is nothing to write, so the dialog just stays open.
    if (!m_alquiler) return;
    const int diaVto = SEDiaVto->value(), diaMora = SEDiaMora->value();
    if (!GuardarEnTransaccion([&] { ModificarDiasDelContrato(*m_alquiler, diaVto, diaMora); })) return;
    accept();
}
