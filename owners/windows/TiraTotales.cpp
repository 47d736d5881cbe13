/*
 * Hides the labels already in a report panel and shows three totals there instead. Mostrar works
 * them out through TotalesInforme::Sobre, MostrarDeLasFilas takes them from the list's first row,
 * and both end in Poner, which turns them into text. The labels are children of the panel, so Qt
 * deletes them with it and they must not be used afterwards.
 */
#include "owners/windows/TiraTotales.h"
#include "owners/rules/TotalesInforme.h"
#include "base/Error.h"
#include "db/ConsultaLista.h"
#include "widgets/Mensajes.h"
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

TTiraTotales::TTiraTotales(QFrame *panel)
{
    // Runs before the new labels exist; later it would hide those too, as they are also direct
    // children of the panel.
    for (QLabel *l : panel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) l->hide();
    auto *fila = new QHBoxLayout;
    LTotal = new QLabel(QStringLiteral("0,00"), panel);
    LCantidad = new QLabel(QStringLiteral("0"), panel);
    LPromedio = new QLabel(QStringLiteral("0,00"), panel);
    for (auto [titulo, valor] : {std::pair{"Total:", LTotal}, std::pair{"Cantidad:", LCantidad}, std::pair{"Promedio:", LPromedio}}) {
        fila->addWidget(new QLabel(QString::fromUtf8(titulo), panel));
        fila->addWidget(valor);
        fila->addSpacing(16);
    }
    fila->addStretch(1);
    if (auto *l = qobject_cast<QBoxLayout *>(panel->layout())) l->addLayout(fila);
}

void TTiraTotales::Poner(const TotalesInforme::TTotales &totales)
{
    const TotalesInforme::TTextos t = TotalesInforme::Textos(totales);
    LTotal->setText(t.total);
    LCantidad->setText(t.cantidad);
    LPromedio->setText(t.promedio);
}

void TTiraTotales::MostrarDeLasFilas(const TConsultaLista &lista, const QString &total, const QString &cantidad)
{
    // An empty list has no row 0 to read, so default totals are shown.
    if (lista.EstaVacia()) return Poner({});
    Poner(TotalesInforme::EnLasFilas(lista.Valor(0, total), lista.Valor(0, cantidad)));
}

void TTiraTotales::Mostrar(const TConsultaLista &lista, const QString &columna)
{
    try {
        Poner(TotalesInforme::Sobre(lista.Plantilla(), columna, lista.Conexion()));
    } catch (const EZupel &e) {
        for (QLabel *l : {LTotal, LCantidad, LPromedio}) l->clear();
        Mensajes::Error(e.Mensaje());
    }
}
