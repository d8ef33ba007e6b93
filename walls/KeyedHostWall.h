// KeyedHostWall: a host wall read by its element key into a record of its own, for a look at it.
#pragma once

#include <cstdint>
#include <functional>

#include "addon/elements/CXElemRecord.h"

// What is looked at of the host wall held as record 0; false when it has not what is looked for.
using LookAtHostWall = std::function<bool(ElemRecords records)>;

// Reads the host wall of that key and hands it to look while its record lives; answers what look
// answers, false when the key is 0 or the host has no such wall or cannot read it.
bool ReadKeyedHostWall(std::uint32_t key, const LookAtHostWall& look);
