// Benchmarks of the whole import and export as a user meets them: the add-on opens the file into
// a fresh project of the stand-in host (read, translation, host elements, library parts) and
// saves the project again with method 4 (options dialog) and method 5 (none). Each reports bytes
// and elements per second, the peak resident memory, and its time and peak relative to a whole
// read of the same file measured once in the same run.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/BenchFile.h"
#include "bench/RepeatedBuildings.h"
#include "entities/IFC151Exchange.h"
#include "exchange/file/RecordDigest.h"
#include "platform/harness/StandInAddOn.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"
#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"
#include "step/file/IFC_File.h"
#include "step/file/IFC_Report.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int16_t kMethodOpen = 1;

// The whole building these benchmarks open: every kind of element the translators import.
const bench::BenchFile& TheFile() { return bench::TheBenchFile(bench::SyntheticIfcKind::Building); }

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The process's CPU time, which on a busy machine says more than the wall clock.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wall-clock and CPU seconds, added up over the measured runs.
struct Took {
    double wall = 0.0;
    double cpu = 0.0;
};

template <class Run>
void Measure(Took& took, Run run) {
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    run();
    took.wall += Seconds(start);
    took.cpu += ProcessCpuSeconds() - cpuStart;
}

// One whole read of the file by the toolkit: its time and peak, the measure of the others.
struct ReadMeasure {
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    double peakBytes = 0.0;
};

ReadMeasure MeasureRead() {
    IFC_InstallIfc151Exchange();
    static IFC_MessageLog log;
    IFC_SetMessageLog(&log);
    IFC_MessageHook = nullptr;
    bench::ResetPeakResident();
    ReadMeasure m;
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    {
        IFC_File model;
        model.Read(TheFile().path.c_str(), false);
        m.seconds = Seconds(start);
        m.cpuSeconds = ProcessCpuSeconds() - cpuStart;
        m.peakBytes = static_cast<double>(bench::PeakResidentBytes());
    }
    log.Clear();
    return m;
}

// The read is measured in a child process: the toolkit keeps the memory of its values for reuse
// until the process ends, and the add-on reads with its own copy of the toolkit, so a read in
// this process would leave memory that no later open reuses and that would count in its peak.
// Measured here when no child can be made.
const ReadMeasure& TheRead() {
    static const ReadMeasure measure = [] {
        int channel[2];
        if (::pipe(channel) != 0) return MeasureRead();
        const pid_t child = ::fork();
        if (child < 0) {
            ::close(channel[0]);
            ::close(channel[1]);
            return MeasureRead();
        }
        if (child == 0) {
            ::close(channel[0]);
            const ReadMeasure m = MeasureRead();
            const bool sent = ::write(channel[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
            ::_exit(sent ? 0 : 1);
        }
        ::close(channel[1]);
        ReadMeasure m;
        const bool received = ::read(channel[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return received ? m : MeasureRead();
    }();
    return measure;
}

// The add-on beside this program as the benchmarks load it: Lintel's build with the seam that
// turns the noting of the digests off (bench/NotingSeam.cpp), which notes them unless told not
// to.
constexpr const char* kAddOnLibrary = "libLintelNotingSeam.so";

// The add-on beside this program, loaded and started once, and the project it works in. The
// project's library lies in a folder of this process, so the generated library parts are made and
// saved as in a user's open.
class AddOnRoad {
public:
    AddOnRoad() = default;
    ~AddOnRoad() {
        std::error_code ignored;
        std::filesystem::remove_all(library_, ignored);
    }
    bool Ready() const { return addOn_.Ready(); }

    // A fresh project, as after "New", with an empty library folder.
    void NewProject() {
        std::error_code error;
        std::filesystem::remove_all(library_, error);
        std::filesystem::create_directories(library_, error);
        addOn_.NewProject();
        addOn_.Host().State().ResetPart<HostLibrary>();
    }
    std::int32_t Call(std::int16_t method, const std::string& path) {
        return addOn_.Call(method, path);
    }
    std::int64_t ElementCount() {
        const HostProject& project = addOn_.Host().State().Part<HostProject>();
        std::int64_t count = 0;
        for (std::int32_t type : project.elements.Types()) count += project.elements.Count(type);
        return count;
    }

private:
    // The library folder of this process, made the host's before the add-on starts.
    static std::filesystem::path LibraryFolder() {
        std::error_code error;
        std::filesystem::path folder = std::filesystem::temp_directory_path(error) /
                                       ("lintel-bench-library-" + std::to_string(getpid()));
        Portway::SetSpecialFolder(kIOSpecialLibraryParts, folder.c_str());
        return folder;
    }

    std::filesystem::path library_ = LibraryFolder();
    StandInAddOn addOn_{kAddOnLibrary};
};

AddOnRoad& Road() {
    static AddOnRoad road;
    return road;
}

bool Prepare(benchmark::State& state) {
    if (TheFile().path.empty()) {
        state.SkipWithError("no benchmark file: set LINTEL_BENCH_FILE or a writable TMPDIR");
        return false;
    }
    TheRead();
    if (!Road().Ready()) {
        state.SkipWithError("the add-on cannot be loaded from beside the program");
        return false;
    }
    return true;
}

void Report(benchmark::State& state, std::uint64_t bytes, std::int64_t elements, const Took& took) {
    const auto runs = static_cast<double>(state.iterations());
    const double peak = static_cast<double>(bench::PeakResidentBytes());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["elements/s"] =
        benchmark::Counter(static_cast<double>(elements) * runs, benchmark::Counter::kIsRate);
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["peak_MB"] = peak / (1 << 20);
    state.counters["peak/file"] = peak / static_cast<double>(TheFile().bytes);
    state.counters["peak/read"] = peak / TheRead().peakBytes;
    state.counters["x_read"] = took.wall / runs / TheRead().seconds;
    state.counters["x_read_cpu"] = took.cpu / runs / TheRead().cpuSeconds;
    state.counters["read_s"] = TheRead().seconds;
}

void BM_Open(benchmark::State& state) {
    if (!Prepare(state)) return;
    AddOnRoad& road = Road();
    bench::ResetPeakResident();
    Took took;
    std::int64_t elements = 0;
    for (auto _ : state) {
        road.NewProject();
        Measure(took, [&] { road.Call(kMethodOpen, TheFile().path); });
        elements = road.ElementCount();
    }
    Report(state, TheFile().bytes, elements, took);
}

// Saves the opened project with the method of the benchmark's argument.
void BM_Save(benchmark::State& state) {
    if (!Prepare(state)) return;
    AddOnRoad& road = Road();
    road.NewProject();
    road.Call(kMethodOpen, TheFile().path);
    const std::int64_t elements = road.ElementCount();
    std::error_code error;
    const std::string out =
        (std::filesystem::temp_directory_path(error) / "lintel-bench-saved.ifc").string();
    bench::ResetPeakResident();
    Took took;
    std::uint64_t written = 0;
    for (auto _ : state) {
        Measure(took, [&] { road.Call(static_cast<std::int16_t>(state.range(0)), out); });
        written = std::filesystem::file_size(out, error);
    }
    std::filesystem::remove(out, error);
    Report(state, written, elements, took);
}

// A file of one wall along X whose openings, 1 m wide every 1.5 m, each hold a window: the
// openings of one wall as the host chains them. Written once per count into the temporary
// folder; empty when it cannot be written.
std::string WallOpeningsFile(std::int64_t openings) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::temp_directory_path(error) /
                                       ("lintel-bench-wall-openings-" + std::to_string(openings) +
                                        "-" + std::to_string(getpid()) + ".ifc");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return std::string();
    const auto id = [](const char* kind, std::int64_t number) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%0*lld", kind, static_cast<int>(22 - std::strlen(kind)),
                      static_cast<long long>(number));
        return std::string(text);
    };
    std::fprintf(
        file,
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('one wall of many windows'),'2;1');\n"
        "FILE_NAME('wall-openings.ifc','2026-01-01T00:00:00',('bench'),('bench'),"
        "'generated','bench','none');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n"
        "#1=IFCOWNERHISTORY(1,1,'BENCH',$,$);\n"
        "#2=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
        "#3=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
        "#4=IFCUNITASSIGNMENT((#2,#3));\n#5=IFCCARTESIANPOINT((0.,0.,0.));\n"
        "#6=IFCDIRECTION((0.,0.,1.));\n#7=IFCDIRECTION((1.,0.,0.));\n"
        "#8=IFCAXIS2PLACEMENT3D(#5,#6,#7);\n"
        "#9=IFCPROJECT('%s',#1,(),(),(),#4,$,$,$,#8,$);\n"
        "#10=IFCREPRESENTATIONCONTEXT('%s',.DESIGN.,.PLAN.,3);\n"
        "#11=IFCLOCALPLACEMENT('%s',$,#8);\n"
        "#12=IFCSITE('%s',#1,(),(),(),#11,$,$,$,.BUILDINGSITE.,(52,21,0),(4,53,0),0.,$,$);\n"
        "#13=IFCLOCALPLACEMENT('%s',#12,#8);\n"
        "#14=IFCBUILDING('%s',#1,(),(),(),#13,$,$,$,.BUILDING.,$,$,$);\n"
        "#15=IFCLOCALPLACEMENT('%s',#14,#8);\n"
        "#16=IFCBUILDINGSTOREY('%s',#1,(),(),(),#15,$,$,$,.BUILDINGSTOREY.,0.,3.,$,$);\n"
        "#17=IFCRELCONTAINS('%s',#1,(),.F.,.F.,#9,(#12),.PROJECTCONTAINER.,.F.);\n"
        "#18=IFCRELCONTAINS('%s',#1,(),.F.,.F.,#12,(#14),.SITECONTAINER.,.F.);\n"
        "#19=IFCRELCONTAINS('%s',#1,(),.F.,.F.,#14,(#16),.BUILDINGCONTAINER.,.F.);\n",
        id("0P", 9).c_str(), id("0C", 10).c_str(), id("0L", 11).c_str(), id("0S", 12).c_str(),
        id("0L", 13).c_str(), id("0B", 14).c_str(), id("0L", 15).c_str(), id("0Y", 16).c_str(),
        id("0R", 17).c_str(), id("0R", 18).c_str(), id("0R", 19).c_str());
    // The wall: 3 m up and 0.3 m across, centred on its axis, its faces at y -0.15 and 0.15.
    std::fprintf(file,
                 "#20=IFCAXIS2PLACEMENT3D(#5,#7,#6);\n#21=IFCCARTESIANPOINT((0.,-0.15));\n"
                 "#22=IFCDIRECTION((1.,0.));\n#23=IFCAXIS2PLACEMENT2D(#21,#22);\n"
                 "#24=IFCRECTANGLEPROFILEDEF(#23,.AREA.,3.,0.3);\n"
                 "#25=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,%.1f,#20,#24);\n"
                 "#26=IFCATTDRIVENEXTRUDEDSOLID((#25));\n"
                 "#27=IFCSHAPEREPRESENTATION((#26),#10,.STANDARD.,'Extruded');\n"
                 "#28=IFCPRODUCTSHAPE('%s',(#27),'Wall');\n"
                 "#29=IFCLOCALPLACEMENT('%s',#16,#8);\n"
                 "#30=IFCWALL('%s',#1,(),(),(),#29,#28,$,$,*,.SOLIDWALL.,$,$,$);\n"
                 "#31=IFCCARTESIANPOINT((0.,0.));\n#32=IFCAXIS2PLACEMENT2D(#31,#22);\n"
                 "#33=IFCRECTANGLEPROFILEDEF(#32,.AREA.,1.,2.1);\n"
                 "#34=IFCDIRECTION((0.,1.,0.));\n#35=IFCDIRECTION((-1.,0.,0.));\n",
                 1.5 * static_cast<double>(openings) + 0.5, id("0H", 28).c_str(),
                 id("0L", 29).c_str(), id("0W", 30).c_str());
    // Each opening is extruded 0.3 m along +Y from the face y -0.15, from x = start to start + 1;
    // its window stands at its start.
    for (std::int64_t k = 0; k < openings; ++k) {
        const std::int64_t n = 100 + 13 * k;
        const double start = 1.5 * static_cast<double>(k) + 0.5;
        std::fprintf(
            file,
            "#%lld=IFCCARTESIANPOINT((%.1f,-0.15,0.));\n"
            "#%lld=IFCAXIS2PLACEMENT3D(#%lld,#34,#35);\n"
            "#%lld=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,0.3,#%lld,#33);\n"
            "#%lld=IFCATTDRIVENEXTRUDEDSOLID((#%lld));\n"
            "#%lld=IFCSHAPEREPRESENTATION((#%lld),#10,.STANDARD.,'Opening');\n"
            "#%lld=IFCPRODUCTSHAPE('%s',(#%lld),'Opening');\n"
            "#%lld=IFCOPENINGELEMENT('%s',#1,(),(),(),#29,#%lld,$,$,.OPENING.,$);\n"
            "#%lld=IFCRELVOIDSELEMENT('%s',#1,(),.T.,.F.,#30,#%lld);\n"
            "#%lld=IFCCARTESIANPOINT((%.1f,-0.05,0.));\n"
            "#%lld=IFCAXIS2PLACEMENT3D(#%lld,#6,#7);\n"
            "#%lld=IFCLOCALPLACEMENT('%s',#29,#%lld);\n"
            "#%lld=IFCWINDOW('%s',#1,(),(),(),#%lld,$,$,$,$,.CASEMENT.);\n"
            "#%lld=IFCRELFILLSELEMENT('%s',#1,(),.T.,.F.,#%lld,#%lld);\n",
            static_cast<long long>(n), start + 1.0, static_cast<long long>(n + 1),
            static_cast<long long>(n), static_cast<long long>(n + 2), static_cast<long long>(n + 1),
            static_cast<long long>(n + 3), static_cast<long long>(n + 2),
            static_cast<long long>(n + 4), static_cast<long long>(n + 3),
            static_cast<long long>(n + 5), id("0H", n + 5).c_str(), static_cast<long long>(n + 4),
            static_cast<long long>(n + 6), id("0O", n + 6).c_str(), static_cast<long long>(n + 5),
            static_cast<long long>(n + 7), id("0V", n + 7).c_str(), static_cast<long long>(n + 6),
            static_cast<long long>(n + 8), start, static_cast<long long>(n + 9),
            static_cast<long long>(n + 8), static_cast<long long>(n + 10), id("0L", n + 10).c_str(),
            static_cast<long long>(n + 9), static_cast<long long>(n + 11), id("0N", n + 11).c_str(),
            static_cast<long long>(n + 10), static_cast<long long>(n + 12),
            id("0F", n + 12).c_str(), static_cast<long long>(n + 6),
            static_cast<long long>(n + 11));
    }
    std::fputs("ENDSEC;\nEND-ISO-10303-21;\n", file);
    if (std::fclose(file) != 0) return std::string();
    return path.string();
}

// Opens the file that `write` writes for the benchmark's argument (its path, empty when it
// cannot be written) into a fresh project on each run, then removes it; reports the file's bytes
// and the argument per second as `rate`, for the complexity in the argument. The elements the
// last open made; -1 when the benchmark is skipped for want of the add-on or the file.
template <class Write>
std::int64_t OpenOnEachRun(benchmark::State& state, Write write, const char* rate) {
    if (!Road().Ready()) {
        state.SkipWithError("the add-on cannot be loaded from beside the program");
        return -1;
    }
    const std::string path = write(state.range(0));
    if (path.empty()) {
        state.SkipWithError("the benchmark's file cannot be written to the temporary folder");
        return -1;
    }
    AddOnRoad& road = Road();
    std::int64_t elements = 0;
    for (auto _ : state) {
        road.NewProject();
        road.Call(kMethodOpen, path);
        elements = road.ElementCount();
    }
    std::error_code error;
    const std::uint64_t bytes = std::filesystem::file_size(path, error);
    std::filesystem::remove(path, error);
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["elements"] = static_cast<double>(elements);
    state.counters[rate] = benchmark::Counter(
        static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
    return elements;
}

// Opens one wall of as many windows as the benchmark's argument: the host takes each new window
// at the end of its wall's chain, so the open grows linearly with the windows.
void BM_OpenWallOpenings(benchmark::State& state) {
    const std::int64_t elements = OpenOnEachRun(state, &WallOpeningsFile, "openings/s");
    if (elements >= 0 && elements != state.range(0) + 1) {
        state.SkipWithError("the open did not make the wall and every window");
    }
}

// The example's house with one more IfcCartesianPoint, which nothing refers to, of as many
// coordinates as the argument, written once per count into the temporary folder; empty when it
// cannot be written.
std::string LongPointFile(std::int64_t coordinates) {
    std::ifstream house(std::string(LINTEL_SOURCE_DIR) + "/examples/house.ifc", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(house)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind("ENDSEC;");
    if (end == std::string::npos) return std::string();
    std::string point = "#999999=IFCCARTESIANPOINT((";
    for (std::int64_t k = 0; k < coordinates; ++k) point += k == 0 ? "1.25" : ",1.25";
    point += "));\n";
    text.insert(end, point);
    std::error_code error;
    const std::filesystem::path path = std::filesystem::temp_directory_path(error) /
                                       ("lintel-bench-long-point-" + std::to_string(coordinates) +
                                        "-" + std::to_string(getpid()) + ".ifc");
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return out ? path.string() : std::string();
}

// Opens the example's house beside a point of as many coordinates as the argument: the measure
// of the file's decimals reads each coordinate once, so the open grows linearly with them.
void BM_OpenLongPoint(benchmark::State& state) {
    if (OpenOnEachRun(state, &LongPointFile, "coordinates/s") == 0) {
        state.SkipWithError("the open made no element of the house");
    }
}

// The example's building repeated as many times as the benchmark's argument under its one site,
// written once per count into the temporary folder; empty when it cannot be written.
std::string RepeatedHouseFile(std::int64_t buildings) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::temp_directory_path(error) /
                                       ("lintel-bench-houses-" + std::to_string(buildings) + "-" +
                                        std::to_string(getpid()) + ".ifc");
    const std::string house = std::string(LINTEL_SOURCE_DIR) + "/examples/house.ifc";
    return bench::WriteRepeatedBuildings(house, static_cast<int>(buildings), path.string())
               ? path.string()
               : std::string();
}

// Opens the file of many buildings and saves the project back into it (method 5, the file read
// again by the save): only the save is measured, and it grows linearly with the buildings.
void BM_HeldSaveOfBuildings(benchmark::State& state) {
    if (!Road().Ready()) {
        state.SkipWithError("the add-on cannot be loaded from beside the program");
        return;
    }
    const std::string source = RepeatedHouseFile(state.range(0));
    if (source.empty()) {
        state.SkipWithError("the file of the buildings cannot be written to the temporary folder");
        return;
    }
    const std::string held = source + ".held.ifc";
    AddOnRoad& road = Road();
    std::error_code error;
    std::int64_t elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(source, held, std::filesystem::copy_options::overwrite_existing,
                                   error);
        road.NewProject();
        road.Call(kMethodOpen, held);
        elements = road.ElementCount();
        state.ResumeTiming();
        road.Call(5, held);
    }
    const std::uint64_t written = std::filesystem::file_size(held, error);
    std::filesystem::remove(source, error);
    std::filesystem::remove(held, error);
    state.SetComplexityN(state.range(0));
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["written_MB"] = static_cast<double>(written) / (1 << 20);
    state.counters["buildings/s"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

// The building of about 40 MB that the digests' benchmarks open and save: the example's building
// repeated under its one site, written once into the temporary folder and removed when the
// program ends; empty when it cannot be written.
constexpr std::int64_t kFortyMegabyteBuildings = 1240;

class FortyMegabyteFile {
public:
    FortyMegabyteFile() : path_(RepeatedHouseFile(kFortyMegabyteBuildings)) {}
    ~FortyMegabyteFile() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const std::string& FortyMegabytes() {
    static const FortyMegabyteFile file;
    return file.Path();
}

// Whether the loaded add-on notes the digests at an open and after a save into the held file
// (the seam of its build); false when the seam cannot be reached.
bool SetDigestNoting(bool atOpen, bool afterSave) {
    using Seam = void (*)(int, int);
    static const Seam seam = []() -> Seam {
        std::error_code error;
        const std::filesystem::path library =
            std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / kAddOnLibrary;
        // The add-on is loaded already: this finds it and keeps it loaded.
        void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        return handle != nullptr
                   ? reinterpret_cast<Seam>(::dlsym(handle, "LintelSetDigestNoting"))
                   : nullptr;
    }();
    if (seam == nullptr) return false;
    seam(atOpen ? 1 : 0, afterSave ? 1 : 0);
    return true;
}

// The CPU seconds of one open and of one held save of that file, with the digests noted and
// without, as last measured in this run: what the noting is weighed against.
struct FortyMegabyteCpu {
    double with = 0.0;
    double without = 0.0;
};
FortyMegabyteCpu gOpenCpu;
FortyMegabyteCpu gHeldSaveCpu;

// The first open of a process pays for memory no open before it left (fresh pages, the
// toolkit's pools): it is done once, unmeasured, so that the runs with noting and without,
// measured one after the other, start alike.
bool PrepareFortyMegabytes(benchmark::State& state) {
    if (!Road().Ready()) {
        state.SkipWithError("the add-on cannot be loaded from beside the program");
        return false;
    }
    if (FortyMegabytes().empty()) {
        state.SkipWithError("the 40 MB building cannot be written to the temporary folder");
        return false;
    }
    static const bool warmed = [] {
        Road().NewProject();
        Road().Call(kMethodOpen, FortyMegabytes());
        return true;
    }();
    return warmed;
}

// Reports the CPU seconds of one run, kept as the figure with or without noting (noting 1 or
// 0); the run without, measured after the one with, reports the share of the noting in it.
void ReportCpu(benchmark::State& state, const Took& took, FortyMegabyteCpu& cpu) {
    const double perRun = took.cpu / static_cast<double>(state.iterations());
    const bool noting = state.range(0) != 0;
    (noting ? cpu.with : cpu.without) = perRun;
    std::error_code error;
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(FortyMegabytes(), error)) / (1 << 20);
    state.counters["cpu_s"] = perRun;
    if (!noting && cpu.with > 0.0) state.counters["noting_share"] = 1.0 - perRun / cpu.with;
}

// Turns the noting of the digests on or off for one benchmark, and on again after it.
class NotingFor {
public:
    NotingFor(benchmark::State& state, bool atOpen, bool afterSave) {
        if (!SetDigestNoting(atOpen, afterSave)) {
            state.SkipWithError("the add-on has no seam that turns the noting off");
            skipped_ = true;
        }
    }
    ~NotingFor() { SetDigestNoting(true, true); }
    NotingFor(const NotingFor&) = delete;
    NotingFor& operator=(const NotingFor&) = delete;
    bool Skipped() const { return skipped_; }

private:
    bool skipped_ = false;
};

// The open of the 40 MB building into a fresh project, as a user meets it: read, noting of the
// record digests, import, noting of the host elements' digests; with noting 0 the same open
// without noting the digests.
void BM_OpenFortyMegabytes(benchmark::State& state) {
    if (!PrepareFortyMegabytes(state)) return;
    const NotingFor noting(state, state.range(0) != 0, true);
    if (noting.Skipped()) return;
    AddOnRoad& road = Road();
    Took took;
    for (auto _ : state) {
        road.NewProject();
        Measure(took, [&] { road.Call(kMethodOpen, FortyMegabytes()); });
    }
    ReportCpu(state, took, gOpenCpu);
}

// The save of the opened 40 MB building into itself (method 5): the file read again, the
// export, the write and the noting of the record digests of what was written; with noting 0 the
// same save without that noting. The open before each save, with the digests noted, is not
// measured.
void BM_HeldSaveFortyMegabytes(benchmark::State& state) {
    if (!PrepareFortyMegabytes(state)) return;
    const NotingFor noting(state, true, state.range(0) != 0);
    if (noting.Skipped()) return;
    const std::string held = FortyMegabytes() + ".held.ifc";
    AddOnRoad& road = Road();
    std::error_code error;
    Took took;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(FortyMegabytes(), held,
                                   std::filesystem::copy_options::overwrite_existing, error);
        road.NewProject();
        road.Call(kMethodOpen, held);
        state.ResumeTiming();
        Measure(took, [&] { road.Call(5, held); });
    }
    std::filesystem::remove(held, error);
    ReportCpu(state, took, gHeldSaveCpu);
}

// The noting of the record digests alone, on the 40 MB building read by the toolkit of this
// program: what the open pays for them, and the save once more. `of_open` and `of_save` weigh it
// against the open and the held save measured before in the same run (0 when they were not).
// The open pays besides for the digests of the host elements it made, which the add-on notes
// through the host after the import and which are not in this figure.
void BM_NoteRecordDigestsFortyMegabytes(benchmark::State& state) {
    if (FortyMegabytes().empty()) {
        state.SkipWithError("the 40 MB building cannot be written to the temporary folder");
        return;
    }
    IFC_InstallIfc151Exchange();
    static IFC_MessageLog log;
    IFC_SetMessageLog(&log);
    IFC_MessageHook = nullptr;
    IFC_File model;
    model.Read(FortyMegabytes().c_str(), false);
    Took took;
    std::int64_t products = 0;
    for (auto _ : state) {
        CXRecordDigests digests;
        Measure(took, [&] { NoteProductRecordDigests(digests, model); });
        products = digests.Count();
    }
    log.Clear();
    const double perRun = took.cpu / static_cast<double>(state.iterations());
    state.counters["cpu_s"] = perRun;
    state.counters["products"] = static_cast<double>(products);
    state.counters["of_open"] = gOpenCpu.with > 0.0 ? perRun / gOpenCpu.with : 0.0;
    state.counters["of_save"] = gHeldSaveCpu.with > 0.0 ? perRun / gHeldSaveCpu.with : 0.0;
}

}  // namespace

// The open and the held save of a 40 MB building with the digests noted and without, and what
// noting the record digests takes of them; run together, in this order
// (--benchmark_filter=FortyMegabytes).
BENCHMARK(BM_OpenFortyMegabytes)
    ->ArgName("noting")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HeldSaveFortyMegabytes)
    ->ArgName("noting")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_NoteRecordDigestsFortyMegabytes)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HeldSaveOfBuildings)
    ->Arg(200)
    ->Arg(800)
    ->Arg(3000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_OpenWallOpenings)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_OpenLongPoint)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
