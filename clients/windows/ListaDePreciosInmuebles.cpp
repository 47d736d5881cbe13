/*
 * Runs a price report over properties and their operations and lets the user refilter it, open a
 * property from a row and start a mass price adjustment. Filtro is the shared state:
 * AConfigurarInformeExecute and AProcesarExecute turn it into the query template, and the filter
 * dialog hands back a changed one. Filtering, editing a property and adjusting prices all go
 * through AProcesarExecute, which prepares the query again before opening it. A small delegate
 * paints the first column as a coloured square instead of text.
 */
#include "clients/windows/ListaDePreciosInmuebles.h"
#include "widgets/Escritura.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/rules/ListaDePreciosInmuebles.h"
#include "clients/windows/AjustesPreciosInmuebles.h"
#include "clients/windows/FiltrosInmuebles.h"
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The state square at the cell's left: available, archived, any other.
class TDelegadoEstadoPrecio : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // The state is read from the edit role because displayText blanks the shown text. State 1
        // gives green, 6 grey and any other value orange; a null value converts to 0 and so is
        // orange too.
        const int estado = i.data(Qt::EditRole).toInt();
        const QColor color = estado == 1 ? QColor(0x2e, 0x9d, 0x3a) : estado == 6 ? QColor(0x80, 0x80, 0x80) : QColor(0xe0, 0x8a, 0x1e);
        // The square keeps a margin of 2 pixels above and below: a row 20 pixels high gives a side
        // of 16.
        const int lado = o.rect.height() - 4;
        // The view paints its other cells with this same painter, so the brush and pen must be put
        // back afterwards.
        p->save();
        p->setBrush(color);
        p->setPen(color.darker(130));
        p->drawRect(QRect(o.rect.left() + 2, o.rect.top() + 2, lado, lado));
        p->restore();
    }
    // Keeps the numeric state out of the text the base delegate works with, for instance when it
    // measures the cell.
    QString displayText(const QVariant &, const QLocale &) const override { return {}; }
};
}

TFListaDePreciosInmuebles::TFListaDePreciosInmuebles(QWidget *parent) : TFFormBaseInforme(parent)
{
    // Set here because AConfigurarInformeExecute builds the first query from it.
    Filtro = ListaDePreciosInmuebles::CriteriosIniciales();
    dtpFechaDesde->parentWidget()->hide();
    PTotales->hide();
    TB_Procesar->hide();
    TB_Imprimir->hide();
    AFiltrar = CrearAccion(this, QStringLiteral("Filtrar"), {}, [this] { AFiltrarExecute(); });
    AVerDetalles = CrearAccion(this, QStringLiteral("Detalle del inmueble"), {}, [this] { AVerDetallesExecute(); });
    AAjustesDePrecios = CrearAccion(this, QStringLiteral("Ajuste masivo de precios"), {}, [this] { AAjustesDePreciosExecute(); });
    Escritura::Marcar(AAjustesDePrecios);
    if (auto *pie = qobject_cast<QHBoxLayout *>(TB_Exportar->parentWidget()->layout())) {
        // Both buttons go in at position 0, so the one inserted last ends up leftmost: Filtrar,
        // then the price adjustment, then the buttons already there.
        pie->insertWidget(0, new TBotonAccion(AAjustesDePrecios, TB_Exportar->parentWidget()));
        pie->insertWidget(0, new TBotonAccion(AFiltrar, TB_Exportar->parentWidget()));
    }
    // On an empty menu value(0) gives null, and insertAction then appends instead of inserting.
    PMGrilla->insertAction(PMGrilla->actions().value(0), AVerDetalles);
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });
    setMaximumSize(800, 600);
}

void TFListaDePreciosInmuebles::AConfigurarInformeExecute()
{
    setWindowTitle(QStringLiteral("Listado de precios vigentes por inmueble"));
    TituloListado = QStringLiteral("Listado de precios vigentes por inmueble");
    ListaDePreciosInmuebles::Preparar(qInforme->Plantilla(), Filtro);
    DBSGInforme->SetColumnas({{QStringLiteral("idEstado"), QStringLiteral(""), 22}, // the state mark, untitled
                              {QStringLiteral("Estado"), QStringLiteral("Estado"), 80},
                              {QStringLiteral("TipoInmueble"), QStringLiteral("Tipo "), 100},
                              {QStringLiteral("codigo"), QStringLiteral("Código"), 60},
                              {QStringLiteral("Direccion"), QStringLiteral("Dirección"), 180},
                              {QStringLiteral("operacion"), QStringLiteral("Operación"), 90},
                              {QStringLiteral("PrecioOriginal"), QStringLiteral("Precio Original"), 90, TTipoColumna::Importe},
                              {QStringLiteral("PrecioActual"), QStringLiteral("Precio Actual"), 90, TTipoColumna::Importe},
                              {QStringLiteral("moneda"), QStringLiteral("Moneda"), 70}});
    // Column 0 is idEstado, the first entry above; moving that entry means changing this index.
    // The view does not take ownership of a delegate, so the grid is passed as its parent to have
    // it freed.
    DBSGInforme->setItemDelegateForColumn(0, new TDelegadoEstadoPrecio(DBSGInforme));
    // The two lists run in parallel: the description at a position names the field at the same
    // position. The search starts on the last one, the address.
    CamposBusqueda = {QStringLiteral("I.codigo"), QStringLiteral("I.direccion")};
    DescripcionesBusqueda = {QStringLiteral("Código"), QStringLiteral("Dirección")};
    CampoBusqueda = CamposBusqueda.last();
}

void TFListaDePreciosInmuebles::AProcesarExecute()
{
    ListaDePreciosInmuebles::Preparar(qInforme->Plantilla(), Filtro);
    Abrir();
}

void TFListaDePreciosInmuebles::AFiltrarExecute()
{
    TFFiltrosInmuebles d(this);
    d.Inicializar(Filtro);
    // A cancel returns before Filtro is replaced, so the list and its filter stay as they were.
    if (d.exec() != QDialog::Accepted) return;
    Filtro = d.Filtro;
    AProcesarExecute();
}

void TFListaDePreciosInmuebles::AVerDetallesExecute()
{
    const int fila = DBSGInforme->FilaActual();
    if (qInforme->EstaVacia() || fila < 0) return;
    // Both keys are copied before the list is rerun, since the row number may mean another row
    // afterwards. The property alone would not do: one offered for sale and for rent takes two
    // rows with the same idInmueble.
    const QVariant id = qInforme->Valor(fila, QStringLiteral("idInmueble"));
    const QVariant op = qInforme->Valor(fila, QStringLiteral("idOperacion"));
    if (!TFInmuebleABM::Abrir(this, {.modo = TModoInmuebleABM::Modificacion, .idInmueble = id.toInt()})) return;
    AProcesarExecute();
    // Looks for the edited row while reading the result step by step: LeerHasta asks for row i,
    // and when the rows read still do not reach i the result is at its end. If the edit took the
    // row out of the filter, the loop ends there without moving the grid.
    for (int i = 0;; ++i) {
        qInforme->LeerHasta(i);
        if (i >= qInforme->FilasLeidas()) break;
        if (qInforme->Valor(i, QStringLiteral("idInmueble")) == id && qInforme->Valor(i, QStringLiteral("idOperacion")) == op) {
            DBSGInforme->IrAFila(i);
            break;
        }
    }
}

void TFListaDePreciosInmuebles::AAjustesDePreciosExecute()
{
    // Only available properties are ever adjusted, whatever the filter says.
    Filtro.idEstado = 1;
    TFFiltrosInmuebles f(this);
    f.Inicializar(Filtro);
    if (f.exec() == QDialog::Accepted) {
        Filtro = f.Filtro;
        // The dialog may hand back another state, so the restriction is set again before the
        // adjustment receives the filter.
        Filtro.idEstado = 1;
        TFAjustesPreciosInmuebles d(this);
        if (d.Inicializar(Filtro)) d.exec();
    }
    // Runs after a cancel as well, because Filtro already asks for state 1 by then and the rows
    // shown must match it.
    AProcesarExecute();
}
