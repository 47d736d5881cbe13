/*
 * Edits the commission percentages of one rent, with the percentage as the master value and the
 * amount derived from it. A typed amount is turned back into a percentage, and only percentages
 * are saved. Inicializar has to run before the dialog is used, because the calculations and the
 * save rely on the rent it stores.
 */
#include "owners/windows/ActualizarComision.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "owners/rules/ActualizarComision.h"
#include "session/Globales.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"
#include <QFormLayout>
#include <QLabel>
#include <algorithm>

namespace AC = ActualizarComision;

TFActualizarComision::TFActualizarComision(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QString::fromUtf8("Actualizar comisión inmobiliaria"));
    setWindowTitle(Titulo());
    auto *f = new QFormLayout(Cuerpo());
    LMontoAlquiler = new QLabel(Cuerpo());
    f->addRow(QString::fromUtf8("Monto próximo pago Alquiler:"), LMontoAlquiler);
    const int decimales = std::clamp(ParametrosEmpresa.decimalesComision, 0, 4);
    const auto porcentaje = [&] {
        auto *e = new TZupelFloatEdit(Cuerpo());
        e->SetDigits(decimales);
        e->SetMin(0);
        e->SetMax(100);
        return e;
    };
    EPorcComision = porcentaje();
    f->addRow(QString::fromUtf8("% Comisión:"), EPorcComision);
    EPorcFacturable = porcentaje();
    LTituloPorcFacturable = new QLabel(QStringLiteral("% A facturar:"), Cuerpo());
    f->addRow(LTituloPorcFacturable, EPorcFacturable);
    EMontoComision = new TZupelFloatEdit(Cuerpo());
    EMontoComision->SetDigits(2);
    EMontoComision->SetMin(0);
    f->addRow(QString::fromUtf8("Monto Comisión:"), EMontoComision);
    LTotalComision = new QLabel(Cuerpo());
    f->addRow(QString::fromUtf8("Total Comisión:"), LTotalComision);
    LTituloMontoFacturar = new QLabel(QStringLiteral("Monto a Facturar:"), Cuerpo());
    LMontoFacturar = new QLabel(Cuerpo());
    f->addRow(LTituloMontoFacturar, LMontoFacturar);
    const bool facturable = ParametrosEmpresa.comisionFacturable;
    // Hiding these fields does not empty them: the billable percentage is still loaded and handed
    // to the save along with this same setting.
    for (QWidget *w : std::initializer_list<QWidget *>{LTituloPorcFacturable, EPorcFacturable, LTituloMontoFacturar, LMontoFacturar})
        w->setVisible(facturable);
    connect(EPorcComision, &TFloatEdit::ValorCambiado, this, [this] { PorcentajeChange(); });
    connect(EPorcFacturable, &TFloatEdit::ValorCambiado, this, [this] { PorcentajeChange(); });
    // Fires on Enter or loss of focus, so a half-typed amount is not converted at each keystroke.
    connect(EMontoComision, &QLineEdit::editingFinished, this, [this] { MontoComisionExit(); });
    resize(420, 220);
}

void TFActualizarComision::Inicializar(const TAlquiler &alquiler)
{
    m_alquiler = alquiler;
    const AC::TComision c = AC::Cargar(alquiler);
    m_montoAlquiler = c.montoAlquiler;
    LMontoAlquiler->setText(FormatearImporte(c.montoAlquiler, 2));
    EPorcComision->SetValue(c.porcComision.ToDouble());
    EPorcFacturable->SetValue(c.porcFacturable.ToDouble());
    PorcentajeChange();
}

// Keeps the calculated amount in m_montoCalculado so that MontoComisionExit can tell a typed
// amount from a derived one. The amount to bill is taken from the rent with its own percentage,
// not as a share of the commission.
void TFActualizarComision::PorcentajeChange()
{
    m_montoCalculado = AC::Monto(m_montoAlquiler, EPorcComision->Importe());
    EMontoComision->SetValue(m_montoCalculado.ToDouble());
    LTotalComision->setText(FormatearImporte(m_montoCalculado, 2));
    LMontoFacturar->setText(FormatearImporte(AC::Monto(m_montoAlquiler, EPorcFacturable->Importe()), 2));
}

// Returns false only when the typed amount was rejected. Comparing the formatted texts keeps a
// calculated 333,3333, shown as 333,33, from being converted back and shifting the percentage.
bool TFActualizarComision::MontoComisionExit()
{
    const Currency monto = EMontoComision->Importe();
    // The amount the percentage gave, shown at two decimals: nothing typed.
    if (FormatearImporte(monto, 2) == FormatearImporte(m_montoCalculado, 2)) return true;
    try {
        const Currency porcentaje = AC::PorcentajeDeMonto(m_montoAlquiler, monto, ParametrosEmpresa.decimalesComision);
        // Exactly 100 is accepted; above it, the exception goes to the catch below, which warns
        // and leaves the percentage unchanged.
        if (porcentaje > Currency::FromInt(100)) throw EZupel(AC::PorcentajeFueraDeRango.mid(2));
        EPorcComision->SetValue(porcentaje.ToDouble());
        // Replaces the typed amount with what the percentage gives: on a rent of 30.000, typing
        // 1.000 with a percentage held as 3,33 would end as 999,00.
        PorcentajeChange();
        return true;
    } catch (const EZupel &e) {
        Mensajes::Advertencia(e.Mensaje());
        return false;
    }
}

void TFActualizarComision::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // Accepting may come before the amount field has been converted, so it is done here; a
    // rejected amount keeps the dialog open.
    if (!MontoComisionExit()) return;
    if (!Guardado::Guardar([this] {
            AC::Guardar(m_alquiler.idAlquiler, EPorcComision->Importe(), EPorcFacturable->Importe(),
                        ParametrosEmpresa.comisionFacturable);
        }))
        return;
    accept();
}
