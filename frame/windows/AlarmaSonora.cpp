/*
 * The loop is a chain of processes: each one that finishes starts the next while g_sonando holds
 * and it is still the one in g_proceso. A function given to Instalar bypasses all of this.
 */
#include "windows/AlarmaSonora.h"
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace {
AlarmaSonora::TReproductor g_reproductor;
QPointer<QProcess> g_proceso;
bool g_sonando = false;

QString Reproductor()
{
    for (const char *p : {"paplay", "aplay"}) {
        const QString ruta = QStandardPaths::findExecutable(QLatin1String(p));
        if (!ruta.isEmpty()) return ruta;
    }
    return {};
}

// One more turn of the loop while the alarm is on.
void Tocar(const QString &programa, const QString &archivo)
{
    auto *p = new QProcess;
    g_proceso = p;
    QObject::connect(p, &QProcess::finished, p, [p, programa, archivo] {
        p->deleteLater();
        // If Iniciar runs twice, the first process finds the second in g_proceso when it ends and
        // stops there, so a single chain goes on.
        if (g_sonando && g_proceso == p) Tocar(programa, archivo);
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p](QProcess::ProcessError e) {
        // A process that fails to start never emits finished, so it is deleted here and the loop
        // ends.
        if (e == QProcess::FailedToStart) p->deleteLater();
    });
    p->start(programa, {archivo});
}
}

void AlarmaSonora::Instalar(TReproductor reproductor) { g_reproductor = std::move(reproductor); }

void AlarmaSonora::Iniciar(const QString &archivo)
{
    if (g_reproductor) return g_reproductor(true, archivo);
    if (!QFileInfo::exists(archivo)) return;
    const QString programa = Reproductor();
    if (programa.isEmpty()) return;
    g_sonando = true;
    Tocar(programa, archivo);
}

void AlarmaSonora::Detener()
{
    if (g_reproductor) return g_reproductor(false, QString());
    // Cleared before the kill, because the killed process also emits finished, which would
    // otherwise start another turn.
    g_sonando = false;
    if (g_proceso) g_proceso->kill();
}
