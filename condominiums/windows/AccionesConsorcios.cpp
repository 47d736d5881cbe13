#include "condominiums/windows/AccionesConsorcios.h"
#include "base/Error.h"
#include "widgets/FormBase.h"
#include "widgets/Mensajes.h"
#include <exception>

bool AccionesConsorcios::Intentar(const std::function<void()> &accion)
{
    const QString prefijo = QStringLiteral("No se pudo realizar la operación.\r");
    try {
        accion();
        return true;
    } catch (const EValidacion &e) {
        TFFormBase::MostrarErrores(e.Lineas());
    } catch (const EZupel &e) {
        Mensajes::Error(prefijo + e.Mensaje());
    } catch (const std::exception &e) {
        Mensajes::Error(prefijo + QString::fromUtf8(e.what()));
    } catch (...) {
        Mensajes::Error(prefijo + QStringLiteral("Error desconocido."));
    }
    return false;
}
