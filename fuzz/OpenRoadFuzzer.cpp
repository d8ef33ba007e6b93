// Fuzz target: the whole open road of the add-on on the stand-in host. The bytes are opened as an
// IFC file into a fresh project, the project is saved through the options dialog (method 4), and
// the written file is read again: it holds no more "$" where the schema asks for a value than its
// source, and when the source reads without an error, neither does the written file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "entities/IFC151Exchange.h"
#include "platform/host/HostProject.h"
#include "platform/host/TectoraHost.h"
#include "platform/portway/IOFactory.h"
#include "platform/vitrine/VitrineControl.h"
#include "step/file/IFC_File.h"
#include "step/file/IFC_Report.h"

extern "C" IOFactory* GetFactory();

namespace {

constexpr std::int16_t kMethodOpen = 1;
constexpr std::int16_t kMethodSaveWithDialog = 4;
constexpr std::int32_t kNewProjectEvent = 1;

std::string TemporaryPath(const char* suffix) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return (folder / ("lintel-fuzz-open-" + std::to_string(::getpid()) + suffix)).string();
}

// The add-on beside this program: libFuzzer keeps the coverage of a library loaded once, so it
// is loaded and started once for the whole run.
class OpenRoad {
public:
    OpenRoad() {
        std::error_code error;
        const std::filesystem::path folder =
            std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
        addOn_ = host_.LoadAddOn((folder / "libLintel.so").string());
        if (addOn_ < 0 || !host_.StartAddOn(addOn_)) {
            std::fprintf(stderr, "the add-on cannot be started: %s\n", host_.LastError().c_str());
            std::abort();
        }
        host_.SetCallLogging(false);
        for (const HostFileTypeHandler& handler : host_.State().fileTypeHandlers) {
            if (handler.addOn == addOn_) typeIndex_ = handler.typeIndex;
        }
    }

    // Opens input into a fresh project and saves it as output.
    void OpenAndSave(const std::string& input, const std::string& output) {
        host_.SendProjectEvent(kNewProjectEvent);
        host_.State().ResetPart<HostProject>();
        host_.State().reportWindow.clear();
        Vitrine::ResetDialogs();
        Call(kMethodOpen, input);
        Call(kMethodSaveWithDialog, output);
    }

private:
    void Call(std::int16_t method, const std::string& path) {
        IOFactory* factory = GetFactory();
        IOLocation* location = factory->ops->NewLocationFromPath(factory, path.c_str());
        tectora::FileTypeParams params{};
        params.method = method;
        params.location = location;
        host_.CallFileTypeHandler(addOn_, typeIndex_, params);
        if (location != nullptr) factory->ops->DeleteLocation(factory, location);
    }

    TectoraHost host_;
    int addOn_ = -1;
    std::int32_t typeIndex_ = 0;
};

OpenRoad& Road() {
    static OpenRoad road;
    return road;
}

}  // namespace

// The add-on is loaded before the first input, so that its coverage counts from the start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Road();
    return 0;
}

namespace {

// A read's findings that mean a "$" stands where the schema asks for a value: a missing
// attribute, an unset typed parameter, an unset list element.
constexpr int kUnsetWhereRequired[] = {20046, 20048, 20049};

struct ReadFindings {
    std::uint32_t errors = 0;
    std::uint32_t unsetWhereRequired = 0;  // findings of kUnsetWhereRequired
    std::string firstUnsetWhereRequired;
};

// Reads a file with the program's own reader and keeps what its validation found.
ReadFindings ReadBack(const std::string& path) {
    static IFC_MessageLog log;
    IFC_SetMessageLog(&log);
    IFC_MessageHook = nullptr;
    static const bool installed = [] {
        IFC_InstallIfc151Exchange();
        return true;
    }();
    (void)installed;
    ReadFindings findings;
    {
        IFC_File file;
        file.Read(path.c_str(), false);
    }
    findings.errors = log.ErrorCount();
    for (std::uint32_t m = 0; m < log.MessageCount(); ++m) {
        const std::string text(log.Message(m).View());
        for (const int code : kUnsetWhereRequired) {
            if (text.find(" " + std::to_string(code) + ":") == std::string::npos) continue;
            if (findings.unsetWhereRequired++ == 0) findings.firstUnsetWhereRequired = text;
        }
    }
    log.Clear();
    return findings;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OpenRoad& road = Road();
    static const std::string input = TemporaryPath(".ifc");
    static const std::string output = TemporaryPath("-saved.ifc");
    if (std::FILE* file = std::fopen(input.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    std::remove(output.c_str());
    road.OpenAndSave(input, output);
    if (Exists(output)) {
        // What the add-on wrote reads back with the program's own reader, with no more "$"
        // where a value is asked for than its source, and as clean as its source.
        const ReadFindings written = ReadBack(output);
        if (written.errors != 0) {
            // A product the open could not take stays in a model read again as the file holds
            // it, and is written back so; the export itself adds no "$" where a value is asked.
            const ReadFindings source = ReadBack(input);
            if (written.unsetWhereRequired > source.unsetWhereRequired) {
                std::fprintf(stderr, "the written file holds \"$\" where a value is asked for: %s\n",
                             written.firstUnsetWhereRequired.c_str());
                std::abort();
            }
            if (source.errors == 0) {
                std::fprintf(stderr, "the source reads clean, the written file with %u errors\n",
                             written.errors);
                std::abort();
            }
        }
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    return 0;
}
