/*
 * Builds the project's own tabs of the settings dialog and moves their values between the controls
 * and the data module. The constructor only creates widgets and pairs them with column names, in
 * m_enlaceProyecto for the project row and in m_enlaceEmpresa for VAT. Inicializar then fills the
 * controls, so it has to run before exec(). On saving, TomarValores reads the controls back
 * through the same pairs and GuardarProyecto hands over to the data module. The allowed computers
 * take another path: their handlers change the data module's list at once and MostrarAccesos
 * redraws the table from it.
 */
#include "windows/ParametrosProyecto.h"
#include "session/DMParametrosProyecto.h"
#include "session/DM_Login.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/LargoTexto.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QSpinBox *Entero(int minimo, int maximo)
{
    auto *s = new QSpinBox;
    // QSpinBox clamps values set from code as well as typed ones: 250 set on a 0 to 200 box
    // becomes 200, and 200 is what is read back. Narrowing a range can therefore alter stored
    // settings.
    s->setRange(minimo, maximo);
    return s;
}

// Amounts and percentages are typed in the program's one amount box.
TZupelFloatEdit *Decimal(double maximo, int decimales)
{
    auto *s = new TZupelFloatEdit;
    s->SetDigits(decimales);
    s->SetMax(maximo);
    s->setMaximumWidth(160);
    return s;
}

// A control followed by its unit ("milímetros.", "Meses por defecto.").
QWidget *ConUnidad(QWidget *control, const QString &unidad)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(control);
    h->addWidget(new QLabel(unidad));
    // The stretch takes the spare width, so the unit stays right beside its control.
    h->addStretch(1);
    return w;
}

QLabel *Nota(const QString &texto)
{
    auto *l = new QLabel(texto);
    // Without wrapping, a long note would force the whole dialog to the width of its text.
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #555;"));
    return l;
}

QPushButton *Enlace(const QString &texto)
{
    auto *b = new QPushButton(texto);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Stacks the parts from top to bottom. They arrive without a parent and get one here, because the
// page's layout reparents what is added to it; the final stretch keeps them packed at the top.
QWidget *Pagina(const QList<QWidget *> &partes)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    for (QWidget *p : partes) v->addWidget(p);
    v->addStretch(1);
    return w;
}

// Begins and ends with a slash, so a file name is appended as it is:
// "/Planes/NuevosRecibos/GenericoInquilino.pdf".
const QString CarpetaRecibos = QStringLiteral("/Planes/NuevosRecibos/");
}

TFParametrosProyecto::TFParametrosProyecto(QWidget *parent) : TFParametros(parent)
{
    // The order of these calls fixes the tab positions: rentals go in at index 1, then sales at
    // index 2, and security is appended last. Swapping the first two would let the rentals tab
    // push the sales tab one place to the right.
    CrearSolapaAlquileres();
    CrearSolapaVentasConsorcios();
    CrearAccesosDirectos();
    CrearSolapaSeguridad();
}

bool TFParametrosProyecto::Abrir(QWidget *parent)
{
    TFParametrosProyecto d(parent);
    d.Inicializar();
    return d.exec() == QDialog::Accepted;
}

bool TFParametrosProyecto::AbrirSolapas(QWidget *parent, bool miEmpresa, bool alquileres)
{
    TFParametrosProyecto d(parent);
    d.Inicializar();
    // System and sales are passed as false, so the restricted entry points differ only in whether
    // the company tab is asked for. The flags must be set before exec() shows the dialog.
    d.MostrarSolapas(miEmpresa, false, alquileres, false);
    return d.exec() == QDialog::Accepted;
}

bool TFParametrosProyecto::AbrirAlquileres(QWidget *parent) { return AbrirSolapas(parent, false, true); }

bool TFParametrosProyecto::AbrirEmpresaYAlquileres(QWidget *parent) { return AbrirSolapas(parent, true, true); }

std::unique_ptr<TFDMParametros> TFParametrosProyecto::CrearDataModule() { return std::make_unique<TFDMParametrosProyecto>(); }

// The cast has no run-time check. It holds because CrearDataModule makes exactly this type, so the
// two must change together. The pointer is borrowed; m_dm keeps ownership.
TFDMParametrosProyecto *TFParametrosProyecto::DMProyecto() const { return static_cast<TFDMParametrosProyecto *>(m_dm.get()); }

// ---- construction ----------------------------------------------------------

void TFParametrosProyecto::CrearSolapaAlquileres()
{
    // Kept in a member because AplicarSolapas later shows or hides the tab through its page.
    TSAlquileres = new QWidget;
    auto *v = new QVBoxLayout(TSAlquileres);
    PCAlquileres = new QTabWidget;
    PCAlquileres->addTab(CrearImpresiones(), QStringLiteral("Impresiones"));
    PCAlquileres->addTab(CrearCalculos(), QStringLiteral("Cálculos"));
    PCAlquileres->addTab(CrearOpciones(), QStringLiteral("Opciones"));
    v->addWidget(PCAlquileres);
    PageControl->insertTab(1, TSAlquileres, QStringLiteral("Alquileres"));
}

QWidget *TFParametrosProyecto::CrearImpresiones()
{
    // One group of copies and margins and one of the last number, per kind of receipt.
    auto recibos = [this](const QString &titulo, const QString &tituloNumero, QSpinBox *&copias, QSpinBox *&arriba,
                          QSpinBox *&izquierda, QSpinBox *&sucursal, QSpinBox *&numero) {
        // The parameters are references to the member pointers, so these assignments set
        // SECantCopiasInq and the others of its group. Those members hold no usable pointer until
        // the lambda has been called for their kind of receipt.
        copias = Entero(0, 10);
        arriba = Entero(0, 200);
        izquierda = Entero(0, 200);
        // The minimum of -1 lets that value be shown and saved in both number boxes; with a
        // minimum of 0 it would be turned into 0.
        sucursal = Entero(-1, 9999);
        numero = Entero(-1, 99999999);
        auto *g = new QGroupBox(titulo);
        auto *f = new QFormLayout(g);
        f->addRow(QStringLiteral("Cantidad de Copias:"), ConUnidad(copias, QStringLiteral("Además del original.")));
        f->addRow(QStringLiteral("Margen superior:"), ConUnidad(arriba, QStringLiteral("milímetros.")));
        f->addRow(QStringLiteral("Margen izquierdo:"), ConUnidad(izquierda, QStringLiteral("milímetros.")));
        auto *n = new QGroupBox(tituloNumero);
        auto *fn = new QFormLayout(n);
        fn->addRow(QStringLiteral("Número de Sucursal:"), sucursal);
        fn->addRow(QStringLiteral("Número de Recibo:"), numero);
        f->addRow(n);
        return g;
    };
    QGroupBox *inq = recibos(QStringLiteral("Recibos de inquilinos"), QStringLiteral("Ultimo número de recibo de inquilino"),
                             SECantCopiasInq, SEMargenTopInq, SEMargenLeftInq, SENumSucursalInq, SENumReciboInq);
    QGroupBox *prop = recibos(QStringLiteral("Recibos de propietarios"), QStringLiteral("Ultimo número de recibo de propietario"),
                              SECantCopiasProp, SEMargenTopProp, SEMargenLeftProp, SENumSucursalProp, SENumReciboProp);
    auto *fila = new QWidget;
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(inq);
    h->addWidget(prop);

    // Both lists stay empty here, since the layouts come from the data module; Inicializar fills
    // them.
    CBFormatoInq = new QComboBox;
    CBFormatoProp = new QComboBox;
    BEjemploInq = Enlace(QStringLiteral(" ver ejemplo "));
    BEjemploProp = Enlace(QStringLiteral(" ver ejemplo "));
    BMasDetalles = Enlace(QStringLiteral(" más detalles "));
    auto *formatos = new QGroupBox;
    auto *f = new QFormLayout(formatos);
    auto conEjemplo = [](QComboBox *c, QPushButton *b) {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(c, 1);
        l->addWidget(b);
        return w;
    };
    f->addRow(QStringLiteral("Formato de impresión del pago del inquilino"), conEjemplo(CBFormatoInq, BEjemploInq));
    f->addRow(QStringLiteral("Formato de impresión del pago al propietario"), conEjemplo(CBFormatoProp, BEjemploProp));
    f->addRow(BMasDetalles);
    // The example buttons go through handlers that look up the layout chosen at the moment of the
    // click. The details page is fixed, so its lambda needs nothing from the dialog.
    connect(BEjemploInq, &QPushButton::clicked, this, [this] { AVerEjemploInqExecute(); });
    connect(BEjemploProp, &QPushButton::clicked, this, [this] { AVerEjemploPropExecute(); });
    connect(BMasDetalles, &QPushButton::clicked, this, [] { AbrirPaginaWeb(QStringLiteral("/Ayuda/recibos.html")); });

    // The table copies the pointers, so it has to come after the controls are created. QObject is
    // the common base that lets spin boxes and combo boxes share one list. A control missing here
    // would be neither filled nor read back.
    const std::pair<const char *, QObject *> campos[] = {
        {"CantCopiasReciboInq", SECantCopiasInq}, {"MargenTopImpInq", SEMargenTopInq}, {"MargenleftImpInq", SEMargenLeftInq},
        {"NumSucursalInq", SENumSucursalInq}, {"NumReciboInq", SENumReciboInq},
        {"CantCopiasReciboProp", SECantCopiasProp}, {"MargenTopImpProp", SEMargenTopProp},
        {"MargenleftImpProp", SEMargenLeftProp}, {"NumSucursalProp", SENumSucursalProp}, {"NumReciboProp", SENumReciboProp},
        {"idFormatoImpPagoInq", CBFormatoInq}, {"idFormatoImpPagoProp", CBFormatoProp}};
    for (const auto &[columna, control] : campos) m_enlaceProyecto.Enlazar(QString::fromLatin1(columna), control);
    return Pagina({fila, formatos});
}

QWidget *TFParametrosProyecto::CrearCalculos()
{
    // A daily rate needs the four decimals: 1 % a month is about 0.0333 a day, which two decimals
    // would cut to 0.03, or 0.9 % over 30 days.
    SEPorcMora = Decimal(100, 4);
    auto *mora = new QGroupBox(QStringLiteral("Mora Diaria en Alquileres"));
    (new QFormLayout(mora))->addRow(QStringLiteral("Porcentaje general diario por mora :"), SEPorcMora);

    // This one is an amount, not a percentage, so its limit is the largest amount of TFloatEdit
    // instead of 100.
    SETopeFacturable = Decimal(TFloatEdit::ImporteMaximo, 2);
    SEPorcComision = Decimal(100, 2);
    SEPorcFacturable = Decimal(100, 2);
    BMasInfo = Enlace(QStringLiteral(" más info "));
    auto *importes = new QGroupBox(QStringLiteral("Importes y Porcentajes por defecto"));
    auto *f = new QFormLayout(importes);
    f->addRow(QStringLiteral("Importe tope máximo a facturar :"), SETopeFacturable);
    f->addRow(Nota(QStringLiteral("Funcionalidad especial para contratos comerciales.")));
    f->addRow(QStringLiteral("Porcentaje de comisión alquiler :"), SEPorcComision);
    f->addRow(Nota(QStringLiteral("Se tiene en cuenta en pantalla y en el resumen de caja.")));
    // The percentage and its note sit in a widget of their own so that Inicializar can hide both
    // with one call.
    PComisionFacturable = new QWidget;
    auto *fc = new QFormLayout(PComisionFacturable);
    fc->setContentsMargins(0, 0, 0, 0);
    fc->addRow(QStringLiteral("Porcentaje de comisión a facturar:"), SEPorcFacturable);
    fc->addRow(Nota(QStringLiteral("Se tiene en cuenta al imprimir los recibos de liquidación.")));
    f->addRow(PComisionFacturable);
    f->addRow(BMasInfo);
    connect(BMasInfo, &QPushButton::clicked, this, [] { AbrirPaginaWeb(QStringLiteral("/Ayuda/Videos/Pagare/Pagare_player.html")); });

    SEPorcIva = Decimal(100, 2);
    CBFacturaIva = new QCheckBox(QStringLiteral("Incluir IVA en los honorarios de administración a propietarios"));
    auto *iva = new QGroupBox(QStringLiteral("Cálculo de IVA"));
    auto *fi = new QFormLayout(iva);
    fi->addRow(QStringLiteral("Porcentaje general de IVA :"), SEPorcIva);
    fi->addRow(CBFacturaIva);

    m_enlaceProyecto.Enlazar(QStringLiteral("porcMoraDiario"), SEPorcMora);
    m_enlaceProyecto.Enlazar(QStringLiteral("topeFacturableAlq"), SETopeFacturable);
    m_enlaceProyecto.Enlazar(QStringLiteral("porcComisionAlq"), SEPorcComision);
    m_enlaceProyecto.Enlazar(QStringLiteral("porcFacturableAlq"), SEPorcFacturable);
    // VAT lives in the company row.
    m_enlaceEmpresa.Enlazar(QStringLiteral("porcIva"), SEPorcIva);
    // The showing and taking done in this class goes through m_enlaceProyecto only, so both VAT
    // fields depend on the base class's handling of m_enlaceEmpresa.
    m_enlaceEmpresa.Enlazar(QStringLiteral("facturaIva"), CBFacturaIva);
    return Pagina({mora, importes, iva});
}

QWidget *TFParametrosProyecto::CrearOpciones()
{
    CBAlqGarantizados = new QCheckBox(QStringLiteral("Generar contratos garantizados por defecto"));
    auto *garantizados = new QGroupBox;
    auto *vg = new QVBoxLayout(garantizados);
    vg->addWidget(CBAlqGarantizados);
    vg->addWidget(Nota(QStringLiteral("En un alquiler garantizado la inmobiliaria le paga el alquiler al propietario cada mes, "
                                      "aunque el inquilino todavía no lo haya pagado.")));
    SEMesesAviso = Entero(0, 24);
    auto *aviso = new QGroupBox(QStringLiteral("Alerta de próximos alquileres a vencer"));
    (new QFormLayout(aviso))->addRow(QStringLiteral("Meses de anticipación:"), SEMesesAviso);
    CBGastoFijoPorcentaje = new QCheckBox(QStringLiteral("Habilitar opciones avanzadas en la gestión de gastos fijos"));
    CBCajaDiaria = new QCheckBox(QStringLiteral("Analizar caja de alquileres como caja diaria"));
    auto *avanzado = new QGroupBox(QStringLiteral("Avanzado"));
    auto *va = new QVBoxLayout(avanzado);
    va->addWidget(CBGastoFijoPorcentaje);
    va->addWidget(CBCajaDiaria);
    m_enlaceProyecto.Enlazar(QStringLiteral("AlqGarantizados"), CBAlqGarantizados);
    m_enlaceProyecto.Enlazar(QStringLiteral("cantMesesAvisoVtoContrato"), SEMesesAviso);
    // These strings name columns, so spellings such as "Porcetaje" and "Diara" must change
    // together with the column or not at all.
    m_enlaceProyecto.Enlazar(QStringLiteral("permiteGastoFijoPorcetaje"), CBGastoFijoPorcentaje);
    m_enlaceProyecto.Enlazar(QStringLiteral("analizarComoCajaDiara"), CBCajaDiaria);
    return Pagina({garantizados, aviso, avanzado});
}

void TFParametrosProyecto::CrearSolapaVentasConsorcios()
{
    // Creates the spin box and stores it in the member passed by reference, as the receipt groups
    // do. The range of 0 to 120 months allows up to ten years.
    auto meses = [](const QString &titulo, QSpinBox *&control) {
        control = Entero(0, 120);
        auto *g = new QGroupBox(titulo);
        (new QFormLayout(g))->addRow(QStringLiteral("Visualizar los últimos :"), ConUnidad(control, QStringLiteral("Meses por defecto.")));
        return g;
    };
    QGroupBox *ventas = meses(QStringLiteral("Listado de Ventas"), SEMesesVenta);
    QGroupBox *reservas = meses(QStringLiteral("Listado de Reservas"), SEMesesReserva);
    CBCajaVentas = new QCheckBox(QStringLiteral("Habilitar caja ventas"));
    CBTasaciones = new QCheckBox(QStringLiteral("Habilitar tasaciones de inmuebles"));
    CBAtributosDinamicos = new QCheckBox(QStringLiteral("Habilitar atributos dinámicos de inmuebles y solicitudes"));
    CBTareasDerivadas = new QCheckBox(QStringLiteral("Habilitar tareas derivadas entre usuarios en la agenda"));
    auto *avanzado = new QGroupBox(QStringLiteral("Avanzado"));
    auto *va = new QVBoxLayout(avanzado);
    va->addWidget(CBCajaVentas);
    va->addWidget(CBTasaciones);
    va->addWidget(CBAtributosDinamicos);
    va->addWidget(CBTareasDerivadas);

    CBInteresesParciales = new QCheckBox(QStringLiteral("Calcular intereses en pagos parciales"));
    CBCtaCteConsorcios = new QCheckBox(QStringLiteral("Habilitar Cta Cte para propietarios"));
    CBNoCapitalizar = new QCheckBox(QStringLiteral("No capitalizar intereses"));

    PCVentasConsorcios = new QTabWidget;
    PCVentasConsorcios->addTab(Pagina({ventas, reservas, avanzado}), QStringLiteral("Ventas"));
    PCVentasConsorcios->addTab(Pagina({CBInteresesParciales, CBCtaCteConsorcios, CBNoCapitalizar}), QStringLiteral("Consorcios"));
    // Sales and condominiums share this one outer page, so the single flag MostrarVentas shows or
    // hides both.
    TSVentasConsorcios = new QWidget;
    (new QVBoxLayout(TSVentasConsorcios))->addWidget(PCVentasConsorcios);
    // Index 2 counts on the rentals tab already being at index 1.
    PageControl->insertTab(2, TSVentasConsorcios, QStringLiteral("Ventas y Consorcios"));

    // The condominium settings are columns of the same project row as the sales ones, so one table
    // binds both inner tabs.
    const std::pair<const char *, QObject *> campos[] = {
        {"MesesVistaVenta", SEMesesVenta}, {"MesesVistaReserva", SEMesesReserva}, {"verCajaVentas", CBCajaVentas},
        {"verTasacionInmueble", CBTasaciones}, {"verAtributosDinamicos", CBAtributosDinamicos},
        {"verTareasDerivadas", CBTareasDerivadas}, {"interesPagosparcialesCO", CBInteresesParciales},
        {"verSaldoCtaCteConsorcios", CBCtaCteConsorcios}, {"NoCapitalizarInteresesCO", CBNoCapitalizar}};
    for (const auto &[columna, control] : campos) m_enlaceProyecto.Enlazar(QString::fromLatin1(columna), control);
}

void TFParametrosProyecto::CrearAccesosDirectos()
{
    auto *grupo = new QGroupBox(QStringLiteral("Acceso directo a módulos"));
    auto *v = new QVBoxLayout(grupo);
    // Holds the addresses of the member pointers, because the check boxes do not exist yet; the
    // loop creates each one and stores it through its address.
    const std::pair<const char *, QCheckBox **> casillas[] = {
        {"Alquileres", &CBADAlquileres}, {"Ventas", &CBADVentas}, {"Consorcios", &CBADConsorcios},
        {"Solicitudes", &CBADSolicitudes}, {"Internet", &CBADInternet}, {"Cuentas", &CBADCuentas}, {"Agenda", &CBADAgenda}};
    // The module name serves twice: "Ventas" gives the caption "Ver acceso directo a Ventas" and
    // the column "verADVentas". Rewording a caption through this table would therefore also change
    // the column it is bound to.
    for (const auto &[modulo, casilla] : casillas) {
        *casilla = new QCheckBox(QStringLiteral("Ver acceso directo a ") + QString::fromLatin1(modulo));
        v->addWidget(*casilla);
        m_enlaceProyecto.Enlazar(QStringLiteral("verAD") + QString::fromLatin1(modulo), *casilla);
    }
    LayoutSistema->addWidget(grupo);
    // The stretch closes the layout, so anything added to LayoutSistema after it would land at the
    // bottom, apart from the rest.
    LayoutSistema->addStretch(1);
}

void TFParametrosProyecto::CrearSolapaSeguridad()
{
    TSSeguridad = new QWidget;
    auto *v = new QVBoxLayout(TSSeguridad);
    v->addWidget(Nota(QStringLiteral("Desde aquí usted puede definir la lista de máquinas a las cuales le permite ingresar al sistema.")));
    v->addWidget(Nota(QStringLiteral("Si no define accesos, usted podrá ingresar al sistema desde cualquier PC con sus credenciales "
                                     "( email y contraseña )")));
    LMacLocal = new QLabel;
    auto *mac = new QHBoxLayout;
    mac->addWidget(new QLabel(QStringLiteral("La Dirección MAC de esta PC es:")));
    mac->addWidget(LMacLocal, 1);
    // Lets the user select and copy the address, for example into the box for a new access.
    LMacLocal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addLayout(mac);

    GAccesos = new QTableWidget(0, 2);
    GAccesos->setHorizontalHeaderLabels({QStringLiteral("MAC"), QStringLiteral("Descripción")});
    GAccesos->horizontalHeader()->setStretchLastSection(true);
    GAccesos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, because AEliminarAccesoExecute works on the current row alone.
    GAccesos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are read-only: an edit made in the table would not reach the data module's list, which
    // is what gets saved.
    GAccesos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LSinAccesos = new QLabel(QStringLiteral("Usted no ha definido ningún accesos"));
    LSinAccesos->setAlignment(Qt::AlignCenter);
    v->addWidget(GAccesos, 1);
    // The table and this label take the same place with the same stretch; MostrarAccesos makes
    // exactly one of them visible.
    v->addWidget(LSinAccesos, 1);

    BAgregarAcceso = new QPushButton(QStringLiteral("Agregar"));
    BEliminarAcceso = new QPushButton(QStringLiteral("Eliminar"));
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BAgregarAcceso);
    botones->addWidget(BEliminarAcceso);
    v->addLayout(botones);

    PNuevoAcceso = new QGroupBox(QStringLiteral("Nuevo acceso "));
    auto *fp = new QFormLayout(PNuevoAcceso);
    EMacPermitida = new QLineEdit;
    // The limit is named by table and column, here and for the description, so no length is
    // repeated in this code.
    LimitarTexto(EMacPermitida, QStringLiteral("ControlAccesosEmpresa"), QStringLiteral("macPermitida"));
    EDescripcionAcceso = new QLineEdit;
    LimitarTexto(EDescripcionAcceso, QStringLiteral("ControlAccesosEmpresa"), QStringLiteral("descripcion"));
    BAceptarAcceso = new QPushButton(QStringLiteral("Aceptar"));
    BCancelarAcceso = new QPushButton(QStringLiteral("Cancelar"));
    BCerrarAcceso = new QToolButton;
    BCerrarAcceso->setText(QStringLiteral("X"));
    auto *cruz = new QHBoxLayout;
    cruz->addStretch(1);
    cruz->addWidget(BCerrarAcceso);
    fp->addRow(cruz);
    fp->addRow(QStringLiteral("MAC:"), EMacPermitida);
    fp->addRow(QStringLiteral("Descripción:"), EDescripcionAcceso);
    auto *bp = new QHBoxLayout;
    bp->addStretch(1);
    bp->addWidget(BAceptarAcceso);
    bp->addWidget(BCancelarAcceso);
    fp->addRow(bp);
    // The entry panel is part of the tab, not a separate dialog. It stays hidden until Agregar
    // opens it.
    PNuevoAcceso->setVisible(false);
    v->addWidget(PNuevoAcceso);
    PageControl->addTab(TSSeguridad, QStringLiteral("Seguridad"));

    connect(BAgregarAcceso, &QPushButton::clicked, this, [this] { AAgregarAccesoExecute(); });
    connect(BEliminarAcceso, &QPushButton::clicked, this, [this] { AEliminarAccesoExecute(); });
    connect(BAceptarAcceso, &QPushButton::clicked, this, [this] { AAceptarAccesoExecute(); });
    connect(BCancelarAcceso, &QPushButton::clicked, this, [this] { ACancelarAccesoExecute(); });
    // The X does the same as Cancelar, so both ways out share one handler.
    connect(BCerrarAcceso, &QToolButton::clicked, this, [this] { ACancelarAccesoExecute(); });
}

// ---- creation step ---------------------------------------------------------

void TFParametrosProyecto::Inicializar()
{
    // The base step goes first, since everything below reads the data module's rows.
    TFParametros::Inicializar();
    TFDMParametrosProyecto *dm = DMProyecto();
    auto llenar = [](QComboBox *c, const QList<TFDMParametrosProyecto::TFormato> &formatos) {
        // Clearing first keeps a second call from listing every layout twice. The id goes in as
        // item data, which is where the example handlers read it from.
        c->clear();
        for (const auto &f : formatos) c->addItem(f.descripcion, f.idFormato);
    };
    llenar(CBFormatoInq, dm->qFormatosImpPagosInq);
    llenar(CBFormatoProp, dm->qFormatosImpPagosProp);
    // Has to follow the filling of the combo boxes: a stored layout id can only be selected once
    // its item exists.
    m_enlaceProyecto.Mostrar(dm->qParametrosProyecto);
    PCAlquileres->setCurrentIndex(0);
    MostrarAccesos();
    const QString mac = GetDireccionMAC();
    LMacLocal->setText(mac.isEmpty() ? QStringLiteral("(no se detectó ninguna placa de red)") : mac);
    // GuardarProyecto passes this same session flag to the data module. Hiding the panel does not
    // unbind SEPorcFacturable, which stays paired with its column.
    PComisionFacturable->setVisible(ParametrosEmpresa.comisionFacturable);
}

void TFParametrosProyecto::MostrarSolapas(bool miEmpresa, bool sistema, bool alquileres, bool ventas)
{
    TFParametros::MostrarSolapas(miEmpresa, sistema);
    // Only records the choice; AplicarSolapas acts on it. Both flags start as true, so Abrir,
    // which skips this method, leaves the rentals and sales tabs on.
    MostrarAlquileres = alquileres;
    MostrarVentas = ventas;
}

void TFParametrosProyecto::AplicarSolapas()
{
    TFParametros::AplicarSolapas();
    SetSolapaVisible(TSAlquileres, MostrarAlquileres);
    SetSolapaVisible(TSVentasConsorcios, MostrarVentas);
    // The allowed computers belong with the system settings.
    SetSolapaVisible(TSSeguridad, MostrarSistema);
}

// ---- links -----------------------------------------------------------------

QString TFParametrosProyecto::EjemploFormatoInq(int idFormato)
{
    // An id without a case, including 0, gives an empty path, which VerEjemplo reads as no sample.
    switch (idFormato) {
    case 6: return CarpetaRecibos + QStringLiteral("GenericoInquilino.pdf");
    case 8: return CarpetaRecibos + QStringLiteral("GenericoMiniInquilino.pdf");
    case 10: return CarpetaRecibos + QStringLiteral("GenericoDobleInquilino.pdf");
    default: return {};
    }
}

QString TFParametrosProyecto::EjemploFormatoProp(int idFormato)
{
    // Layout 8 has a sample for tenants but none for owners, so it ends in the default here.
    switch (idFormato) {
    case 6: return CarpetaRecibos + QStringLiteral("GenericoPropietario.pdf");
    case 10: return CarpetaRecibos + QStringLiteral("GenericoDoblePropietario.pdf");
    default: return {};
    }
}

namespace {
void VerEjemplo(const QString &ruta)
{
    if (ruta.isEmpty()) TFFormBase::MensajeInformacion(QStringLiteral("Vista previa no disponible"));
    else TFParametros::AbrirPaginaWeb(ruta);
}
}

// With nothing selected, currentData() is an invalid QVariant and toInt() gives 0. That matches no
// layout, so the user gets the message that no preview is available.
void TFParametrosProyecto::AVerEjemploInqExecute() { VerEjemplo(EjemploFormatoInq(CBFormatoInq->currentData().toInt())); }
void TFParametrosProyecto::AVerEjemploPropExecute() { VerEjemplo(EjemploFormatoProp(CBFormatoProp->currentData().toInt())); }

// ---- allowed computers -----------------------------------------------------

void TFParametrosProyecto::MostrarAccesos()
{
    // Table rows follow the list's order one to one, and AEliminarAccesoExecute passes the row
    // number on as the index into this list. Sorting the table would break that match and delete
    // the wrong entry.
    const auto &accesos = DMProyecto()->qControlAccesosEmpresa;
    // Also drops surplus rows after a deletion; rows that remain are overwritten below, and
    // setItem frees the item it replaces.
    GAccesos->setRowCount(int(accesos.size()));
    for (int f = 0; f < accesos.size(); ++f) {
        auto *mac = new QTableWidgetItem(accesos[f].macPermitida);
        mac->setData(Qt::UserRole, accesos[f].idMacPermitida);
        GAccesos->setItem(f, 0, mac);
        GAccesos->setItem(f, 1, new QTableWidgetItem(accesos[f].descripcion));
    }
    // Selects the first row only when there is no current one, so a redraw does not move the
    // user's selection back to the top.
    if (!accesos.isEmpty() && GAccesos->currentRow() < 0) GAccesos->selectRow(0);
    GAccesos->setVisible(!accesos.isEmpty());
    LSinAccesos->setVisible(accesos.isEmpty());
}

void TFParametrosProyecto::AAgregarAccesoExecute()
{
    // Cancelling leaves the typed text and any red background in place, so the panel is reset
    // here, each time it opens.
    EMacPermitida->clear();
    EDescripcionAcceso->clear();
    EMacPermitida->setStyleSheet({});
    EDescripcionAcceso->setStyleSheet({});
    PNuevoAcceso->setVisible(true);
    EMacPermitida->setFocus();
}

void TFParametrosProyecto::AAceptarAccesoExecute()
{
    const QString rojo = QStringLiteral("background: #ffc0c0;");
    // Both boxes are checked before anything is reported, so two empty ones turn red together.
    // Text made only of spaces counts as empty.
    const bool faltaMac = EMacPermitida->text().trimmed().isEmpty();
    const bool faltaDescripcion = EDescripcionAcceso->text().trimmed().isEmpty();
    // The empty style removes the red left by an earlier attempt once the box has been filled in.
    EMacPermitida->setStyleSheet(faltaMac ? rojo : QString());
    EDescripcionAcceso->setStyleSheet(faltaDescripcion ? rojo : QString());
    if (faltaMac || faltaDescripcion) {
        MensajeInformacion(QStringLiteral("Por favor complete los campos en rojo"));
        return;
    }
    try {
        DMProyecto()->AgregarAcceso(EMacPermitida->text(), EDescripcionAcceso->text());
    } catch (const EZupel &e) {
        // A rejected entry leaves the panel open with its text, so it can be corrected and
        // accepted again. Whatever the error says, the MAC box is the one marked.
        EMacPermitida->setStyleSheet(rojo);
        MensajeInformacion(e.Mensaje());
        return;
    }
    PNuevoAcceso->setVisible(false);
    MostrarAccesos();
}

void TFParametrosProyecto::ACancelarAccesoExecute() { PNuevoAcceso->setVisible(false); }

void TFParametrosProyecto::AEliminarAccesoExecute()
{
    const int fila = GAccesos->currentRow();
    // With an empty list or no current row there is nothing to delete, so the method leaves before
    // asking for confirmation.
    if (DMProyecto()->qControlAccesosEmpresa.isEmpty() || fila < 0) return;
    if (!Confirmar(QStringLiteral("Confirma que desea eliminar el item seleccionado?"))) return;
    DMProyecto()->EliminarAcceso(fila);
    MostrarAccesos();
}

// ---- save ------------------------------------------------------------------

void TFParametrosProyecto::TomarValores()
{
    TFParametros::TomarValores();
    // The counterpart of Mostrar in Inicializar: the same pairs now copy from the controls into
    // the row. It must run before GuardarProyecto, or the row would still hold the old values.
    m_enlaceProyecto.Tomar(DMProyecto()->qParametrosProyecto);
}

void TFParametrosProyecto::GuardarProyecto() { DMProyecto()->GuardarProyecto(ParametrosEmpresa.comisionFacturable); }

// A list of allowed computers without this one locks it out at the next
// login: said plainly before anything is written.
bool TFParametrosProyecto::ConfirmarGuardado()
{
    const TFDMParametrosProyecto *dm = DMProyecto();
    // Saving goes ahead without a question if the MAC check is off, the list was not changed, or
    // it includes one of this computer's addresses. The test takes all the addresses, while the
    // message below names a single one. If the list was changed to hold only another computer, the
    // user is asked, and answering no returns false.
    if (!TDM_Login::ControlaMac() || !dm->AccesosCambiaron() || dm->AccesosIncluyen(GetDireccionesMAC())) return true;
    const QString mac = GetDireccionMAC();
    return Confirmar(QStringLiteral("La lista de computadoras permitidas no incluye esta computadora (%1).\n\n"
                                    "Si la guarda, desde esta computadora ya no se podrá ingresar al sistema con esta "
                                    "inmobiliaria: solo desde las computadoras de la lista.\n\n¿Desea guardarla de todos modos?")
                         .arg(mac.isEmpty() ? QStringLiteral("no se detectó su dirección MAC") : QStringLiteral("MAC ") + mac));
}
