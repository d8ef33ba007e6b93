// ProgressWindow: the progress-window requests and the cancel test over the host's requests.
#include "addon/elements/ProgressWindow.h"

#include "addon/host/HostRequests.h"
#include "platform/tectora/TectoraApi.h"

namespace {

// The window opens with this flag.
constexpr std::int32_t kOpenFlag = 1;

// The host takes request texts as untyped arguments and only reads them.
void* TextArgument(const char* text) { return const_cast<char*>(text); }

}  // namespace

std::int32_t OpenProgressWindow(const char* title) {
    std::int32_t flag = kOpenFlag;
    return HostRequest(kRequestOpenProgress, TextArgument(title), &flag);
}

std::int32_t SetProgressPhase(const char* text, std::int32_t maximum) {
    return HostRequest(kRequestProgressPhase, TextArgument(text), &maximum);
}

std::int32_t SetProgressValue(std::int32_t value) {
    return HostRequest(kRequestProgressValue, &value, nullptr);
}

std::int32_t CloseProgressWindow() { return HostRequest(kRequestCloseProgress, nullptr, nullptr); }

bool IsProgressCancelled() {
    return HostRequest(kRequestCancelTest, nullptr, nullptr) == tectora::APIERR_USERCANCEL;
}
