// The heap of a starting process, made ready in one go instead of a page at a time.
#pragma once

#include <cstddef>

namespace platform {

// Sets the heap's thresholds for a desktop program (pieces of up to 4 MiB, a window's image
// among them, come from the heap; up to 16 MiB of freed heap is kept for reuse) and maps the
// next `bytes` of it at once. A page the heap maps on first touch costs a fault each; on some
// virtual machines a fault costs ten times what mapping the same page with others does, and a
// start touches some thousands of them. Changes nothing but timing: a system that cannot map in
// advance leaves the pages to their first touch as before.
void prepareStartHeap(std::size_t bytes);

} // namespace platform
