#pragma once
// How the process keeps its heap. Printing a label builds and frees the same large buffers page after
// page; by default the C library hands such memory back to the system at every free and maps it again
// at the next page, which costs more than drawing the label. The station keeps it instead: its memory
// stays flat at the size one document needs.

namespace platform {

// Sets the C library's heap to keep freed memory for reuse. Called once at start, before any printing.
void TieniMemoriaLiberata();

} // namespace platform
