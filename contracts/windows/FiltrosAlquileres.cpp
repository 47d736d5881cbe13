/*
 * Edits the contract list's filter through three combos and six check boxes. Inicializar has to
 * run before the dialog is shown: it copies the record into Filtro and sets the controls from it.
 * Applying writes the controls back over that same Filtro, so a field without a control keeps the
 * value it came with. If the dialog is cancelled, Filtro stays as it was loaded.
 */
#include "contracts/windows/FiltrosAlquileres.h"
#include "widgets/Acciones.h"
#include "widgets/Escritura.h"
#include "session/Globales.h"
#include "contracts/rules/FiltrosAlquileres.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each entry shows the name and carries the id as item data, which is what Elegir searches and
// what applying the filter reads back.
QComboBox *Lista(QWidget *padre, const QList<FiltrosAlquileres::TOpcion> &opciones)
{
    auto *c = new QComboBox(padre);
    for (const auto &o : opciones) c->addItem(o.nombre, o.id);
    c->setCurrentIndex(0);
    return c;
}

void Elegir(QComboBox *c, int id)
{
    // findData() gives -1 for an id that is not in the list; the first entry is chosen then, and
    // applying the filter stores that entry's id in place of the one received.
    const int i = c->findData(id);
    c->setCurrentIndex(i < 0 ? 0 : i);
}
}

TFFiltrosAlquileres::TFFiltrosAlquileres(QWidget *parent) : TFFormBase(parent)
{
    setWindowTitle(QStringLiteral("Filtros Alquileres"));
    SetTitulo(QStringLiteral("Filtros Alquileres"));
    const int empresa = UsuarioActual.idEmpresa;
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *form = new QFormLayout;
    DBLCPropietarios = Lista(Cuerpo(), FiltrosAlquileres::Propietarios(empresa));
    DBLCInquilinos = Lista(Cuerpo(), FiltrosAlquileres::Inquilinos(empresa));
    DBLCRecaudadoras = Lista(Cuerpo(), FiltrosAlquileres::Recaudadoras(empresa));
    form->addRow(QStringLiteral("Propietario:"), DBLCPropietarios);
    form->addRow(QStringLiteral("Inquilino:"), DBLCInquilinos);
    form->addRow(QStringLiteral("Entidad recaudadora:"), DBLCRecaudadoras);
    raiz->addLayout(form);
    auto caja = [this, raiz](const QString &texto) {
        auto *c = new QCheckBox(texto, Cuerpo());
        raiz->addWidget(c);
        return c;
    };
    chkVigentes = caja(QStringLiteral("  Ver contratos Vigentes"));
    chkArchivados = caja(QStringLiteral("  Ver contratos Archivados"));
    chkFacturacionesPendientes = caja(QStringLiteral("  Ver contratos con liquidaciones a prop. pendientes"));
    chkGarantizadosPendientes = caja(QStringLiteral("  Ver contratos con pagos garantizados pendientes"));
    chkVencidos = caja(QStringLiteral("  Ver solo contratos con deuda de inquilinos"));
    chkMeses = caja(QStringLiteral("  Ver Solo los Contratos que vencen en %1 meses.").arg(ParametrosEmpresa.cantMesesAvisoVtoContrato));
    AAplicarFiltros = CrearAccion(this, QStringLiteral("Aplicar Filtros ( F2 )"), {Qt::Key_F2}, [this] { AAplicarFiltrosExecute(); });
    Escritura::NoEscribe(AAplicarFiltros); // answers the edited filter, writes nothing
    // The button triggers the action instead of calling the method, so a click and F2 take the
    // same path.
    auto *boton = new QPushButton(AAplicarFiltros->text(), Cuerpo());
    Escritura::NoEscribe(boton);
    connect(boton, &QPushButton::clicked, AAplicarFiltros, &QAction::trigger);
    raiz->addWidget(boton, 0, Qt::AlignRight);
}

void TFFiltrosAlquileres::Inicializar(const Alquileres::TFiltrosAlquileres &filtro)
{
    Filtro = filtro;
    Elegir(DBLCPropietarios, filtro.idPropietario);
    Elegir(DBLCInquilinos, filtro.idInquilino);
    Elegir(DBLCRecaudadoras, filtro.idRecaudadora);
    chkVigentes->setChecked(filtro.vigentes);
    chkArchivados->setChecked(filtro.archivados);
    chkFacturacionesPendientes->setChecked(filtro.facturacionesPendientes);
    chkGarantizadosPendientes->setChecked(filtro.garantizadosPendientes);
    chkVencidos->setChecked(filtro.vencidos);
    chkMeses->setChecked(filtro.cantMesesAvisoVto != -1);
}

void TFFiltrosAlquileres::AAplicarFiltrosExecute()
{
    // A list without entries has no current data, and toInt() then gives 0.
    Filtro.idPropietario = DBLCPropietarios->currentData().toInt();
    Filtro.idInquilino = DBLCInquilinos->currentData().toInt();
    Filtro.idRecaudadora = DBLCRecaudadoras->currentData().toInt();
    Filtro.vigentes = chkVigentes->isChecked();
    Filtro.archivados = chkArchivados->isChecked();
    Filtro.facturacionesPendientes = chkFacturacionesPendientes->isChecked();
    Filtro.garantizadosPendientes = chkGarantizadosPendientes->isChecked();
    Filtro.vencidos = chkVencidos->isChecked();
    // The box only says on or off, with -1 as off; the number of months is the company's. A filter
    // that arrives with 2 while the parameter is 3 shows a ticked box and leaves with 3.
    Filtro.cantMesesAvisoVto = chkMeses->isChecked() ? ParametrosEmpresa.cantMesesAvisoVtoContrato : -1;
    accept();
}
