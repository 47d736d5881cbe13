#pragma once
// The calendar dialog of the main window: a month calendar showing today;
// it changes nothing.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QCalendarWidget;

class TFCalendario : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFCalendario(QWidget *parent = nullptr);
    QCalendarWidget *dtpCalendario;
};
