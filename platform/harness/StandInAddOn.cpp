#include "platform/harness/StandInAddOn.h"

#include <filesystem>
#include <system_error>

#include "platform/host/HostProgress.h"
#include "platform/portway/IOFactory.h"
#include "platform/vitrine/VitrineControl.h"

extern "C" IOFactory* GetFactory();

namespace {

constexpr std::int32_t kNewProjectEvent = 1;

}  // namespace

std::int32_t CallFileTypeHandlerAt(TectoraHost& host, int addOn, std::int32_t typeIndex,
                                   std::int16_t method, const std::string& path) {
    IOFactory* factory = GetFactory();
    IOLocation* location = factory->ops->NewLocationFromPath(factory, path.c_str());
    tectora::FileTypeParams params{};
    params.method = method;
    params.location = location;
    const std::int32_t answer = host.CallFileTypeHandler(addOn, typeIndex, params);
    if (location != nullptr) factory->ops->DeleteLocation(factory, location);
    return answer;
}

StandInAddOn::StandInAddOn(const std::string& libraryName) {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    const int addOn = host_.LoadAddOn((folder / libraryName).string());
    if (addOn < 0 || !host_.StartAddOn(addOn)) {
        error_ = host_.LastError();
        return;
    }
    addOn_ = addOn;
    host_.SetCallLogging(false);
    for (const HostFileTypeHandler& handler : host_.State().fileTypeHandlers) {
        if (handler.addOn == addOn_) typeIndex_ = handler.typeIndex;
    }
}

HostProject& StandInAddOn::NewProject() {
    host_.SendProjectEvent(kNewProjectEvent);
    HostProject& project = host_.State().ResetPart<HostProject>();
    host_.State().reportWindow.clear();
    host_.State().Part<HostProgressWindow>().events.Clear();
    Vitrine::ResetDialogs();
    return project;
}

std::int32_t StandInAddOn::Call(std::int16_t method, const std::string& path) {
    const std::int32_t answer = CallFileTypeHandlerAt(host_, addOn_, typeIndex_, method, path);
    host_.State().Part<HostProgressWindow>().events.Clear();
    return answer;
}
