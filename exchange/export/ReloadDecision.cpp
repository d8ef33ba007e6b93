// ReloadDecision: the one decision of a reload of another file on each product.
#include "exchange/export/ReloadDecision.h"

#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/DeletedObjects.h"
#include "exchange/projectdata/CXProjectData.h"
#include "step/file/IFC_File.h"

bool HostElementAsOpened(const char* id, std::uint64_t hostDigest) {
    const CXProjectData* data = FindProjectData();
    std::uint64_t noted = 0;
    return data != nullptr && data->digests.Find(id, &noted) && noted == hostDigest;
}

CXReloadDecision DecideReload(const CXExportBuilder& builder, const char* id, bool hostAsOpened,
                              CXReloadScope scope) {
    CXReloadDecision decision;
    const CXProjectData* data = FindProjectData();
    CXProductRecordDigest opened;
    if (builder.reloadRecords == nullptr || !hostAsOpened || data == nullptr || id == nullptr ||
        !data->recordDigests.Find(id, &opened)) {
        return decision;
    }
    CXProductRecordDigest other;
    // A product the other file lost, or marks deleted, the host still holds: written live.
    if (!builder.reloadRecords->Find(id, &other) ||
        builder.reloadMarkedDeleted.contains(GlobalIdKeyOf(id))) {
        decision.verdict = CXReloadVerdict::Write;
        decision.unseen = true;
        return decision;
    }
    const bool same =
        scope == CXReloadScope::Whole ? other.whole == opened.whole : other.own == opened.own;
    if (same) {
        decision.verdict = CXReloadVerdict::Keep;
        return decision;
    }
    decision.verdict = CXReloadVerdict::Write;
    // Only a product whose records apart from where its element stands are digested on their
    // own (an opening, a door or window filling one) tells a change the comparisons do not see.
    const bool ownLocal = opened.local != 0 && other.local != 0 && opened.local != opened.own;
    decision.unseen = ownLocal && opened.local != other.local;
    return decision;
}

CXReloadDecision CarriedDecision(const CXReloadDecision& leaf, const CXReloadDecision& opening,
                                 bool wallBodyFromHost) {
    if (!wallBodyFromHost || !opening.WritesAll() || !leaf.Writes()) return leaf;
    CXReloadDecision carried = leaf;
    carried.unseen = true;
    return carried;
}

void NoteReloadMarkedDeleted(CXExportBuilder& builder, IFC_File& model) {
    builder.reloadMarkedDeleted.clear();
    const IFC_ReorderSuspension keepOrder(model);
    for (IFC_Instance* i = model.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const IFC_Hnd handle(i);
        if (!handle.IsKindOf(IFC_Product_Hnd::kEntityCode) || !IsDeletedObject(IFC_Obj_Hnd(i))) {
            continue;
        }
        const IFC_String id = IFC_Root_Hnd(i).GetProjectId();
        if (id.IsSet() && id.Length() != 0) {
            builder.reloadMarkedDeleted.insert(GlobalIdKeyOf(id.Text()));
        }
    }
}

void WriteLive(CXExportBuilder& builder, const IFC_Root_Hnd& product) {
    if (builder.reloadRecords == nullptr || !product.IsLive() ||
        !product.IsKindOf(IFC_Obj_Hnd::kEntityCode)) {
        return;
    }
    const IFC_Obj_Hnd object(product.Instance());
    if (IsDeletedObject(object)) object.SetOwnerHistory(builder.OwnerHistory());
}
