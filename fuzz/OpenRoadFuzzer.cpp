// Fuzz target: the whole open road of the add-on on the stand-in host. The bytes are opened as an
// IFC file into a fresh project, the project is saved through the options dialog (method 4), and
// the written file is read again.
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OpenRoad& road = Road();
    static const std::string input = TemporaryPath(".ifc");
    static const std::string output = TemporaryPath("-saved.ifc");
    if (std::FILE* file = std::fopen(input.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    road.OpenAndSave(input, output);
    {
        // What the add-on wrote reads back with the program's own reader.
        static IFC_MessageLog log;
        IFC_SetMessageLog(&log);
        IFC_MessageHook = nullptr;
        static const bool installed = [] {
            IFC_InstallIfc151Exchange();
            return true;
        }();
        (void)installed;
        IFC_File again;
        again.Read(output.c_str(), false);
        log.Clear();
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    return 0;
}
