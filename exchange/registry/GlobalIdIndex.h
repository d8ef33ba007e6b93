// GlobalIdIndex: the roots of an export's file by GlobalId, so that no GlobalId is written twice.
#pragma once

#include <string>
#include <unordered_map>

#include "entities/IFC151Handles.gen.h"

class IFC_File;

// Filled from the file's live roots on the first look-up; the roots that exporters make later
// are added as they are made. Keys are the first 20 characters of a ProjectId.
class CXGlobalIdIndex {
public:
    // The live root that holds the id; null when none does.
    IFC_Root_Hnd Find(IFC_File& file, const char* id);
    // Enters a root made after the index was filled; nothing before that.
    void Add(const IFC_Root_Hnd& root);

private:
    void Enter(const IFC_Root_Hnd& root);

    bool filled_ = false;
    std::unordered_map<std::string, IFC_Root_Hnd> roots_;
};
