#include "windows/Calendario.h"
#include <QCalendarWidget>
#include <QVBoxLayout>

TFCalendario::TFCalendario(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setObjectName(QStringLiteral("FCalendario"));
    SetTitulo(QStringLiteral("Calendario"));
    dtpCalendario = new QCalendarWidget(Cuerpo());
    dtpCalendario->setObjectName(QStringLiteral("dtpCalendario"));
    dtpCalendario->setSelectedDate(QDate::currentDate());
    dtpCalendario->setGridVisible(true);
    auto *l = new QVBoxLayout(Cuerpo());
    l->addWidget(dtpCalendario);
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
}
