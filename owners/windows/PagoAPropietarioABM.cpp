/*
 * Runs one dialog in three modes: a new payment to an owner, the detail of a stored payment, and
 * the invoice held by a settlement. The caller builds it and then runs Inicializar or
 * InicializarFactura, which sets m_modo; the totals, the main button and what can be edited depend
 * on it. Rents, extra items and the stored heading live in m_dm, and the window changes them there
 * and redraws with MostrarAlquileres, MostrarItems and CalcularTotales. CalcularTotales leaves the
 * amount to pay in m_pagar, which Guardar hands to m_dm. Printing goes through a function set from
 * outside, one of the window's own or a shared one.
 */
#include "owners/windows/PagoAPropietarioABM.h"
#include "base/Fallos.h"
#include "base/Redondeo.h"
#include "owners/windows/AlquileresNoPagosAprop.h"
#include "owners/windows/PanelesPropietario.h"
#include "widgets/LargoTexto.h"
#include "widgets/GrillaDeLectura.h"
#include "collections/windows/PagoAlquilerABM.h"
#include "clients/rules/Dialogos.h"
#include "contracts/rules/DialogoGastoDeAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ParametrosProyecto.h"
#include "windows/RegistroVentanas.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Built once at start-up and put before the exception's text when adding rents fails.
const QString FalloGuardar = FalloDeOperacion();

TFPagoAPropietarioABM::TImpresor &ImpresoraComun()
{
    // A static local is created on first use, so SetImpresora works even if it is called before
    // this unit's globals are built. It starts empty, and Enviar checks for that.
    static TFPagoAPropietarioABM::TImpresor i;
    return i;
}

}

// Replaces the shared function for windows without one of their own. Enviar looks it up at each
// print, so windows already open use the new one too.
void TFPagoAPropietarioABM::SetImpresora(TImpresor impresor) { ImpresoraComun() = std::move(impresor); }

TFPagoAPropietarioABM::TFPagoAPropietarioABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    // The calls follow the order of the window from top to bottom, since each adds its part to the
    // same layout. CrearAcciones and Conectar come last because Conectar needs the widgets to
    // exist.
    auto *v = new QVBoxLayout(Cuerpo());
    CrearNumeroRecibo(v);
    CrearPanelPropietario(v);
    CrearCabecera(v);
    CrearGrillaAlquileres(v);
    CrearSolapasDetalle(v);
    CrearPanelPeriodo(v);
    CrearTotales(v);
    CrearAcciones();
    Conectar();
    // The base dialog receives a test it can ask at a later time, not a value taken now: it
    // answers whether the outcome of a save is still unknown.
    VigilarGrabacion([this] { return m_dm.Grabacion().Incierta(); });
    resize(860, 640);
}

void TFPagoAPropietarioABM::CrearNumeroRecibo(QVBoxLayout *v)
{
    auto *numero = new QHBoxLayout;
    numero->addStretch(1);
    numero->addWidget(new QLabel(QStringLiteral("Nº"), Cuerpo()));
    DBTNumRecibo = new QLabel(Cuerpo());
    numero->addWidget(DBTNumRecibo);
    CBLetraRecibo = new QComboBox(Cuerpo());
    CBLetraRecibo->addItems({QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // A hidden letter box still counts: printing sends its current text, which is the first entry,
    // X, as long as nobody has changed it.
    CBLetraRecibo->setVisible(ParametrosEmpresa.cambiarLetraRecibo);
    numero->addWidget(CBLetraRecibo);
    PParametros = new QPushButton(QStringLiteral("Configuración"), Cuerpo());
    PParametros->setFlat(true);
    PParametros->setToolTip(QStringLiteral("Configuración de parámetros"));
    // Stays hidden until Inicializar opens a new payment, the one mode in which AbrirParametros
    // does anything.
    PParametros->setVisible(false);
    numero->addWidget(PParametros);
    v->addLayout(numero);
}

void TFPagoAPropietarioABM::CrearPanelPropietario(QVBoxLayout *v)
{
    m_panelPropietario = new TPanelPropietario(Cuerpo(), this);
    // These members point at widgets of the panel, which stays their owner. They must not be
    // deleted or placed in another layout from here.
    PPropietario = m_panelPropietario;
    ECodigo = m_panelPropietario->ECodigo;
    BBuscar = m_panelPropietario->BBuscar;
    LNombrePropietario = m_panelPropietario->LNombrePropietario;
    LDireccion = m_panelPropietario->LDireccion;
    LIvaProp = m_panelPropietario->LIvaProp;
    PFacturacionElectronica = m_panelPropietario->PFacturacionElectronica;
    v->addWidget(PPropietario);
}

void TFPagoAPropietarioABM::CrearCabecera(QVBoxLayout *v)
{
    auto *cabecera = new QFormLayout;
    DBMRecaudadoras = new QComboBox(Cuerpo());
    cabecera->addRow(QStringLiteral("Recaudadora:"), DBMRecaudadoras);
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    cabecera->addRow(QStringLiteral("Fecha:"), DTPFecha);
    v->addLayout(cabecera);
}

void TFPagoAPropietarioABM::CrearGrillaAlquileres(QVBoxLayout *v)
{
    auto *filaAlquileres = new QHBoxLayout;
    LCaptionAlquileres = new QLabel(QStringLiteral("Alquileres a Abonar"), Cuerpo());
    BB_SElAlquileres = new QPushButton(QStringLiteral("Seleccionar Alquileres"), Cuerpo());
    filaAlquileres->addWidget(LCaptionAlquileres, 1);
    filaAlquileres->addWidget(BB_SElAlquileres);
    v->addLayout(filaAlquileres);
    // MostrarAlquileres writes its cells by column number, so the order of these headings and the
    // numbers there have to change together.
    DBSGAlquileres = CrearGrillaDeLectura(Cuerpo(), {QStringLiteral("Inquilino"), QStringLiteral("Inmueble"), QStringLiteral("Total "), QStringLiteral("Monto Alquiler"), QStringLiteral("Comisión")});
    DBSGAlquileres->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(DBSGAlquileres, 1);
}

void TFPagoAPropietarioABM::CrearSolapasDetalle(QVBoxLayout *v)
{
    PCDetalle = new QTabWidget(Cuerpo());
    auto *items = new QWidget(PCDetalle);
    auto *vi = new QVBoxLayout(items);
    // MostrarItems puts the description in column 0 and the amount in column 1, matching these
    // headings.
    DBGItems = CrearGrillaDeLectura(items, {QStringLiteral("Descripción"), QStringLiteral("Monto")}, 0);
    vi->addWidget(DBGItems);
    auto *bi = new QHBoxLayout;
    BAgregar = new QPushButton(QStringLiteral("Agregar"), items);
    BEliminar = new QPushButton(QStringLiteral("Eliminar"), items);
    bi->addWidget(BAgregar);
    bi->addWidget(BEliminar);
    bi->addStretch(1);
    vi->addLayout(bi);
    PCDetalle->addTab(items, QStringLiteral("Items extras"));
    DBMMObs = new QPlainTextEdit(PCDetalle);
    LimitarTexto(DBMMObs, QStringLiteral("PagosAlquilerPropEnc"), QStringLiteral("obs"));
    PCDetalle->addTab(DBMMObs, QStringLiteral("Observaciones"));
    v->addWidget(PCDetalle);
}

void TFPagoAPropietarioABM::CrearPanelPeriodo(QVBoxLayout *v)
{
    m_periodo = new TPanelPeriodo(Cuerpo(), {QStringLiteral("Correspondiente al mes de:"), QStringLiteral("Desde el mes de:"), QStringLiteral("Pagar Rango de meses"),
                                             QStringLiteral("Pagar Solo un mes")});
    // Again pointers to the panel's own widgets. Whether PHasta is visible is also data: Guardar
    // reads it to tell a range of months from a single one.
    LPeriodoDesde = m_periodo->LPeriodoDesde;
    Cbmes = m_periodo->Cbmes;
    CbmesH = m_periodo->CbmesH;
    seAnio = m_periodo->seAnio;
    seAnioH = m_periodo->seAnioH;
    PHasta = m_periodo->PHasta;
    B_SelPeriodo = m_periodo->B_SelPeriodo;
    v->addWidget(m_periodo);
}

void TFPagoAPropietarioABM::CrearTotales(QVBoxLayout *v)
{
    auto *totales = new QHBoxLayout;
    totales->addWidget(new QLabel(QStringLiteral("Honorarios:"), Cuerpo()));
    MFEHonorarios = new TZupelFloatEdit(Cuerpo());
    MFEHonorarios->SetDigits(2);
    // The lower limit is below zero, so negative fees can be typed, and the box may also be left
    // empty.
    MFEHonorarios->SetMin(-999999999);
    MFEHonorarios->SetMax(999999999);
    MFEHonorarios->SetPermiteNulo(true);
    totales->addWidget(MFEHonorarios);
    LMonedaTotal = new QLabel(Cuerpo());
    totales->addWidget(LMonedaTotal);
    totales->addWidget(new QLabel(QStringLiteral("Total:"), Cuerpo()));
    LTotal = new QLabel(QStringLiteral("0,00"), Cuerpo());
    totales->addWidget(LTotal);
    totales->addWidget(new QLabel(QStringLiteral("Pagar al Prop:"), Cuerpo()));
    LPagarAProp = new QLabel(QStringLiteral("0,00"), Cuerpo());
    totales->addWidget(LPagarAProp);
    totales->addStretch(1);
    v->addLayout(totales);
}

void TFPagoAPropietarioABM::CrearAcciones()
{
    AImprimir = new QAction(QStringLiteral("Imprimir"), this);
    AVistaPrevia = new QAction(QStringLiteral("Vista Previa"), this);
    AImprimirConCopia = new QAction(QStringLiteral("Imprimir Original + Copia"), this);
    AGuardar = new QAction(QStringLiteral("Guardar"), this);
    Escritura::NoEscribe(AGuardar); // the receipt as a PDF file
    // Hidden here and shown by Inicializar for a stored payment. AImprimir is not put on the bar,
    // because the main button already prints in that mode.
    for (QAction *a : {AVistaPrevia, AImprimirConCopia, AGuardar}) {
        a->setVisible(false);
        TBBotones->addAction(a);
    }
    connect(AImprimir, &QAction::triggered, this, [this] { Imprimir(false, false); });
    connect(AVistaPrevia, &QAction::triggered, this, [this] { Imprimir(false, true); });
    connect(AImprimirConCopia, &QAction::triggered, this, [this] { Imprimir(true, false); });
    connect(AGuardar, &QAction::triggered, this, &TFPagoAPropietarioABM::GuardarPdf);
    AAceptar->setText(QStringLiteral("Asentar Pago"));
}

void TFPagoAPropietarioABM::Conectar()
{
    // editingFinished comes with Enter and again when the focus leaves the box; ECodigoExit
    // ignores a code that is already loaded, so the second signal does no harm.
    connect(ECodigo, &QLineEdit::editingFinished, this, &TFPagoAPropietarioABM::ECodigoExit);
    connect(m_panelPropietario, &TPanelPropietario::BuscarPedido, this, &TFPagoAPropietarioABM::BuscarPropietario);
    connect(BB_SElAlquileres, &QPushButton::clicked, this, &TFPagoAPropietarioABM::SeleccionarAlquileres);
    connect(BAgregar, &QPushButton::clicked, this, &TFPagoAPropietarioABM::AgregarItem);
    connect(BEliminar, &QPushButton::clicked, this, &TFPagoAPropietarioABM::EliminarItem);
    // The rents and items are the payment's, only saved with it.
    for (QPushButton *b : {BB_SElAlquileres, BAgregar, BEliminar}) Escritura::Marcar(b);
    connect(MFEHonorarios, &TFloatEdit::ValorCambiado, this, &TFPagoAPropietarioABM::HonorariosEditados);
    connect(PParametros, &QPushButton::clicked, this, &TFPagoAPropietarioABM::AbrirParametros);
    connect(DBSGAlquileres, &QTableWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The menu is built at each request, so its entries reflect the mode and the rents of that
        // moment. Dismissing it gives a null action, which matches none of the branches below.
        QMenu menu(this);
        QAction *ver = menu.addAction(QStringLiteral("Ver Detalle"));
        QAction *eliminar = menu.addAction(QStringLiteral("Eliminar Alquiler"));
        QAction *garantizado = menu.addAction(QStringLiteral("Nuevo Pago por alq. garantizado impago"));
        ver->setEnabled(m_modo != TModoPagoAPropietarioABM::Alta);
        eliminar->setEnabled(m_modo == TModoPagoAPropietarioABM::Alta && m_dm.HayAlquileres());
        garantizado->setEnabled(m_modo == TModoPagoAPropietarioABM::Alta);
        Escritura::Marcar({eliminar, garantizado});
        QAction *elegida = menu.exec(DBSGAlquileres->viewport()->mapToGlobal(pos));
        if (elegida == ver) VerDetalle();
        else if (elegida == eliminar) EliminarAlquiler();
        else if (elegida == garantizado) NuevoPagoGarantizado();
    });
}

void TFPagoAPropietarioABM::Inicializar(TModoPagoAPropietarioABM modo, int idPago)
{
    m_modo = modo;
    // A new payment opens with 0 whatever idPago holds, so a caller's leftover id cannot load a
    // stored one.
    m_dm.AbrirPago(m_modo == TModoPagoAPropietarioABM::Alta ? 0 : idPago);
    DBMRecaudadoras->clear();
    // This list runs parallel to the combo box: the blank first entry stands for -1. With entities
    // 7 and 9 it holds {-1, 7, 9}, and choosing row 2 saves 9. Both must be filled together.
    m_recaudadoras = {-1};
    DBMRecaudadoras->addItem(QString());
    for (const auto &r : m_dm.Recaudadoras()) {
        m_recaudadoras.push_back(r.id);
        DBMRecaudadoras->addItem(r.nombre);
    }
    const TEncabezadoPagoProp &e = m_dm.Encabezado();
    if (m_modo == TModoPagoAPropietarioABM::Alta) {
        SetTitulo(QStringLiteral("Nuevo pago"));
        // Combo positions count from 0 and months from 1, so the previous month is month() - 2. In
        // March that is 3 - 2 = 1, February.
        const QDate hoy = m_hoy;
        DTPFecha->setDate(hoy);
        // The month before this one; in January none is proposed.
        Cbmes->setCurrentIndex(hoy.month() > 1 ? hoy.month() - 2 : -1);
        CbmesH->setCurrentIndex(Cbmes->currentIndex());
        // This year serves for every month proposed above; only January's predecessor would belong
        // to another year, and in January no month is set.
        seAnio->setValue(hoy.year());
        seAnioH->setValue(hoy.year());
        // Guardar writes this label again from the heading once the payment is stored.
        DBTNumRecibo->setText(m_dm.AsignarNroRecibo());
        LimpiarPropietario();
        PParametros->show();
    } else {
        SetTitulo(QStringLiteral("Detalle del Pago al Propietario"));
        DTPFecha->setDate(e.fecha);
        Cbmes->setCurrentIndex(e.mesPagado - 1);
        seAnio->setValue(e.anioPagado);
        // A final month of 0 means the payment covers one month, and the second pair of boxes
        // stays as it was.
        if (e.mesPagadoHasta > 0) {
            PHasta->show();
            CbmesH->setCurrentIndex(e.mesPagadoHasta - 1);
            seAnioH->setValue(e.anioPagadoHasta);
        }
        DBTNumRecibo->setText(e.numRecibo);
        DBMMObs->setPlainText(e.obs);
        DBMMObs->setReadOnly(true);
        // An entity that is no longer in the list matches nothing, and the combo stays on its
        // blank first entry.
        for (size_t i = 0; i < m_recaudadoras.size(); ++i)
            if (m_recaudadoras[i] == e.idRecaudadora) DBMRecaudadoras->setCurrentIndex(int(i));
        // An owner who cannot be loaded leaves the panel blank but does not keep the payment from
        // opening. The VAT condition shown is the one in the payment's heading, not the one in the
        // person's current data.
        try {
            TPersona p;
            p.Cargar(e.idPropietario);
            MostrarPropietario(p, e.idCondIVA);
        } catch (const EZupel &) {
            LimpiarPropietario();
        }
        for (QWidget *w : std::initializer_list<QWidget *>{PPropietario, DBMRecaudadoras, Cbmes, seAnio, CbmesH, seAnioH, DTPFecha, MFEHonorarios})
            w->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{BAgregar, BEliminar, B_SelPeriodo, BB_SElAlquileres}) w->hide();
        LCaptionAlquileres->setText(QStringLiteral("Alquileres Abonados"));
        // The main button prints instead of saving.
        AAceptar->setText(QStringLiteral("Imprimir"));
        Escritura::NoEscribe(AAceptar);
        for (QAction *a : {AVistaPrevia, AImprimirConCopia, AGuardar}) a->setVisible(true);
        // The rents and items must be loaded, and the rents worked out again, before the shared
        // drawing steps at the end read them.
        m_dm.AbrirAlquileres(idPago);
        m_dm.RecalcularAlquileres();
        m_dm.AbrirDeducciones(idPago);
    }
    setWindowTitle(Titulo());
    MostrarMoneda();
    MostrarAlquileres();
    MostrarItems();
    CalcularTotales();
}

void TFPagoAPropietarioABM::InicializarFactura(const TFDMLiquidacionPropABM &liquidacion, int nroFactura, bool facturacionElectronica)
{
    // The mode is set before the owner is shown, because SetFacturacionElectronica and
    // CalcularTotales both choose by it.
    m_modo = TModoPagoAPropietarioABM::Factura;
    m_dm.AbrirPago(0);
    SetTitulo(QStringLiteral("Detalle de la factura generada en la liquidación"));
    DBMRecaudadoras->clear();
    // The entities are not loaded for an invoice: the combo stays empty and disabled.
    m_recaudadoras = {-1};
    DTPFecha->setDate(liquidacion.GetFecha());
    const TPeriodoLiquidacion p = liquidacion.GetPeriodo();
    Cbmes->setCurrentIndex(p.mes - 1);
    seAnio->setValue(p.anio);
    if (p.mesHasta > 0) {
        PHasta->show();
        CbmesH->setCurrentIndex(p.mesHasta - 1);
        seAnioH->setValue(p.anioHasta);
    }
    // MostrarPropietario sets the electronic invoicing flag from the person. The next line
    // replaces it with the value given by the caller, so the two calls must keep this order.
    MostrarPropietario(liquidacion.GetPropietario(), liquidacion.GetPropietario().idCondIVA);
    SetFacturacionElectronica(facturacionElectronica);
    // The rows are shown as the owner payment figures them (display only).
    for (const TAlquilerLiquidacion &r : liquidacion.AlquileresDeFactura(nroFactura)) {
        // A positive id is a rent payment that exists and can be read by its id. Zero or less
        // marks a guaranteed month, whose data is fetched from the settlement under that same id.
        if (r.idPagoAlquiler > 0) m_dm.AgregarPagoAlquiler(r.idPagoAlquiler);
        else m_dm.AgregarAlquilerGarantizado(liquidacion.GetEncabezadoGarantizado(r.idPagoAlquiler));
    }
    for (const TDeduccionLiquidacion &d : liquidacion.CargarDeduccionesDeFactura(nroFactura)) m_dm.AgregarDeduccion(d.descripcion, d.monto);
    // Starting from zero means that an invoice number not found in the settlement shows zeros and
    // not the figures of an earlier call.
    m_totalFactura = m_honorariosFactura = Currency();
    for (const TFacturaLiquidacion &f : liquidacion.Facturas())
        if (f.idFactura == nroFactura) {
            m_totalFactura = f.total;
            m_honorariosFactura = f.honorariosInmo;
        }
    // With a manual detail, the settlement's own invoice figures and free text take the place of
    // the ones found in the loop, so this must come after it.
    if (liquidacion.GetDetalleManual()) {
        m_totalFactura = liquidacion.GetTotalFactura();
        m_honorariosFactura = liquidacion.GetHonorariosFactura();
        DBMMObs->setPlainText(liquidacion.GetTextoDetalleLibre());
    }
    DBMMObs->setReadOnly(true);
    for (QWidget *w : std::initializer_list<QWidget *>{PPropietario, DBMRecaudadoras, Cbmes, seAnio, CbmesH, seAnioH, DTPFecha, MFEHonorarios})
        w->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{BAgregar, BEliminar, B_SelPeriodo, BB_SElAlquileres}) w->hide();
    AAceptar->setVisible(false);
    // Every button of the bar except the closing one is hidden, as an invoice is only looked at
    // here and is neither saved nor printed.
    for (QAction *a : TBBotones->actions())
        if (a != ACancelar) a->setVisible(false);
    ACancelar->setVisible(true);
    setWindowTitle(Titulo());
    MostrarAlquileres();
    MostrarItems();
    CalcularTotales();
}

void TFPagoAPropietarioABM::MostrarPropietario(const TPersona &p, const QString &idCondIVA)
{
    // Kept whole because the search for rents, the guaranteed payment and Guardar take the owner
    // from this member and not from the panel.
    m_propietario = p;
    SetFacturacionElectronica(m_panelPropietario->Mostrar(p, idCondIVA));
}

void TFPagoAPropietarioABM::LimpiarPropietario()
{
    m_propietario = TPersona();
    m_panelPropietario->Limpiar();
    // With no owner nobody invoices electronically, which unlocks the fees box again in a new
    // payment.
    SetFacturacionElectronica(false);
}

void TFPagoAPropietarioABM::SetFacturacionElectronica(bool electronica)
{
    // An owner who invoices electronically is not charged fees on this
    // payment: the box stays at 0 and locked while the payment is new.
    m_facturacionElectronica = electronica;
    PFacturacionElectronica->setVisible(electronica);
    // In the other modes the box is left alone, since the initialisers disable it and an owner
    // without electronic invoicing would otherwise enable it.
    if (m_modo == TModoPagoAPropietarioABM::Alta) MFEHonorarios->setEnabled(!electronica);
}

Currency TFPagoAPropietarioABM::HonorariosCobrados() const
{
    // The fees to be saved: zero for an owner who invoices electronically, whatever the box holds,
    // and otherwise the box's amount passed through Centavos, because it arrives as a double.
    return m_facturacionElectronica ? Currency() : Centavos(Currency::FromDouble(MFEHonorarios->Value()));
}

void TFPagoAPropietarioABM::BloquearPropietario(bool bloquear) { PPropietario->setEnabled(!bloquear); }

void TFPagoAPropietarioABM::SetPropietario(int idPropietario)
{
    ECodigo->setText(QString::number(idPropietario));
    // Changing the text by code does not emit editingFinished, so the handler is called by hand.
    // If the code cannot be loaded, the handler opens the search. The panel is locked afterwards.
    ECodigoExit();
    BloquearPropietario(true);
}

void TFPagoAPropietarioABM::ECodigoExit()
{
    const QString texto = ECodigo->text().trimmed();
    // An empty box does not clear the owner held in m_propietario; Guardar takes that case into
    // account. The comparison is between texts, so 007 does not equal 7 and loads the same owner
    // again.
    if (texto.isEmpty() || texto == QString::number(m_propietario.idPersona)) return;
    try {
        TPersona p;
        p.Cargar(texto.toInt());
        MostrarPropietario(p, p.idCondIVA);
        // Needed because another owner may change whether fees are charged, and with them the
        // amount to pay.
        CalcularTotales();
        return;
    } catch (const EZupel &) {
    }
    // Reached only when the code could not be loaded: instead of an error message, the user gets
    // the search window.
    BuscarPropietario();
}

void TFPagoAPropietarioABM::BuscarPropietario()
{
    try {
        const std::optional<TPersona> p = TPanelPropietario::BuscarPropietario(this);
        // Closing the search without a choice also clears the owner shown before, as does a
        // failure further down.
        if (!p) {
            LimpiarPropietario();
            return;
        }
        MostrarPropietario(*p, p->idCondIVA);
        CalcularTotales();
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        LimpiarPropietario();
    }
}

void TFPagoAPropietarioABM::MostrarMoneda()
{
    LMonedaTotal->setText(m_dm.GetMoneda() > 0 ? GetNombreMoneda(m_dm.GetMoneda()) : QString());
}

void TFPagoAPropietarioABM::SetMoneda(int idMoneda)
{
    // m_dm decides whether the currency is accepted; the label changes only when it is.
    if (m_dm.SetMoneda(idMoneda)) MostrarMoneda();
}

void TFPagoAPropietarioABM::SetPeriodo(int mes, int anio)
{
    // The month comes counted from 1, so 0 gives position -1 and leaves the box without a month.
    Cbmes->setCurrentIndex(mes - 1);
    seAnio->setValue(anio);
}

void TFPagoAPropietarioABM::SetFecha(const QDate &fecha) { DTPFecha->setDate(fecha); }

void TFPagoAPropietarioABM::AgregarPagoAlquiler(int idPagoAlquiler)
{
    // Only the row is added here. The currency, the period and the lock on the owner are separate
    // calls for whoever uses this: SetMoneda, SetPeriodo and BloquearPropietario.
    m_dm.AgregarPagoAlquiler(idPagoAlquiler);
    MostrarAlquileres();
    CalcularTotales();
}

void TFPagoAPropietarioABM::AgregarAlquilerGarantizado(const TPagoGarantizado &g)
{
    // As with AgregarPagoAlquiler, the currency and the lock on the owner are not touched;
    // NuevoPagoGarantizado does those steps itself.
    m_dm.AgregarAlquilerGarantizado(g);
    MostrarAlquileres();
    CalcularTotales();
}

void TFPagoAPropietarioABM::MostrarAlquileres()
{
    const auto &filas = m_dm.Alquileres();
    // The grid is rewritten in full, so row i is element i of m_dm.Alquileres(). EliminarAlquiler
    // and VerDetalle use the grid's row as that index, so sorting the grid by itself would make
    // them act on another rent.
    DBSGAlquileres->setRowCount(int(filas.size()));
    for (int i = 0; i < int(filas.size()); ++i) {
        const TFilaPagoProp &f = filas[size_t(i)];
        DBSGAlquileres->setItem(i, 0, CeldaDeGrilla(f.Inquilino));
        DBSGAlquileres->setItem(i, 1, CeldaDeGrilla(f.Inmueble));
        DBSGAlquileres->setItem(i, 2, CeldaDeGrilla(FormatearImporte(f.total, 2), true));
        DBSGAlquileres->setItem(i, 3, CeldaDeGrilla(FormatearImporte(f.montoAlquilerConDesctos, 2), true));
        DBSGAlquileres->setItem(i, 4, CeldaDeGrilla(FormatearImporte(f.totalComisionFacturable, 2), true));
    }
}

void TFPagoAPropietarioABM::MostrarItems()
{
    const auto &items = m_dm.Deducciones();
    // Rows follow the order of the deductions in m_dm, on which EliminarItem relies when it passes
    // the current row as an index.
    DBGItems->setRowCount(int(items.size()));
    for (int i = 0; i < int(items.size()); ++i) {
        DBGItems->setItem(i, 0, CeldaDeGrilla(items[size_t(i)].descripcion));
        DBGItems->setItem(i, 1, CeldaDeGrilla(FormatearImporte(items[size_t(i)].monto, 2), true));
    }
}

void TFPagoAPropietarioABM::CalcularTotales()
{
    // total stands for the amount before the extra items; they are added when the label is
    // written. Each branch has to leave total, honorarios and m_pagar consistent with that.
    Currency total, items = m_dm.TotalDeducciones(), honorarios;
    if (m_modo == TModoPagoAPropietarioABM::Factura) {
        // The settlement's figures of the invoice: what it invoices, its
        // items, and the fees with their VAT.
        total = m_totalFactura;
        honorarios = m_honorariosFactura;
        // With 1000 invoiced, items of 50 and fees of 100, the owner gets 1000 + 50 - 100 = 950,
        // and the total label shows 1050.
        m_pagar = total + items - honorarios;
    } else if (m_modo == TModoPagoAPropietarioABM::Detalle && m_dm.Encabezado().idLiquidacion > 0) {
        // A settlement's invoice stores what it invoiced, not what was paid.
        total = m_dm.Encabezado().total;
        honorarios = m_dm.Encabezado().honorariosInmo;
        m_pagar = total + items - honorarios;
    } else if (m_modo == TModoPagoAPropietarioABM::Detalle) {
        // What was saved, not a figure worked out again.
        total = m_dm.Encabezado().total + m_dm.Encabezado().honorariosInmo - items;
        // The stored total is what the owner was paid, so the amount before items is worked back:
        // 950 paid, fees of 100 and items of 50 give 950 + 100 - 50 = 1000, and the label shows
        // 1050.
        honorarios = m_dm.Encabezado().honorariosInmo;
        m_pagar = m_dm.Encabezado().total;
    } else {
        total = m_dm.TotalAlquileres();
        // The fees start again from the rents' commission on each recalculation, so an amount
        // typed in the box lasts until a rent, an item or the owner changes.
        honorarios = m_facturacionElectronica ? Currency() : m_dm.TotalComisionFacturable();
        m_pagar = m_dm.APagar(honorarios);
    }
    // Without the blocker, SetValue would emit ValorCambiado and HonorariosEditados would work out
    // m_pagar again from the box.
    const QSignalBlocker b(MFEHonorarios);
    MFEHonorarios->SetValue(honorarios.ToDouble());
    LTotal->setText(FormatearImporte(total + items, 2));
    LPagarAProp->setText(FormatearImporte(m_pagar, 2));
}

void TFPagoAPropietarioABM::HonorariosEditados()
{
    if (m_facturacionElectronica || m_modo != TModoPagoAPropietarioABM::Alta) return;
    // Only the amount to pay follows the fees typed. The total label shows rents and items before
    // fees, so it stays, and CalcularTotales is not called because it would replace what was
    // typed.
    m_pagar = m_dm.APagar(Currency::FromDouble(MFEHonorarios->Value()));
    LPagarAProp->setText(FormatearImporte(m_pagar, 2));
}

void TFPagoAPropietarioABM::SeleccionarAlquileres()
{
    if (m_propietario.idPersona <= 0) {
        Mensajes::Informacion(QStringLiteral("Debe seleccionar el propietario."));
        return;
    }
    try {
        TFAlquileresNoPagosAprop d(this);
        d.Inicializar(m_propietario, m_dm.GetMoneda());
        // Cancelling leaves at once with the rents, the currency and the period as they were.
        if (d.exec() != QDialog::Accepted) return;
        m_dm.AgregarAlquileresSeleccionados(AlquileresNoPagosAprop::Ids(d.Seleccion()));
        SetMoneda(d.GetMoneda());
        // The rents now in the list belong to this owner, so the owner cannot be changed until
        // they are removed.
        BloquearPropietario(true);
        // The period is cleared because several rents may belong to different months. With exactly
        // one marked, its month and year are filled in just below.
        Cbmes->setCurrentIndex(-1);
        seAnio->setValue(m_hoy.year());
        if (d.GetCantidadMarcados() == 1) SetPeriodo(d.GetMesPagado(), d.GetAnioPagado());
    } catch (const std::exception &e) {
        Mensajes::Error(FalloGuardar + QString::fromStdString(e.what()));
    }
    // Also runs after an error, since the rents may already have been added when a later step
    // failed and the grid must match m_dm.
    MostrarAlquileres();
    CalcularTotales();
}

void TFPagoAPropietarioABM::NuevoPagoGarantizado()
{
    if (m_propietario.idPersona <= 0) {
        Mensajes::Informacion(QStringLiteral("Debe seleccionar el propietario."));
        return;
    }
    if (!Mensajes::Confirmar(QStringLiteral("Atención: Esta operacón significa que el inquilino NO se acercó a abonar el mes y usted igualmente desea "
                               "pagarle a propietario. ¿Realmente es lo que quiere hacer?")))
        return;
    try {
        // Two dialogs follow one another: the first picks the owner's rent and the second fills in
        // its month. Cancelling either one adds nothing.
        TFAlquileresDePropietario c(this);
        c.Inicializar(m_propietario.idPersona, m_dm.GetMoneda(), m_propietario.Nombre, 1);
        if (c.exec() != QDialog::Accepted) return;
        TFPagoAlquilerABM p(this);
        // The guaranteed mode is set before Inicializar, so the dialog already knows it while it
        // loads the rent.
        p.SetModoGarantizado(true);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, c.IdAlquiler());
        if (p.exec() != QDialog::Accepted) return;
        // This reference points into the second dialog, so the data has to be handed over before p
        // goes out of scope at the end of the block.
        const TPagoGarantizado &g = p.Reglas().PagoGarantizado();
        m_dm.AgregarAlquilerGarantizado(g);
        SetMoneda(g.idMoneda);
        BloquearPropietario(true);
    } catch (const std::exception &e) {
        Mensajes::Error(FalloGuardar + QString::fromStdString(e.what()));
    }
    MostrarAlquileres();
    CalcularTotales();
}

void TFPagoAPropietarioABM::EliminarAlquiler()
{
    m_dm.EliminarAlquiler(DBSGAlquileres->currentRow());
    // The month shown was chosen with the removed rent in the list, so it is cleared and the user
    // states it again.
    Cbmes->setCurrentIndex(-1);
    seAnio->setValue(m_hoy.year());
    // Once the last rent is gone, nothing ties the payment to this owner and another may be
    // chosen.
    if (!m_dm.HayAlquileres()) BloquearPropietario(false);
    MostrarMoneda();
    MostrarAlquileres();
    CalcularTotales();
}

void TFPagoAPropietarioABM::AgregarItem()
{
    TInicioGastoDeAlquilerABM inicio;
    inicio.modo = u'A';
    const auto r = RegistroVentanas::AbrirDialogo(DialogosPosterioresContratos::GastoDeAlquilerABM, this, inicio);
    // An empty answer means that no item was entered, so there is nothing to add or redraw.
    if (!r) return;
    m_dm.AgregarDeduccion(r->descripcion, r->monto);
    MostrarItems();
    CalcularTotales();
}

void TFPagoAPropietarioABM::EliminarItem()
{
    m_dm.EliminarDeduccion(DBGItems->currentRow());
    MostrarItems();
    CalcularTotales();
}

void TFPagoAPropietarioABM::CambiarPeriodo() { m_periodo->CambiarPeriodo(); }

void TFPagoAPropietarioABM::AbrirParametros()
{
    // The stored and invoice modes show figures already set, so changing the settings is kept to a
    // new payment.
    if (m_modo != TModoPagoAPropietarioABM::Alta) return;
    try {
        if (!TFParametrosProyecto::AbrirAlquileres(this)) return;
        CargarParametros();
        Mensajes::Informacion(QStringLiteral("¡Se actualizaron los parámetros con éxito!"));
        // The owner series may have changed: the number shown is taken again.
        DBTNumRecibo->setText(m_dm.AsignarNroRecibo());
    } catch (const std::exception &e) {
        Mensajes::Error(QString::fromStdString(e.what()));
    }
}

void TFPagoAPropietarioABM::VerDetalle()
{
    const int f = DBSGAlquileres->currentRow();
    // currentRow is -1 when no row is current, which would become a huge index once converted to
    // size_t.
    if (f < 0 || f >= int(m_dm.Alquileres().size())) return;
    const TFilaPagoProp &r = m_dm.Alquileres()[size_t(f)];
    if (r.idPago <= 0) return; // a guaranteed month not written yet has no detail
    try {
        TFPagoAlquilerABM p(this);
        p.Inicializar(TModoPagoAlquilerABM::Detalle, r.idPago, r.idAlquiler);
        p.exec();
    } catch (const std::exception &e) {
        Mensajes::Error(QString::fromStdString(e.what()));
    }
}

namespace {
void Enviar(QWidget *padre, const TFPagoAPropietarioABM::TImpresor &propio, const TFPagoAPropietarioABM::TPedidoImpresion &pedido)
{
    // The window's own function wins over the shared one. Having neither is raised as an exception
    // so that it reaches the user through the same message as a failed print.
    const TFPagoAPropietarioABM::TImpresor &impresor = propio ? propio : ImpresoraComun();
    try {
        if (!impresor) throw EZupel(QStringLiteral("Los recibos de pagos a propietarios no están disponibles en esta instalación."));
        // Right after a save the connection may have been lost just after
        // its COMMIT: the receipt is read once connected again.
        Guardado::TrasGuardar([&] { impresor(padre, pedido); });
    } catch (const std::exception &e) {
        Mensajes::Error(QStringLiteral("No se pudo imprimir el recibo.\r") + QString::fromStdString(e.what()));
    }
}
}

void TFPagoAPropietarioABM::Imprimir(bool conCopias, bool vistaPrevia)
{
    // Copies are dropped in a preview, so asking for both sends a preview of the original alone.
    Enviar(this, m_impresor, {IdPago(), vistaPrevia ? TDestino::VistaPrevia : TDestino::Impresora, conCopias && !vistaPrevia,
                              CBLetraRecibo->currentText()});
}

void TFPagoAPropietarioABM::GuardarPdf() { Enviar(this, m_impresor, {IdPago(), TDestino::Pdf, false, CBLetraRecibo->currentText()}); }

void TFPagoAPropietarioABM::AAceptarExecute()
{
    // The same button has two jobs: it prints a stored payment and saves a new one. An invoice
    // gets neither, and its button is hidden.
    if (m_modo == TModoPagoAPropietarioABM::Detalle) {
        Imprimir(false, false);
        return;
    }
    if (m_modo != TModoPagoAPropietarioABM::Alta) return;
    Guardar();
}

void TFPagoAPropietarioABM::Guardar()
{
    TDMPagoAPropietario::TDatosPago d;
    // ECodigoExit ignores an emptied box and m_propietario keeps the earlier owner. Sending 0 here
    // stops the payment from being saved for someone no longer shown.
    d.idPropietario = ECodigo->text().trimmed().isEmpty() ? 0 : m_propietario.idPersona;
    d.fecha = DTPFecha->date();
    // With no month chosen the position is -1 and the month sent is 0; March, at position 2, is
    // sent as 3.
    d.mes = Cbmes->currentIndex() + 1;
    d.anio = seAnio->value();
    // The range is sent only while its panel can be seen. isVisible is also false when the dialog
    // itself is not on screen.
    if (PHasta->isVisible()) {
        d.mesHasta = CbmesH->currentIndex() + 1;
        d.anioHasta = seAnioH->value();
    }
    d.honorarios = HonorariosCobrados();
    // The amount is the one last shown, so whatever changes rents, items, owner or fees has to
    // update m_pagar before this point.
    d.total = m_pagar;
    d.obs = DBMMObs->toPlainText();
    // A payment whose answer was lost, found stored: it is shown as saved.
    bool yaGuardado = false;
    // The callback captures local variables by reference, so it must not outlive this method. It
    // tells m_dm about the stored payment and sets the flag that skips a second save.
    const Guardado::TTrasGuardar tras{.yaGuardada = [&](const TConstancia &c) {
        m_dm.YaGuardado(c);
        yaGuardado = true;
    }};
    // An attempt whose outcome is unknown is found out before the checks.
    m_dm.Grabacion().SetHuella(m_dm.Huella(d));
    // When this answers false, either the callback has found the earlier attempt stored and set
    // yaGuardado, or the matter is still open and the method ends below without saving.
    if (Guardado::Averiguar(m_dm.Grabacion(), tras)) {
        const QStringList errores = m_dm.Validar(d);
        if (!errores.isEmpty()) {
            Mensajes::ListaErrores(errores);
            return;
        }
        const int fila = DBMRecaudadoras->currentIndex();
        // Row 0 is the blank entry and gives -1, as does a position outside the list; otherwise
        // the id comes from the list parallel to the combo. It is set before saving because it is
        // not part of d.
        m_dm.SetRecaudadora(fila > 0 && fila < int(m_recaudadoras.size()) ? m_recaudadoras[size_t(fila)] : -1);
        if (Guardado::Guardar([&] { m_dm.Guardar(d); }, tras)) yaGuardado = true;
    }
    // After a failed save the dialog stays open with everything typed, so the user can try again.
    if (!yaGuardado) return;
    // The number is taken from the heading after saving, since the one shown until now was
    // assigned before the payment was stored.
    DBTNumRecibo->setText(m_dm.Encabezado().numRecibo);
    // Saying yes prints the original with its copy. The dialog is accepted either way and last of
    // all, because printing uses it as the parent window.
    if (Mensajes::Confirmar(QStringLiteral("Se generó correctamente el pago, desea imprimirlo?"))) Imprimir(true, false);
    accept();
}
