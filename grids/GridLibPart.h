// GridLibPart: a grid written as a generated grid library part "IFC151DG", whose scripts name
// every coordinate of a level PX1, PX2, ... and PY1, PY2, ... and make each interval that no
// oblique line or arc fixes an element of the level's V<L>PX or V<L>PY parameter.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "addon/text/CXString.h"
#include "geometry/CXBit.h"
#include "grids/CXGrid.h"

// The most parameters one grid library part carries.
constexpr std::int32_t kGridParamMax = 64;

// Writes the scripts and parameters, creates the part and fills record i as an object of the
// current storey placed at the grid's origin. False, with no part, for a grid without a known
// elevation, a coordinate whose key does not fit 32 bits, a grid that needs more than 64
// parameters (with a report line), or a host without storeys; false after the part was made
// when the host refuses its layer.
bool WriteGridLibPart(const CXGrid& grid, ElemRecords records, std::int32_t i);

// The coordinate key trunc(v * 10000 + 0.1) for v > 0, trunc(v * 10000 - 0.1) otherwise; false
// for a value that is not finite or whose key does not fit 32 bits.
bool GetCoordKey(double v, std::int32_t* key);
// A coordinate's key and the coordinate it was made from: the key tells coordinates apart, the
// value is what the part writes, so that a coordinate keeps every digit the grid holds.
struct CoordKey {
    std::int32_t key = 0;
    double value = 0.0;
};
// Inserts the coordinate's key, with the coordinate, in sorted position; false (unchanged) when
// the key is there already: the coordinate first inserted under a key is its value.
bool InsertCoordKey(PagedArray<CoordKey>& keys, double v);
// The index of the coordinate's key, or -1.
std::int32_t FindCoordKey(const PagedArray<CoordKey>& keys, double v);
// The index of the equal key, else of the last key below it; 0 below every key or when empty.
std::int32_t FindLowerCoordKey(const PagedArray<CoordKey>& keys, double v);
// The X and Y keys of a level's axis vertices and of the extreme points of its arcs; false
// when a vertex, extreme point or intersection point has no key.
bool CollectLevelCoordKeys(const CXGridLevel& level, PagedArray<CoordKey>& xKeys,
                           PagedArray<CoordKey>& yKeys);
// Bit i set: the interval from key i to key i + 1 is fixed by an oblique line or an arc.
void MarkBoundIntervals(const CXGridLevel& level, const PagedArray<CoordKey>& xKeys,
                        const PagedArray<CoordKey>& yKeys, CXBit& xBits, CXBit& yBits);
// "\nPX1=", then "\nPX<i+1>=PX<i>+" a fixed interval or "V<L>PX[m]", and the same for PY.
void AppendCoordDefinitions(std::int32_t levelNumber, CXString& script,
                            const PagedArray<CoordKey>& xKeys,
                            const PagedArray<CoordKey>& yKeys, const CXBit& xBits,
                            const CXBit& yBits);
// The number of parameters the level needs: its free-interval arrays and five more.
std::int32_t CountLevelParams(const PagedArray<CoordKey>& xKeys,
                              const PagedArray<CoordKey>& yKeys, const CXBit& xBits,
                              const CXBit& yBits);
// The 2D and 3D scripts of the grid, without creating anything; false as WriteGridLibPart for
// keys and the parameter count. Sets *paramCount when given.
bool WriteGridScripts(const CXGrid& grid, CXString& script2D, CXString& script3D,
                      std::int32_t* paramCount);
