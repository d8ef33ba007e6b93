// BodyVertexTexts: the coordinates of a body's vertices written once, for the statements of both
// scripts of its library part.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "addon/containers/PagedArray.h"
#include "addon/libparts/ScriptTextBuffer.h"
#include "geometry/P3Vector.h"

// Every vertex as "x, y, z", each coordinate as "%0.15f" writes it; the views answer parts of it.
class BodyVertexTexts {
public:
    explicit BodyVertexTexts(const PagedArray<P3Vector>& vertices);

    std::int32_t Count() const { return static_cast<std::int32_t>(places_.size()) - 1; }
    // The length of all point texts together.
    std::size_t TextSize() const { return text_.size(); }
    // "x, y, z".
    std::string_view Point(std::int32_t vertex) const { return Span(vertex, 0, End(vertex)); }
    // "x, y".
    std::string_view Plan(std::int32_t vertex) const {
        return Span(vertex, 0, places_[Index(vertex)].zAt - 2);
    }
    std::string_view X(std::int32_t vertex) const {
        return Span(vertex, 0, places_[Index(vertex)].yAt - 2);
    }
    std::string_view Y(std::int32_t vertex) const {
        const Place& place = places_[Index(vertex)];
        return Span(vertex, place.yAt, place.zAt - 2);
    }
    std::string_view Z(std::int32_t vertex) const {
        return Span(vertex, places_[Index(vertex)].zAt, End(vertex));
    }

private:
    // Where a vertex's text starts, and where its y and z start within it.
    struct Place {
        std::size_t at;
        std::uint32_t yAt;
        std::uint32_t zAt;
    };

    static std::size_t Index(std::int32_t vertex) { return static_cast<std::size_t>(vertex); }
    std::uint32_t End(std::int32_t vertex) const {
        return static_cast<std::uint32_t>(places_[Index(vertex) + 1].at -
                                          places_[Index(vertex)].at);
    }
    std::string_view Span(std::int32_t vertex, std::uint32_t from, std::uint32_t to) const {
        return std::string_view(text_.data() + places_[Index(vertex)].at + from, to - from);
    }

    std::vector<char> text_;
    // One place per vertex and one past the last text.
    std::vector<Place> places_;
};

// WriteLibraryPart2D and WriteBrepBody of a body whose vertex texts are already written.
void WriteLibraryPart2D(const BodyVertexTexts& texts, const PagedArray<P3Vector>& vertices,
                        const PagedArray<std::int32_t>& stream,
                        const PagedArray<std::int32_t>& faceStarts, ScriptTextBuffer& script2D,
                        std::int32_t elemType);
void WriteBrepBody(const BodyVertexTexts& texts, const PagedArray<P3Vector>& vertices,
                   const PagedArray<std::int32_t>& stream,
                   const PagedArray<std::int32_t>& faceStarts, ScriptTextBuffer& script3D);
