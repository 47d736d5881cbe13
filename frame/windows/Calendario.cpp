#include "windows/Calendario.h"
#include <QCalendarWidget>
#include <QFontMetrics>
#include <QVBoxLayout>

TFCalendario::TFCalendario(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setObjectName(QStringLiteral("FCalendario"));
    SetTitulo(QStringLiteral("Calendario"));
    dtpCalendario = new QCalendarWidget(Cuerpo());
    dtpCalendario->setObjectName(QStringLiteral("dtpCalendario"));
    dtpCalendario->setSelectedDate(QDate::currentDate());
    dtpCalendario->setGridVisible(true);
    // Each column as wide as the longest day name in the program's locale
    // (bold, as the header draws it), so no heading is cut.
    QFont negrita = dtpCalendario->font();
    negrita.setBold(true);
    const QFontMetrics fm(negrita);
    int columna = fm.horizontalAdvance(QStringLiteral("00"));
    for (int dia = 1; dia <= 7; ++dia)
        columna = std::max(columna, fm.horizontalAdvance(dtpCalendario->locale().dayName(dia, QLocale::ShortFormat)));
    dtpCalendario->setMinimumWidth(8 * (columna + 12));
    auto *l = new QVBoxLayout(Cuerpo());
    l->addWidget(dtpCalendario);
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
}
