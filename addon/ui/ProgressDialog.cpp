// ProgressDialog: opening, updating and closing the modeless progress dialog.
#include "addon/ui/ProgressDialog.h"

#include <cstdio>

#include "addon/host/HostDialogs.h"
#include "addon/host/OwnResourceScope.h"
#include "addon/ui/VitrineCalls.h"

namespace {

constexpr std::int16_t kBarItem = 1;
constexpr std::int16_t kTextItem = 3;
constexpr std::int16_t kCounterItem = 4;
constexpr std::int32_t kDefaultTotal = 100;
constexpr std::uint32_t kRegistrationValue = 1;

void FixTotal(ProgressState& state) {
    if (state.total < 1) state.total = kDefaultTotal;
}

// The bar in percent; the product is taken in 64 bits so large counts do not overflow.
std::int32_t BarValue(const ProgressState& state) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(state.current) * 100 / state.total);
}

}  // namespace

std::int16_t OpenProgressDialog(ProgressState* state) {
    if (state == nullptr) return 0;
    state->dialogId = 0;
    OwnResourceScope scope;
    const std::int16_t id =
        Vitrine_ModelessDialog(kProgressDialogId, ProgressDialogHandler, state, 1);
    state->dialogId = id;
    return id;
}

std::int16_t ProgressDialogHandler(std::int16_t message, std::int16_t dialogId, std::int16_t,
                                   void* userData, void*) {
    auto* state = static_cast<ProgressState*>(userData);
    if (message == kVitrineMsgOpen) {
        RegisterDialog(static_cast<std::uint32_t>(dialogId), kRegistrationValue);
        if (state != nullptr) {
            if (state->title != nullptr) Vitrine_SetTitle(dialogId, state->title);
            FixTotal(*state);
            Vitrine_SetItemValue(dialogId, kBarItem, BarValue(*state));
            if (state->text != nullptr) Vitrine_PutItemText(dialogId, kTextItem, state->text);
        }
        Vitrine_ShowModeless(dialogId, 1);
    } else if (message == kVitrineMsgClose) {
        UnregisterDialog(dialogId);
    }
    return dialogId;
}

bool UpdateProgressDialog(ProgressState* state, bool withText) {
    if (state == nullptr || state->dialogId == 0) return false;
    FixTotal(*state);
    if (withText && state->text != nullptr) {
        Vitrine_SetItemText(state->dialogId, kTextItem, state->text);
    }
    Vitrine_SetItemValue(state->dialogId, kBarItem, BarValue(*state));
    char counter[32];
    std::snprintf(counter, sizeof counter, "%d/%d", static_cast<int>(state->total),
                  static_cast<int>(state->current));
    Vitrine_SetItemText(state->dialogId, kCounterItem, counter);
    return true;
}

bool CloseProgressDialog(ProgressState* state) {
    if (state == nullptr || state->dialogId == 0) return false;
    Vitrine_CloseModeless(state->dialogId);
    return true;
}
