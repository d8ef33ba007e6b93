// The file a benchmark run measures, the newline-count baseline over it, and the process's peak
// memory.
#pragma once

#include <cstdint>
#include <string>

#include "bench/SyntheticIfc.h"

namespace bench {

// The exchange file of this run: LINTEL_BENCH_FILE when set, otherwise a synthetic file of
// LINTEL_BENCH_MB megabytes (default 100), seed LINTEL_BENCH_SEED (default 1) and the given kind,
// generated once into the temporary folder. Empty path when it cannot be written.
struct BenchFile {
    std::string path;
    std::uint64_t bytes = 0;
    std::uint64_t instances = 0;  // 0 when the file was given rather than generated
    double newlineSeconds = 0.0;  // best time of three newline counts over the whole file
};

// The file of this run for a kind of synthetic file, made on the first call.
const BenchFile& TheBenchFile(SyntheticIfcKind kind = SyntheticIfcKind::Mix);

// Counts the line feeds of a file with large block reads, as a line counter does; answers the
// count, or -1 when the file cannot be read.
std::int64_t CountNewlines(const std::string& path);

// Sets the process's peak resident memory back to its current resident memory (where the
// kernel allows it) and answers whether that worked.
bool ResetPeakResident();
// The peak resident memory of the process in bytes, 0 when unknown.
std::uint64_t PeakResidentBytes();

}  // namespace bench
