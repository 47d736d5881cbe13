/*
 * Builds and runs the dialog that edits one money line. The choices about carrying it to the
 * owner's settlement live in m_traslado: the check box handlers write into it, and Mostrar copies
 * it back to the boxes. Iniciar is the full opening path: it loads the line first and then applies
 * the start values, some of which the load would otherwise overwrite. Accepting only validates and
 * closes; Linea then gathers the result from the edits and m_traslado.
 */
#include "collections/windows/GastoDeAlquilerABM.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/AportesCobranzas.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace G = GastoDeAlquilerABM;


TFGastoDeAlquilerABM::TFGastoDeAlquilerABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    MEDescripcion = new TZupelEdit(Cuerpo());
    MEDescripcion->setMaxLength(G::LargoDescripcion);
    MEDescripcion->SetPermiteNulo(false);
    f->addRow(QStringLiteral("Descripción:"), MEDescripcion);
    FEMonto = new TZupelFloatEdit(Cuerpo());
    FEMonto->SetDigits(2);
    FEMonto->SetMin(G::MontoMinimo);
    FEMonto->SetMax(G::MontoMaximo);
    FEMonto->SetPermiteNulo(false);
    f->addRow(QStringLiteral("Monto:"), FEMonto);
    raiz->addLayout(f);
    CBtrasladarALiquidacion = new QCheckBox(QStringLiteral("Trasladar el gasto a la liquidación del propietario."), Cuerpo());
    raiz->addWidget(CBtrasladarALiquidacion);
    GBTraslado = new QGroupBox(QStringLiteral("Cómo se traslada el gasto a la liquidación ?"), Cuerpo());
    auto *g = new QVBoxLayout(GBTraslado);
    CBPagado = new QCheckBox(QStringLiteral("Se entrega pagado al propietario"), GBTraslado);
    CBTrasladar = new QCheckBox(QStringLiteral("Trasladar monto a liquidación del propietario"), GBTraslado);
    CBIncluirEnHonorarios = new QCheckBox(QStringLiteral("Incluir al calcular la comisión"), GBTraslado);
    for (QCheckBox *c : {CBPagado, CBTrasladar, CBIncluirEnHonorarios}) g->addWidget(c);
    raiz->addWidget(GBTraslado);
    CBImprimible = new QCheckBox(QStringLiteral("Excluir de impresión"), Cuerpo());
    // Linea reads this box even while it is hidden, so its state counts whether or not the company
    // setting shows it.
    CBImprimible->setVisible(ParametrosEmpresa.permiteExcluirGastos);
    raiz->addWidget(CBImprimible);
    PAviso = new QFrame(Cuerpo());
    auto *a = new QVBoxLayout(PAviso);
    for (const char *t : {"Este concepto no se incluirá en la impresión de la factura para el propietario.",
                          "Este concepto se mantiene al margen como un cobro o descuento que no se factura.",
                          "Para imprimir un concepto en la factura, haga clic derecho sobre la factura generada e ingrese a Items extra de la Factura."}) {
        auto *l = new QLabel(QString::fromUtf8(t), PAviso);
        l->setWordWrap(true);
        a->addWidget(l);
    }
    PAviso->setVisible(false);
    raiz->addWidget(PAviso);
    BB_ProgCon = new QPushButton(QStringLiteral("Programar concepto para el propietario"), Cuerpo());
    BB_ProgCon->setVisible(false);
    Escritura::Marcar(BB_ProgCon);
    raiz->addWidget(BB_ProgCon);
    raiz->addStretch(1);

    // clicked fires on a user's click but not on setChecked, so ClickTrasladar runs only for a
    // choice made by hand; changes made by code go through SetTrasladarALiquidacion.
    connect(CBtrasladarALiquidacion, &QCheckBox::clicked, this, [this](bool marcado) {
        m_traslado.ClickTrasladar(marcado);
        Mostrar();
    });
    connect(CBPagado, &QCheckBox::toggled, this, [this](bool marcado) {
        m_traslado.CambioPagado(marcado);
        Mostrar();
    });
    // These two handlers just store the value. It alters no other box, so unlike the two above
    // they need no Mostrar.
    connect(CBTrasladar, &QCheckBox::toggled, this, [this](bool marcado) { m_traslado.trasladarMonto = marcado; });
    connect(CBIncluirEnHonorarios, &QCheckBox::toggled, this, [this](bool marcado) { m_traslado.incluirEnComision = marcado; });
    connect(BB_ProgCon, &QPushButton::clicked, this, [this] { BB_ProgConClick(); });
    // Has to come after the widgets are created, because Inicializar and the Mostrar it ends with
    // use their pointers.
    Inicializar(TModoGastoDeAlquilerABM::Alta);
    resize(460, 300);
}

void TFGastoDeAlquilerABM::Mostrar()
{
    // setChecked emits toggled when the value changes. Unblocked, a pagado that went from false to
    // true would run CambioPagado again and re-enter Mostrar halfway, with the remaining boxes
    // still showing old values that could be written over m_traslado. The blockers last until the
    // method returns.
    const QSignalBlocker b1(CBtrasladarALiquidacion), b2(CBPagado), b3(CBTrasladar), b4(CBIncluirEnHonorarios);
    CBtrasladarALiquidacion->setVisible(m_traslado.trasladarVisible);
    CBtrasladarALiquidacion->setChecked(m_traslado.trasladar);
    GBTraslado->setVisible(m_traslado.grupoVisible);
    CBPagado->setVisible(m_traslado.pagadoVisible);
    CBPagado->setChecked(m_traslado.pagado);
    CBTrasladar->setVisible(m_traslado.trasladarMontoVisible);
    CBTrasladar->setChecked(m_traslado.trasladarMonto);
    CBIncluirEnHonorarios->setChecked(m_traslado.incluirEnComision);
}

// In Alta the description, amount and entregaPagado arguments are not used: the line starts empty
// and at 0. Iniciar puts a proposed description or amount back afterwards.
void TFGastoDeAlquilerABM::Inicializar(TModoGastoDeAlquilerABM modo, const QString &descripcion, bool entregaPagado, const Currency &monto)
{
    if (modo == TModoGastoDeAlquilerABM::Alta) {
        SetTitulo(QStringLiteral("Nuevo Gasto"));
        MEDescripcion->clear();
        FEMonto->SetValue(0);
        m_traslado.pagado = false;
        m_traslado.trasladarMonto = false;
    } else {
        SetTitulo(QStringLiteral("Modificacion del Gasto"));
        MEDescripcion->setText(descripcion);
        SetMonto(monto);
        // CambioPagado is the rule for a change of the box, so it runs only when the value really
        // differs, just as toggled would fire.
        if (m_traslado.pagado != entregaPagado) m_traslado.CambioPagado(entregaPagado);
    }
    Mostrar();
}

void TFGastoDeAlquilerABM::CargarDesdeDetalle(const TLineaPago &linea)
{
    // A flag the stored line does not have counts as false, so both kinds of line load through the
    // same overload.
    CargarDesdeDetalle(TLineaGastoDeAlquiler{linea.descripcion, linea.monto, linea.entregaPagoAlProp.value_or(false),
                                             linea.trasladaMontoAFactura.value_or(false), linea.incluirEnComision.value_or(false),
                                             linea.imprimible});
}

void TFGastoDeAlquilerABM::CargarDesdeDetalle(const TLineaGastoDeAlquiler &linea)
{
    SetTitulo(QStringLiteral("Modificacion del Gasto"));
    MEDescripcion->setText(linea.descripcion);
    SetMonto(linea.monto);
    CBImprimible->setChecked(linea.imprimible);
    // The flags go into m_traslado and reach the boxes through Mostrar; ticking the boxes directly
    // would set off their handlers.
    m_traslado.CargarDesdeDetalle(linea);
    Mostrar();
}

void TFGastoDeAlquilerABM::SetTitulo(const QString &titulo)
{
    TFDialogoBaseMDI::SetTitulo(titulo);
    setWindowTitle(titulo);
}

void TFGastoDeAlquilerABM::SetDescripcion(const QString &descripcion) { MEDescripcion->setText(descripcion); }

void TFGastoDeAlquilerABM::SetMonto(const Currency &monto) { FEMonto->SetValue(monto.ToDouble()); }

// Changes only whether the box is seen. The pagado value stays in m_traslado and Linea still
// returns it.
void TFGastoDeAlquilerABM::MostrarEntregaPagado(bool visible)
{
    m_traslado.pagadoVisible = visible;
    Mostrar();
}

void TFGastoDeAlquilerABM::MostrarTraslado(bool visible)
{
    m_traslado.MostrarTraslado(visible);
    Mostrar();
    // Keeps the width and sets the height to 200, down from the 300 of the constructor, whichever
    // value was passed.
    resize(width(), 200);
}

void TFGastoDeAlquilerABM::SetTrasladarALiquidacion(bool valor)
{
    m_traslado.SetTrasladar(valor);
    Mostrar();
}

void TFGastoDeAlquilerABM::MostrarAvisoFactura() { PAviso->setVisible(true); }

void TFGastoDeAlquilerABM::SetAlquiler(int idAlquiler)
{
    m_idAlquiler = idAlquiler;
    m_traslado.MostrarTraslado(false);
    Mostrar();
    // The button needs both the company setting and an action registered for this place; a null
    // pointer from Pagos means there is none to run.
    BB_ProgCon->setVisible(ParametrosEmpresa.verCtosProgEnPagos
                           && AportesCobranzas::Pagos(AportesCobranzas::Lugar::ConceptosPropietario));
}

void TFGastoDeAlquilerABM::Iniciar(const TInicioGastoDeAlquilerABM &inicio)
{
    const TModoGastoDeAlquilerABM modo = G::Modo(inicio);
    // A stored line takes precedence: when detalle is present, the loose description, amount and
    // entregaPagado of inicio are not read.
    if (inicio.detalle) CargarDesdeDetalle(*inicio.detalle);
    else Inicializar(modo, inicio.descripcion, inicio.entregaPagado, inicio.monto);
    // A new line may come proposed (the late interest carried to the owner).
    if (modo == TModoGastoDeAlquilerABM::Alta && !inicio.detalle) {
        // Needed because Inicializar has just cleared both fields. A proposal of 150.00 is at 0 by
        // this point and is set again here; a proposed 0 needs nothing.
        if (!inicio.descripcion.isEmpty()) SetDescripcion(inicio.descripcion);
        if (inicio.monto != Currency()) SetMonto(inicio.monto);
    }
    // Follows the load, since each way of loading sets a title of its own.
    if (!inicio.titulo.isEmpty()) SetTitulo(inicio.titulo);
    MostrarEntregaPagado(inicio.mostrarEntregaPagado);
    if (!inicio.mostrarTraslado) MostrarTraslado(false);
    // An optional value: when it is not given, the choice stays as the load left it, which is
    // different from passing false.
    if (inicio.trasladarALiquidacion) SetTrasladarALiquidacion(*inicio.trasladarALiquidacion);
    if (inicio.mostrarAvisoFactura) MostrarAvisoFactura();
    if (inicio.idAlquiler > 0) SetAlquiler(inicio.idAlquiler);
}

// The transfer flags come from m_traslado, not from the boxes, so a hidden box still reports its
// current value. The description loses its outer spaces here.
TRespuestaGastoDeAlquilerABM TFGastoDeAlquilerABM::Linea() const
{
    TRespuestaGastoDeAlquilerABM r;
    r.descripcion = MEDescripcion->text().trimmed();
    r.monto = FEMonto->Importe();
    r.trasladarALiquidacion = m_traslado.trasladar;
    r.entregaPagoAlProp = m_traslado.pagado;
    r.trasladaMontoAFactura = m_traslado.trasladarMonto;
    r.incluirEnComision = m_traslado.incluirEnComision;
    r.imprimible = CBImprimible->isChecked();
    return r;
}

void TFGastoDeAlquilerABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // Validar answers with the message to show, and an empty one means the line is valid.
    // Otherwise the dialog stays open with what was typed.
    const QString falta = G::Validar(MEDescripcion->text(), FEMonto->Importe());
    if (!falta.isEmpty()) {
        MensajeInformacion(falta);
        return;
    }
    accept();
}

void TFGastoDeAlquilerABM::BB_ProgConClick()
{
    const AportesCobranzas::TAccionPagos *a = AportesCobranzas::Pagos(AportesCobranzas::Lugar::ConceptosPropietario);
    // The action is looked up again at the click, and may be absent or have no function to call;
    // then the button does nothing.
    if (!a || !a->ejecutar) return;
    a->ejecutar({.padre = this, .idAlquiler = m_idAlquiler, .agregar = true});
}
