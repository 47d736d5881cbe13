#include "widgets/Guardado.h"
#include "base/Fallos.h"
#include "base/Error.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "widgets/Mensajes.h"

void Guardado::InformarError(const std::exception &e)
{
    if (const auto *v = dynamic_cast<const EValidacion *>(&e)) {
        Mensajes::ListaErrores(v->Lineas());
        return;
    }
    // Whether it was stored is not known: "could not" would not be true.
    if (const auto *i = dynamic_cast<const EGrabacionIncierta *>(&e)) {
        Mensajes::Error(i->Mensaje());
        return;
    }
    Mensajes::Error(FalloDeOperacion(e));
}

namespace {
// Runs `f`; a failure is told and answers false. A save found already
// stored is told so, and the window is left to show it.
bool IntentarGuardar(const std::function<void()> &f, const Guardado::TTrasGuardar &tras)
{
    try {
        f();
    } catch (const EGrabacionHecha &h) {
        Mensajes::Informacion(h.Mensaje());
        if (tras.yaGuardada) tras.yaGuardada(h.Constancia());
        return false;
    } catch (const std::exception &e) {
        Guardado::InformarError(e);
        return false;
    }
    return true;
}
}

bool Guardado::Intentar(const std::function<void()> &accion) { return IntentarGuardar(accion, {}); }

bool Guardado::Averiguar(TGrabacionUnica &g, const TTrasGuardar &tras)
{
    return IntentarGuardar([&g] { g.Averiguar(); }, tras);
}

bool Guardado::Guardar(const std::function<void()> &guardar, const TTrasGuardar &tras)
{
    if (!IntentarGuardar(guardar, tras)) return false;
    if (tras.recargar) Releer(tras.recargar, true);
    if (!tras.aviso.isEmpty()) Mensajes::Informacion(tras.aviso);
    return true;
}

bool Guardado::GuardarEnTransaccion(const std::function<void()> &guardar, const TTrasGuardar &tras)
{
    return Guardar(
        [&] {
            TTransaccion t;
            guardar();
            t.Confirmar();
        },
        tras);
}

bool Guardado::GuardarUnaVez(TGrabacionUnica &g, const std::function<void()> &guardar,
                             const std::function<TConstancia()> &constancia, const TTrasGuardar &tras)
{
    // Found out first, outside the transaction: a connection still lost
    // says the outcome is unknown, not that nothing was saved now.
    if (!Averiguar(g, tras)) return false;
    return Guardar(
        [&] {
            TTransaccion t;
            t.UnaSolaVez(g, constancia);
            guardar();
            t.Confirmar();
        },
        tras);
}

void Guardado::TrasGuardar(const std::function<void()> &paso)
{
    try {
        paso();
        return;
    } catch (const EZupel &) {
        const QSqlDatabase db = QSqlDatabase::database(TDM::NombreConexion, false);
        if (db.isOpen() || !TDM::VolverAConectar(db)) throw;
    }
    paso();
}

bool Guardado::Releer(const std::function<void()> &leer, bool guardada)
{
    // A save that failed on a lost connection: trying to connect again now
    // would keep the user waiting for nothing more to tell.
    if (!guardada && !QSqlDatabase::database(TDM::NombreConexion, false).isOpen()) return false;
    try {
        TrasGuardar(leer);
        return true;
    } catch (const std::exception &e) {
        if (guardada)
            Mensajes::Error(QStringLiteral("La operación quedó guardada, pero no se pudo volver a leer lo que muestra la ventana: "
                                           "puede mostrar datos anteriores.\nMotivo: ") + MotivoDe(e));
        else qWarning("No se pudo volver a leer la ventana tras una grabación fallida: %s", e.what());
    } catch (...) {
        if (guardada) Mensajes::Error(QStringLiteral("La operación quedó guardada, pero no se pudo volver a leer lo que muestra la ventana."));
    }
    return false;
}
