// TectoraDelete: the --delete option, which removes host elements and storeys after an open.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostProject.h"
#include "platform/host/HostSelection.h"

// What --delete names: elements as --select names them ("kind:index", "kind:index@storey"; the
// storey is not needed) and storeys as "storey:<index>", separated by commas or blanks.
struct DeleteRequest {
    std::vector<HostSelectionEntry> elements;
    std::vector<std::int16_t> storeys;
};

// Reads the text of --delete; false with the faulty entry named in error.
bool ReadDeleteText(std::string_view text, DeleteRequest& request, std::string& error);

// Removes the named elements, then the named storeys with everything on them, each as the
// project numbered it before the first removal. An element that went with its wall is taken as
// removed. False, with one line per entry that names nothing in problems, when something named
// was not there or the host refused it.
bool DeleteFromProject(HostProject& project, const DeleteRequest& request, std::string& problems);
