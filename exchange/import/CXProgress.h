// CXProgress: a guard around the host's modeless progress dialog during an import walk.
#pragma once

#include <cstdint>

#include "addon/text/CXString.h"
#include "addon/ui/ProgressDialog.h"

// Holds the total (100 until set), the current value, its own copies of the title and item
// texts and the dialog id (0 while no dialog is open). Destroying it under the full application
// closes an open dialog.
class CXProgress {
public:
    CXProgress();
    virtual ~CXProgress();
    CXProgress(const CXProgress&) = delete;
    CXProgress& operator=(const CXProgress&) = delete;

    // Opens the dialog with the title; false when it cannot be opened.
    bool Open(const char* title);
    bool IsOpen() const { return state_.dialogId != 0; }
    // Takes the item text and total, sets the current value to 0 and shows the text.
    void StartItem(const char* text, std::int32_t total);
    // Shows the value without the text while it is not above the total.
    void Step(std::int32_t current);

private:
    ProgressState state_;
    CXString title_;
    CXString item_;
};
