/*
 * Runs window actions behind one set of exception handlers and formats the amounts and dates the
 * windows show.
 */
#include "condominiums/windows/AccionesConsorcios.h"
#include "base/Fallos.h"
#include "base/Error.h"
#include "widgets/FormBase.h"
#include "widgets/Mensajes.h"
#include "base/Funciones.h"
#include <exception>

bool AccionesConsorcios::Intentar(const std::function<void()> &accion)
{
    const QString prefijo = FalloDeOperacion();
    try {
        accion();
        return true;
    } catch (const EValidacion &e) {
        // Validation failures go out as separate lines, without the prefix the other messages
        // carry.
        TFFormBase::MostrarErrores(e.Lineas());
    } catch (const EZupel &e) {
        Mensajes::Error(prefijo + e.Mensaje());
    } catch (const std::exception &e) {
        Mensajes::Error(prefijo + QString::fromUtf8(e.what()));
    } catch (...) {
        // Catches whatever is not a std::exception, so nothing thrown by the action escapes.
        Mensajes::Error(prefijo + QStringLiteral("Error desconocido."));
    }
    // Reached only after a handler ran, so false means the user was already told.
    return false;
}

QString AccionesConsorcios::Texto(Currency c) { return FormatearImporte(c, 2); }
QString AccionesConsorcios::Fecha(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
