// Alerts: the add-on's error and warning alerts with their one button.
#pragma once

#include <cstdint>

#include "addon/text/CXString.h"

// An error alert: kind -1, title "Error!" and button "Noticed" (list 133, strings 14 and 18).
void ShowErrorAlert(const CXString& text);
// A warning alert: kind -2, title "Warning!" (list 133, string 15) and button "Noticed".
void ShowWarningAlert(const CXString& text);
// Shows one alert with the arguments as given; a text without a block is passed as "".
std::int16_t ShowAlert(std::int16_t kind, const char* title, const CXString& text,
                       const char* reserved1, const char* reserved2, const char* button,
                       const char* reserved3);
