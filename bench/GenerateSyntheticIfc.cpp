// Command-line front of the synthetic file generator: writes a file of a given size and seed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/SyntheticIfc.h"

int main(int argc, char** argv) {
    bench::SyntheticIfcKind kind = bench::SyntheticIfcKind::Mix;
    if (argc > 1 && std::strcmp(argv[1], "--building") == 0) {
        kind = bench::SyntheticIfcKind::Building;
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: generate_synthetic_ifc [--building] OUT.ifc SIZE_MB [SEED]\n");
        return 2;
    }
    const std::uint64_t megabytes = std::strtoull(argv[2], nullptr, 10);
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    bench::SyntheticIfcStats stats;
    if (!bench::WriteSyntheticIfc(argv[1], megabytes << 20, seed, &stats, kind)) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %llu bytes, %llu instances, %.1f bytes per instance\n", argv[1],
                static_cast<unsigned long long>(stats.bytes),
                static_cast<unsigned long long>(stats.instances),
                stats.instances ? static_cast<double>(stats.bytes) / stats.instances : 0.0);
    return 0;
}
