// MadeInstances: the instances a part of an export made, told apart from those the file held.
#pragma once

#include <cstdint>
#include <vector>

#include "step/file/IFC_File.h"
#include "step/values/IFC_Hnd.h"

// The instances of a file at one moment: an instance made since takes a number above the highest
// or below the lowest, and is appended at the recent end, where the instances used since also go.
struct MadeMark {
    bool empty = true;
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    std::uint64_t appended = 0;
    std::uint64_t emptied = 0;

    static MadeMark Of(const IFC_File& file) {
        return {file.Count() == 0, file.LowestNumber(), file.HighestNumber(), file.AppendCount(),
                file.ResetCount()};
    }

    // Appends every live instance the file made since the mark was taken.
    void AppendMadeSince(IFC_File& file, std::vector<IFC_Instance*>& made) const {
        if (file.ResetCount() != emptied) return;
        std::uint64_t count = file.AppendCount() - appended;
        for (IFC_Instance* i = file.MostRecent(); i != nullptr && count > 0;
             i = IFC_File::Older(*i)) {
            if (!empty && i->number_ >= lowest && i->number_ <= highest) continue;
            --count;
            if (IFC_Hnd(i).IsLive()) made.push_back(i);
        }
    }
};
