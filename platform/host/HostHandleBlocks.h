// Moving memo, definition and parameter data between the host's project and memory handles.
#pragma once

#include "platform/host/HostAttributeTables.h"
#include "platform/host/HostElementStore.h"
#include "platform/tectora/TectoraApi.h"

// The bytes of a handle; nothing for a null handle or block.
HostBlock BlockFromHandle(tectora::Handle handle);
// A new handle holding the bytes; null for nothing (or when memory runs out).
tectora::Handle HandleFromBlock(const HostBlock& block);

// Parameter lists hold the value handles of their array parameters: the stored bytes keep a
// null in place of each such handle and its data beside them, in record order.
void StoreParameterList(tectora::Handle params, HostBlock& list, std::vector<HostBlock>& arrays);
tectora::Handle MakeParameterList(const HostBlock& list, const std::vector<HostBlock>& arrays);

// Copies of a memo the add-on hands in, and new handles for a memo handed out.
HostMemoData MemoFromRecord(const tectora::ElementMemo* memo);
void MemoToRecord(const HostMemoData& data, tectora::ElementMemo* memo);
HostAttributeDefs DefsFromRecord(const tectora::AttributeDefs* defs);
void DefsToRecord(const HostAttributeDefs& data, tectora::AttributeDefs* defs);
