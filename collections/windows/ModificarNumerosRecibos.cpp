/*
 * Lets the user correct the receipt counters of a company or of one collecting entity. The
 * constructor builds a tab for each case, and Inicializar or InicializarRecaudadora must be called
 * to choose one and read its numbers. m_idRecaudadora decides the tab both when showing and when
 * saving, and m_leidos keeps the numbers as read so that the save can compare them with the new
 * ones.
 */
#include "collections/windows/ModificarNumerosRecibos.h"
#include "base/Error.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// A number not stored yet shows as -1, so it stays distinct from a stored 0.
int Mostrado(const QVariant &v) { return v.isNull() || !v.isValid() ? -1 : v.toInt(); }
}

TFModificarNumerosRecibos::TFModificarNumerosRecibos(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Números de Recibos"));
    setWindowTitle(Titulo());
    auto *raiz = new QVBoxLayout(Cuerpo());
    PCSolapas = new QTabWidget(Cuerpo());
    raiz->addWidget(PCSolapas);
    const std::array<std::array<QString, 2>, 2> grupos{{{QStringLiteral("Ultimo número generado de recibo de inquilino"),
                                                         QStringLiteral("Ultimo número generado de recibo de propietario")},
                                                        {QStringLiteral("Ultimo número de recibo de inquilino"),
                                                         QStringLiteral("Ultimo número de recibo de propietario")}}};
    for (int solapa = 0; solapa < 2; ++solapa) {
        auto *pagina = new QWidget(PCSolapas);
        auto *v = new QVBoxLayout(pagina);
        for (int g = 0; g < 2; ++g) {
            auto *caja = new QGroupBox(grupos[solapa][g], pagina);
            auto *grilla = new QGridLayout(caja);
            auto *sucursal = new TZupelSpinEdit(caja);
            auto *recibo = new TZupelSpinEdit(caja);
            // The range must begin at -1: starting at 0, the box would turn Mostrado's -1 into 0
            // and the save would see a change nobody made.
            sucursal->setRange(-1, NumerosRecibos::SucursalMaxima);
            recibo->setRange(-1, NumerosRecibos::ReciboMaximo);
            grilla->addWidget(new QLabel(QStringLiteral("Número de Sucursal:"), caja), 0, 0);
            grilla->addWidget(sucursal, 0, 1);
            grilla->addWidget(new QLabel(QStringLiteral("Número de Recibo:"), caja), 1, 0);
            grilla->addWidget(recibo, 1, 1);
            // Tenant (g = 0) takes slots 0 and 1, owner (g = 1) slots 2 and 3, the order Mostrar
            // and AAceptarExecute rely on.
            SE[solapa][g * 2] = sucursal;
            SE[solapa][g * 2 + 1] = recibo;
            v->addWidget(caja);
        }
        PCSolapas->addTab(pagina, QStringLiteral("Recibos"));
    }
    resize(420, 300);
}

void TFModificarNumerosRecibos::Mostrar(int solapa)
{
    PCSolapas->setTabVisible(0, solapa == 0);
    PCSolapas->setTabVisible(1, solapa == 1);
    PCSolapas->setCurrentIndex(solapa);
    m_leidos = NumerosRecibos::Leer(m_idRecaudadora);
    const std::array<QVariant, 4> v{m_leidos.sucursalInq, m_leidos.reciboInq, m_leidos.sucursalProp, m_leidos.reciboProp};
    for (int i = 0; i < 4; ++i) SE[solapa][i]->setValue(Mostrado(v[i]));
}

void TFModificarNumerosRecibos::Inicializar()
{
    m_idRecaudadora = -1;
    Mostrar(0);
}

void TFModificarNumerosRecibos::InicializarRecaudadora(int idRecaudadora)
{
    m_idRecaudadora = idRecaudadora;
    // Ids of 0 or less fall to the company's tab; AAceptarExecute makes the same test.
    Mostrar(idRecaudadora > 0 ? 1 : 0);
}

void TFModificarNumerosRecibos::AAceptarExecute()
{
    // The base goes first so that a box still being edited posts its value before it is read.
    TFDialogoBaseMDI::AAceptarExecute();
    const auto &s = SE[m_idRecaudadora > 0 ? 1 : 0];
    const NumerosRecibos::TNumeros nuevos{s[0]->value(), s[1]->value(), s[2]->value(), s[3]->value()};
    if (!GuardarEnTransaccion([&] { NumerosRecibos::Guardar(m_idRecaudadora, m_leidos, nuevos); })) return;
    accept();
}
