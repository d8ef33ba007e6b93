// ProgressWindow: the host's own progress window and its cancel test.
#pragma once

#include <cstdint>

// Each operation sends its request to the host and answers the host's code.
// Opens the window with the title.
std::int32_t OpenProgressWindow(const char* title);
// Shows a phase text with the bar's maximum.
std::int32_t SetProgressPhase(const char* text, std::int32_t maximum);
// Moves the bar to the value.
std::int32_t SetProgressValue(std::int32_t value);
std::int32_t CloseProgressWindow();
// True only when the host answers that the user cancelled; any other answer is false.
bool IsProgressCancelled();
