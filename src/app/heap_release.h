#pragma once

namespace marvane {

// Hands the heap memory the program has freed back to the system. The C library keeps freed
// memory for later requests, so after loading a long track (whose file, parsed points and page
// script are freed at its end) the process would stay as large as at its peak. Does nothing where
// the C library offers no such call.
void release_free_heap();

// How long after a load its memory is handed back: the web engine frees its copies of the page
// script, and the map its first drawing's buffers, within a few seconds of the load's end.
inline constexpr int kHeapReleaseDelayMs = 3000;

} // namespace marvane
