// CXOpenedLeaves: the frames the file last opened gave the leaves of its doors and windows.
#pragma once

#include "exchange/identity/CXKeyedInOrder.h"
#include "geometry/P3Vector.h"

// A leaf's frame in the world as the open read it: its origin (host units) and its Z and X
// axes.
struct CXLeafPlace {
    P3Vector origin;
    P3Vector zAxis = P3Vector::ZAxis;
    P3Vector xAxis = P3Vector::XAxis;
};

// For each door and window of the file last opened whose leaf has a placement, that leaf's
// frame, by the compared characters of the element's GlobalId, in the order first noted. A save
// tells by it whether the leaf a file holds is still the leaf the host element was read from.
class CXOpenedLeaves : public CXKeyedInOrder<CXLeafPlace> {
public:
    using CXKeyedInOrder<CXLeafPlace>::Note;
    // Notes or replaces the frame of the id; an empty id is not noted.
    void Note(const char* id, const CXLeafPlace& place) {
        if (id != nullptr) Note(GlobalIdKeyOf(id), place);
    }
};
