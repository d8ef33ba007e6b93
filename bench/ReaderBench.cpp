// Benchmarks of the reader and writer on one exchange file: parse, read, validate, write, swap.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/BenchFile.h"
#include "entities/IFC151Exchange.h"
#include "step/file/IFC_File.h"
#include "step/file/IFC_Report.h"
#include "step/write/IFC_HeaderEntities.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock and CPU seconds, added up over the measured runs. The CPU time is the process's,
// which on a busy machine says more than the wall clock.
struct Seconds {
    double wall = 0.0;
    double cpu = 0.0;
};

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class Stopwatch {
public:
    void Start() {
        wallStart_ = Clock::now();
        cpuStart_ = ProcessCpuSeconds();
    }
    void Stop() {
        total_.wall += std::chrono::duration<double>(Clock::now() - wallStart_).count();
        total_.cpu += ProcessCpuSeconds() - cpuStart_;
    }
    const Seconds& Total() const { return total_; }

private:
    Clock::time_point wallStart_;
    double cpuStart_ = 0.0;
    Seconds total_;
};

double RusageSeconds(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// One run of the system's line counter over the file, started without a shell so that the path
// is never interpreted; negative times when it cannot be run.
Seconds LineCounterSeconds(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0x1 /* O_WRONLY */, 0);
    std::string program = "wc";
    std::string option = "-l";
    std::string file = path;
    char* argv[] = {program.data(), option.data(), file.data(), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    int status = 0;
    rusage usage{};
    const bool ran = posix_spawnp(&child, "wc", &actions, nullptr, argv, environ) == 0 &&
                     wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    const std::chrono::duration<double> took = Clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!ran) {
        return {-1.0, -1.0};
    }
    return {took.count(), RusageSeconds(usage)};
}

// The best wall and CPU times of three line-counter runs, measured once per process; the
// in-process newline count stands in when the line counter cannot be run.
const Seconds& BaselineSeconds() {
    static const Seconds seconds = [] {
        const bench::BenchFile& file = bench::TheBenchFile();
        Seconds best{-1.0, -1.0};
        for (int run = 0; run < 3; ++run) {
            const Seconds s = LineCounterSeconds(file.path);
            if (s.wall > 0 && (best.wall < 0 || s.wall < best.wall)) best.wall = s.wall;
            if (s.cpu > 0 && (best.cpu < 0 || s.cpu < best.cpu)) best.cpu = s.cpu;
        }
        if (best.wall <= 0) best.wall = file.newlineSeconds;
        if (best.cpu <= 0) best.cpu = best.wall;
        return best;
    }();
    return seconds;
}

// Messages of the measured runs go to a private log that is emptied after every run.
IFC_MessageLog& QuietLog() {
    static IFC_MessageLog log;
    IFC_SetMessageLog(&log);
    IFC_MessageHook = nullptr;
    return log;
}

// Skips the benchmark when there is no file to read.
bool Prepare(benchmark::State& state) {
    IFC_InstallIfc151Exchange();
    const bench::BenchFile& file = bench::TheBenchFile();
    if (file.path.empty()) {
        state.SkipWithError("no benchmark file: set LINTEL_BENCH_FILE or a writable TMPDIR");
        return false;
    }
    BaselineSeconds();
    return true;
}

// Sets the rates, the peak memory and the times relative to the line counter (wall clock and
// CPU). `seconds` is the measured time of all iterations together.
void Report(benchmark::State& state, std::uint64_t bytesPerRun, std::uint64_t instancesPerRun,
            const Seconds& seconds, std::uint32_t errors) {
    const auto runs = static_cast<double>(state.iterations());
    const bench::BenchFile& file = bench::TheBenchFile();
    state.SetBytesProcessed(static_cast<std::int64_t>(bytesPerRun * state.iterations()));
    state.counters["instances/s"] = benchmark::Counter(static_cast<double>(instancesPerRun) * runs,
                                                       benchmark::Counter::kIsRate);
    const double peak = static_cast<double>(bench::PeakResidentBytes());
    state.counters["peak_MB"] = peak / (1 << 20);
    state.counters["peak/file"] = peak / static_cast<double>(file.bytes);
    state.counters["x_wc-l"] = seconds.wall / runs / BaselineSeconds().wall;
    state.counters["x_wc-l_cpu"] = seconds.cpu / runs / BaselineSeconds().cpu;
    state.counters["errors"] = errors;
}

void WriteModel(IFC_File& model, const std::string& path) {
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    model.GetFileName(fileName);
    model.GetFileDescription(description);
    model.Write(path.c_str(), 0, fileName, description, false, false);
}

std::string TempPath(const char* name) {
    std::error_code error;
    return (std::filesystem::temp_directory_path(error) / name).string();
}

void BM_LineCount(benchmark::State& state) {
    if (!Prepare(state)) return;
    const bench::BenchFile& file = bench::TheBenchFile();
    bench::ResetPeakResident();
    Stopwatch watch;
    std::int64_t lines = 0;
    for (auto _ : state) {
        watch.Start();
        lines = bench::CountNewlines(file.path);
        watch.Stop();
    }
    state.counters["wc-l_s"] = BaselineSeconds().wall;
    state.counters["wc-l_cpu_s"] = BaselineSeconds().cpu;
    Report(state, file.bytes, static_cast<std::uint64_t>(lines), watch.Total(), 0);
}

void BM_Parse(benchmark::State& state) {
    if (!Prepare(state)) return;
    const bench::BenchFile& file = bench::TheBenchFile();
    IFC_MessageLog& log = QuietLog();
    bench::ResetPeakResident();
    Stopwatch watch;
    std::uint64_t records = 0;
    std::uint32_t errors = 0;
    for (auto _ : state) {
        watch.Start();
        IFC_Parser parser;
        records = 0;
        if (parser.Open(file.path.c_str())) {
            while (parser.NextRecord() != nullptr) {
                ++records;
            }
        }
        parser.Finish();
        watch.Stop();
        errors = log.ErrorCount();
        log.Clear();
    }
    Report(state, file.bytes, records, watch.Total(), errors);
}

// A whole read: every record built, every attribute decoded, references resolved, and the model
// validated as every read does. With `validateAgain` the model is validated once more.
void ReadFile(benchmark::State& state, std::uint32_t low, std::uint32_t high, bool validateAgain) {
    if (!Prepare(state)) return;
    const bench::BenchFile& file = bench::TheBenchFile();
    IFC_MessageLog& log = QuietLog();
    const std::string swapPath = TempPath("lintel-bench.swap");
    bench::ResetPeakResident();
    Stopwatch watch;
    std::uint64_t instances = 0;
    std::uint32_t errors = 0;
    for (auto _ : state) {
        watch.Start();
        {
            IFC_File model(low != 0 ? swapPath.c_str() : nullptr, low, high);
            model.Read(file.path.c_str(), false);
            if (validateAgain) {
                model.Validate();
            }
            instances = model.Count();
        }
        watch.Stop();
        errors = log.ErrorCount();
        log.Clear();
    }
    std::filesystem::remove(swapPath);
    Report(state, file.bytes, instances, watch.Total(), errors);
}

void BM_Read(benchmark::State& state) { ReadFile(state, 0, 0, false); }

void BM_ReadValidate(benchmark::State& state) { ReadFile(state, 0, 0, true); }

// The store may keep about an eighth of the file's size resident and swaps out the rest.
void BM_ReadUnderBudget(benchmark::State& state) {
    const std::uint64_t bytes = bench::TheBenchFile().bytes;
    const auto low = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes / 16, 0x7FFFFFFF));
    const auto high = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes / 8, 0xFFFFFFFF));
    ReadFile(state, low, high, false);
}

void BM_Write(benchmark::State& state) {
    if (!Prepare(state)) return;
    const bench::BenchFile& file = bench::TheBenchFile();
    IFC_MessageLog& log = QuietLog();
    IFC_File model;
    model.Read(file.path.c_str(), false);
    log.Clear();
    const std::string out = TempPath("lintel-bench-written.ifc");
    bench::ResetPeakResident();
    Stopwatch watch;
    std::uint64_t written = 0;
    std::uint32_t errors = 0;
    for (auto _ : state) {
        watch.Start();
        WriteModel(model, out);
        watch.Stop();
        std::error_code error;
        written = std::filesystem::file_size(out, error);
        errors = log.ErrorCount();
        log.Clear();
    }
    std::filesystem::remove(out);
    Report(state, written, model.Count(), watch.Total(), errors);
}

}  // namespace

BENCHMARK(BM_LineCount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadValidate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadUnderBudget)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
