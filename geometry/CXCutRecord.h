// CXCutRecord: one cut plane of a wall or an extruded element, optionally limited to a strip.
#pragma once

#include "geometry/P3Vector.h"

// 36 doubles, lengths in host units in the element's own frame (x along the element, y across
// it, z up):
//   0-2   planeA, planeB, planeC: the plane's unit normal, oriented as the base surface normal of
//         a half space written with AgreementFlag FALSE
//   3     planeD: the plane holds the points p with (planeA, planeB, planeC) . p = planeD
//   4, 5  xBegin, xEnd: the strip the cut is limited to, measured along (nx, ny)
//   6, 7  nx, ny: the plan normal of the strip's two boundary lines; (0, 0) for an unlimited cut
//   8, 9  bandLow, bandHigh: the wall's band across its thickness (CalculateCorners)
//   10,11 two further doubles, copied with the record
//   12-23 corners: the cut face's four corners on the plane (CalculateCorners), for the writer
//   24-35 corners2: four further points, copied with the record
// Construction zeroes everything.
struct GableValues;

struct CXCutRecord {
    double planeA = 0.0;
    double planeB = 0.0;
    double planeC = 0.0;
    double planeD = 0.0;
    double xBegin = 0.0;
    double xEnd = 0.0;
    double nx = 0.0;
    double ny = 0.0;
    double bandLow = 0.0;
    double bandHigh = 0.0;
    double further[2] = {0.0, 0.0};
    P3Vector corners[4];
    P3Vector corners2[4];

    // The record of a half space that cannot be read: normal (1, 0, 0), doubles 3 to 7 zero.
    void SetDefault();
    // The record of a host gable: its plane, strip direction and strip range; the rest zero.
    static CXCutRecord FromGable(const GableValues& gable);
    // True when the strip is unlimited: (nx, ny) shorter than 1e-5.
    bool IsUnlimited() const;
    // For a wall of thickness t whose axis lies offset e from its reference line: the band
    // bandLow = -e - t/2 to bandHigh = bandLow + t, xBegin and xEnd widened to the strip's x
    // extent within the band, and the four corners of the cut face on the plane. An unlimited
    // cut answers true unchanged. A strip whose boundary lines run along the wall's axis
    // (|nx| <= 1e-5), or a vertical plane (|planeC| < 1e-12, which gives no corner heights),
    // has its strip cleared (the cut becomes unlimited) and answers false.
    bool CalculateCorners(double t, double e);
};

static_assert(sizeof(CXCutRecord) == 288, "a cut record is 36 doubles");
