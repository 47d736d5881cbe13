#include "widgets/CombosCatalogo.h"
#include "base/Funciones.h"
#include "widgets/ZupelControles.h"
#include <QComboBox>
#include <QStandardItemModel>

namespace {
// A lookup combo reads its key from a model column, so it gets a model of
// its own; the combo owns it and drops the one it had when given a new one.
void LlenarLista(TDBZupelLookupComboBox *combo, const TOpciones &opciones)
{
    auto *modelo = new QStandardItemModel(0, 2, combo);
    for (const TOpcion &o : opciones) {
        auto *id = new QStandardItem;
        id->setData(o.id, Qt::EditRole);
        modelo->appendRow({id, new QStandardItem(o.texto)});
    }
    combo->SetLista(modelo, 0, 1);
}
}

void LlenarCombo(QComboBox *combo, const TOpciones &opciones, const TOpciones &primeras, TEleccionCombo eleccion)
{
    if (auto *lista = qobject_cast<TDBZupelLookupComboBox *>(combo)) {
        LlenarLista(lista, primeras + opciones);
        return;
    }
    const QVariant previo = combo->currentData();
    combo->clear();
    for (const TOpcion &o : primeras) combo->addItem(o.texto, o.id);
    for (const TOpcion &o : opciones) combo->addItem(o.texto, o.id);
    switch (eleccion) {
    case TEleccionCombo::Primera:
        if (combo->count() > 0) combo->setCurrentIndex(0);
        break;
    case TEleccionCombo::Conservar: {
        const int i = combo->findData(previo);
        combo->setCurrentIndex(i >= 0 ? i : 0);
        break;
    }
    case TEleccionCombo::Ninguna:
        combo->setCurrentIndex(-1);
        break;
    }
}

QComboBox *ComboMeses(QWidget *padre)
{
    auto *combo = new QComboBox(padre);
    for (int m = 1; m <= 12; ++m) combo->addItem(MesEnLetras(m), m);
    return combo;
}
