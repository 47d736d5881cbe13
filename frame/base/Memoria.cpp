#include "base/Memoria.h"
#include <algorithm>
#include <climits>
#include <mutex>
#ifdef __GLIBC__
#include <malloc.h>
#endif

// Every statement allocates and frees working memory (the engine's sort and
// lookup tables, a page of rows, a result's values). The C library gives the
// top of its heap back to the system as soon as a little is free, and takes
// it again at the next statement, every page of it faulted in anew: for the
// short statements of a window or a settlement that costs several times the
// statement itself. Blocks up to a list's page are served from the heap, and
// up to 64 MB freed is kept for reuse, plus what holders of more have asked
// to keep for their next filling (a list of a million rows holds hundreds of
// MB: given back and faulted in again at every reading, its pages cost more
// than reading its rows).
namespace {
constexpr long long Conservado = 64LL * 1024 * 1024;
std::mutex mutex;
long long retenido = 0;

void AplicarUmbral()
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, int(std::min<long long>(Conservado + retenido, INT_MAX)));
#endif
}
}

void ConservarMemoriaLiberada()
{
#ifdef __GLIBC__
    static const bool hecho = [] {
        mallopt(M_MMAP_THRESHOLD, 8 * 1024 * 1024);
        std::lock_guard l(mutex);
        AplicarUmbral();
        return true;
    }();
    (void)hecho;
#endif
}

void RetenerMemoriaLiberada(long long bytes)
{
    if (bytes <= 0) return;
    ConservarMemoriaLiberada();
    std::lock_guard l(mutex);
    retenido += bytes;
    AplicarUmbral();
}

void SoltarMemoriaRetenida(long long bytes)
{
    if (bytes <= 0) return;
    std::lock_guard l(mutex);
    retenido = std::max(0LL, retenido - bytes);
    AplicarUmbral();
}
