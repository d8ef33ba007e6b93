// DialogResource: decoding a dialog resource ("VXDG") into the items of a dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/vitrine/DialogModel.h"

namespace Vitrine {

// Decodes the resource's bytes (a little-endian u32 count of the rest, then the dialog's
// header and items). Nothing when a field runs past the end, the count disagrees with the size,
// an item is numbered out of order or has an unknown kind.
std::optional<DialogState> DecodeDialogResource(const std::uint8_t* bytes, std::size_t size);

}  // namespace Vitrine
