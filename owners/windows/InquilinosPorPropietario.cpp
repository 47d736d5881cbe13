/*
 * Lists the tenants of each owner in a grid and previews that list for printing. Rows come in
 * through AActualizarExecute alone, reached from the first show, F5, the checkbox and Enter in the
 * search box. It fills m_filas, then the model, then decides whether the grid or the empty message
 * is seen; printing uses m_filas and does not query again.
 */
#include "owners/windows/InquilinosPorPropietario.h"
#include "owners/windows/ImpresionInquilinosPorPropietario.h"
#include "base/Error.h"
#include "widgets/LargoTexto.h"
#include "widgets/Acciones.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace IPP = InquilinosPorPropietario;

namespace {
const QString TituloInforme = QStringLiteral("Lista de Inquilinos por Propietario");

// Standard items are editable by default, so the flag is cleared here; the model owns the item
// once its row is appended.
QStandardItem *Celda(const QString &texto)
{
    auto *c = new QStandardItem(texto);
    c->setEditable(false);
    return c;
}
}

TFInquilinosPorPropietario::TFInquilinosPorPropietario(QWidget *parent) : TFFormBaseMDI(parent)
{
    setWindowTitle(TituloInforme);
    SetTitulo(TituloInforme);
    TituloListado = TituloInforme;
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *opciones = new QHBoxLayout;
    CBSoloActivos = new QCheckBox(QStringLiteral("Considerar solo alquileres activos"), Cuerpo());
    // Ticked before the toggled signal is connected further down, so that building the window runs
    // no query.
    CBSoloActivos->setChecked(true);
    EBuscar = new QLineEdit(Cuerpo());
    LimitarTexto(EBuscar, 0); // a text searched for, stored nowhere
    opciones->addWidget(CBSoloActivos);
    opciones->addStretch(1);
    opciones->addWidget(new QLabel(QStringLiteral("Propietario:"), Cuerpo()));
    opciones->addWidget(EBuscar);
    raiz->addLayout(opciones);
    // The three columns follow the order of the cells AActualizarExecute appends: name, phones,
    // tenants.
    m_modelo = new QStandardItemModel(0, 3, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Propietario"), QStringLiteral("Teléfonos"), QStringLiteral("Inquilinos del propietario")});
    DBSGInforme = new TDBSortGrid(Cuerpo());
    DBSGInforme->setModel(m_modelo);
    DBSGInforme->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBSGInforme->setWordWrap(true);
    raiz->addWidget(DBSGInforme, 1);
    LSinRegistros = new QLabel(QStringLiteral("No se encontraron registros"), Cuerpo());
    LSinRegistros->setAlignment(Qt::AlignCenter);
    LSinRegistros->hide();
    raiz->addWidget(LSinRegistros, 1);
    AActualizar = CrearAccion(this, QStringLiteral("Actualizar Grilla"), {QKeySequence(Qt::Key_F5)}, [this] { AActualizarExecute(); });
    AImprimir = CrearAccion(this, QStringLiteral("Imprimir"), {}, [this] { AImprimirExecute(); });
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QAction *a : {AActualizar, AImprimir}) botones->addWidget(new TBotonAccion(a, Cuerpo()));
    raiz->addLayout(botones);
    connect(CBSoloActivos, &QCheckBox::toggled, this, [this] { AActualizarExecute(); });
    connect(EBuscar, &QLineEdit::returnPressed, this, [this] { AActualizarExecute(); });
}

void TFInquilinosPorPropietario::FormShowPrimeraVez()
{
    TFFormBaseMDI::FormShowPrimeraVez();
    AActualizarExecute();
}

void TFInquilinosPorPropietario::AActualizarExecute()
{
    try {
        m_filas = IPP::Listar(CBSoloActivos->isChecked(), EBuscar->text());
    } catch (const EZupel &e) {
        // After a failed query the old rows would no longer match the filters, so the list is
        // emptied; the code below then hides the grid and disables printing.
        m_filas.clear();
        Mensajes::Error(e.Mensaje());
    }
    // Removing the rows keeps the header labels, which clear() on the model would drop as well.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const IPP::TFila &f : m_filas) m_modelo->appendRow({Celda(f.nombre), Celda(f.telefonos), Celda(f.listaInquilinos)});
    // An empty list hides the grid and cannot be printed.
    DBSGInforme->setVisible(!m_filas.isEmpty());
    LSinRegistros->setVisible(m_filas.isEmpty());
    AImprimir->setEnabled(!m_filas.isEmpty());
}

void TFInquilinosPorPropietario::AImprimirExecute()
{
    // The action is disabled for an empty list, but this method is public and can be called
    // directly.
    if (m_filas.isEmpty()) return;
    Impresion::ConAvisoDeError([&] {
        // The printout gets its own copy of the rows. The checkbox agrees with them because each
        // toggle reloads the list.
        TFImpresionInquilinosPorPropietario imp(m_filas, CBSoloActivos->isChecked());
        Impresion::VistaPrevia(imp.Preparar(), this);
    });
}
