/*
 * Builds two blocks of controls for the owner windows and keeps what each shows consistent. The
 * owner block sends a request signal when its button or F4 is used; it does not open the picker
 * itself, so the window answers the signal, gets a person and passes it back to be shown. Filling
 * or clearing that block also sets the electronic invoicing flag together with its notice. The
 * period block keeps no mode of its own: whether its end-month frame is hidden decides between one
 * month and a range, and the captions follow it.
 */
#include "owners/windows/PanelesPropietario.h"
#include "clients/rules/Dialogos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include "widgets/ZupelControles.h"
#include "windows/RegistroVentanas.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>

namespace {
const QString SinPropietario = QStringLiteral(".......................................................");
}

TPanelPropietario::TPanelPropietario(QWidget *padre, QWidget *ventana) : QFrame(padre)
{
    auto *fp = new QFormLayout(this);
    auto *codigo = new QHBoxLayout;
    ECodigo = new TZupelEdit(this);
    // At most nine digits, so the largest code typed, 999999999, still fits a 32-bit int. An empty
    // code is accepted too.
    ECodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), ECodigo));
    BBuscar = new QPushButton(QStringLiteral("(F4)"), this);
    LNombrePropietario = new QLabel(SinPropietario, this);
    codigo->addWidget(ECodigo);
    codigo->addWidget(BBuscar);
    codigo->addWidget(LNombrePropietario, 1);
    fp->addRow(QStringLiteral("Propietario:"), codigo);
    LDireccion = new QLabel(SinPropietario, this);
    fp->addRow(QStringLiteral("Dirección:"), LDireccion);
    LIvaProp = new QLabel(this);
    fp->addRow(QStringLiteral("Cond. Iva:"), LIvaProp);
    PFacturacionElectronica = new QFrame(this);
    (new QHBoxLayout(PFacturacionElectronica))->addWidget(new QLabel(QStringLiteral("FACTURACION ELECTRONICA"), PFacturacionElectronica));
    PFacturacionElectronica->hide();
    fp->addRow(PFacturacionElectronica);
    connect(BBuscar, &QPushButton::clicked, this, &TPanelPropietario::BuscarPedido);
    auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), ventana);
    f4->setContext(Qt::WindowShortcut);
    connect(f4, &QShortcut::activated, this, [this] {
        // The shortcut belongs to the window, not to this block, so it still fires when the block
        // is disabled. Without this test F4 could change an owner the window has locked.
        if (isEnabled()) emit BuscarPedido();
    });
}

bool TPanelPropietario::Mostrar(const TPersona &p, const QString &idCondIVA)
{
    ECodigo->setText(QString::number(p.idPersona));
    LNombrePropietario->setText(p.Nombre);
    LDireccion->setText(p.Direccion);
    // Reset before the lookup, so a blank condition or a failed read cannot leave the previous
    // owner's flag on.
    m_facturacionElectronica = false;
    LIvaProp->clear();
    // A person without a VAT condition (or with one the catalogue lacks) is
    // taken as one who does not invoice electronically.
    if (!idCondIVA.trimmed().isEmpty()) {
        try {
            LIvaProp->setText(GetDescripcionCondicionIva(idCondIVA));
            m_facturacionElectronica = UsaFacturacionElectronica(idCondIVA);
        } catch (const EZupel &) {
        }
    }
    PFacturacionElectronica->setVisible(m_facturacionElectronica);
    return m_facturacionElectronica;
}

void TPanelPropietario::Limpiar()
{
    ECodigo->clear();
    LNombrePropietario->setText(SinPropietario);
    LDireccion->setText(SinPropietario);
    LIvaProp->clear();
    m_facturacionElectronica = false;
    PFacturacionElectronica->hide();
}

std::optional<TPersona> TPanelPropietario::BuscarPropietario(QWidget *padre)
{
    TInicioBuscarPersona inicio;
    inicio.tipoPersona = QStringLiteral("PROP");
    inicio.titulo = QStringLiteral("Buscar Propietario");
    const auto r = RegistroVentanas::AbrirDialogo(DialogosClientes::BuscarPersona, padre, inicio);
    // A cancelled picker and an answer without a positive id both count as no choice, so nothing
    // is loaded for them.
    if (!r || r->idPersona <= 0) return std::nullopt;
    TPersona p;
    p.Cargar(r->idPersona);
    return p;
}

TPanelPeriodo::TPanelPeriodo(QWidget *padre, TTextos textos) : QFrame(padre), m_textos(std::move(textos))
{
    auto *periodo = new QHBoxLayout(this);
    periodo->setContentsMargins(0, 0, 0, 0);
    LPeriodoDesde = new QLabel(m_textos.unMes, this);
    Cbmes = ComboMeses(this);
    CbmesH = ComboMeses(this);
    seAnio = new QSpinBox(this);
    seAnioH = new QSpinBox(this);
    for (QSpinBox *s : {seAnio, seAnioH}) s->setRange(1900, 9999);
    periodo->addWidget(LPeriodoDesde);
    periodo->addWidget(Cbmes);
    periodo->addWidget(seAnio);
    PHasta = new QFrame(this);
    auto *ph = new QHBoxLayout(PHasta);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->addWidget(new QLabel(QStringLiteral("Hasta el mes de:"), PHasta));
    ph->addWidget(CbmesH);
    ph->addWidget(seAnioH);
    PHasta->hide();
    periodo->addWidget(PHasta);
    B_SelPeriodo = new QPushButton(m_textos.botonRango, this);
    periodo->addWidget(B_SelPeriodo);
    periodo->addStretch(1);
    connect(B_SelPeriodo, &QPushButton::clicked, this, &TPanelPeriodo::CambiarPeriodo);
    Escritura::Marcar(B_SelPeriodo); // the period of a payment or settlement being prepared
}

// Tests the frame's own hidden state, not isVisible(), which is also false while the parent window
// is not yet shown. A range set before the window opens is therefore recognised.
bool TPanelPeriodo::EsRango() const { return !PHasta->isHidden(); }

void TPanelPeriodo::CambiarPeriodo()
{
    // Read before the frame changes, since the frame is the state: from one month this gives true,
    // and a second call gives false. The end month and year keep their values while hidden, so
    // check EsRango() before using them.
    const bool rango = !EsRango();
    PHasta->setVisible(rango);
    B_SelPeriodo->setText(rango ? m_textos.botonUnMes : m_textos.botonRango);
    LPeriodoDesde->setText(rango ? m_textos.desde : m_textos.unMes);
}
