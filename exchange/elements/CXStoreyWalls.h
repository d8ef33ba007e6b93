// CXStoreyWalls: the walls of each storey with their heights, outlines and boxes, read once.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

// One wall as the zones of its storey meet it: what the host answers for its heights, its
// outline (the outline list without its first entry) and its reference line, in host units.
struct CXWallOutline {
    std::int32_t wallIndex = 0;
    bool hasHeights = false;
    double baseOffset = 0.0;
    double height = 0.0;
    // Whether the host gave the wall's relations, and among them an outline list.
    bool hasRelations = false;
    bool hasOutline = false;
    std::vector<double> outlineXY;
    bool hasLine = false;
    double begin[2] = {0.0, 0.0};
    double end[2] = {0.0, 0.0};
    // The plan box of the outline and the line: empty without points, unbounded when a point
    // is not finite.
    double low[2] = {INFINITY, INFINITY};
    double high[2] = {-INFINITY, -INFINITY};

    // True unless the box, grown by margin, lies apart from the box of low to high.
    bool IsNearBox(const double boxLow[2], const double boxHigh[2], double margin) const;
};

// Reads the heights, the relations and the line of the wall with that host index.
void ReadWallOutline(std::int32_t wallIndex, CXWallOutline* wall);

// The walls of the project, by host index and by storey, read from the host on the first
// question and kept while the table lives: the host's walls must not change meanwhile.
class CXStoreyWalls {
public:
    // The walls of the storey, in ascending host index.
    const std::vector<const CXWallOutline*>& OfStorey(std::uint16_t storey);
    // The wall with that host index; null when the host had no such wall.
    const CXWallOutline* OfWall(std::int32_t wallIndex);

private:
    void Read();

    bool read_ = false;
    std::vector<CXWallOutline> walls_;
    std::unordered_map<std::uint16_t, std::vector<const CXWallOutline*>> storeys_;
    std::vector<const CXWallOutline*> none_;
};

// Makes a table the current one for its life (a save, during which no wall changes); the
// previous one comes back after it.
class CXStoreyWallsScope {
public:
    CXStoreyWallsScope();
    CXStoreyWallsScope(const CXStoreyWallsScope&) = delete;
    CXStoreyWallsScope& operator=(const CXStoreyWallsScope&) = delete;
    ~CXStoreyWallsScope();

private:
    CXStoreyWalls walls_;
    CXStoreyWalls* previous_;
};

// The table of the innermost scope; null outside any.
CXStoreyWalls* CurrentStoreyWalls();
