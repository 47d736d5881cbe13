/*
 * Runs the ranking query through the base report form, with an optional date range. The
 * constructor ties the checkbox and both dates to a reload, AConfigurarInformeExecute supplies the
 * SQL, columns and search fields, and AProcesarExecute turns the controls into parameters and
 * opens the query. Once it is open, qInformeAfterOpen fills the totals strip.
 */
#include "owners/windows/InformeMejoresPropietarios.h"
#include "owners/rules/InformeMejoresPropietarios.h"
#include "base/Error.h"
#include "db/ConsultaLista.h"
#include "widgets/Mensajes.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QSignalBlocker>

namespace IMP = InformeMejoresPropietarios;

namespace {
const QString TituloInforme = QStringLiteral("Listado de los mejores propietarios por recaudación");
}

TFInformeMejoresPropietarios::TFInformeMejoresPropietarios(QWidget *parent) : TFFormBaseInforme(parent), Totales(PTotales)
{
    CBConsideraFechas = new QCheckBox(QStringLiteral("Analizar considerando rango de fechas:"), Cuerpo());
    if (auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout())) raiz->insertWidget(0, CBConsideraFechas);
    // The box starts unticked, so the container of both dates starts hidden; recargar shows or
    // hides it from then on.
    if (auto *rango = dtpFechaDesde->parentWidget()) rango->setVisible(false);
    // Export only.
    for (QAction *a : {AImprimir, AGuardarPDF, AProcesar}) a->setVisible(false);
    for (QWidget *w : std::initializer_list<QWidget *>{TB_Imprimir, TB_Procesar}) w->hide();
    const auto recargar = [this] {
        if (auto *rango = dtpFechaDesde->parentWidget()) rango->setVisible(CBConsideraFechas->isChecked());
        if (qInforme->Plantilla().SQL().isEmpty()) return; // not configured yet: the first show runs it
        AProcesarExecute();
    };
    connect(CBConsideraFechas, &QCheckBox::toggled, this, recargar);
    connect(dtpFechaDesde, &QDateEdit::dateChanged, this, recargar);
    connect(dtpFechaHasta, &QDateEdit::dateChanged, this, recargar);
}

void TFInformeMejoresPropietarios::AConfigurarInformeExecute()
{
    setWindowTitle(TituloInforme);
    SetTitulo(TituloInforme);
    TituloListado = TituloInforme;
    qInforme->Plantilla().SetSQL(IMP::SQLInforme());
    const QDate hoy = QDate::currentDate();
    // The SQL is already set here, so the early return in recargar no longer holds it back:
    // without the blockers each setDate that changes a date would run the query.
    const QSignalBlocker b1(dtpFechaDesde), b2(dtpFechaHasta);
    dtpFechaDesde->setDate(QDate(hoy.year(), hoy.month(), 1));
    // The last day follows the month's length: in February 2024 the range ends on the 29th.
    dtpFechaHasta->setDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    DBSGInforme->SetColumnas({{QStringLiteral("Propietario"), QStringLiteral("Propietario"), 260},
                              {QStringLiteral("cantidad"), QStringLiteral("Cantidad de cobros"), 120, TTipoColumna::Entero},
                              {QStringLiteral("total"), QStringLiteral("Recaudación de Administración"), 170, TTipoColumna::Importe}});
    CamposBusqueda = IMP::CamposBusqueda();
    DescripcionesBusqueda = IMP::DescripcionesBusqueda();
    // first() needs at least one search field in the list.
    CampoBusqueda = CamposBusqueda.first();
}

void TFInformeMejoresPropietarios::AProcesarExecute()
{
    const QVariantMap p = IMP::Parametros(CBConsideraFechas->isChecked(), dtpFechaDesde->date(), dtpFechaHasta->date());
    for (auto it = p.begin(); it != p.end(); ++it) qInforme->Plantilla().SetParametro(it.key(), it.value());
    Abrir();
}

void TFInformeMejoresPropietarios::qInformeAfterOpen()
{
    TFFormBaseInforme::qInformeAfterOpen();
    // Both fields are read from the query and are not grid columns, so the SQL must go on
    // returning them.
    Totales.MostrarDeLasFilas(*qInforme, QStringLiteral("totalGeneral"), QStringLiteral("cantidadGeneral"));
}
