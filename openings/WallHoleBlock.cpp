// WallHoleBlock: writing the wall-hole block of a door's or window's B-rep part.
#include "openings/WallHoleBlock.h"

#include "addon/text/CXString.h"
#include "openings/WallHolePolygons.h"

void WriteWallHoleBlock(const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>* contour,
                        ScriptTextBuffer& script3D) {
    const OutlineExtent extent = MeasureOutline(points);
    CXString text;
    text.Append("\n!").Append("\n! begin of WALLHOLE for door or window").Append("\n!");
    text.Append("\n").Append("\nADDX ").AppendDouble(-(extent.xMin + extent.xMax) / 2.0);
    text.Append("\n");
    AppendScriptLine(script3D, text);
    ForEachWallHolePolygon(points, contour, [&](const WallHolePolygon& polygon) {
        text.Clear();
        text.Append("\nWALLHOLE ").AppendInt(polygon.count).Append(", 1,");
        AppendScriptLine(script3D, text);
        for (std::int32_t k = 0; k < polygon.count; ++k) {
            const P3Vector& p = polygon.Point(k);
            text.Clear();
            text.Append("\n  ").AppendDouble(p.x).Append(", ").AppendDouble(p.y).Append(", 0,");
            AppendScriptLine(script3D, text);
        }
        AppendScriptLine(script3D, "\n  0.0, 0.0, 1.0\n");
    });
    text.Clear();
    text.Append("\n").Append("\nDEL 1").Append("\n").Append("\n!");
    text.Append("\n! end of WALLHOLE for door or window").Append("\n!");
    AppendScriptLine(script3D, text);
}
