/*
 * Collects the terms of a negotiation and shows the commission and billable amounts that follow
 * from them while the user types. Every amount field is wired to Recalcular, which passes the
 * current values and the cap flag to the rules and puts the three results in labels. Inicializar
 * has to run first, since it sets that flag and the currency; after acceptance the caller takes
 * the terms from Negociacion.
 */
#include "contracts/windows/RenegociacionABM.h"
#include "contracts/windows/FormatoContratos.h"
#include "contracts/rules/RenegociacionABM.h"
#include "widgets/CombosCatalogo.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "widgets/ZupelFloatEdit.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace Reglas = RenegociacionABM;

TFRenegociacionABM::TFRenegociacionABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *f = new QFormLayout(Cuerpo());
    // Builds an amount field with two decimals. Both signals lead to Recalcular, so the figures
    // follow the typed text as well as a changed value. A required field is one that does not
    // permit null.
    auto importe = [this](bool requerido) {
        auto *e = new TZupelFloatEdit(Cuerpo());
        e->SetDigits(2);
        e->SetPermiteNulo(!requerido);
        connect(e, &TFloatEdit::ValorCambiado, this, [this] { Recalcular(); });
        connect(e, &QLineEdit::textChanged, this, [this] { Recalcular(); });
        return e;
    };
    DTPFecha = new QDateEdit(Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    FEPrecio = importe(true);
    f->addRow(QStringLiteral("Precio:"), FEPrecio);
    CBMoneda = new QComboBox(Cuerpo());
    CBMoneda->setEditable(false);
    f->addRow(QStringLiteral("Moneda:"), CBMoneda);
    FEComision = importe(true);
    f->addRow(QStringLiteral("% Comisión:"), FEComision);
    FEAjuste = importe(false);
    // The adjustment can be negative, so its minimum is the largest amount with its sign reversed.
    FEAjuste->SetMin(-TFloatEdit::ImporteMaximo);
    f->addRow(QStringLiteral("Ajuste:"), FEAjuste);
    FEFacturable = importe(false);
    f->addRow(QStringLiteral("% A facturar:"), FEFacturable);
    LTopeAFacturar = new QLabel(Cuerpo());
    f->addRow(QStringLiteral("Tope a Facturar:"), LTopeAFacturar);
    FETopeActual = importe(false);
    f->addRow(QStringLiteral("Tope actual:"), FETopeActual);
    EObservacion = new QLineEdit(Cuerpo());
    EObservacion->setMaxLength(Reglas::LargoMaximoObservacion);
    f->addRow(QStringLiteral("Observación:"), EObservacion);
    LMontoComision = new QLabel(Cuerpo());
    f->addRow(QStringLiteral("Monto Comisión:"), LMontoComision);
    LTotalComision = new QLabel(Cuerpo());
    f->addRow(QStringLiteral("Total Comisión:"), LTotalComision);
    LMontoAFacturar = new QLabel(Cuerpo());
    f->addRow(QStringLiteral("Monto a Facturar:"), LMontoAFacturar);

    LlenarCombo(CBMoneda, Catalogos::Monedas());
    resize(380, 380);
}

void TFRenegociacionABM::Inicializar(QChar modo, int idMoneda, bool aplicaTope)
{
    // Set before the amounts are filled, because a change in their text runs Recalcular, which
    // reads this flag.
    m_aplicaTope = aplicaTope;
    if (modo == u'A') {
        SetTitulo(QStringLiteral("Nueva Negociación"));
        setWindowTitle(Titulo());
        DTPFecha->setDate(QDate::currentDate());
        MostrarImporte(FETopeActual, ParametrosEmpresa.topeFacturableAlq);
        MostrarImporte(FEComision, Currency::FromDouble(ParametrosEmpresa.porcComisionAlq));
        MostrarImporte(FEFacturable, Currency::FromDouble(ParametrosEmpresa.porcFacturableAlq));
    }
    LTopeAFacturar->setText(FormatearImporte(ParametrosEmpresa.topeFacturableAlq, 2));
    for (QWidget *w : {static_cast<QWidget *>(LTopeAFacturar), static_cast<QWidget *>(FETopeActual)}) {
        w->setVisible(aplicaTope);
        // The row label is a widget of its own and would stay behind if only the field were
        // hidden.
        if (auto *f = qobject_cast<QFormLayout *>(Cuerpo()->layout()))
            if (QWidget *etiqueta = f->labelForField(w)) etiqueta->setVisible(aplicaTope);
    }
    // An id missing from the list gives index -1, no selection, and currentData().toInt() then
    // reads 0 in Validar and Negociacion.
    CBMoneda->setCurrentIndex(CBMoneda->findData(idMoneda));
    // Needed besides the signals: outside 'A' no amount is filled above, and the figures depend on
    // the cap flag too.
    Recalcular();
}

void TFRenegociacionABM::Recalcular()
{
    const auto m = Reglas::Calcular(FEPrecio->Importe(), FEComision->Importe(), FEAjuste->Importe(), FEFacturable->Importe(),
                                    FETopeActual->Importe(), m_aplicaTope);
    LMontoComision->setText(FormatearImporte(m.montoComision, 2));
    LTotalComision->setText(FormatearImporte(m.totalComision, 2));
    LMontoAFacturar->setText(FormatearImporte(m.montoAFacturar, 2));
}

QStringList TFRenegociacionABM::Validar() const
{
    return Reglas::Validar(FEPrecio->Importe(), CBMoneda->currentData().toInt(), FEComision->Importe());
}

HistorialRenegociaciones::TNegociacion TFRenegociacionABM::Negociacion() const
{
    // The values are matched by position, so their order has to follow that of TNegociacion.
    return {DTPFecha->date(), FEPrecio->Importe(), CBMoneda->currentData().toInt(), FEComision->Importe(), FEAjuste->Importe(),
            FEFacturable->Importe(), FETopeActual->Importe(), EObservacion->text()};
}

void TFRenegociacionABM::AAceptarExecute()
{
    // An error from Validar keeps the dialog open with the typed values intact.
    if (MostrarErrores(Validar())) return;
    accept();
}
