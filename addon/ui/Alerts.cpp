// Alerts: error and warning alerts built from the general string list.
#include "addon/ui/Alerts.h"

#include "addon/text/IFCXString.h"
#include "addon/ui/VitrineCalls.h"

namespace {

constexpr std::int16_t kErrorKind = -1;
constexpr std::int16_t kWarningKind = -2;
constexpr std::int16_t kErrorTitle = 14;
constexpr std::int16_t kWarningTitle = 15;
constexpr std::int16_t kNoticedButton = 18;

void ShowListAlert(std::int16_t kind, std::int16_t titleString, const CXString& text) {
    IFCXString title;
    title.AppendText(titleString);
    IFCXString button;
    button.AppendText(kNoticedButton);
    ShowAlert(kind, title.CStr(), text, nullptr, nullptr, button.CStr(), nullptr);
}

}  // namespace

void ShowErrorAlert(const CXString& text) { ShowListAlert(kErrorKind, kErrorTitle, text); }

void ShowWarningAlert(const CXString& text) { ShowListAlert(kWarningKind, kWarningTitle, text); }

std::int16_t ShowAlert(std::int16_t kind, const char* title, const CXString& text,
                       const char* reserved1, const char* reserved2, const char* button,
                       const char* reserved3) {
    return Vitrine_Alert(kind, title, text.CStr(), reserved1, reserved2, button, reserved3);
}
