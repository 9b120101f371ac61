#pragma once
// Heap allocation counting for benchmarks: the benchmark programs replace the global operator
// new, and a benchmark reads the count before and after the code it measures.

#include <cstdint>

namespace bench {

// Calls of any operator new since the program started (all threads).
uint64_t AllocationCount();

}  // namespace bench
