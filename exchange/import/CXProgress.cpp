// CXProgress: a guard around the host's modeless progress dialog during an import walk.
#include "exchange/import/CXProgress.h"

#include "addon/host/HostRequests.h"

namespace {

constexpr std::int32_t kDefaultTotal = 100;

}  // namespace

CXProgress::CXProgress() { state_.total = kDefaultTotal; }

CXProgress::~CXProgress() {
    if (IsMainHost() && IsOpen()) CloseProgressDialog(&state_);
}

bool CXProgress::Open(const char* title) {
    title_.Assign(title);
    state_.title = title_.CStr();
    return OpenProgressDialog(&state_) != 0;
}

void CXProgress::StartItem(const char* text, std::int32_t total) {
    if (!IsOpen()) return;
    item_.Assign(text);
    state_.text = item_.CStr();
    state_.total = total;
    state_.current = 0;
    UpdateProgressDialog(&state_, true);
}

void CXProgress::Step(std::int32_t current) {
    if (!IsOpen() || current > state_.total) return;
    state_.current = current;
    UpdateProgressDialog(&state_, false);
}
