// CPU time used by the calling thread, for measuring what a frame costs the main thread
// (the GPU driver's own threads are not counted).
#pragma once

namespace solvane {

double thread_cpu_seconds();

}  // namespace solvane
