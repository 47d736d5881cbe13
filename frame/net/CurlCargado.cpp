/*
 * Opens libcurl at run time and fills the table of function pointers behind the Curl wrappers.
 * Cargada guards the shared table: the first caller loads it through Cargar under a lock, and
 * later callers get it without locking.
 */
#include "net/CurlCargado.h"
#include "base/Error.h"
#include <dlfcn.h>
#include <atomic>
#include <mutex>

namespace {
// The library's soname: the ABI this program was built against.
constexpr const char *Biblioteca = "libcurl.so.4";

// Missing names are gathered instead of stopping at the first, so the error lists them together.
template <class F> void Tomar(void *lib, F &destino, const char *nombre, QString &faltan)
{
    destino = reinterpret_cast<F>(dlsym(lib, nombre));
    if (!destino) faltan += (faltan.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(nombre);
}

Curl::TApi Cargar()
{
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails at loading and not
    // in mid-transfer.
    void *lib = dlopen(Biblioteca, RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        throw EZupel(QStringLiteral("No se pudo cargar la biblioteca de red %1 (%2). Instálela para enviar correo, "
                                    "transferir archivos o descargar.")
                         .arg(QString::fromLatin1(Biblioteca), QString::fromLocal8Bit(dlerror())));
    Curl::TApi a{};
    QString faltan;
// TOMAR(easy_init) looks up "curl_easy_init" and stores it in a.easy_init.
#define TOMAR(f) Tomar(lib, a.f, "curl_" #f, faltan)
    TOMAR(global_init); TOMAR(easy_init); TOMAR(easy_setopt); TOMAR(easy_perform); TOMAR(easy_getinfo);
    TOMAR(easy_cleanup); TOMAR(easy_strerror); TOMAR(slist_append); TOMAR(slist_free_all);
    TOMAR(multi_init); TOMAR(multi_add_handle); TOMAR(multi_remove_handle); TOMAR(multi_perform);
    TOMAR(multi_poll); TOMAR(multi_info_read); TOMAR(multi_cleanup); TOMAR(multi_strerror);
    TOMAR(mime_init); TOMAR(mime_addpart); TOMAR(mime_data); TOMAR(mime_type); TOMAR(mime_encoder);
    TOMAR(mime_filename); TOMAR(mime_filedata); TOMAR(mime_free);
#undef TOMAR
    if (!faltan.isEmpty())
        throw EZupel(QStringLiteral("La biblioteca de red %1 instalada es demasiado antigua: le falta %2.")
                         .arg(QString::fromLatin1(Biblioteca), faltan));
    a.global_init(CURL_GLOBAL_DEFAULT);
    return a; // the library stays loaded for the life of the process
}
}

const Curl::TApi &Curl::Cargada()
{
    // A failed load is not remembered: the next transfer tries again (the
    // user may have installed the library meanwhile).
    static std::mutex m;
    static TApi api{};
    // Set with release after the table is filled and read with acquire, so a thread that sees true
    // also sees the complete table.
    static std::atomic<bool> cargada{false};
    if (cargada.load(std::memory_order_acquire)) return api;
    std::lock_guard<std::mutex> l(m);
    // Checked again because another thread may have finished loading while this one waited for the
    // lock.
    if (!cargada.load(std::memory_order_relaxed)) {
        api = Cargar();
        cargada.store(true, std::memory_order_release);
    }
    return api;
}
