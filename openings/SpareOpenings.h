// SpareOpenings: the openings of an IfcWall read before that nothing claims or fills, for a door
// or window the file lost to take again in place of cutting a second hole beside them.
#pragma once

#include <cstddef>
#include <map>
#include <unordered_set>
#include <vector>

#include "entities/IFC151Handles.gen.h"
#include "openings/CXOpening.h"

class SpareOpenings {
public:
    // No spare opening: a wall written anew.
    SpareOpenings() = default;
    // The openings of the wall that no host element claims, that no live, undeleted element fills,
    // that are not deleted themselves and that reading the wall did not skip.
    SpareOpenings(const IFC_Wall_Hnd& wall, const std::unordered_set<const IFC_Instance*>& skipped);

    // The spare opening that, measured on the wall's line as the import measures it, holds the
    // filling as the import would read it from there: the same width, height, left edge and
    // lower edge; with sizeFromSet (a filling whose size its property set gives) the same
    // middle along the wall and lower edge, the filling no wider and no higher than the
    // opening. Lengths within 1e-5 host units. The opening taken is no longer spare; null when
    // none fits. The openings are measured once, on the first call's line. holeWidth, when
    // given, receives the width of the opening taken (host units).
    IFC_OpeningElement_Hnd Take(const CXOpening& filling, const OpeningWallLine& wallLine,
                                bool sizeFromSet, double* holeWidth = nullptr);

private:
    struct Measured {
        IFC_OpeningElement_Hnd opening;
        double width = 0.0;
        double height = 0.0;
        double lowerEdge = 0.0;
        bool taken = false;
    };

    void Measure(const CXOpening& filling, const OpeningWallLine& wallLine);

    std::vector<IFC_OpeningElement_Hnd> openings_;
    std::vector<Measured> measured_;
    // Index into measured_ by the middle along the wall, so that each door or window looks at
    // the openings at its own place only.
    std::multimap<double, std::size_t> byMiddle_;
    bool isMeasured_ = false;
};
