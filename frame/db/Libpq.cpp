/*
 * Loads libpq and fills one pointer per name in HALVORIN_FUNCIONES_LIBPQ, the list that also
 * declares the fields, so a name added there is looked up too.
 */
#include "db/Libpq.h"
#include "base/Error.h"
#include <QLibrary>
#include <type_traits>

namespace {
Libpq::TFunciones Cargar()
{
    QLibrary biblioteca(QStringLiteral("pq"), 5);
    if (!biblioteca.load())
        throw EZupel(QStringLiteral("No se pudo cargar la biblioteca del servidor de base de datos: %1").arg(biblioteca.errorString()));
    Libpq::TFunciones f;
    bool falta = false;
    // `falta` stays true after one missing name, so a partly filled table is never returned.
    const auto buscar = [&](auto &puntero, const char *nombre) {
        puntero = reinterpret_cast<std::remove_reference_t<decltype(puntero)>>(biblioteca.resolve(nombre));
        falta = falta || !puntero;
    };
#define HALVORIN_LIBPQ_BUSCAR(n) buscar(f.n, #n);
    HALVORIN_FUNCIONES_LIBPQ(HALVORIN_LIBPQ_BUSCAR)
#undef HALVORIN_LIBPQ_BUSCAR
    if (falta) throw EZupel(QStringLiteral("La biblioteca del servidor de base de datos no tiene las funciones que el programa usa."));
    // The pointers outlive `biblioteca`: destroying a QLibrary does not unload the library.
    return f;
}
}

// A failed load is tried again on the next call (the static is left unset).
const Libpq::TFunciones &Libpq::Funciones()
{
    static const TFunciones f = Cargar();
    return f;
}
