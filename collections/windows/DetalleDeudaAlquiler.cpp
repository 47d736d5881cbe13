/*
 * Lays out a read-only view of one contract's debt and fills it from the debt rules, with a
 * printout built from the same results. Inicializar loads the contract, fixes the debt date,
 * computes m_deuda and writes it into the labels and the two grids. Documento later reuses those
 * label texts and m_deuda instead of computing again, so Inicializar has to run before printing.
 * The contract kept in m_alquiler also serves the button that opens its expenses.
 */
#include "collections/windows/DetalleDeudaAlquiler.h"
#include "base/Funciones.h"
#include "collections/rules/ImpresionDeudaAlquiler.h"
#include "contracts/rules/Dialogos.h"
#include "report/ComprobanteGenerico.h"
#include "widgets/GrillaDeLectura.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "windows/RegistroVentanas.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString Importe(const Currency &c) { return FormatearImporte(c, 2); }

// The parent given here is provisional: the pagina lambda moves the grid into its tab page.
QTableWidget *Grilla(QWidget *padre, const QStringList &titulos)
{
    return NuevaGrillaDeLectura(padre, titulos, {.columnaAncha = TFormaGrilla::Ninguna, .numerosDeFila = false});
}

// Fills cells by position, so the order of texts in each row must match the grid's headings. The
// table takes ownership of the items. With no rows the grid gives way to the "no records" label,
// and the reverse when rows arrive, so it can be called again with other data.
void Llenar(QTableWidget *g, QLabel *vacia, const QList<QStringList> &filas)
{
    g->setRowCount(int(filas.size()));
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < filas[f].size(); ++c) g->setItem(f, c, new QTableWidgetItem(filas[f][c]));
    g->setVisible(!filas.isEmpty());
    vacia->setVisible(filas.isEmpty());
}
}

TFDetalleDeudaAlquiler::TFDetalleDeudaAlquiler(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Detalle de deuda del inquilino"));
    setWindowTitle(Titulo());
    // Nothing is edited here, so the accept action is hidden and the cancel action becomes the way
    // to close.
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *cab = new QGridLayout;
    // The label pointer is taken by reference, so the call itself assigns the member. A title at
    // column c puts its value at c + 1: columns 0 and 2 hold titles, 1 and 3 values, and a further
    // block would start at 4.
    const auto fila = [&](int f, int c, const QString &titulo, QLabel *&valor) {
        cab->addWidget(new QLabel(titulo, Cuerpo()), f, c);
        valor = new QLabel(Cuerpo());
        cab->addWidget(valor, f, c + 1);
    };
    fila(0, 0, QStringLiteral("A la fecha:"), LFecha);
    fila(1, 0, QStringLiteral("Inmueble:"), LInmueble);
    fila(2, 0, QStringLiteral("Inquilino:"), LInquilino);
    fila(3, 0, QStringLiteral("Propietario:"), LPropietario);
    fila(4, 0, QStringLiteral("Monto próximo pago Alquiler"), LMontoAlquiler);
    fila(0, 2, QStringLiteral("Día inicio Mora:"), LDiaMora);
    fila(1, 2, QStringLiteral("Día vencimiento:"), LDiaVto);
    raiz->addLayout(cab);

    auto *solapas = new QTabWidget(Cuerpo());
    const auto pagina = [&](const QString &titulo, QTableWidget *g, QLabel *&vacia) {
        auto *w = new QWidget(solapas);
        auto *l = new QVBoxLayout(w);
        // The grid was created on the window's body; it is moved here so that it belongs to the
        // page and is shown and hidden with its tab.
        g->setParent(w);
        l->addWidget(g);
        vacia = new QLabel(QStringLiteral("No se encontraron registros"), w);
        l->addWidget(vacia);
        solapas->addTab(w, titulo);
    };
    // These nine headings, and the seven of the grid below, are matched by position with the rows
    // from TextosMeses and TextosSaldos. A column added or moved there must be changed here as
    // well.
    GMeses = Grilla(Cuerpo(), {QStringLiteral("Fecha Vto"), QStringLiteral("Nro Pago"), QStringLiteral("Mes"), QStringLiteral("Total a Cobrar"),
                               QStringLiteral("Conceptos Prog."), QStringLiteral("Días Mora"), QStringLiteral("Monto Mora"),
                               QStringLiteral("Total"), QStringLiteral("Moneda")});
    GSaldos = Grilla(Cuerpo(), {QStringLiteral("Fecha "), QStringLiteral("Nro Pago"), QStringLiteral("Mes del Pago"),
                                QStringLiteral("Total a Cobrar"), QStringLiteral("Saldo sin Mora"), QStringLiteral("Mora"),
                                QStringLiteral("Saldo Total")});
    pagina(QStringLiteral("Meses impagos"), GMeses, LSinMeses);
    pagina(QStringLiteral("Meses con saldo deudor"), GSaldos, LSinSaldos);
    raiz->addWidget(solapas, 1);

    auto *tot = new QGridLayout;
    const auto total = [&](int f, const QString &titulo, QLabel *&valor) {
        tot->addWidget(new QLabel(titulo, Cuerpo()), f, 0);
        valor = new QLabel(Cuerpo());
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tot->addWidget(valor, f, 1);
    };
    total(0, QStringLiteral("Deuda de gastos de contrato:"), LGastosContrato);
    BVerGastos = new QPushButton(QStringLiteral("ver detalles"), Cuerpo());
    BVerGastos->setFlat(true);
    tot->addWidget(BVerGastos, 0, 2);
    total(1, QStringLiteral("Mora acumulada meses impagos:"), LMora);
    total(2, QStringLiteral("Total deuda meses impagos:"), LTotalMeses);
    total(3, QStringLiteral("Total deuda meses con saldo:"), LTotalSaldos);
    total(4, QStringLiteral("Deuda total:"), LDeudaTotal);
    raiz->addLayout(tot);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    BImprimir = new QPushButton(QStringLiteral("Imprimir"), Cuerpo());
    botones->addWidget(BImprimir);
    raiz->addLayout(botones);

    connect(BVerGastos, &QPushButton::clicked, this, [this] {
        // An id of 0 is taken as no contract loaded yet, which is the case to rule out if the
        // button is pressed before Inicializar.
        if (m_alquiler.idAlquiler == 0) return;
        RegistroVentanas::AbrirDialogo(DialogosContratos::AlquilerABM, this,
                                       {.modo = TModoAlquilerABM::ModificacionGastos, .idAlquiler = m_alquiler.idAlquiler});
    });
    // Documento() is called inside the guarded lambda, so an error while fetching the logo or
    // preparing the pages is handled in the same way as one in the preview.
    connect(BImprimir, &QPushButton::clicked, this,
            [this] { Impresion::ConAvisoDeError([this] { Impresion::VistaPrevia(Documento(), this); }); });
    resize(900, 560);
}

void TFDetalleDeudaAlquiler::Inicializar(int idAlquiler, const QDate &hoy)
{
    const TDatosDeuda datos = DeudaAlquiler::CargarDatosDeuda(idAlquiler);
    m_alquiler.Cargar(idAlquiler);
    // A cancelled contract owes what it owed when it was cancelled.
    m_fecha = DeudaAlquiler::FechaDeDeuda(m_alquiler, hoy);
    // Both dates are needed: one decides what is owed and the other how far interest runs. For a
    // contract cancelled on 10 March and viewed on 25 April, m_fecha is 10 March and hoy is 25
    // April; for one still running the two are the same day.
    m_deuda = DeudaAlquiler::Calcular(datos, m_fecha, hoy);
    m_montoAlquiler = m_alquiler.GetMontoAlquilerActual();

    LFecha->setText(m_fecha.toString(QStringLiteral("dd/MM/yyyy")));
    LInmueble->setText(m_alquiler.GetDescripcionInmueble());
    LInquilino->setText(m_alquiler.Inquilino.Nombre);
    LPropietario->setText(m_alquiler.GetNombrePropietario());
    LMontoAlquiler->setText(Importe(m_montoAlquiler) + u' ' + m_alquiler.GetMoneda());
    LDiaMora->setText(QString::number(m_alquiler.GetDiaInicialCalculoMora()) + QStringLiteral(" (Inclusive)"));
    LDiaVto->setText(QString::number(m_alquiler.diaVto));

    Llenar(GMeses, LSinMeses, TFImpresionDeudaAlquiler::TextosMeses(m_deuda));
    Llenar(GSaldos, LSinSaldos, TFImpresionDeudaAlquiler::TextosSaldos(m_deuda));

    // Adds the interest of the unpaid months and nothing else: two months with 100 and 50 show
    // 150. Interest on months with a balance appears in its own column of the second grid and is
    // not part of this label.
    Currency mora;
    for (const TMesAdeudado &m : m_deuda.meses) mora += m.montoMora;
    LGastosContrato->setText(Importe(m_deuda.gastosContrato));
    LMora->setText(Importe(mora));
    LTotalMeses->setText(Importe(m_deuda.TotalMeses()));
    LTotalSaldos->setText(Importe(m_deuda.TotalSaldos()));
    // Goes through the public getter, so callers of GetDeudaTotal() get the same figure that is on
    // screen.
    LDeudaTotal->setText(Importe(GetDeudaTotal()));
}

Currency TFDetalleDeudaAlquiler::GetDeudaTotal() const { return m_deuda.DeudaTotal(); }

TDocumentoImp TFDetalleDeudaAlquiler::Documento()
{
    // Once assigned, the optional stays set even if the image in it is empty, so the load is not
    // repeated on later printouts. If loading throws, it stays unset and the next printout tries
    // again.
    if (!m_logo) {
        const TEmisor empresa = EmisorEmpresa();
        m_logo = Logo::Cargar(empresa.rutaLogo, empresa.urlLogo);
    }
    TFImpresionDeudaAlquiler impresion;
    impresion.SetLogo(*m_logo);
    // The printout takes the texts from the labels, which keeps it equal to the screen in format
    // and currency. Changing how a label is written therefore changes the printed page too.
    impresion.SetEncabezado(LFecha->text(), LInquilino->text(), LMontoAlquiler->text(), LInmueble->text(), LPropietario->text());
    impresion.SetDeuda(m_deuda);
    // The section for months with a balance is requested just when there are any, like the grid
    // that Llenar hides when it has no rows.
    impresion.MostrarMesesConSaldo(!m_deuda.mesesConSaldo.empty());
    impresion.SetTotales(LGastosContrato->text(), LMora->text(), LTotalMeses->text(), LTotalSaldos->text(), LDeudaTotal->text());
    return impresion.Preparar();
}
