// DialogResource: bounds-checked decoding of dialog resources, item by item.
#include "platform/vitrine/DialogResource.h"

#include <string>

namespace Vitrine {

namespace {

// Reads little-endian fields; every read past the end sets the failure flag and yields 0 or "".
class ByteReader {
public:
    ByteReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    std::uint16_t U16() {
        if (!Has(2)) return 0;
        const std::uint16_t value =
            static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return value;
    }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | static_cast<std::uint32_t>(U16()) << 16;
    }
    std::string Text() {
        std::string text;
        while (Has(1) && bytes_[at_] != 0) text += static_cast<char>(bytes_[at_++]);
        if (Has(1)) ++at_;  // the terminator
        return text;
    }
    bool Failed() const { return failed_; }
    bool AtEnd() const { return at_ == size_; }

private:
    bool Has(std::size_t n) {
        if (size_ - at_ < n) failed_ = true;
        return !failed_;
    }

    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

bool IsSingleLine(std::uint16_t flags) { return (flags & 0x2000) == 0 && (flags & 0x4000) == 0; }

// Reads the data that follows an item's common fields; false for an unknown kind.
bool ReadItemData(ByteReader& in, DialogItem& item) {
    switch (item.kind) {
        case ItemKind::Button:
        case ItemKind::CheckBox:
            in.U16();
            item.text = in.Text();
            return true;
        case ItemKind::RadioButton:
            item.group = in.I16();
            in.U16();
            item.text = in.Text();
            return true;
        case ItemKind::ListBox:
            in.U16();
            item.rowHeight = in.I16();
            return true;
        case ItemKind::Popup: {
            item.numbers = {in.I16(), in.I16()};
            const std::uint16_t count = in.U16();
            for (std::uint16_t i = 0; i < count && !in.Failed(); ++i) {
                in.U16();
                item.entries.push_back(in.Text());
            }
            if (!item.entries.empty()) item.value = 1;
            return true;
        }
        case ItemKind::TabControl: {
            const std::uint16_t count = in.U16();
            for (std::uint16_t i = 0; i < count && !in.Failed(); ++i) {
                TabPage page;
                page.resourceId = in.I16();
                in.U16();
                page.title = in.Text();
                item.pages.push_back(page);
            }
            item.value = item.pages.empty() ? 0 : 1;
            return true;
        }
        case ItemKind::ProgressBar:
            item.numbers = {in.I16(), in.I16(), in.I16()};
            return true;
        case ItemKind::EditText:
            item.font = in.I16();
            if (IsSingleLine(item.flags)) item.maxLength = in.I16();
            return true;
        case ItemKind::StaticText:
            item.alignment = in.I16();
            item.font = in.I16();
            item.text = in.Text();
            return true;
        case ItemKind::Separator:
            return true;
    }
    return false;
}

bool IsKnownDialogKind(std::int16_t kind) {
    return kind == static_cast<std::int16_t>(DialogKind::TabPage) ||
           kind == static_cast<std::int16_t>(DialogKind::Modal) ||
           kind == static_cast<std::int16_t>(DialogKind::Modeless);
}

}  // namespace

std::optional<DialogState> DecodeDialogResource(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size < 4) return std::nullopt;
    ByteReader in(bytes, size);
    if (in.U32() != size - 4) return std::nullopt;
    DialogState dialog;
    const std::int16_t kind = in.I16();
    if (!IsKnownDialogKind(kind)) return std::nullopt;
    dialog.kind = static_cast<DialogKind>(kind);
    in.U16();
    dialog.left = in.I16();
    dialog.top = in.I16();
    dialog.width = in.I16();
    dialog.height = in.I16();
    dialog.title = in.Text();
    const std::uint16_t count = in.U16();
    for (std::uint16_t n = 1; n <= count && !in.Failed(); ++n) {
        DialogItem item;
        item.number = in.I16();
        item.kind = static_cast<ItemKind>(in.I16());
        item.flags = in.U16();
        item.left = in.I16();
        item.top = in.I16();
        item.width = in.I16();
        item.height = in.I16();
        if (item.number != n || !ReadItemData(in, item)) return std::nullopt;
        dialog.items.push_back(std::move(item));
    }
    if (in.Failed() || !in.AtEnd()) return std::nullopt;
    return dialog;
}

}  // namespace Vitrine
