// DialogModel: the items of a dialog as the dialog library holds them while it is open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vitrine/VitrineTable.h"

namespace Vitrine {

// Item kinds of a dialog resource.
enum class ItemKind : std::int16_t {
    Button = 1,
    CheckBox = 2,
    RadioButton = 3,
    ListBox = 4,
    Popup = 5,
    TabControl = 6,
    ProgressBar = 8,
    EditText = 12,
    StaticText = 13,
    Separator = 15,
};

// Dialog kinds of a dialog resource.
enum class DialogKind : std::int16_t { TabPage = 1, Modal = 4, Modeless = 16 };

struct TabPage {
    std::int16_t resourceId = 0;
    std::string title;
    bool enabled = true;
};

struct DialogItem {
    std::int16_t number = 0;
    ItemKind kind = ItemKind::StaticText;
    std::uint16_t flags = 0;
    std::int16_t left = 0, top = 0, width = 0, height = 0;
    std::string text;                   // caption, static or edit text
    std::int32_t value = 0;             // check box, radio button, popup entry, bar value
    std::int16_t group = 0;             // radio buttons
    std::int16_t font = 0;              // static and edit texts
    std::int16_t alignment = 0;         // static texts
    std::int16_t maxLength = 0;         // single-line edit texts
    std::int16_t rowHeight = 0;         // list boxes
    std::vector<std::int16_t> numbers;  // the further 16-bit words of popups and bars
    std::vector<std::string> entries;   // popup entries
    std::vector<std::string> rows;      // list box rows
    std::int16_t selectedRow = 0;       // list boxes, 1-based, 0 none
    std::vector<TabPage> pages;         // tab controls
    bool enabled = true;
    bool listRedrawOn = true;
    std::int32_t redrawCount = 0;
};

// An open dialog or tab page. Its id is its resource id; a tab page names its dialog as parent.
struct DialogState {
    std::int16_t id = 0;
    DialogKind kind = DialogKind::Modal;
    std::string title;
    std::int16_t left = 0, top = 0, width = 0, height = 0;
    std::vector<DialogItem> items;  // item n at index n - 1
    std::int16_t parentId = 0;
    VitrineHandler handler = nullptr;
    void* userData = nullptr;
    bool visible = false;
    std::int16_t focusItem = 0;
    bool endRequested = false;
    std::int16_t endItem = 0;

    // The item with this number, or null.
    DialogItem* Item(std::int16_t number);
    const DialogItem* Item(std::int16_t number) const;
};

}  // namespace Vitrine
