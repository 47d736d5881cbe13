/*
 * Fills the editor window of a sale and turns what the user leaves in it into a stored record. The
 * constructor adds the parties, the tabs and the deed and remarks fields to the base editor;
 * Inicializar then picks the mode and loads the record into m_datos and the controls. On accept,
 * Datos lays the controls over that record, and the result is validated and saved together with
 * the payment plan in m_plan. Inicializar has to run before accepting, since the mode and the
 * record's id come from it.
 */
#include "sales_cash/windows/VentaABM.h"
#include "sales_cash/windows/FormaDePagoVentaABM.h"
#include "clients/windows/CampoInmueble.h"
#include "clients/windows/CampoPersona.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>


TFVentaABM::TFVentaABM(QWidget *parent) : TFEditorVentaBase(FormaDePagoVentaABM::TPlan::Venta, parent)
{
    m_modificarEnOperacion = true;
    Comprador = Persona(QStringLiteral("Comprador"), QKeySequence(Qt::Key_F5));
    Conyuge = Persona(QStringLiteral("Cónyugue"), QKeySequence(Qt::Key_F6));
    Martillero = Persona(QStringLiteral("Martillero"), QKeySequence(Qt::Key_F7));
    Escribano = Persona(QStringLiteral("Escribano"), QKeySequence(Qt::Key_F8));
    Paginas->addTab(PaginaNegociacion(QStringLiteral("Detalles negociación:")), QStringLiteral("Negociación"));
    Paginas->addTab(Plan, QStringLiteral("Forma de Pago"));

    auto *escritura = new QWidget(Paginas);
    auto *ve = new QVBoxLayout(escritura);
    // The helper receives the addresses of both spin box pointers and sets them; Inicializar and
    // Datos use them later.
    ve->addWidget(RangoEscrituracion(escritura, &SEEscrituraDesde, &SEEscrituraHasta));
    auto *multa = new QHBoxLayout;
    FEMulta = CajaDeImporte(escritura);
    multa->addWidget(new QLabel(QStringLiteral("Multa Diaria :"), escritura));
    multa->addWidget(FEMulta);
    multa->addWidget(new QLabel(QStringLiteral("%"), escritura));
    multa->addStretch();
    ve->addLayout(multa);
    ve->addStretch();
    Paginas->addTab(escritura, QStringLiteral("Escriturización"));

    auto *obs = new QWidget(Paginas);
    MObsVenta = new TZupelMemo(obs);
    LimitarTexto(MObsVenta, QStringLiteral("Ventas"), QStringLiteral("obsVenta"));
    LimitarTexto(MObsOperacion, QStringLiteral("Ventas"), QStringLiteral("obsOperacion"));
    (new QVBoxLayout(obs))->addWidget(MObsVenta);
    Paginas->addTab(obs, QStringLiteral("Observaciones"));
    resize(760, 640);
}

void TFVentaABM::Inicializar(TModoVentaABM modo, int idVenta, int idReserva)
{
    m_modo = modo;
    SetTitulo(VentaABM::Titulo(modo));
    setWindowTitle(VentaABM::Titulo(modo));
    PrepararBusqueda();
    // idReserva counts only in Alta and idVenta only in the other modes. A sale made from a
    // reservation fills the plan in the same call that returns its data.
    if (modo == TModoVentaABM::Alta && idReserva > 0) m_datos = VentaABM::CargarDesdeReserva(idReserva, *m_plan);
    else if (modo == TModoVentaABM::Alta) m_datos = VentaABM::DatosNuevos();
    else {
        m_datos = VentaABM::CargarDatos(idVenta);
        FormaDePagoVentaABM::CargarPlan(*m_plan, FormaDePagoVentaABM::TPlan::Venta, idVenta);
    }
    // A record without a valid date shows today's.
    DTPFecha->setDate(m_datos.fecha.isValid() ? m_datos.fecha : QDate::currentDate());
    // A blank new sale stops here, so the remaining controls keep the state they were built with.
    if (modo == TModoVentaABM::Alta && idReserva <= 0) return;
    // A stored or copied sale keeps its property and the owner it was sold from.
    FijarInmueble(m_datos.idInmueble, m_datos.descripcionInmueble);
    MostrarPartes(m_datos.idInmueble, QStringLiteral("(Ex prop.) ") + m_datos.propietarioAlaFecha);
    Comprador->SetIdPersona(m_datos.idComprador);
    // Spouse and notary are optional: an id of 0 leaves the field untouched, while buyer and
    // auctioneer are set unconditionally.
    if (m_datos.idConyugueVendedor > 0) Conyuge->SetIdPersona(m_datos.idConyugueVendedor);
    Martillero->SetIdPersona(m_datos.idMartillero);
    if (m_datos.idEscribano > 0) Escribano->SetIdPersona(m_datos.idEscribano);
    ElegirMoneda(CBMoneda, m_datos.idMoneda);
    Plan->SetMoneda(m_datos.idMoneda);
    FEPrecio->SetImporte(m_datos.montoTotalVenta);
    FEPorcentaje->SetImporte(m_datos.porcComisionInmo);
    FEAjuste->SetImporte(m_datos.ajusteComision);
    FEMulta->SetImporte(m_datos.multaDiariaEscriturizacion);
    MObsOperacion->setPlainText(m_datos.obsOperacion);
    MObsVenta->setPlainText(m_datos.obsVenta);
    // findData gives -1 for an id that is not in the list; qMax turns that into 0, the first
    // entry.
    CBRecaudadora->setCurrentIndex(qMax(0, CBRecaudadora->findData(m_datos.idRecaudadora)));
    SEEscrituraDesde->setValue(m_datos.plazoEscriturizacionDesde);
    SEEscrituraHasta->setValue(m_datos.plazoEscriturizacionHasta);
    // Runs once price, percentage and adjustment are loaded.
    Recalcular();
    if (modo == TModoVentaABM::Detalle) SoloLectura();
}

VentaABM::TDatosVenta TFVentaABM::Datos() const
{
    // Starting from the loaded record keeps what has no control here, such as idVenta and
    // propietarioAlaFecha.
    VentaABM::TDatosVenta d = m_datos;
    d.fecha = DTPFecha->date();
    d.idInmueble = Inmueble->Inmueble().id;
    d.codigoInmueble = Inmueble->Inmueble().codigo;
    d.idComprador = Comprador->IdPersona();
    d.idConyugueVendedor = Conyuge->IdPersona();
    d.idMartillero = Martillero->IdPersona();
    d.idEscribano = Escribano->IdPersona();
    d.montoTotalVenta = FEPrecio->Importe();
    d.idMoneda = Elegido(CBMoneda);
    d.porcComisionInmo = FEPorcentaje->Importe();
    d.ajusteComision = FEAjuste->Importe();
    d.multaDiariaEscriturizacion = FEMulta->Importe();
    d.obsOperacion = MObsOperacion->toPlainText();
    d.obsVenta = MObsVenta->toPlainText();
    d.idRecaudadora = Elegido(CBRecaudadora);
    d.plazoEscriturizacionDesde = SEEscrituraDesde->value();
    d.plazoEscriturizacionHasta = SEEscrituraHasta->value();
    return d;
}

void TFVentaABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // Viewing closes the window without validating or saving.
    if (m_modo == TModoVentaABM::Detalle) {
        accept();
        return;
    }
    // One snapshot serves both calls, so what is stored is exactly what was validated.
    const VentaABM::TDatosVenta d = Datos();
    if (MostrarErrores(VentaABM::Validar(m_modo, d))) return;
    int id = 0;
    // A failed save returns with the window still open and m_datos.idVenta unchanged; the new id
    // is copied only after success.
    if (!GuardarEnTransaccion([&] { id = VentaABM::Guardar(m_modo, d, *m_plan); })) return;
    m_datos.idVenta = id;
    accept();
}
