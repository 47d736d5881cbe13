#include "base/Memoria.h"
#ifdef __GLIBC__
#include <malloc.h>
#endif

// Every statement allocates and frees working memory (the engine's sort and
// lookup tables, a page of rows, a result's values). The C library gives the
// top of its heap back to the system as soon as a little is free, and takes
// it again at the next statement, every page of it faulted in anew: for the
// short statements of a window or a settlement that costs several times the
// statement itself. Blocks up to a list's page are served from the heap, and
// up to 64 MB freed is kept for reuse.
void ConservarMemoriaLiberada()
{
#ifdef __GLIBC__
    static const bool hecho = [] {
        mallopt(M_MMAP_THRESHOLD, 8 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)hecho;
#endif
}
