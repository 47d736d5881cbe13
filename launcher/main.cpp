/*
 * Creates the QApplication and the launcher, and turns an EZupel that escapes into a message and
 * exit code 1.
 */
#include "base/Error.h"
#include "Launcher.h"
#include "widgets/Mensajes.h"
#include "TFUpdate.h"
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    try {
        TLauncher launcher;
        return EjecutarLauncher(launcher);
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return 1;
    }
}
