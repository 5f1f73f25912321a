// The benchmarks' way to measure in a process of their own (bench/): a benchmark runs itself
// again as `self --measure ARGUMENT`, so that the child's peak resident memory belongs to what it
// measures alone, and reads back the "name value" lines the child prints.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

// The figures `self --measure argument` printed, by name, in the order printed; empty when the
// child could not be started.
std::vector<std::pair<std::string, double>> childFigures(const char* self,
                                                         const std::string& argument);

}  // namespace bench
