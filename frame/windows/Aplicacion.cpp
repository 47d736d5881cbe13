#include "windows/Aplicacion.h"
#include "base/Fallos.h"
#include "db/Transaccion.h"
#include "widgets/Mensajes.h"
#include <QEvent>
#include <atomic>

namespace {
// A box waiting to be shown, or shown: later failures go to the log only.
std::atomic<bool> avisoPendiente{false};

void Atender(const char *clase, const QEvent *evento, const QString &texto)
{
    qCritical("Un error que ninguna ventana atendió llegó al programa (%s, evento %d); el programa sigue: %s", clase,
              evento ? int(evento->type()) : 0,
              qPrintable(QString(texto).replace(u'\r', u' ')));
    if (avisoPendiente.exchange(true)) return;
    QMetaObject::invokeMethod(
        qApp,
        [texto] {
            struct TLibre {
                ~TLibre() { avisoPendiente = false; }
            } libre;
            Mensajes::Error(texto);
        },
        Qt::QueuedConnection);
}
}

TAplicacion::TAplicacion(int &argc, char **argv) : QApplication(argc, argv) {}

QString TAplicacion::TextoDelFallo(const std::exception &e)
{
    // A save found stored, or whose outcome is not known, says so itself:
    // "could not" would not be true.
    if (dynamic_cast<const EGrabacionHecha *>(&e) || dynamic_cast<const EGrabacionIncierta *>(&e))
        return static_cast<const EZupel &>(e).Mensaje();
    if (const auto *z = dynamic_cast<const EZupel *>(&e)) return FalloDeOperacion(z->Mensaje());
    return FalloDeOperacion(QStringLiteral("Ocurrió un error interno del programa.\n\nDetalle técnico: ") + QString::fromUtf8(e.what()));
}

QString TAplicacion::TextoDelFallo() { return FalloDeOperacion(QStringLiteral("Ocurrió un error interno del programa.")); }

bool TAplicacion::notify(QObject *receptor, QEvent *evento)
{
    // Named before: the handler that failed may have deleted the receiver.
    const char *clase = receptor ? receptor->metaObject()->className() : "?";
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception &e) {
        Atender(clase, evento, TextoDelFallo(e));
    } catch (...) {
        Atender(clase, evento, TextoDelFallo());
    }
    return false;
}
