// DialogModel: looking up the items of an open dialog by number.
#include "platform/vitrine/DialogModel.h"

namespace Vitrine {

DialogItem* DialogState::Item(std::int16_t number) {
    if (number < 1 || static_cast<std::size_t>(number) > items.size()) return nullptr;
    return &items[static_cast<std::size_t>(number) - 1];
}

const DialogItem* DialogState::Item(std::int16_t number) const {
    if (number < 1 || static_cast<std::size_t>(number) > items.size()) return nullptr;
    return &items[static_cast<std::size_t>(number) - 1];
}

}  // namespace Vitrine
