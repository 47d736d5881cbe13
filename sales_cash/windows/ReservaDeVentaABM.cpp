#include "sales_cash/windows/ReservaDeVentaABM.h"
#include "sales_cash/windows/FormaDePagoVentaABM.h"
#include "clients/windows/CampoInmueble.h"
#include "clients/windows/CampoPersona.h"
#include "contracts/windows/ControlesContrato.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Catalogos.h"
#include "session/Globales.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

// A memo that takes no more than its column holds.
void Limitar(TZupelMemo *m, int largo)
{
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, largo] {
        if (m->toPlainText().size() <= largo) return;
        m->setPlainText(m->toPlainText().left(largo));
        m->moveCursor(QTextCursor::End);
    });
}
}

TFEditorVentaBase::TFEditorVentaBase(FormaDePagoVentaABM::TPlan plan, QWidget *parent)
    : TFDialogoBaseMDI(parent), m_tipoPlan(plan), m_plan(FormaDePagoVentaABM::NuevoPlan(plan))
{
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    raiz->addLayout(f);
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    Inmueble = new TCampoInmueble(Cuerpo());
    Inmueble->SetAtajo(QKeySequence(Qt::Key_F4));
    f->addRow(QStringLiteral("Inmueble (F4):"), Inmueble);
    LPropietario = new QLabel(Cuerpo());
    f->addRow(QStringLiteral("Propietario:"), LPropietario);
    connect(Inmueble, &TCampoInmueble::Cambiado, this, [this] { InmuebleElegido(); });
    Paginas = new QTabWidget(Cuerpo());
    raiz->addWidget(Paginas, 1);
    Plan = new TPlanDePagos(plan, Paginas);
    Plan->SetFilas(m_plan.get());
    CBRecaudadora = new QComboBox(Cuerpo());
    LlenarCombo(CBRecaudadora, Catalogos::Recaudadoras(false), {{QVariant(0), QStringLiteral(" - ")}});
}

TFEditorVentaBase::~TFEditorVentaBase() = default;

TCampoPersona *TFEditorVentaBase::Persona(const QString &rol, const QKeySequence &tecla)
{
    auto *p = new TCampoPersona(Cuerpo());
    p->SetTitulo(QStringLiteral("Buscar ") + rol);
    p->SetAtajo(tecla);
    return p;
}

QWidget *TFEditorVentaBase::PaginaNegociacion()
{
    auto *pg = new QWidget(Paginas);
    auto *f = new QFormLayout(pg);
    FEPrecio = ControlesContrato::Importe(pg, false);
    CBMoneda = new QComboBox(pg);
    LlenarCombo(CBMoneda, Catalogos::Monedas());
    CBMoneda->setCurrentIndex(-1);
    FEPorcentaje = ControlesContrato::Importe(pg, false);
    FEAjuste = ControlesContrato::Importe(pg, true);
    LMontoComision = new QLabel(pg);
    LTotalComision = new QLabel(pg);
    MObsOperacion = new TZupelMemo(pg);
    f->addRow(QStringLiteral("Precio:"), FEPrecio);
    f->addRow(QStringLiteral("Moneda:"), CBMoneda);
    f->addRow(S("% Comisión:"), FEPorcentaje);
    f->addRow(QStringLiteral("Ajuste:"), FEAjuste);
    f->addRow(S("Monto Comisión:"), LMontoComision);
    f->addRow(S("Total Comisión:"), LTotalComision);
    f->addRow(S("Detalles negociación:"), MObsOperacion);
    f->addRow(QStringLiteral("Recaudadora:"), CBRecaudadora);
    for (TZupelFloatEdit *e : {FEPrecio, FEPorcentaje, FEAjuste}) connect(e, &TFloatEdit::ValorCambiado, this, [this] { Recalcular(); });
    connect(CBMoneda, &QComboBox::currentIndexChanged, this, [this] { Plan->SetMoneda(Elegido(CBMoneda)); });
    return pg;
}

void TFEditorVentaBase::Recalcular()
{
    LMontoComision->setText(FormatearImporte(ReservaDeVentaABM::MontoComision(FEPrecio->Importe(), FEPorcentaje->Importe()), 2));
    LTotalComision->setText(
        FormatearImporte(ReservaDeVentaABM::TotalComision(FEPrecio->Importe(), FEPorcentaje->Importe(), FEAjuste->Importe()), 2));
}

void TFEditorVentaBase::ElegirMoneda(QComboBox *c, int id) { c->setCurrentIndex(id > 0 ? c->findData(id) : -1); }
int TFEditorVentaBase::Elegido(const QComboBox *c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }

void TFEditorVentaBase::InmuebleElegido()
{
    const int id = Inmueble->Inmueble().id;
    if (id <= 0) {
        LPropietario->clear();
        return;
    }
    try {
        TInmueble i;
        i.Cargar(id);
        LPropietario->setText(i.GetPropietario().Nombre);
        ReservaDeVentaABM::TDatosReservaVenta d;
        ReservaDeVentaABM::CargarOperacion(d, i.GetOperacion(2));
        ElegirMoneda(CBMoneda, d.idMoneda);
        ControlesContrato::PonerImporte(FEPrecio, d.montoTotalVenta);
        ControlesContrato::PonerImporte(FEPorcentaje, d.porcComisionInmo);
        ControlesContrato::PonerImporte(FEAjuste, d.ajusteComision);
        MObsOperacion->setPlainText(d.obsOperacion);
        Recalcular();
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFEditorVentaBase::SoloLectura()
{
    for (QWidget *w : findChildren<QWidget *>()) {
        if (auto *e = qobject_cast<QLineEdit *>(w)) e->setReadOnly(true);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) m->setReadOnly(true);
        else if (qobject_cast<QComboBox *>(w) || qobject_cast<QDateEdit *>(w) || qobject_cast<QCheckBox *>(w) ||
                 qobject_cast<QSpinBox *>(w))
            w->setEnabled(false);
    }
    Inmueble->SetSoloLectura(true);
    Plan->SetSoloLectura(true);
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
}

TFReservaDeVentaABM::TFReservaDeVentaABM(QWidget *parent) : TFEditorVentaBase(FormaDePagoVentaABM::TPlan::Reserva, parent)
{
    auto *personas = new QWidget(Paginas);
    auto *fp = new QFormLayout(personas);
    Comprador = Persona(QStringLiteral("Comprador"), QKeySequence(Qt::Key_F5));
    Martillero = Persona(QStringLiteral("Martillero"), QKeySequence(Qt::Key_F6));
    Escribano = Persona(QStringLiteral("Escribano"), QKeySequence(Qt::Key_F7));
    fp->addRow(QStringLiteral("Comprador (F5):"), Comprador);
    fp->addRow(QStringLiteral("Martillero (F6):"), Martillero);
    fp->addRow(QStringLiteral("Escribano (F7):"), Escribano);
    Paginas->addTab(personas, QStringLiteral("Personas"));
    Paginas->addTab(PaginaNegociacion(), S("Negociación"));
    Paginas->addTab(Plan, QStringLiteral("Forma de Pago"));

    auto *boleto = new QWidget(Paginas);
    auto *fb = new QFormLayout(boleto);
    CHActivarEdicion = new QCheckBox(S("Activar Edición"), boleto);
    DTPFirma = new QDateEdit(QDate::currentDate(), boleto);
    DTPFirma->setCalendarPopup(true);
    DTPFirma->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EHora = new TZupelEdit(boleto);
    EHora->setInputMask(QStringLiteral("99:99;_"));
    ELugar = new TZupelEdit(boleto);
    ELugar->setMaxLength(100);
    const auto dias = [boleto] {
        auto *s = new QSpinBox(boleto);
        s->setRange(0, 9999);
        return s;
    };
    SEAceptacion = dias();
    SEEscrituraDesde = dias();
    SEEscrituraHasta = dias();
    fb->addRow(CHActivarEdicion);
    fb->addRow(QStringLiteral("Fecha firma boleto:"), DTPFirma);
    fb->addRow(QStringLiteral("Hora :"), EHora);
    fb->addRow(QStringLiteral("Lugar:"), ELugar);
    fb->addRow(S("Plazo aceptación oferta (días):"), SEAceptacion);
    fb->addRow(S("Escriturización desde (días):"), SEEscrituraDesde);
    fb->addRow(S("Escriturización hasta (días):"), SEEscrituraHasta);
    connect(CHActivarEdicion, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w : {static_cast<QWidget *>(DTPFirma), static_cast<QWidget *>(EHora), static_cast<QWidget *>(ELugar)})
            w->setEnabled(on);
    });
    CHActivarEdicion->setChecked(true);
    Escritura::Marcar(CHActivarEdicion);
    Paginas->addTab(boleto, QStringLiteral("Boleto"));

    auto *obs = new QWidget(Paginas);
    MObsReserva = new TZupelMemo(obs);
    Limitar(MObsReserva, 200);
    (new QVBoxLayout(obs))->addWidget(MObsReserva);
    Paginas->addTab(obs, QStringLiteral("Observaciones"));
    Limitar(MObsOperacion, 50);
    resize(760, 620);
}

void TFReservaDeVentaABM::Inicializar(QChar modo, int idReserva)
{
    m_modo = modo;
    SetTitulo(ReservaDeVentaABM::Titulo(modo));
    setWindowTitle(ReservaDeVentaABM::Titulo(modo));
    BuscarInmueble::TBusquedaPorCodigo b;
    b.idEstado = modo == u'A' ? Sesion::EstadosInmueble.Disponible : -1;
    b.sinEstadoEsDisponible = true;
    Inmueble->SetBusqueda(b);
    m_datos = modo == u'A' ? ReservaDeVentaABM::DatosNuevos() : ReservaDeVentaABM::CargarDatos(idReserva);
    DTPFecha->setDate(m_datos.fecha.isValid() ? m_datos.fecha : QDate::currentDate());
    ElegirMoneda(CBMoneda, m_datos.idMoneda);
    Plan->SetMoneda(m_datos.idMoneda);
    if (modo == u'A') return;
    FormaDePagoVentaABM::CargarPlan(*m_plan, FormaDePagoVentaABM::TPlan::Reserva, idReserva);
    {
        const QSignalBlocker bloqueo(Inmueble);
        Inmueble->SetIdInmueble(m_datos.idInmueble);
    }
    Inmueble->SetSoloLectura(true);
    Inmueble->LDescripcion->setText(m_datos.descripcionInmueble);
    LPropietario->setText(m_datos.propietarioAlaFecha);
    Comprador->SetIdPersona(m_datos.idComprador);
    Martillero->SetIdPersona(m_datos.idMartillero);
    if (m_datos.idEscribano > 0) Escribano->SetIdPersona(m_datos.idEscribano);
    ControlesContrato::PonerImporte(FEPrecio, m_datos.montoTotalVenta);
    ControlesContrato::PonerImporte(FEPorcentaje, m_datos.porcComisionInmo);
    ControlesContrato::PonerImporte(FEAjuste, m_datos.ajusteComision);
    MObsOperacion->setPlainText(m_datos.obsOperacion);
    CBRecaudadora->setCurrentIndex(qMax(0, CBRecaudadora->findData(m_datos.idRecaudadora)));
    CHActivarEdicion->setChecked(m_datos.fechaFirmaBoleto.isValid());
    if (m_datos.fechaFirmaBoleto.isValid()) DTPFirma->setDate(m_datos.fechaFirmaBoleto);
    EHora->setText(m_datos.horaFirmaBoleto);
    ELugar->setText(m_datos.lugarFirmaBoleto);
    SEAceptacion->setValue(m_datos.plazoAceptacionOferta);
    SEEscrituraDesde->setValue(m_datos.plazoEscriturizacionDesde);
    SEEscrituraHasta->setValue(m_datos.plazoEscriturizacionHasta);
    MObsReserva->setPlainText(m_datos.obsReserva);
    Recalcular();
    if (modo == u'D') SoloLectura();
}

ReservaDeVentaABM::TDatosReservaVenta TFReservaDeVentaABM::Datos() const
{
    ReservaDeVentaABM::TDatosReservaVenta d = m_datos;
    d.fecha = DTPFecha->date();
    d.idInmueble = Inmueble->Inmueble().id;
    d.codigoInmueble = Inmueble->Inmueble().codigo;
    d.idComprador = Comprador->IdPersona();
    d.idMartillero = Martillero->IdPersona();
    d.idEscribano = Escribano->IdPersona();
    d.montoTotalVenta = FEPrecio->Importe();
    d.idMoneda = Elegido(CBMoneda);
    d.porcComisionInmo = FEPorcentaje->Importe();
    d.ajusteComision = FEAjuste->Importe();
    d.obsOperacion = MObsOperacion->toPlainText();
    d.idRecaudadora = Elegido(CBRecaudadora);
    const bool firma = CHActivarEdicion->isChecked();
    d.fechaFirmaBoleto = firma ? DTPFirma->date() : QDate();
    const QString hora = EHora->text().trimmed();
    d.horaFirmaBoleto = firma && hora != QStringLiteral(":") ? hora : QString();
    d.lugarFirmaBoleto = firma ? ELugar->text() : QString();
    d.plazoAceptacionOferta = SEAceptacion->value();
    d.plazoEscriturizacionDesde = SEEscrituraDesde->value();
    d.plazoEscriturizacionHasta = SEEscrituraHasta->value();
    d.obsReserva = MObsReserva->toPlainText();
    return d;
}

void TFReservaDeVentaABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    if (m_modo == u'D') {
        accept();
        return;
    }
    const ReservaDeVentaABM::TDatosReservaVenta d = Datos();
    if (MostrarErrores(ReservaDeVentaABM::Validar(d))) return;
    int id = 0;
    if (!GuardarEnTransaccion([&] { id = ReservaDeVentaABM::Guardar(m_modo, d, *m_plan); })) return;
    m_plan->Confirmado();
    m_datos.idReserva = id;
    accept();
}
