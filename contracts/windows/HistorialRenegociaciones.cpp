/*
 * Shows a contract's current terms above a grid of the terms already replaced, and adds or deletes
 * negotiations. Inicializar loads m_alquiler, from which MostrarTerminos works out the labels and
 * CargarHistorial takes the id to read the rows. m_filas and the grid model are filled together in
 * the same order, so a grid row number is also an index into m_filas. Each change is saved in its
 * own transaction and the window is then read again, instead of being patched by hand.
 */
#include "contracts/windows/HistorialRenegociaciones.h"
#include "widgets/GrillaDeLectura.h"
#include "widgets/Guardado.h"
#include "widgets/Escritura.h"
#include "widgets/DBSortGrid.h"
#include "contracts/windows/FormatoContratos.h"
#include "contracts/windows/RenegociacionABM.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace H = HistorialRenegociaciones;

TFHistorialRenegociaciones::TFHistorialRenegociaciones(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Historial de Renegociaciones económicas"));
    setWindowTitle(Titulo());
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *datos = new QFormLayout;
    LInmueble = new QLabel(Cuerpo());
    LPropietario = new QLabel(Cuerpo());
    LInquilino = new QLabel(Cuerpo());
    datos->addRow(QStringLiteral("Inmueble:"), LInmueble);
    datos->addRow(QStringLiteral("Propietario:"), LPropietario);
    datos->addRow(QStringLiteral("Inquilino:"), LInquilino);
    raiz->addLayout(datos);

    GBNegociacionActual = new QGroupBox(QStringLiteral("Negociación Actual"), Cuerpo());
    auto *t = new QFormLayout(GBNegociacionActual);
    auto etiqueta = [this] { return new QLabel(GBNegociacionActual); };
    LMontoAlquiler = etiqueta();
    LComision = etiqueta();
    LFacturable = etiqueta();
    LAjuste = etiqueta();
    LMontoComision = etiqueta();
    LTotalComision = etiqueta();
    LTope = etiqueta();
    LMontoAFacturar = etiqueta();
    t->addRow(QStringLiteral("Monto Alquiler:"), LMontoAlquiler);
    t->addRow(QStringLiteral("% Comisión:"), LComision);
    t->addRow(QStringLiteral("% A Facturar:"), LFacturable);
    t->addRow(QStringLiteral("Ajuste:"), LAjuste);
    t->addRow(QStringLiteral("Monto Comisión:"), LMontoComision);
    t->addRow(QStringLiteral("Total Comisión:"), LTotalComision);
    t->addRow(QStringLiteral("Tope Facturación:"), LTope);
    t->addRow(QStringLiteral("Mto. A Facturar:"), LMontoAFacturar);
    raiz->addWidget(GBNegociacionActual);

    m_historial = new QStandardItemModel(this);
    m_historial->setHorizontalHeaderLabels({QStringLiteral("Fecha Fin"), QStringLiteral("Monto Alquiler"), QStringLiteral("Moneda"),
                                            QStringLiteral("%  Comisión"), QStringLiteral("% a Facturar"), QStringLiteral("Ajuste"),
                                            QStringLiteral("Total Comision"), QStringLiteral("Total a Facturar"),
                                            QStringLiteral("Observaciones")});
    DBGHistorial = NuevaVistaDeLectura(Cuerpo(), m_historial, {.numerosDeFila = false, .titulosEnteros = true});
    raiz->addWidget(DBGHistorial, 1);

    auto *botones = new QHBoxLayout;
    BNuevaNegociacion = new QPushButton(QStringLiteral("Nueva negociación"), Cuerpo());
    BEliminarNegociacion = new QPushButton(QStringLiteral("Eliminar Negociación"), Cuerpo());
    Escritura::Marcar(BNuevaNegociacion);
    Escritura::Marcar(BEliminarNegociacion);
    botones->addWidget(BNuevaNegociacion);
    botones->addWidget(BEliminarNegociacion);
    botones->addStretch(1);
    raiz->addLayout(botones);
    connect(BNuevaNegociacion, &QPushButton::clicked, this, [this] { ANuevaNegociacionExecute(); });
    connect(BEliminarNegociacion, &QPushButton::clicked, this, [this] { AEliminarNegociacionExecute(); });
    // Both buttons save at once, so no accept is needed to confirm anything.
    SoloCerrar(this);
    resize(820, 520);
}

void TFHistorialRenegociaciones::Inicializar(int idAlquiler)
{
    // Comes first: the labels, the cap rule and the history all depend on the loaded contract.
    m_alquiler.Cargar(idAlquiler);
    LInmueble->setText(m_alquiler.GetDescripcionInmueble());
    LPropietario->setText(m_alquiler.GetNombrePropietario());
    LInquilino->setText(m_alquiler.Inquilino.Nombre);
    MostrarTerminos();
    CargarHistorial();
    // Only a running contract is renegotiated; an ended one keeps its history to read.
    if (!EsAlquilerActivo(idAlquiler)) {
        SoloLectura();
        GBNegociacionActual->setTitle(QStringLiteral("Última negociación"));
    }
}

// Works one way, as nothing shows the buttons again. A second call changes nothing, which happens
// when Abrir asks for read-only on an ended contract.
void TFHistorialRenegociaciones::SoloLectura()
{
    BNuevaNegociacion->hide();
    BEliminarNegociacion->hide();
}

// Whether the billing cap applies depends only on the property's type, taken from the loaded
// contract.
bool TFHistorialRenegociaciones::AplicaTope() const { return AplicaTopeFacturableAlq(m_alquiler.Inmueble.idTipoInmueble); }

int TFHistorialRenegociaciones::FilasHistorial() const { return m_historial->rowCount(); }

void TFHistorialRenegociaciones::MostrarTerminos()
{
    const auto t = H::TerminosActuales(m_alquiler, AplicaTope());
    LMontoAlquiler->setText(FormatearImporte(t.montoAlquiler, 2) + u' ' + t.moneda);
    LComision->setText(FormatearImporte(t.porcComision, 2));
    LFacturable->setText(FormatearImporte(t.porcFacturable, 2));
    LAjuste->setText(FormatearImporte(t.ajuste, 2));
    LMontoComision->setText(FormatearImporte(t.montoComision, 2));
    LTotalComision->setText(FormatearImporte(t.totalComision, 2));
    LTope->setText(FormatearImporte(t.tope, 2));
    LTope->setVisible(t.muestraTope);
    // Hiding the value does not hide its caption in the form layout, so the caption is looked up
    // and given the same visibility; otherwise "Tope Facturación:" would stand alone.
    if (auto *f = qobject_cast<QFormLayout *>(GBNegociacionActual->layout()))
        if (QWidget *e = f->labelForField(LTope)) e->setVisible(t.muestraTope);
    LMontoAFacturar->setText(FormatearImporte(t.montoAFacturar, 2));
}

void TFHistorialRenegociaciones::CargarHistorial()
{
    m_filas = H::Historial(m_alquiler.idAlquiler);
    // Removes the rows but keeps the column titles set in the constructor, which clear() would
    // also drop.
    m_historial->setRowCount(0);
    for (const auto &f : m_filas) {
        QList<QStandardItem *> celdas;
        // The nine texts must follow the order of the constructor's column titles; a column added
        // or moved there has to change here too.
        for (const QString &texto :
             {f.fecha.toString(QStringLiteral("dd/MM/yyyy")), FormatearImporte(f.precio, 2), f.moneda, FormatearImporte(f.porcComision, 2),
              FormatearImporte(f.porcFacturable, 2), FormatearImporte(f.ajuste, 2), FormatearImporte(f.totalComision, 2),
              FormatearImporte(f.totalAFacturar, 2), f.obs})
            celdas << new QStandardItem(texto);
        m_historial->appendRow(celdas);
    }
    // With an empty history nothing is selected, and AEliminarNegociacionExecute returns without
    // asking.
    if (!m_filas.isEmpty()) DBGHistorial->selectRow(0);
}

void TFHistorialRenegociaciones::ANuevaNegociacionExecute()
{
    // Taken once, so the dialog and the save work under the same cap rule.
    const bool aplicaTope = AplicaTope();
    TFRenegociacionABM d(this);
    d.Inicializar(u'A', m_alquiler.GetIdMoneda(), aplicaTope);
    if (d.exec() != QDialog::Accepted) return;
    const H::TNegociacion n = d.Negociacion();
    // On false the method ends here: the terms on screen stay as they were and no success message
    // appears.
    if (!GuardarEnTransaccion([&] { H::Renegociar(m_alquiler, n, aplicaTope); })) return;
    // Read again once connected when the connection was lost just after the save.
    Guardado::Releer([this] {
        // The contract is reloaded before anything is shown, because MostrarTerminos works from
        // m_alquiler and would otherwise repeat the old terms.
        m_alquiler.Recargar();
        MostrarTerminos();
        CargarHistorial();
    }, true);
    MensajeInformacion(QStringLiteral("¡Se realizó la renegociación con éxito!"));
}

void TFHistorialRenegociaciones::AEliminarNegociacionExecute()
{
    // row() is -1 when the grid has no current cell, which the next test catches before m_filas is
    // indexed.
    const int fila = DBGHistorial->currentIndex().row();
    if (m_filas.isEmpty() || fila < 0) return;
    if (!Confirmar(QStringLiteral("¿Realmente desea ELIMINAR la negociación del historial?"))) return;
    // The grid row leads to the stored id: with the third row current, fila is 2 and m_filas.at(2)
    // gives the negotiation to delete. This holds because m_filas is not reloaded until after the
    // save.
    if (!GuardarEnTransaccion([&] { H::EliminarNegociacion(m_filas.at(fila).idRenegociacion); })) return;
    // Only the history is read again; the contract and the current terms above the grid are left
    // as loaded.
    Guardado::Releer([this] { CargarHistorial(); }, true);
}

std::optional<TSinDatos> TFHistorialRenegociaciones::Abrir(QWidget *padre, const TInicioHistorialRenegociaciones &inicio)
{
    TFHistorialRenegociaciones d(padre);
    d.Inicializar(inicio.idAlquiler);
    // Only adds the restriction: passing false does not bring the buttons back for an ended
    // contract, which Inicializar has already made read-only.
    if (inicio.soloLectura) d.SoloLectura();
    // An empty answer does not mean that nothing changed: negotiations are saved while the window
    // is open, however it is closed.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return TSinDatos();
}
