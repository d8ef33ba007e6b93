// BodyVertexTexts: each coordinate of a body's vertices formatted once into one text.
#include "brep/BodyVertexTexts.h"

#include "addon/text/FixedFifteen.h"

namespace {

constexpr std::size_t kTypicalPointText = 64;

}  // namespace

BodyVertexTexts::BodyVertexTexts(const PagedArray<P3Vector>& vertices) {
    const auto count = static_cast<std::size_t>(vertices.Count());
    places_.reserve(count + 1);
    // Room for points of metre coordinates below a thousand, whose texts take about 60 bytes.
    text_.reserve(count * kTypicalPointText);
    char point[3 * kFixedFifteenRoom + 4];
    for (std::int32_t i = 0; i < vertices.Count(); ++i) {
        const P3Vector& p = vertices.GetAt(i);
        char* end = WriteFixedFifteen(p.x, point);
        *end++ = ',';
        *end++ = ' ';
        const auto yAt = static_cast<std::uint32_t>(end - point);
        end = WriteFixedFifteen(p.y, end);
        *end++ = ',';
        *end++ = ' ';
        const auto zAt = static_cast<std::uint32_t>(end - point);
        end = WriteFixedFifteen(p.z, end);
        places_.push_back(Place{text_.size(), yAt, zAt});
        text_.insert(text_.end(), point, end);
    }
    places_.push_back(Place{text_.size(), 0, 0});
}
