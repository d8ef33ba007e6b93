// KeyedHostWall: a host wall read by its element key into a record of its own, for a look at it.
#pragma once

#include <cstdint>
#include <functional>

#include "addon/elements/CXElemRecord.h"

// A look at the host wall held as record 0 of the records; false when the wall lacks what it
// looks for.
using LookAtHostWall = std::function<bool(ElemRecords records)>;

// Reads the host wall of that key and hands it to look while its record lives; answers what look
// answers, false when the key is 0 or the host has no such wall or cannot read it.
bool ReadKeyedHostWall(std::uint32_t key, const LookAtHostWall& look);
