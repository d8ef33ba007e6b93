// Generated tables that the partial engine reads besides the descriptors (internal to entities/).
#pragma once

#include <cstdint>

#include "entities/IFC151EntityConstants.gen.h"

// Constructs an unset aggregate of one class (its class identity and no body) at a field.
using IFC_AggregateMaker = void (*)(void* field);

// Makers by the aggregate class numbers of the attribute descriptors.
extern const IFC_AggregateMaker kAggregateMakers[kAggregateClassCount];
// Per leaf entity: the chain length, then the chain's entity indices, root supertype first.
extern const std::uint8_t kLeafChains[187][kMaxChain + 1];
