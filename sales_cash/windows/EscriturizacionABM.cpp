/*
 * Records, changes or shows the deed of a sale in one dialog. Inicializar must run before it is
 * shown: it sets the mode, keeps the deed in m_datos and fills the controls. Accepting copies the
 * controls over that deed and saves it in a transaction, except in Detalle, where it just closes.
 */
#include "sales_cash/windows/EscriturizacionABM.h"
#include "base/Error.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QDateEdit>
#include <QFormLayout>

TFEscriturizacionABM::TFEscriturizacionABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *f = new QFormLayout(Cuerpo());
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    FEMultaComprador = CajaDeImporte(Cuerpo(), true);
    FEMultaVendedor = CajaDeImporte(Cuerpo(), true);
    f->addRow(QStringLiteral("Multa Comprador:"), FEMultaComprador);
    f->addRow(QStringLiteral("Multa Vendedor:"), FEMultaVendedor);
    MObs = new TZupelMemo(Cuerpo());
    f->addRow(QString::fromUtf8("Observación:"), MObs);
    // The limit on the notes is tied to the column that stores them.
    LimitarTexto(MObs, QStringLiteral("EscriturizacionesVentas"), QStringLiteral("obs"));
    resize(420, 260);
}

void TFEscriturizacionABM::Inicializar(TModoEscriturizacionABM modo, int idVenta)
{
    m_modo = modo;
    m_idVenta = idVenta;
    SetTitulo(VentaABM::TituloEscriturizacion(modo));
    setWindowTitle(VentaABM::TituloEscriturizacion(modo));
    VentaABM::CargarDatos(idVenta); // the sale of this company, or EZupel
    // A new deed starts with today's date and empty fines and notes; the other modes read the
    // stored one.
    m_datos = modo == TModoEscriturizacionABM::Alta ? VentaABM::TEscriturizacion{0, QDate::currentDate(), {}, {}, {}} : VentaABM::CargarEscriturizacion(idVenta);
    // A deed without a valid date is shown with today's.
    DTPFecha->setDate(m_datos.fecha.isValid() ? m_datos.fecha : QDate::currentDate());
    FEMultaComprador->SetImporte(m_datos.multaComprador);
    FEMultaVendedor->SetImporte(m_datos.multaVendedor);
    MObs->setPlainText(m_datos.obs);
    if (modo == TModoEscriturizacionABM::Detalle) {
        DTPFecha->setEnabled(false);
        FEMultaComprador->setReadOnly(true);
        FEMultaVendedor->setReadOnly(true);
        MObs->setReadOnly(true);
        AAceptar->setVisible(false);
    }
}

void TFEscriturizacionABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // Detalle leaves before the save, so showing a deed never writes it.
    if (m_modo == TModoEscriturizacionABM::Detalle) {
        accept();
        return;
    }
    // Starts from the loaded deed, so whatever it holds without a control here goes back
    // unchanged.
    VentaABM::TEscriturizacion e = m_datos;
    e.fecha = DTPFecha->date();
    e.multaComprador = FEMultaComprador->Importe();
    e.multaVendedor = FEMultaVendedor->Importe();
    e.obs = MObs->toPlainText();
    // When the save fails the dialog stays open, with the typed values still in place.
    if (!GuardarEnTransaccion([&] { VentaABM::GuardarEscriturizacion(m_idVenta, e); })) return;
    accept();
}
