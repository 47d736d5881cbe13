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

void TTiraTotales::Mostrar(const TConsultaLista &lista, const QString &columna)
{
    try {
        const TotalesInforme::TTextos t = TotalesInforme::Textos(TotalesInforme::Sobre(lista.Plantilla(), columna, lista.Conexion()));
        LTotal->setText(t.total);
        LCantidad->setText(t.cantidad);
        LPromedio->setText(t.promedio);
    } catch (const EZupel &e) {
        for (QLabel *l : {LTotal, LCantidad, LPromedio}) l->clear();
        Mensajes::Error(e.Mensaje());
    }
}
