#include "Memoria.h"

#include <malloc.h>

namespace platform {

void TieniMemoriaLiberata()
{
    // Blocks up to 64 MB come from the heap rather than from a mapping of their own, and the heap's
    // top is given back only beyond 256 MB free: a document's buffers are reused, page after page.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

} // namespace platform
