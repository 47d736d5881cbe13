/*
 * Prepares an owner's settlement from rents and turns it into invoices and other income and
 * expense lines. The engine m_liq holds the settlement; the widgets feed it and are redrawn from
 * it by MostrarAlquileres and MostrarLineas. A new one goes from owner to rents, Generar, line
 * edits and AsentarLiquidacion. A stored one is loaded with its controls locked, and the main
 * button shows its summary. The dialog for an invoice's extra items works on the same engine, so
 * its changes are seen here as soon as the lines are redrawn.
 */
#include "owners/windows/LiquidacionPropABM.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/rules/LiquidacionPropABM.h"
#include "owners/windows/AlarmasDeLiquidacion.h"
#include "owners/windows/AlquileresNoPagosAprop.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "owners/windows/PanelesPropietario.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/GrillaDeLectura.h"
#include "collections/windows/PagoAlquilerABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ParametrosProyecto.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace L = LiquidacionPropABM;

namespace {


QString Importe(Currency c) { return FormatearImporte(c, 2); }

// The caller gives the ceiling: 100 for the VAT percentage, 999999999 for the amounts of the
// manual detail.
TZupelFloatEdit *CampoImporte(QWidget *padre, double maximo)
{
    TZupelFloatEdit *f = CajaDeImporte(padre);
    f->SetMax(maximo);
    return f;
}
}

// ---- Extra items of an invoice ----

TFDeduccionesFacturaABM::TFDeduccionesFacturaABM(TFDMLiquidacionPropABM &liquidacion, int nroFactura, QWidget *parent)
    : TFDialogoBaseMDI(parent), m_liq(liquidacion), m_factura(nroFactura)
{
    SetTitulo(QStringLiteral("Items extra de la factura"));
    setWindowTitle(Titulo());
    auto *v = new QVBoxLayout(Cuerpo());
    LFactura = new QLabel(QStringLiteral("Factura ") + QString::number(nroFactura), Cuerpo());
    v->addWidget(LFactura);
    DBGItems = CrearGrillaDeLectura(Cuerpo(), {QStringLiteral("Descripción"), QStringLiteral("Monto")}, 0);
    v->addWidget(DBGItems, 1);
    auto *b = new QHBoxLayout;
    BAgregar = new QPushButton(QStringLiteral("Agregar"), Cuerpo());
    BEliminar = new QPushButton(QStringLiteral("Eliminar"), Cuerpo());
    // The items live in the settlement being prepared, only saved with it.
    Escritura::Marcar(BAgregar);
    Escritura::Marcar(BEliminar);
    b->addWidget(BAgregar);
    b->addWidget(BEliminar);
    b->addStretch(1);
    v->addLayout(b);
    // Adding and deleting change the settlement at once, so there is nothing to cancel: the accept
    // action just closes the dialog and is declared as not writing.
    AAceptar->setText(QStringLiteral("Cerrar"));
    Escritura::NoEscribe(AAceptar);
    ACancelar->setVisible(false);
    connect(BAgregar, &QPushButton::clicked, this, &TFDeduccionesFacturaABM::Agregar);
    connect(BEliminar, &QPushButton::clicked, this, &TFDeduccionesFacturaABM::Eliminar);
    Mostrar();
    resize(520, 360);
}

// Reads the items again after each change and keeps them in m_items in grid order. Eliminar
// depends on this, as it takes the id to delete from m_items at the grid's current row.
void TFDeduccionesFacturaABM::Mostrar()
{
    m_items = m_liq.CargarDeduccionesDeFactura(m_factura);
    DBGItems->setRowCount(int(m_items.size()));
    for (int i = 0; i < int(m_items.size()); ++i) {
        DBGItems->setItem(i, 0, CeldaDeGrilla(m_items[size_t(i)].descripcion));
        DBGItems->setItem(i, 1, CeldaDeGrilla(Importe(m_items[size_t(i)].monto), true));
    }
}

void TFDeduccionesFacturaABM::Agregar()
{
    const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::GastoDeAlquilerABM, this,
                                                  {.modo = u'A', .titulo = QStringLiteral("Nuevo Item"), .mostrarTraslado = false});
    if (!r) return;
    // As typed: an item that reduces the invoice is entered negative.
    m_liq.AgregarDeduccion(r->descripcion, m_factura, r->monto);
    Mostrar();
}

void TFDeduccionesFacturaABM::Eliminar()
{
    const int f = DBGItems->currentRow();
    // currentRow is -1 when no cell is current, for example in an empty grid.
    if (f < 0 || f >= int(m_items.size())) return;
    m_liq.EliminarDeduccion(m_items[size_t(f)].idDeduccion);
    Mostrar();
}

// QDialog sends accept and reject through done, and Escape ends in reject, so this one override
// covers each way out. The items are applied before the base call so that ItemsExtra, which
// redraws the lines after exec, finds the invoice's line up to date.
void TFDeduccionesFacturaABM::done(int r)
{
    // However it is closed, the invoice's line carries its items.
    m_liq.AplicarDeduccionesAFactura(m_factura);
    TFDialogoBaseMDI::done(r);
}

// ---- The settlement ----

TFLiquidacionPropABM::TFLiquidacionPropABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    VigilarGrabacion([this] { return m_liq.Grabacion().Incierta(); });
    // Starts from the company setting; AbrirPreparada switches the question off for a settlement
    // prepared elsewhere.
    m_preguntarResumen = ParametrosEmpresa.imprimirResumenLiquidacion;
    auto *v = new QVBoxLayout(Cuerpo());
    CrearEncabezado(v);
    PCPrincipal = new QTabWidget(Cuerpo());
    CrearSolapaAlquileres();
    CrearSolapaDetalle();
    v->addWidget(PCPrincipal, 1);
    CrearMenus();
    CrearBarra();
    // The calls from here on use widgets and actions created above, so they cannot move up.
    // Connecting last also means that the initial values given while building run no handler.
    MarcarEscritura();
    ConectarBotones();
    ConectarEdiciones();
    ConectarMenus();
    resize(900, 680);
}

void TFLiquidacionPropABM::CrearEncabezado(QVBoxLayout *v)
{
    CrearNumeroRecibo(v);
    PPropietario = new TPanelPropietario(Cuerpo(), this);
    v->addWidget(PPropietario);

    PPeriodos = new TPanelPeriodo(Cuerpo(), {QStringLiteral("Liquidando mes de:"), QStringLiteral("Desde el mes de:"), QStringLiteral("Liquidar Rango de meses"),
                                             QStringLiteral("Liquidar Solo un mes")});
    v->addWidget(PPeriodos);
    CrearFilaFecha(v);
}

void TFLiquidacionPropABM::CrearNumeroRecibo(QVBoxLayout *v)
{
    // Receipt number the next invoice would take, and its editor.
    PModRecibos = new QFrame(Cuerpo());
    auto *pm = new QHBoxLayout(PModRecibos);
    pm->setContentsMargins(0, 0, 0, 0);
    pm->addStretch(1);
    pm->addWidget(new QLabel(QStringLiteral("Nº"), PModRecibos));
    LNroRecibo = new QLabel(PModRecibos);
    pm->addWidget(LNroRecibo);
    // Inicializar shows this for a new settlement; for a stored one it stays hidden.
    PModRecibos->hide();
    v->addWidget(PModRecibos);
}

void TFLiquidacionPropABM::CrearFilaFecha(QVBoxLayout *v)
{
    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Fecha:"), Cuerpo()));
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    fila->addWidget(DTPFecha);
    PFacturaIva = new QFrame(Cuerpo());
    auto *pi = new QHBoxLayout(PFacturaIva);
    pi->setContentsMargins(0, 0, 0, 0);
    pi->addWidget(new QLabel(QStringLiteral("% IVA Honorarios:"), PFacturaIva));
    FEPorcIVA = CampoImporte(PFacturaIva, 100);
    // Just a starting value: Inicializar replaces it, with the rate AplicarReglaIva gets from the
    // engine for a new settlement or with the saved rate for a stored one.
    FEPorcIVA->SetValue(21);
    FEPorcIVA->setReadOnly(true);
    pi->addWidget(FEPorcIVA);
    PFacturaIva->hide();
    fila->addWidget(PFacturaIva);
    fila->addStretch(1);
    v->addLayout(fila);
}

void TFLiquidacionPropABM::CrearSolapaAlquileres()
{
    TSAlquileres = new QWidget(PCPrincipal);
    auto *va = new QVBoxLayout(TSAlquileres);
    // The order of these eight titles is the order of the column numbers, 0 to 7, that
    // MostrarAlquileres fills.
    DBSGPagos = CrearGrillaDeLectura(TSAlquileres,
                                     {QStringLiteral("Inmueble"), QStringLiteral("Inquilino"), QStringLiteral("Período"), QStringLiteral("Importe a facturar"), QStringLiteral("Comisión facturable"),
                                      QStringLiteral("Total  pago inquilino"), QStringLiteral("Total gastos entregados pagos"), QStringLiteral("Total gastos trasladados al ticket")},
                                     0);
    DBSGPagos->setContextMenuPolicy(Qt::CustomContextMenu);
    va->addWidget(DBSGPagos, 1);
    CrearOpcionesDeFacturacion(va);
    CrearBotonesDeAlquileres(va);
    PCPrincipal->addTab(TSAlquileres, QStringLiteral("Alquileres a facturar"));
}

void TFLiquidacionPropABM::CrearOpcionesDeFacturacion(QVBoxLayout *va)
{
    auto *opciones = new QHBoxLayout;
    LLimite = new QLabel(QStringLiteral("Cant. Max. Alquileres por Factura:"), TSAlquileres);
    SELimiteAlquileres = new QSpinBox(TSAlquileres);
    // An invoice takes at least one rent. The box has no effect on generating when the detail is
    // manual, since GenerarLiquidacion then passes its own limit.
    SELimiteAlquileres->setRange(1, 100);
    SELimiteAlquileres->setValue(10);
    CBDetalleManual = new QCheckBox(QStringLiteral("Facturación con detalle manual"), TSAlquileres);
    LRecaudadora = new QLabel(QStringLiteral("Recaudadora:"), TSAlquileres);
    DBMRecaudadoras = new QComboBox(TSAlquileres);
    // The label and the combo are shown and hidden together by MostrarRecaudadoras.
    LRecaudadora->hide();
    DBMRecaudadoras->hide();
    opciones->addWidget(LLimite);
    opciones->addWidget(SELimiteAlquileres);
    opciones->addWidget(CBDetalleManual);
    opciones->addStretch(1);
    opciones->addWidget(LRecaudadora);
    opciones->addWidget(DBMRecaudadoras);
    va->addLayout(opciones);
}

void TFLiquidacionPropABM::CrearBotonesDeAlquileres(QVBoxLayout *va)
{
    auto *botones = new QHBoxLayout;
    BSeleccionar = new QPushButton(QStringLiteral("Seleccionar Alquileres (  Pagados por el inquilino )"), TSAlquileres);
    BGenerar = new QPushButton(QStringLiteral("Generar Liquidación"), TSAlquileres);
    BGarantizado = new QPushButton(QStringLiteral("Nuevo Pago por alq. garantizado ( Impago por inquilino )"), TSAlquileres);
    botones->addWidget(BSeleccionar);
    botones->addWidget(BGarantizado);
    botones->addStretch(1);
    botones->addWidget(BGenerar);
    va->addLayout(botones);
    gProgreso = new QProgressBar(TSAlquileres);
    // The bar counts in percent and is visible just while SeleccionarAlquileres adds the chosen
    // rents.
    gProgreso->setRange(0, 100);
    gProgreso->hide();
    va->addWidget(gProgreso);
}

void TFLiquidacionPropABM::CrearSolapaDetalle()
{
    TSDetalle = new QWidget(PCPrincipal);
    auto *vd = new QVBoxLayout(TSDetalle);
    vd->addWidget(new QLabel(QStringLiteral("INGRESOS:"), TSDetalle));
    // Row numbers in this grid are positions in m_liq.Ingresos(), and those of DBGEgresos are
    // positions in m_liq.Egresos(). Deleting a line and finding its invoice both rely on that, so
    // neither grid may be sorted on its own.
    DBGIngresos = CrearGrillaDeLectura(TSDetalle, {QStringLiteral("Descripción ( Clic derecho para ver detalles )"), QStringLiteral("Total")}, 0);
    DBGIngresos->setContextMenuPolicy(Qt::CustomContextMenu);
    vd->addWidget(DBGIngresos, 1);
    auto *bi = new QHBoxLayout;
    BAgregarIngreso = new QPushButton(QStringLiteral("Agregar"), TSDetalle);
    BEliminarIngreso = new QPushButton(QStringLiteral("Eliminar"), TSDetalle);
    bi->addWidget(BAgregarIngreso);
    bi->addWidget(BEliminarIngreso);
    bi->addStretch(1);
    vd->addLayout(bi);
    vd->addWidget(new QLabel(QStringLiteral("EGRESOS:"), TSDetalle));
    DBGEgresos = CrearGrillaDeLectura(TSDetalle, {QStringLiteral("Descripción"), QStringLiteral("Total")}, 0);
    vd->addWidget(DBGEgresos, 1);
    auto *be = new QHBoxLayout;
    BAgregarEgreso = new QPushButton(QStringLiteral("Agregar"), TSDetalle);
    BEliminarEgreso = new QPushButton(QStringLiteral("Eliminar"), TSDetalle);
    be->addWidget(BAgregarEgreso);
    be->addWidget(BEliminarEgreso);
    be->addStretch(1);
    vd->addLayout(be);
    CrearTotales(vd);
    CrearDetalleLibre(vd);
    PCPrincipal->addTab(TSDetalle, QStringLiteral("Detalle de liquidacion"));
}

void TFLiquidacionPropABM::CrearTotales(QVBoxLayout *vd)
{
    auto *totales = new QHBoxLayout;
    // The text of these three labels is also what VerResumen hands to the printed summary, so
    // paper and screen show the same totals.
    LIngresos = new QLabel(QStringLiteral("0,00"), TSDetalle);
    LEgresos = new QLabel(QStringLiteral("0,00"), TSDetalle);
    LTotalACobrar = new QLabel(QStringLiteral("0,00"), TSDetalle);
    totales->addWidget(new QLabel(QStringLiteral("Ingresos:"), TSDetalle));
    totales->addWidget(LIngresos);
    totales->addWidget(new QLabel(QStringLiteral("Egresos:"), TSDetalle));
    totales->addWidget(LEgresos);
    totales->addWidget(new QLabel(QStringLiteral("Total a Cobrar:"), TSDetalle));
    totales->addWidget(LTotalACobrar);
    totales->addStretch(1);
    CBDepositadoEnBanco = new QCheckBox(QStringLiteral("Depositado en Banco"), TSDetalle);
    totales->addWidget(CBDepositadoEnBanco);
    vd->addLayout(totales);
}

// The panel is a draft: DetallarInmuebles fills it from the engine and AceptarDetalleLibre writes
// it back, so cancelling needs no more than hiding it.
void TFLiquidacionPropABM::CrearDetalleLibre(QVBoxLayout *vd)
{
    PDetalleLibre = new QFrame(TSDetalle);
    PDetalleLibre->setFrameShape(QFrame::StyledPanel);
    auto *pl = new QVBoxLayout(PDetalleLibre);
    pl->addWidget(new QLabel(QStringLiteral("Detalle Libre"), PDetalleLibre));
    pl->addWidget(new QLabel(QStringLiteral("Inmueble:"), PDetalleLibre));
    MDetalleLibre = new QPlainTextEdit(PDetalleLibre);
    LimitarTexto(MDetalleLibre, L::MaxDetalleLibre); // what is typed or pasted stops there
    pl->addWidget(MDetalleLibre);
    auto *cuenta = new QHBoxLayout;
    // The limit is written out in this label, while the box and the cut use L::MaxDetalleLibre;
    // the two have to change together.
    cuenta->addWidget(new QLabel(QStringLiteral("Máximo 255 Caracteres:"), PDetalleLibre));
    LCaracteres = new QLabel(L::TextoCaracteresUsados(0), PDetalleLibre);
    cuenta->addWidget(LCaracteres);
    cuenta->addStretch(1);
    pl->addLayout(cuenta);
    auto *montos = new QHBoxLayout;
    montos->addWidget(new QLabel(QStringLiteral("Total:"), PDetalleLibre));
    FETotalLibre = CampoImporte(PDetalleLibre, 999999999);
    montos->addWidget(FETotalLibre);
    montos->addWidget(new QLabel(QStringLiteral("Hrios:"), PDetalleLibre));
    FEHonorariosLibre = CampoImporte(PDetalleLibre, 999999999);
    montos->addWidget(FEHonorariosLibre);
    BAceptarLibre = new QPushButton(QStringLiteral("Aceptar"), PDetalleLibre);
    BCancelarLibre = new QPushButton(QStringLiteral("Cancelar"), PDetalleLibre);
    montos->addWidget(BAceptarLibre);
    montos->addWidget(BCancelarLibre);
    pl->addLayout(montos);
    PDetalleLibre->hide();
    vd->addWidget(PDetalleLibre);
}

void TFLiquidacionPropABM::CrearMenus()
{
    PMIngresos = new QMenu(this);
    AVerDetallesFactura = PMIngresos->addAction(QStringLiteral("Ver detalles de la Factura"));
    AItemsExtra = PMIngresos->addAction(QStringLiteral("Items extra de la factura"));
    ADetallarInmuebles = PMIngresos->addAction(QStringLiteral("Detallar Inmuebles facturados"));
    AImprimirFacturaMenu = PMIngresos->addAction(QStringLiteral("Imprimir factura seleccionada"));
    // Follows the manual detail checkbox, which shows it when ticked.
    ADetallarInmuebles->setVisible(false);
    // Owned by the window and not by PMIngresos, because ConectarMenus adds it to a short-lived
    // menu built at each right click; the action has to outlive that menu.
    AGarantizadoMenu = new QAction(QStringLiteral("Nuevo Pago por alq. garantizado impago"), this);
}

void TFLiquidacionPropABM::CrearBarra()
{
    AAceptar->setText(QStringLiteral("Asentar Liquidación"));
    AImprimirFactura = new QAction(QStringLiteral("Imprimir factura seleccionada"), this);
    AVistaPreviaFactura = new QAction(QStringLiteral("Vista previa factura"), this);
    AVerAlarmas = new QAction(QStringLiteral("Ver Alarmas"), this);
    AParametros = new QAction(QStringLiteral("Configuración"), this);
    ANumerosRecibos = new QAction(QStringLiteral("Números de recibo"), this);
    for (QAction *a : {AImprimirFactura, AVistaPreviaFactura, AVerAlarmas, AParametros, ANumerosRecibos}) TBBotones->addAction(a);
    // Printing an invoice needs its stored payment, so these two appear when Inicializar opens a
    // saved settlement. ANumerosRecibos is the opposite case and appears for a new one.
    AImprimirFactura->setVisible(false);
    AVistaPreviaFactura->setVisible(false);
    ANumerosRecibos->setVisible(false);
}

void TFLiquidacionPropABM::MarcarEscritura()
{
    // What prepares the settlement held in memory is only saved with it, and
    // the settings and the receipt counters are edited from here: on the
    // read-only secondary none of it can be kept.
    for (QWidget *w : std::initializer_list<QWidget *>{BSeleccionar, BGenerar, BGarantizado, BAgregarIngreso, BEliminarIngreso,
                                                       BAgregarEgreso, BEliminarEgreso, BAceptarLibre})
        Escritura::Marcar(w);
    Escritura::Marcar({AGarantizadoMenu, AItemsExtra, ADetallarInmuebles, AParametros, ANumerosRecibos});
    Escritura::NoEscribe(BCancelarLibre);
}

void TFLiquidacionPropABM::ConectarBotones()
{
    // editingFinished comes both on Enter and on leaving the box, so the same code can arrive
    // twice; ECodigoExit returns early when it is already the current owner's.
    connect(PPropietario->ECodigo, &QLineEdit::editingFinished, this, &TFLiquidacionPropABM::ECodigoExit);
    connect(PPropietario, &TPanelPropietario::BuscarPedido, this, &TFLiquidacionPropABM::BuscarPropietario);
    connect(BSeleccionar, &QPushButton::clicked, this, &TFLiquidacionPropABM::SeleccionarAlquileres);
    connect(BGarantizado, &QPushButton::clicked, this, &TFLiquidacionPropABM::NuevoPagoGarantizado);
    connect(AGarantizadoMenu, &QAction::triggered, this, &TFLiquidacionPropABM::NuevoPagoGarantizado);
    connect(BGenerar, &QPushButton::clicked, this, &TFLiquidacionPropABM::Generar);
    connect(BAgregarIngreso, &QPushButton::clicked, this, &TFLiquidacionPropABM::AgregarIngreso);
    connect(BEliminarIngreso, &QPushButton::clicked, this, &TFLiquidacionPropABM::EliminarIngreso);
    connect(BAgregarEgreso, &QPushButton::clicked, this, &TFLiquidacionPropABM::AgregarEgreso);
    connect(BEliminarEgreso, &QPushButton::clicked, this, &TFLiquidacionPropABM::EliminarEgreso);
    connect(AVerDetallesFactura, &QAction::triggered, this, &TFLiquidacionPropABM::VerDetallesFactura);
    connect(AItemsExtra, &QAction::triggered, this, &TFLiquidacionPropABM::ItemsExtra);
    connect(ADetallarInmuebles, &QAction::triggered, this, &TFLiquidacionPropABM::DetallarInmuebles);
    // The lambdas are needed because triggered carries a bool, the checked state, and
    // ImprimirFactura takes a bool that means preview. Connected directly, the preview action
    // would pass false and print.
    connect(AImprimirFacturaMenu, &QAction::triggered, this, [this] { ImprimirFactura(false); });
    connect(AImprimirFactura, &QAction::triggered, this, [this] { ImprimirFactura(false); });
    connect(AVistaPreviaFactura, &QAction::triggered, this, [this] { ImprimirFactura(true); });
    connect(AVerAlarmas, &QAction::triggered, this, [this] {
        // The owner is read when the action is triggered, so the alarms are those of whoever is
        // chosen at that moment.
        RegistroVentanas::AbrirDialogo(DialogosPropietarios::AlarmasDeLiquidacion, this,
                                       {.idPropietario = m_liq.GetPropietario().idPersona, .nombre = m_liq.GetPropietario().Nombre});
    });
    connect(AParametros, &QAction::triggered, this, &TFLiquidacionPropABM::Parametros);
    connect(ANumerosRecibos, &QAction::triggered, this, &TFLiquidacionPropABM::NumerosRecibos);
    connect(BAceptarLibre, &QPushButton::clicked, this, &TFLiquidacionPropABM::AceptarDetalleLibre);
    connect(BCancelarLibre, &QPushButton::clicked, this, &TFLiquidacionPropABM::CancelarDetalleLibre);
}

void TFLiquidacionPropABM::ConectarEdiciones()
{
    connect(MDetalleLibre, &QPlainTextEdit::textChanged, this, [this] {
        // The text goes to the invoice's observations: it stops at 255 characters.
        const QString texto = MDetalleLibre->toPlainText();
        if (texto.size() > L::MaxDetalleLibre) {
            // setPlainText emits textChanged, which would enter this handler again without the
            // blocker. It also puts the cursor back at the start, so the cursor is moved to the
            // end, where typing goes on.
            const QSignalBlocker b(MDetalleLibre);
            MDetalleLibre->setPlainText(L::CortarDetalleLibre(texto));
            MDetalleLibre->moveCursor(QTextCursor::End);
        }
        // Counted from the box and not from texto, which may be longer than what was kept.
        LCaracteres->setText(L::TextoCaracteresUsados(int(MDetalleLibre->toPlainText().size())));
    });
    connect(CBDetalleManual, &QCheckBox::toggled, this, [this](bool manual) {
        // The limit per invoice does not apply to a manual detail, so its controls give way to the
        // menu entry that opens the manual panel.
        LLimite->setVisible(!manual);
        SELimiteAlquileres->setVisible(!manual);
        ADetallarInmuebles->setVisible(manual);
        m_liq.SetDetalleManual(manual);
    });
    // activated comes from a choice by the user and not from setCurrentIndex, so selecting the
    // engine's entity in code does not come back through RecaudadoraElegida.
    connect(DBMRecaudadoras, &QComboBox::activated, this, &TFLiquidacionPropABM::RecaudadoraElegida);
    connect(DTPFecha, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        // In a stored settlement the date is for display, so it is not passed on to the invoices.
        if (m_modo == TModoLiquidacionPropABM::Alta) m_liq.SetFechaFacturas(d);
    });
    connect(CBDepositadoEnBanco, &QCheckBox::toggled, this, [this](bool v) { m_liq.SetDepositadoEnBanco(v); });
}

void TFLiquidacionPropABM::ConectarMenus()
{
    connect(DBSGPagos, &QTableWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The button's visibility stands for the stage: MostrarGenerada hides it, and from then on
        // no guaranteed rent can be added from this menu either.
        if (m_modo != TModoLiquidacionPropABM::Alta || !BGarantizado->isVisible()) return;
        QMenu menu(this);
        menu.addAction(AGarantizadoMenu);
        // For a scrolling widget the position is relative to the viewport; mapping it through the
        // grid itself would shift the menu by the headers.
        menu.exec(DBSGPagos->viewport()->mapToGlobal(pos));
    });
    connect(DBGIngresos, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PMIngresos->exec(DBGIngresos->viewport()->mapToGlobal(pos)); });
}

// ---- Opening ----

void TFLiquidacionPropABM::Inicializar(TModoLiquidacionPropABM modo, int idLiquidacion)
{
    // The mode comes first because the handlers that run while the controls are filled test it.
    // This can run a second time on the same window, when AsentarLiquidacion finds the settlement
    // already stored, so the combo and its ids are cleared before they are filled.
    m_modo = modo;
    m_liq.Inicializar(modo, idLiquidacion);
    DBMRecaudadoras->clear();
    m_recaudadoras.clear();
    for (const auto &r : m_liq.Recaudadoras()) {
        // m_recaudadoras runs parallel to the combo: entry i is the id of the entity in row i.
        m_recaudadoras.push_back(r.id);
        DBMRecaudadoras->addItem(r.nombre);
    }
    const TEncabezadoLiquidacion &e = m_liq.Encabezado();
    if (m_modo == TModoLiquidacionPropABM::Alta) {
        SetTitulo(QStringLiteral("Nueva liquidación"));
        DTPFecha->setDate(m_hoy);
        // Setting the date box reaches the invoices through its signal, and not at all if the date
        // was already there; the settlement's own date is therefore set directly.
        m_liq.SetFecha(m_hoy);
        const TPeriodoLiquidacion p = L::PeriodoPropuesto(m_hoy);
        // Months count from 1 and combo rows from 0, so March is row 2. A mesHasta of 0 gives row
        // -1, which is no choice, and LeerPeriodo takes that as a single month.
        PPeriodos->Cbmes->setCurrentIndex(p.mes - 1);
        PPeriodos->seAnio->setValue(p.anio);
        PPeriodos->CbmesH->setCurrentIndex(p.mesHasta - 1); // none in December
        PPeriodos->seAnioH->setValue(p.anio);
        // There are no lines to show or save before generating, so this tab and the main action
        // stay hidden until MostrarGenerada.
        PCPrincipal->setTabVisible(PCPrincipal->indexOf(TSDetalle), false);
        AAceptar->setVisible(false);
        AImprimirFacturaMenu->setVisible(false);
        LimpiarPropietario();
        AplicarReglaIva();
        PModRecibos->show();
        ANumerosRecibos->setVisible(true);
        LNroRecibo->setText(m_liq.GetProximoNroRecibo());
    } else {
        SetTitulo(QStringLiteral("Detalle de la liquidación"));
        {
            const QSignalBlocker b(DTPFecha);
            DTPFecha->setDate(e.fecha);
        }
        PPropietario->ECodigo->setText(QString::number(e.idPropietario));
        MostrarPropietario(m_liq.GetPropietario(), e.idCondIVA);
        {
            // Without the blocker the toggle would write back into m_liq the value just read from
            // it.
            const QSignalBlocker b(CBDepositadoEnBanco);
            CBDepositadoEnBanco->setChecked(e.depositadoEnBanco);
        }
        PPeriodos->Cbmes->setCurrentIndex(e.periodo.mes - 1);
        PPeriodos->seAnio->setValue(e.periodo.anio);
        if (e.periodo.mesHasta != 0) {
            // CambiarPeriodo switches between one month and a range, so calling it on a panel that
            // already shows a range would turn it back.
            if (!PPeriodos->EsRango()) PPeriodos->CambiarPeriodo();
            PPeriodos->CbmesH->setCurrentIndex(e.periodo.mesHasta - 1);
            PPeriodos->seAnioH->setValue(e.periodo.anioHasta);
        }
        // The saved rate alone decides here, not the rule used for a new settlement: a rate of
        // zero hides the panel.
        PFacturaIva->setVisible(e.porcIva > Currency());
        FEPorcIVA->SetValue(e.porcIva > Currency() ? e.porcIva.ToDouble() : 0);
        // An entity that is no longer in the list leaves the combo on the row it had.
        for (size_t i = 0; i < m_recaudadoras.size(); ++i)
            if (m_recaudadoras[i] == e.idRecaudadora) DBMRecaudadoras->setCurrentIndex(int(i));
        PPropietario->setEnabled(false);
        CBDepositadoEnBanco->setEnabled(false);
        DTPFecha->setEnabled(false);
        PCPrincipal->setTabVisible(PCPrincipal->indexOf(TSAlquileres), false);
        for (QWidget *w :
             std::initializer_list<QWidget *>{BAgregarIngreso, BEliminarIngreso, BAgregarEgreso, BEliminarEgreso, PPeriodos->B_SelPeriodo})
            w->hide();
        PPeriodos->setEnabled(false);
        ADetallarInmuebles->setVisible(false);
        AItemsExtra->setVisible(false);
        // The main action shows the summary of what was saved.
        AAceptar->setText(QStringLiteral("Ver Resumen"));
        Escritura::NoEscribe(AAceptar);
        AImprimirFactura->setVisible(true);
        AVistaPreviaFactura->setVisible(true);
        AImprimirFactura->setText(L::TextoImprimirFactura(ParametrosEmpresa.CantCopiasReciboProp));
    }
    setWindowTitle(Titulo());
    // Both grids are refilled in either mode; for a new settlement this also clears what an
    // earlier call left in them.
    MostrarAlquileres();
    MostrarLineas();
}

void TFLiquidacionPropABM::Iniciar(const TInicioLiquidacionPropABM &inicio)
{
    // This resets the owner, the period and the VAT rate, so the caller's values have to come
    // after it. A stored settlement brings its own, and the rest of the request is ignored.
    Inicializar(inicio.modo, inicio.idLiquidacion);
    if (inicio.modo != TModoLiquidacionPropABM::Alta) return;
    // In these fields zero or less means not given, and what Inicializar proposed stays. The
    // entity is set early because it brings its VAT rule and its receipt number with it.
    if (inicio.idRecaudadora > 0) SetRecaudadora(inicio.idRecaudadora);
    if (inicio.mostrarRecaudadoras) MostrarRecaudadoras(true);
    if (inicio.idPropietario > 0) SetPropietario(inicio.idPropietario, inicio.propietarioFijo);
    if (inicio.mes > 0) SetPeriodo({inicio.mes, inicio.anio, inicio.mesHasta, inicio.anioHasta});
    SetPeriodoEditable(inicio.periodoEditable);
    SetPorcIvaEditable(inicio.porcIvaEditable);
}

void TFLiquidacionPropABM::AbrirPreparada(TInicioLiquidacionPrevia inicio)
{
    // Opened as new first, because that clears the owner and proposes a period; Preparar then
    // loads the engine, and the controls are filled from the engine's values.
    Inicializar(TModoLiquidacionPropABM::Alta, 0);
    if (!inicio.fecha.isValid()) inicio.fecha = m_hoy;
    LiquidacionPrevia::Preparar(m_liq, inicio);
    // The window shows what the engine holds: the owner, its period and
    // collecting entity, locked; saved without the summary question.
    MostrarPropietario(m_liq.GetPropietario(), m_liq.GetPropietario().idCondIVA);
    PPropietario->setEnabled(false);
    if (inicio.idRecaudadora > 0) {
        for (size_t i = 0; i < m_recaudadoras.size(); ++i)
            if (m_recaudadoras[i] == m_liq.GetRecaudadora()) DBMRecaudadoras->setCurrentIndex(int(i));
        MostrarRecaudadoras(true);
        LNroRecibo->setText(m_liq.GetProximoNroRecibo());
    }
    PFacturaIva->setVisible(L::PanelIvaVisible(m_liq.GetRecaudadora()));
    FEPorcIVA->SetValue(m_liq.GetPorcIva().ToDouble());
    SetPorcIvaEditable(false);
    SetPeriodo(m_liq.GetPeriodo());
    SetPeriodoEditable(false);
    SetPreguntarImprimirResumen(false);
    // Goes straight to the generated stage, without the confirmation or the alarms that Generar
    // would bring.
    MostrarGenerada();
}

// ---- Owner ----

void TFLiquidacionPropABM::MostrarPropietario(const TPersona &p, const QString &idCondIVA)
{
    // The panel's answer is kept for VerDetallesFactura, which passes it on when it shows an
    // invoice not yet saved.
    m_facturacionElectronica = PPropietario->Mostrar(p, idCondIVA);
}

void TFLiquidacionPropABM::LimpiarPropietario()
{
    PPropietario->Limpiar();
    m_facturacionElectronica = false;
}

void TFLiquidacionPropABM::SetPropietario(int idPropietario, bool fijo)
{
    // Takes the same path as a typed code, so an owner that cannot be loaded opens the search
    // window here too.
    PPropietario->ECodigo->setText(QString::number(idPropietario));
    ECodigoExit();
    PPropietario->setEnabled(!fijo);
}

void TFLiquidacionPropABM::SetPropietarioPersona(const TPersona &persona)
{
    m_liq.SetPropietarioPersona(persona);
    // Filled from the engine and not from the argument, so that the panel shows the owner the
    // settlement really holds.
    MostrarPropietario(m_liq.GetPropietario(), m_liq.GetPropietario().idCondIVA);
    MostrarAlquileres();
}

void TFLiquidacionPropABM::ECodigoExit()
{
    const QString texto = PPropietario->ECodigo->text().trimmed();
    // An emptied box leaves the engine's owner in place; this is why the methods that need an
    // owner test the box as well.
    if (texto.isEmpty() || texto == QString::number(m_liq.GetPropietario().idPersona)) return;
    try {
        TPersona p;
        // Text that is not a number becomes 0. An EZupel raised in this block is not shown:
        // control falls through to the search window, while success returns before reaching it.
        p.Cargar(texto.toInt());
        SetPropietarioPersona(p);
        return;
    } catch (const EZupel &) {
    }
    BuscarPropietario();
}

void TFLiquidacionPropABM::BuscarPropietario()
{
    try {
        const std::optional<TPersona> p = TPanelPropietario::BuscarPropietario(this);
        if (!p) {
            // Closing the search without a choice drops the current owner instead of keeping it,
            // and the rents are redrawn to match.
            m_liq.SetPropietario(0);
            LimpiarPropietario();
            MostrarAlquileres();
            return;
        }
        SetPropietarioPersona(*p);
    } catch (const std::exception &e) {
        Fallo(e);
    }
}

// ---- VAT, entity and period ----

void TFLiquidacionPropABM::AplicarReglaIva()
{
    const int entidad = m_liq.GetRecaudadora();
    const bool visible = L::PanelIvaVisible(entidad);
    // Through an entity, or for a company that does not invoice VAT, the fees carry none.
    m_liq.SetPorcIva(m_liq.PorcIvaSegunRegla());
    PFacturaIva->setVisible(visible);
    FEPorcIVA->SetValue(m_liq.GetPorcIva().ToDouble());
}

void TFLiquidacionPropABM::SetRecaudadora(int idRecaudadora)
{
    m_liq.SetRecaudadora(idRecaudadora);
    // The combo row is looked up from the entity the engine reports, not from the argument.
    for (size_t i = 0; i < m_recaudadoras.size(); ++i)
        if (m_recaudadoras[i] == m_liq.GetRecaudadora()) DBMRecaudadoras->setCurrentIndex(int(i));
    // -1 stands for no entity: the engine is still told, and the selector is hidden.
    MostrarRecaudadoras(idRecaudadora != -1);
    AplicarReglaIva();
    if (m_modo == TModoLiquidacionPropABM::Alta) LNroRecibo->setText(m_liq.GetProximoNroRecibo());
}

void TFLiquidacionPropABM::RecaudadoraElegida(int fila)
{
    // With three entities, rows 0 to 2 give their ids, and row 3 or -1 gives -1, no entity.
    const int id = fila >= 0 && fila < int(m_recaudadoras.size()) ? m_recaudadoras[size_t(fila)] : -1;
    m_liq.SetRecaudadora(id);
    AplicarReglaIva();
    // The entity is already set at this point, so if the number cannot be read the choice stays
    // and the label keeps the previous number.
    try {
        LNroRecibo->setText(m_liq.GetProximoNroRecibo());
    } catch (const std::exception &e) {
        Fallo(e);
    }
}

void TFLiquidacionPropABM::MostrarRecaudadoras(bool visible)
{
    LRecaudadora->setVisible(visible);
    DBMRecaudadoras->setVisible(visible);
}

void TFLiquidacionPropABM::SetPorcIvaEditable(bool editable) { FEPorcIVA->setReadOnly(!editable); }

void TFLiquidacionPropABM::SetPeriodo(const TPeriodoLiquidacion &periodo)
{
    PPeriodos->Cbmes->setCurrentIndex(periodo.mes - 1);
    PPeriodos->seAnio->setValue(periodo.anio);
    // A mesHasta of 0 marks a period of one month; the second month and year are then left
    // untouched.
    const bool rango = periodo.mesHasta != 0;
    if (rango) {
        PPeriodos->CbmesH->setCurrentIndex(periodo.mesHasta - 1);
        PPeriodos->seAnioH->setValue(periodo.anioHasta);
    }
    // The switch is made just when the panel shows the other form, since CambiarPeriodo reverses
    // whatever is there.
    if (rango != PPeriodos->EsRango()) CambiarPeriodo();
}

void TFLiquidacionPropABM::SetPeriodoEditable(bool habilitado)
{
    PPeriodos->setEnabled(habilitado);
    PPeriodos->B_SelPeriodo->setVisible(habilitado);
}

void TFLiquidacionPropABM::SetFecha(const QDate &fecha) { DTPFecha->setDate(fecha); }

void TFLiquidacionPropABM::CambiarPeriodo() { PPeriodos->CambiarPeriodo(); }

void TFLiquidacionPropABM::LeerPeriodo()
{
    // Combo row 2 with the year 2024 gives month 3 of 2024 and no end; if a range runs to row 4,
    // mesHasta becomes 5.
    TPeriodoLiquidacion p{PPeriodos->Cbmes->currentIndex() + 1, PPeriodos->seAnio->value(), 0, 0};
    // A range without a last month settles one month.
    if (PPeriodos->EsRango() && PPeriodos->CbmesH->currentIndex() >= 0) {
        p.mesHasta = PPeriodos->CbmesH->currentIndex() + 1;
        p.anioHasta = PPeriodos->seAnioH->value();
    }
    m_liq.SetPeriodo(p);
}

// ---- Rents ----

void TFLiquidacionPropABM::MostrarAlquileres()
{
    // The grid is rebuilt from the engine's list, so this has to follow each change to the rents.
    const auto &filas = m_liq.Alquileres();
    DBSGPagos->setRowCount(int(filas.size()));
    for (int i = 0; i < int(filas.size()); ++i) {
        const TAlquilerLiquidacion &f = filas[size_t(i)];
        DBSGPagos->setItem(i, 0, CeldaDeGrilla(f.Inmueble));
        DBSGPagos->setItem(i, 1, CeldaDeGrilla(f.Locatario));
        DBSGPagos->setItem(i, 2, CeldaDeGrilla(f.periodo));
        DBSGPagos->setItem(i, 3, CeldaDeGrilla(Importe(f.TotalAFacturar), true));
        DBSGPagos->setItem(i, 4, CeldaDeGrilla(Importe(f.totalComisionFacturable), true));
        DBSGPagos->setItem(i, 5, CeldaDeGrilla(Importe(f.monto), true));
        DBSGPagos->setItem(i, 6, CeldaDeGrilla(Importe(f.totalGastosEntregadosPagos), true));
        DBSGPagos->setItem(i, 7, CeldaDeGrilla(Importe(f.totalGastosATrasladarATicket), true));
    }
    if (!filas.empty()) DBSGPagos->setCurrentCell(0, 0);
}

void TFLiquidacionPropABM::SeleccionarAlquileres()
{
    // Both are tested because emptying the code box does not clear the engine's owner: without the
    // second test, rents would be added for an owner no longer on screen.
    if (m_liq.GetPropietario().idPersona <= 0 || PPropietario->ECodigo->text().trimmed().isEmpty()) {
        Mensajes::Informacion(L::SinPropietario);
        return;
    }
    try {
        TFAlquileresNoPagosAprop d(this);
        d.Inicializar(m_liq.GetPropietario(), -1);
        if (d.exec() != QDialog::Accepted) return;
        const QList<int> ids = AlquileresNoPagosAprop::Ids(d.Seleccion());
        gProgreso->setValue(0);
        gProgreso->show();
        for (int i = 0; i < ids.size(); ++i) {
            m_liq.AgregarPagoAlquiler(ids[i]); // one already listed is not added again
            // Percent done after rent i: the third of eight gives 37.5, shown as 38. With no rents
            // the loop does not run, so there is no division by zero.
            gProgreso->setValue(int(std::lround(100.0 * (i + 1) / ids.size())));
        }
        gProgreso->hide();
    } catch (const std::exception &e) {
        // An exception skips the hide above, so the bar is hidden here too. Rents added before the
        // failure stay in the settlement, and the redraw below shows them.
        gProgreso->hide();
        Fallo(e);
    }
    MostrarAlquileres();
}

void TFLiquidacionPropABM::AgregarPagoAlquiler(int idPagoAlquiler)
{
    // Errors go on to the caller, unlike in SeleccionarAlquileres, which shows them itself.
    m_liq.AgregarPagoAlquiler(idPagoAlquiler);
    MostrarAlquileres();
}

void TFLiquidacionPropABM::GarantizadoAgregado()
{
    // The settlement now holds a month built for a contract, so the owner can no longer be
    // changed.
    PPropietario->setEnabled(false);
    // The preview of an invoice cannot stand for a month not yet written.
    m_conGarantizados = true;
    AVerDetallesFactura->setEnabled(false);
    MostrarAlquileres();
}

void TFLiquidacionPropABM::AgregarMesGarantizado(int idAlquiler, int anio, int mes, int nroPago)
{
    // The rules build the month without a window, while NuevoPagoGarantizado has the user complete
    // it; both finish in GarantizadoAgregado.
    m_liq.AgregarAlquilerGarantizado(TPagoAlquilerABM::GenerarPagoGarantizado(idAlquiler, anio, mes, nroPago, m_hoy));
    GarantizadoAgregado();
}

void TFLiquidacionPropABM::NuevoPagoGarantizado()
{
    if (m_liq.GetPropietario().idPersona <= 0 || PPropietario->ECodigo->text().trimmed().isEmpty()) {
        Mensajes::Informacion(L::SinPropietario);
        return;
    }
    // Three answers are needed: this question, a contract and the tenant window. Turning down any
    // of them leaves the settlement as it was, since the engine is touched after the last one.
    if (!Mensajes::Confirmar(L::PreguntaGarantizado)) return;
    try {
        TFAlquileresDePropietario c(this);
        c.Inicializar(m_liq.GetPropietario().idPersona, -1, m_liq.GetPropietario().Nombre, -1);
        if (c.exec() != QDialog::Accepted || c.IdAlquiler() <= 0) return;
        // The tenant window in its guaranteed mode hands its record over
        // whole (every line column the owner sums read).
        TFPagoAlquilerABM p(this);
        // Set before Inicializar, so that the window is already in this mode when it loads the
        // contract.
        p.SetModoGarantizado(true);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, c.IdAlquiler());
        p.SetTituloVentana(QStringLiteral("Detalle de lo que debería pagar el inquilino"));
        if (p.exec() != QDialog::Accepted) return;
        m_liq.AgregarAlquilerGarantizado(p.Reglas().PagoGarantizado());
        GarantizadoAgregado();
    } catch (const std::exception &e) {
        Fallo(e);
    }
}

// ---- Generating ----

void TFLiquidacionPropABM::Generar()
{
    if (ParametrosEmpresa.confirmarLiquidacion && !Mensajes::Confirmar(L::PreguntaConfirmar)) return;
    // A failed or empty generation stops here, before the alarms are shown and with the rate still
    // open to change.
    if (!GenerarLiquidacion()) return;
    MostrarAlarmas();
    // The invoices now carry this rate, so typing another one would not change them.
    FEPorcIVA->setReadOnly(true);
}

bool TFLiquidacionPropABM::GenerarLiquidacion()
{
    if (!m_liq.HayAlquileres()) {
        Mensajes::Informacion(L::SinAlquileres);
        return false;
    }
    try {
        // The controls go into the engine first, because the call below takes its period from
        // m_liq.GetPeriodo().
        LeerPeriodo();
        m_liq.SetFecha(DTPFecha->date());
        m_liq.SetDetalleManual(CBDetalleManual->isChecked());
        m_liq.SetAlquileresPorFactura(SELimiteAlquileres->value());
        // The first argument is the most rents an invoice may hold: with 10, 23 rents need at
        // least three invoices. A manual detail passes 9999 instead, far above the 100 the box
        // allows.
        m_liq.GenerarFacturas(CBDetalleManual->isChecked() ? 9999 : SELimiteAlquileres->value(), m_liq.GetPropietario(),
                              FEPorcIVA->Importe(), m_liq.GetPeriodo(), DTPFecha->date());
    } catch (const std::exception &e) {
        return !Fallo(e);
    }
    MostrarGenerada();
    return true;
}

void TFLiquidacionPropABM::MostrarGenerada()
{
    const int detalle = PCPrincipal->indexOf(TSDetalle);
    // Shared by GenerarLiquidacion and AbrirPreparada. It locks the controls that choose what is
    // settled and how it is split, because the invoices already exist; nothing in this window goes
    // back to the earlier stage.
    PCPrincipal->setTabVisible(detalle, true);
    PCPrincipal->setCurrentIndex(detalle);
    PPropietario->setEnabled(false);
    PPeriodos->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{PPeriodos->B_SelPeriodo, BSeleccionar, BGenerar, BGarantizado}) w->hide();
    SELimiteAlquileres->setReadOnly(true);
    CBDetalleManual->setEnabled(false);
    AGarantizadoMenu->setEnabled(false);
    AAceptar->setVisible(true);
    MostrarAlquileres();
    MostrarLineas();
}

void TFLiquidacionPropABM::MostrarAlarmas()
{
    // The owner's alarms due for the first settled month and these
    // contracts; the banner opens only when one is due.
    QList<int> alquileres;
    // A contract can appear in several rents but is passed once: contracts 4, 4 and 7 give the
    // list 4, 7.
    for (const TAlquilerLiquidacion &r : m_liq.Alquileres())
        if (!alquileres.contains(r.idAlquiler)) alquileres << r.idAlquiler;
    const TPeriodoLiquidacion p = m_liq.GetPeriodo();
    TFAlarmasDeLiquidacion::MostrarSiHayActivas(this, m_liq.GetPropietario().idPersona, m_liq.GetPropietario().Nombre, p.mes, p.anio,
                                                alquileres);
}

// ---- Lines ----

void TFLiquidacionPropABM::MostrarLineas()
{
    // Read before the refill, which can change the current row, and restored afterwards within the
    // new size: with the last of three lines deleted, row 2 becomes row 1, and -1 becomes row 0.
    const int filaIngreso = DBGIngresos->currentRow(), filaEgreso = DBGEgresos->currentRow();
    const auto &ingresos = m_liq.Ingresos();
    DBGIngresos->setRowCount(int(ingresos.size()));
    for (int i = 0; i < int(ingresos.size()); ++i) {
        DBGIngresos->setItem(i, 0, CeldaDeGrilla(ingresos[size_t(i)].descripcion));
        DBGIngresos->setItem(i, 1, CeldaDeGrilla(Importe(ingresos[size_t(i)].monto), true));
    }
    const auto &egresos = m_liq.Egresos();
    DBGEgresos->setRowCount(int(egresos.size()));
    for (int i = 0; i < int(egresos.size()); ++i) {
        DBGEgresos->setItem(i, 0, CeldaDeGrilla(egresos[size_t(i)].descripcion));
        DBGEgresos->setItem(i, 1, CeldaDeGrilla(Importe(egresos[size_t(i)].monto), true));
    }
    // The count is tested first because std::clamp is undefined when its upper bound, here -1 for
    // an empty grid, is below the lower one.
    if (DBGIngresos->rowCount() > 0)
        DBGIngresos->setCurrentCell(std::clamp(filaIngreso, 0, DBGIngresos->rowCount() - 1), 0);
    if (DBGEgresos->rowCount() > 0) DBGEgresos->setCurrentCell(std::clamp(filaEgreso, 0, DBGEgresos->rowCount() - 1), 0);
    ActualizarTotales();
}

void TFLiquidacionPropABM::ActualizarTotales()
{
    // The totals come from the engine and are not added up from the cells, which hold formatted
    // text.
    LIngresos->setText(Importe(m_liq.GetIngresos()));
    LEgresos->setText(Importe(m_liq.GetEgresos()));
    LTotalACobrar->setText(Importe(m_liq.GetTotalACobrar()));
}

void TFLiquidacionPropABM::AgregarLinea(bool ingreso)
{
    // A yes sends the amount to the invoice selected in the income grid as an extra item, for an
    // expense as well. No line is added then: the invoice's own line changes when the dialog
    // closes.
    if (Mensajes::Confirmar(ingreso ? L::PreguntaIngresoEnFactura : L::PreguntaEgresoEnFactura)) {
        ItemsExtra();
        return;
    }
    const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::GastoDeAlquilerABM, this,
                                                  {.modo = u'A', .mostrarTraslado = false, .mostrarAvisoFactura = true});
    if (!r) return;
    // The same dialog serves both cases; the flag alone decides which side of the settlement gets
    // the line.
    if (ingreso) m_liq.AgregarIngreso(r->descripcion, r->monto);
    else m_liq.AgregarEgreso(r->descripcion, r->monto);
    MostrarLineas();
}

void TFLiquidacionPropABM::AgregarIngreso() { AgregarLinea(true); }
void TFLiquidacionPropABM::AgregarEgreso() { AgregarLinea(false); }

void TFLiquidacionPropABM::EliminarIngreso()
{
    const int f = DBGIngresos->currentRow();
    if (f < 0) return;
    if (!Mensajes::Confirmar(L::PreguntaEliminarIngreso)) return;
    try {
        m_liq.EliminarIngreso(f); // an invoice's line is refused
    } catch (const EZupel &e) {
        Mensajes::Informacion(e.Mensaje());
    }
    MostrarLineas();
}

void TFLiquidacionPropABM::EliminarEgreso()
{
    const int f = DBGEgresos->currentRow();
    if (f < 0) return;
    if (!Mensajes::Confirmar(L::PreguntaEliminarEgreso)) return;
    m_liq.EliminarEgreso(f);
    MostrarLineas();
}

int TFLiquidacionPropABM::FacturaSeleccionada() const
{
    const int f = DBGIngresos->currentRow();
    // Invoices are looked for among the income lines alone, and 0 means the current line is not
    // one. f can be -1, so EsFactura has to answer before the list is indexed.
    if (!m_liq.EsFactura(f)) return 0;
    return m_liq.Ingresos()[size_t(f)].idFactura;
}

void TFLiquidacionPropABM::ItemsExtra()
{
    const int k = FacturaSeleccionada();
    if (k <= 0) {
        Mensajes::Informacion(L::NoEsFactura);
        return;
    }
    TFDeduccionesFacturaABM d(m_liq, k, this);
    // The result of exec is not needed: the dialog applies its items however it is closed, so the
    // lines are redrawn in each case.
    d.exec();
    MostrarLineas();
}

// ---- Manual detail ----

void TFLiquidacionPropABM::DetallarInmuebles()
{
    // The panel is loaded from the engine at each opening, so text and amounts left by a cancelled
    // edit are gone.
    MDetalleLibre->setPlainText(m_liq.GetTextoDetalleLibre());
    FETotalLibre->SetValue(m_liq.GetTotalFactura().ToDouble());
    FEHonorariosLibre->SetValue(m_liq.GetHonorariosFactura().ToDouble());
    LCaracteres->setText(L::TextoCaracteresUsados(int(MDetalleLibre->toPlainText().size())));
    PDetalleLibre->show();
}

void TFLiquidacionPropABM::AceptarDetalleLibre()
{
    PDetalleLibre->hide();
    m_liq.SetTextoDetalleLibre(L::CortarDetalleLibre(MDetalleLibre->toPlainText()));
    // Fees go before the total here, the reverse of their order on the panel; both are amounts, so
    // a swap would compile unnoticed. The rows tell the engine which lines are current, with -1
    // when there is no expense line.
    m_liq.SetTotalesDetalleLibre(FEHonorariosLibre->Importe(), FETotalLibre->Importe(), DBGIngresos->currentRow(),
                                 m_liq.Egresos().empty() ? -1 : DBGEgresos->currentRow());
    MostrarLineas();
}

void TFLiquidacionPropABM::CancelarDetalleLibre() { PDetalleLibre->hide(); }

// ---- Invoices ----

void TFLiquidacionPropABM::VerDetallesFactura()
{
    const int k = FacturaSeleccionada();
    if (k <= 0) {
        Mensajes::Informacion(L::NoEsFactura);
        return;
    }
    try {
        TFPagoAPropietarioABM d(this);
        // Before saving, the invoice exists just in m_liq, so the window is filled from there.
        // Once stored it has a payment of its own, found by settlement and invoice number, and
        // without one nothing opens.
        if (m_modo == TModoLiquidacionPropABM::Alta) {
            d.InicializarFactura(m_liq, k, m_facturacionElectronica);
        } else {
            const int idPago = m_liq.GetIdPagoPropDeFactura(m_liq.GetIdLiquidacion(), k);
            if (idPago <= 0) return;
            d.Inicializar(TModoPagoAPropietarioABM::Detalle, idPago);
        }
        d.exec();
    } catch (const std::exception &e) {
        Fallo(e);
    }
}

void TFLiquidacionPropABM::ImprimirFactura(bool vistaPrevia)
{
    const int k = FacturaSeleccionada();
    if (k <= 0) {
        Mensajes::Informacion(L::NoEsFacturaImprimir);
        return;
    }
    try {
        const int idPago = m_liq.GetIdPagoPropDeFactura(m_liq.GetIdLiquidacion(), k);
        if (idPago <= 0) return;
        TFPagoAPropietarioABM d(this);
        d.Inicializar(TModoPagoAPropietarioABM::Detalle, idPago);
        // The payment window is loaded but not run with exec; it serves as the printer of the
        // stored receipt. The two flags are opposites, so one call either prints or previews.
        d.Imprimir(!vistaPrevia, vistaPrevia);
    } catch (const std::exception &e) {
        Fallo(e);
    }
}

// ---- Summary, settings, counters ----

void TFLiquidacionPropABM::VerResumen()
{
    try {
        const TFImpresionLiquidacion resumen(
            ResumenLiquidacion::Datos(m_liq, LIngresos->text(), LEgresos->text(), LTotalACobrar->text()));
        // A viewer set in m_visorResumen receives the summary in place of the preview window.
        if (m_visorResumen) m_visorResumen(this, resumen);
        else Impresion::VistaPrevia(resumen.Preparar(), this);
    } catch (const std::exception &e) {
        // The error goes no further, so AsentarLiquidacion, which calls this after saving, still
        // closes the window as saved.
        Mensajes::Error(QStringLiteral("No se pudo imprimir el resumen.\r") + QString::fromStdString(e.what()));
    }
}

void TFLiquidacionPropABM::Parametros()
{
    try {
        if (!TFParametrosProyecto::AbrirAlquileres(this)) return;
        // The settings are read again before the receipt number is asked for, so that the number
        // is taken with the new ones in force.
        CargarParametros();
        Mensajes::Informacion(QStringLiteral("¡Se actualizaron los parámetros con éxito!"));
        if (m_modo == TModoLiquidacionPropABM::Alta) LNroRecibo->setText(m_liq.GetProximoNroRecibo());
    } catch (const std::exception &e) {
        Fallo(e);
    }
}

void TFLiquidacionPropABM::NumerosRecibos()
{
    if (m_modo == TModoLiquidacionPropABM::Detalle) return;
    const int entidad = m_liq.GetRecaudadora();
    // Any entity id of 0 or less is passed as -1, the value this window uses for no entity.
    if (!RegistroVentanas::AbrirDialogo(DialogosCobranzas::ModificarNumerosRecibos, this, {.idRecaudadora = entidad > 0 ? entidad : -1}))
        return;
    try {
        LNroRecibo->setText(m_liq.GetProximoNroRecibo());
    } catch (const std::exception &e) {
        Fallo(e);
    }
}

// Returns true whatever the error, which lets GenerarLiquidacion show it and return false in one
// statement; the other callers ignore the result.
bool TFLiquidacionPropABM::Fallo(const std::exception &e)
{
    Mensajes::Error(L::FalloGuardar + QString::fromStdString(e.what()));
    return true;
}

// ---- Saving ----

void TFLiquidacionPropABM::AAceptarExecute()
{
    TFDialogoBase::AAceptarExecute(); // the edited box posts its value
    if (m_modo == TModoLiquidacionPropABM::Detalle) {
        VerResumen();
        return;
    }
    AsentarLiquidacion();
}

bool TFLiquidacionPropABM::AsentarLiquidacion()
{
    if (m_modo != TModoLiquidacionPropABM::Alta) return false;
    m_liq.SetFecha(DTPFecha->date());
    m_liq.SetDepositadoEnBanco(CBDepositadoEnBanco->isChecked());
    m_liq.SetDetalleManual(CBDetalleManual->isChecked());
    // Generating has already fixed the period, the rate and the limit in the engine, so they are
    // read from the controls just when that has not happened. The date and the bank deposit can
    // still change after generating, so they are sent above in both cases.
    if (!m_liq.Generada()) {
        LeerPeriodo();
        m_liq.SetPorcIva(FEPorcIVA->Importe());
        m_liq.SetAlquileresPorFactura(SELimiteAlquileres->value());
    }
    // A settlement stored by an attempt whose answer was lost is shown as
    // stored (its receipts were told) and the window closes as saved.
    bool guardada = false;
    const Guardado::TTrasGuardar tras{.yaGuardada = [this, &guardada](const TConstancia &c) {
        try {
            // Turns this window into the detail of the stored settlement. If loading fails,
            // guardada stays false and the window stays open with the error shown.
            Inicializar(TModoLiquidacionPropABM::Detalle, int(c.id));
        } catch (const std::exception &e) {
            Fallo(e);
            return;
        }
        guardada = true;
        accept();
    }};
    // The same settlement typed again in another window, while this one's
    // outcome is unknown, is found by it.
    const TEncabezadoLiquidacion &e = m_liq.Encabezado();
    // The fingerprint is taken after the setters above, so it describes what is about to be saved.
    // It covers owner, date, period, entity and VAT rate but not the lines: two settlements that
    // differ just in their amounts have the same one.
    m_liq.Grabacion().SetHuella(TGrabacionUnica::Huella(QStringLiteral("LiquidacionPropietario"),
                                                        {e.idPropietario, e.fecha, e.periodo.mes, e.periodo.anio, e.periodo.mesHasta,
                                                         e.periodo.anioHasta, e.idRecaudadora, e.porcIva.ToVariant()}));
    // An earlier attempt with an unknown outcome is settled before a new save is tried; in the
    // other order the same settlement could be stored twice.
    if (!Guardado::Averiguar(m_liq.Grabacion(), tras)) return guardada;
    if (!Guardado::Guardar([this] { m_liq.AsentarLiquidacion(); }, tras)) return guardada;
    // Asked once the data is stored and before accept, while this window is still open to be the
    // parent of the preview. Declining skips the summary and nothing else.
    if (m_preguntarResumen && Mensajes::Confirmar(L::PreguntaResumen)) VerResumen();
    accept();
    return true;
}
