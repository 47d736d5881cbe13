/*
 * Shows the scheduled concepts in a grid, narrowed by month and year, by pending state and by
 * side, with the sum of their amounts. The constructor builds the filter row and swaps the base
 * form's date range and print actions for it. Filtro() turns the widgets into one filter value,
 * from which AProcesarExecute builds both the SQL and its parameters before opening the query.
 * Once the query is open, qInformeAfterOpen works out the total, and AVerContratoExecute goes
 * through AProcesarExecute again when the contract's window reports changes.
 */
#include "collections/windows/InformeConceptosProgramados.h"
#include "clients/rules/Dialogos.h"
#include "base/Funciones.h"
#include "base/Error.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Mensajes.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QVBoxLayout>

namespace CP = ConceptosProgramados;

namespace {
constexpr auto Hub = DialogosPosteriores::PagosAlquiler;
const QString TituloInforme = QStringLiteral("Listado de conceptos programados");

// The month column holds the month's number (it sorts by it) and shows its name.
class TDelegadoMes : public TDelegadoGrilla {
public:
    using TDelegadoGrilla::TDelegadoGrilla;
    // Only the painted text changes; the model keeps the number. A value that does not convert
    // gives an empty cell, since toInt would otherwise hand month 0 to MesEnLetras.
    QString displayText(const QVariant &valor, const QLocale &) const override
    {
        bool ok = false;
        const int mes = valor.toInt(&ok);
        return ok ? MesEnLetras(mes) : QString();
    }
};
// Position of "mes" in the SetColumnas list, counted from 0: CorrespondeA 0, numCarpeta 1,
// descripcion 2, mes 3. A column added before it must move this number too, or the delegate paints
// another column.
constexpr int ColumnaMes = 3;
}

TFInformeConceptosProgramados::TFInformeConceptosProgramados(QWidget *parent) : TFFormBaseInforme(parent)
{
    // No date range: the filters are the month a concept applies in, its
    // state and its side. Nothing to print beyond the export.
    if (auto *rango = dtpFechaDesde->parentWidget()) rango->hide();
    TB_Imprimir->hide();
    // The menu has its own entries for these actions, so hiding the toolbar button alone would
    // leave them in reach.
    for (QAction *a : {AImprimir, AGuardarPDF}) PMGrilla->removeAction(a);
    auto *filtros = new QGroupBox(Cuerpo());
    auto *f = new QHBoxLayout(filtros);
    CBAplicableEn = new QCheckBox(QStringLiteral("Aplicable en:"), filtros);
    CBMes = ComboMeses(filtros);
    // The combo counts from 0 and months from 1: March, month 3, is index 2. Filtro() adds the one
    // back.
    CBMes->setCurrentIndex(QDate::currentDate().month() - 1);
    SEAnio = new QSpinBox(filtros);
    SEAnio->setRange(1900, 9999);
    SEAnio->setValue(QDate::currentDate().year());
    CBSoloPendientes = new QCheckBox(QStringLiteral("Solo Pendientes"), filtros);
    CBCorrespondeA = new QComboBox(filtros);
    // Each entry carries its enum value as data, and Filtro() reads that and not the position, so
    // the entries can be reordered freely.
    CBCorrespondeA->addItem(QStringLiteral("   Todos"), int(CP::TCorrespondeA::Todos));
    CBCorrespondeA->addItem(QStringLiteral("   Solo conceptos de inquilinos"), int(CP::TCorrespondeA::Inquilinos));
    CBCorrespondeA->addItem(QStringLiteral("   Solo conceptos de propietarios"), int(CP::TCorrespondeA::Propietarios));
    for (QWidget *w : std::initializer_list<QWidget *>{CBAplicableEn, CBMes, SEAnio, CBSoloPendientes, CBCorrespondeA}) f->addWidget(w);
    f->addStretch(1);
    // Index 0 places the filters above what the base form already laid out.
    if (auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout())) raiz->insertWidget(0, filtros);
    AVerContrato = new QAction(QStringLiteral("Ver contrato"), this);
    connect(AVerContrato, &QAction::triggered, this, [this] { AVerContratoExecute(); });
    // On an empty menu value(0) gives null, and insertAction then appends, so the action ends up
    // first either way.
    PMGrilla->insertAction(PMGrilla->actions().value(0), AVerContrato);
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AVerContratoExecute(); });
    // A view does not take ownership of its delegate; making the grid its parent frees it with the
    // grid.
    DBSGInforme->setItemDelegateForColumn(ColumnaMes, new TDelegadoMes(DBSGInforme));
}

void TFInformeConceptosProgramados::AConfigurarInformeExecute()
{
    setWindowTitle(TituloInforme);
    SetTitulo(TituloInforme);
    TituloListado = TituloInforme;
    qInforme->Plantilla().SetSQL(CP::SQLInforme(Filtro()));
    DBSGInforme->SetColumnas({{QStringLiteral("CorrespondeA"), QStringLiteral("Corresponde a"), 100},
                              {QStringLiteral("numCarpeta"), QStringLiteral("Nro Carpeta"), 80, TTipoColumna::Entero},
                              {QStringLiteral("descripcion"), QStringLiteral("Descripción"), 320},
                              {QStringLiteral("mes"), QStringLiteral("Mes"), 90, TTipoColumna::Entero},
                              {QStringLiteral("anio"), QStringLiteral("Año"), 60, TTipoColumna::Entero},
                              {QStringLiteral("monto"), QStringLiteral("Monto"), 110, TTipoColumna::Importe},
                              {QStringLiteral("Estado"), QStringLiteral("Estado"), 110}});
    CamposBusqueda = CP::CamposBusquedaInforme();
    DescripcionesBusqueda = CP::DescripcionesBusquedaInforme();
    // first() needs a non-empty list, so the rules must offer at least one search field.
    CampoBusqueda = CamposBusqueda.first();
}

CP::TFiltroInforme TFInformeConceptosProgramados::Filtro() const
{
    CP::TFiltroInforme f;
    f.aplicableEn = CBAplicableEn->isChecked();
    f.mes = CBMes->currentIndex() + 1;
    f.anio = SEAnio->value();
    f.soloPendientes = CBSoloPendientes->isChecked();
    f.correspondeA = CP::TCorrespondeA(CBCorrespondeA->currentData().toInt());
    return f;
}

void TFInformeConceptosProgramados::AProcesarExecute()
{
    const CP::TFiltroInforme f = Filtro();
    // SQL first, parameters after, both from the same f: reading the widgets twice could leave
    // parameters that do not belong to the text.
    qInforme->Plantilla().SetSQL(CP::SQLInforme(f));
    const QVariantMap p = CP::ParametrosInforme(f);
    for (auto it = p.begin(); it != p.end(); ++it) qInforme->Plantilla().SetParametro(it.key(), it.value());
    Abrir();
}

void TFInformeConceptosProgramados::qInformeAfterOpen()
{
    TFFormBaseInforme::qInformeAfterOpen();
    // The total of the rows the list holds, its search included.
    try {
        lbTotal->setText(FormatearImporte(CP::TotalInforme(qInforme->Plantilla(), qInforme->Conexion()), 2));
    } catch (const EZupel &e) {
        // A failed total does not take the list away. The label is emptied so that an earlier
        // run's sum does not stand beside the new rows.
        lbTotal->clear();
        Mensajes::Error(e.Mensaje());
    }
}

void TFInformeConceptosProgramados::AVerContratoExecute()
{
    const int fila = DBSGInforme->FilaActual();
    // Covers both an empty list and a grid without a current row, whose negative index must not
    // reach Valor().
    if (qInforme->EstaVacia() || fila < 0) {
        MensajeInformacion(CP::SinAlquiler);
        return;
    }
    const int idAlquiler = qInforme->Valor(fila, QStringLiteral("idAlquiler")).toInt();
    const auto r = RegistroVentanas::AbrirDialogo(Hub, this, {.idAlquiler = idAlquiler});
    // Closing the contract without changes skips the reload.
    if (!r || !r->huboCambios) return;
    // The position is taken before the query runs again, because the reload replaces the rows it
    // refers to.
    GuardarPosicion(DBSGInforme);
    AProcesarExecute();
    RestaurarPosicion(DBSGInforme);
}
