// The file a benchmark run measures, the newline-count baseline over it, and the process's peak
// memory.
#include "bench/BenchFile.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace bench {
namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::strtoull(text, nullptr, 10);
}

BenchFile MakeBenchFile(SyntheticIfcKind kind) {
    BenchFile file;
    if (const char* given = std::getenv("LINTEL_BENCH_FILE"); given != nullptr && *given != '\0') {
        file.path = given;
    } else {
        const std::uint64_t megabytes = EnvNumber("LINTEL_BENCH_MB", 100);
        const std::uint64_t seed = EnvNumber("LINTEL_BENCH_SEED", 1);
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        const std::string name =
            kind == SyntheticIfcKind::Building ? "lintel-bench-building-" : "lintel-bench-";
        file.path = (folder /
                     (name + std::to_string(megabytes) + "mb-seed" + std::to_string(seed) + ".ifc"))
                        .string();
        SyntheticIfcStats stats;
        // The generator is deterministic, so a file left by an earlier run is rewritten only to
        // learn its instance count; that costs a second or two per 100 MB.
        if (!WriteSyntheticIfc(file.path, megabytes << 20, seed, &stats, kind)) {
            file.path.clear();
            return file;
        }
        file.instances = stats.instances;
    }
    std::error_code error;
    file.bytes = std::filesystem::file_size(file.path, error);
    if (error) {
        file.path.clear();
        return file;
    }
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (CountNewlines(file.path) < 0) {
            break;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    file.newlineSeconds = best;
    return file;
}

}  // namespace

const BenchFile& TheBenchFile(SyntheticIfcKind kind) {
    if (kind == SyntheticIfcKind::Building) {
        static const BenchFile building = MakeBenchFile(kind);
        return building;
    }
    static const BenchFile mix = MakeBenchFile(kind);
    return mix;
}

std::int64_t CountNewlines(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return -1;
    }
    constexpr std::size_t kBlock = 1 << 20;
    std::unique_ptr<char[]> block(new char[kBlock]);
    std::int64_t lines = 0;
    for (;;) {
        const ssize_t n = ::read(fd, block.get(), kBlock);
        if (n < 0) {
            lines = -1;
            break;
        }
        if (n == 0) {
            break;
        }
        const char* at = block.get();
        const char* end = at + n;
        while ((at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr) {
            ++lines;
            ++at;
        }
    }
    ::close(fd);
    return lines;
}

bool ResetPeakResident() {
    // Memory freed by an earlier benchmark goes back to the system first, so that the peak
    // starts from what the process really holds.
    malloc_trim(0);
    std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fputs("5", file) >= 0;
    return std::fclose(file) == 0 && written;
}

std::uint64_t PeakResidentBytes() {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr) {
        return 0;
    }
    char line[256];
    std::uint64_t kilobytes = 0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kilobytes = std::strtoull(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(file);
    return kilobytes * 1024;
}

}  // namespace bench
