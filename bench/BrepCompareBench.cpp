// Benchmark of comparing two large placed B-reps vertex by vertex: a sheet of triangles whose
// side grows, compared with a copy that lists its vertices last first.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "brep/CManSolBRep.h"

namespace {

// A wavy sheet of side x side vertices 0.1 apart, two triangles to a grid square.
void FillSheet(CManSolBRep& brep, std::int32_t side, bool reversed) {
    const std::int32_t count = side * side;
    for (std::int32_t n = 0; n < count; ++n) {
        const std::int32_t k = reversed ? count - 1 - n : n;
        const double x = 0.1 * (k % side);
        const double y = 0.1 * (k / side);
        brep.vertices.Append({x, y, 0.3 * std::sin(1.7 * x) * std::cos(2.3 * y)});
    }
    auto slot = [&](std::int32_t row, std::int32_t column) {
        const std::int32_t k = row * side + column;
        return reversed ? count - 1 - k : k;
    };
    for (std::int32_t row = 0; row + 1 < side; ++row) {
        for (std::int32_t column = 0; column + 1 < side; ++column) {
            for (std::int32_t v : {slot(row, column), slot(row, column + 1), slot(row + 1, column)}) {
                brep.faceStream.Append(v);
            }
            brep.faceStream.Append(-2);
        }
    }
    brep.faceStream.Append(-3);
    brep.valid = 1;
}

void BM_CompareSheets(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    CManSolBRep a(1.0);
    FillSheet(a, side, false);
    CManSolBRep b(1.0);
    FillSheet(b, side, true);
    for (auto _ : state) benchmark::DoNotOptimize(a.IsEqual(b));
    state.SetComplexityN(static_cast<std::int64_t>(side) * side);
}
BENCHMARK(BM_CompareSheets)->RangeMultiplier(2)->Range(16, 256)->Complexity();

}  // namespace

BENCHMARK_MAIN();
