#pragma once
#include "base/CapaVentanas.h"
// The program's application object and its last guard. Qt does not let an
// exception pass through its event handling: one that a slot or an event
// handler lets out would end the program, and with it whatever the user had
// typed in every open window. Here it stops: it is logged (the program's
// log is Qt's, on the standard error or the system journal) and told in
// Spanish through the message service ("No se pudo realizar la operación."
// and the reason), and the program goes on with the next event.
//
// It is the last line only: a window still guards its own slots, since only
// it knows what failed and what to keep or undo. A transaction under way
// when the failure left is rolled back by its guard on the way out.
//
// The box is shown once the failing event is over (never in the middle of a
// paint or of the handler that failed), and one at a time: a failure that
// comes while one is waiting or shown is logged only.
#include <QApplication>

class TAplicacion : public QApplication {
public:
    TAplicacion(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;

    // What the user reads for a failure that reached the guard.
    static QString TextoDelFallo(const std::exception &e);
    static QString TextoDelFallo(); // a failure that is not an exception of the language's library
};
