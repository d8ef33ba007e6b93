// The record writers the synthetic files share: a seeded random source, a buffered record writer
// and the records of placements, faceted bodies, property sets and relations.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench::synthetic {

// A small deterministic generator (splitmix64), so that files do not depend on the standard
// library's distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A length in millimetres on a micrometre grid, 0 to limit.
    double Length(int limit) {
        return static_cast<double>(Next() % (static_cast<std::uint64_t>(limit) * 1000)) / 1000.0;
    }

private:
    std::uint64_t state_;
};

class Writer {
public:
    Writer(std::FILE* file, std::uint64_t seed) : file_(file), random_(seed) {
        buffer_.reserve(kFlushSize + 4096);
    }

    std::uint64_t Instances() const { return next_ - 1; }
    std::uint64_t Bytes() const { return written_ + buffer_.size(); }
    bool Failed() const { return failed_; }

    void Text(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= kFlushSize) Flush();
    }

    // Starts a record "#n=KEYWORD(" and answers its number; the caller adds the parameters.
    std::uint64_t Begin(std::string_view keyword) {
        const std::uint64_t number = next_++;
        char head[32];
        const int length =
            std::snprintf(head, sizeof head, "#%llu=", static_cast<unsigned long long>(number));
        buffer_.append(head, static_cast<std::size_t>(length));
        buffer_.append(keyword);
        buffer_.push_back('(');
        return number;
    }
    void End() { Text(");\n"); }

    void Ref(std::uint64_t number) {
        char text[24];
        const int length =
            std::snprintf(text, sizeof text, "#%llu", static_cast<unsigned long long>(number));
        buffer_.append(text, static_cast<std::size_t>(length));
    }
    void Real(double value) {
        char text[32];
        int length = std::snprintf(text, sizeof text, "%.16G", value);
        buffer_.append(text, static_cast<std::size_t>(length));
        if (std::string_view(text, static_cast<std::size_t>(length)).find_first_of(".E") ==
            std::string_view::npos) {
            buffer_.push_back('.');
        }
    }
    void GlobalId() {
        static constexpr char kDigits[] =
            "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
        char text[22];
        text[0] = '\'';
        std::uint64_t bits = random_.Next();
        for (int i = 1; i <= 20; ++i) {
            if (i == 11) bits = random_.Next();
            text[i] = kDigits[bits & 63];
            bits >>= 6;
        }
        text[21] = '\'';
        buffer_.append(text, sizeof text);
    }
    void RefList(const std::vector<std::uint64_t>& numbers) {
        buffer_.push_back('(');
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (i) buffer_.push_back(',');
            Ref(numbers[i]);
        }
        buffer_.push_back(')');
        if (buffer_.size() >= kFlushSize) Flush();
    }

    Random& Rng() { return random_; }

    void Flush() {
        if (!buffer_.empty() &&
            std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
            failed_ = true;
        }
        written_ += buffer_.size();
        buffer_.clear();
    }

private:
    static constexpr std::size_t kFlushSize = 1 << 20;
    std::FILE* file_;
    Random random_;
    std::string buffer_;
    std::uint64_t next_ = 1;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

struct Shared {
    std::uint64_t ownerHistory;
    std::uint64_t zAxis;
    std::uint64_t xAxis;
    std::uint64_t context;
    std::uint64_t wallUsage;
    std::uint64_t slabUsage;
    std::uint64_t material;
};

// Writes the header section and opens the data section.
void FileHead(Writer& w, std::string_view description);
// Closes the data section and the file.
void FileEnd(Writer& w);

std::uint64_t Point3(Writer& w, double x, double y, double z);
std::uint64_t Point2(Writer& w, double x, double y);
std::uint64_t Placement(Writer& w, const Shared& s, std::uint64_t relativeTo, double x, double y,
                        double z);
std::vector<std::pair<double, double>> Footprint(int n, double dx, double dy);
std::uint64_t BrepShape(Writer& w, const Shared& s, double dx, double dy, double dz,
                        std::uint64_t axisRepresentation = 0);
// The faceted B-rep of a prism between the points of its bottom and top (the same count, in
// the same order): a face per cap and side.
std::uint64_t FacetedPrism(Writer& w, const std::vector<std::uint64_t>& bottom,
                           const std::vector<std::uint64_t>& top);
// A shape representation of one item in the context; kindAndName as ".STANDARD.,'Body'".
std::uint64_t Representation(Writer& w, std::uint64_t context, std::uint64_t item,
                             std::string_view kindAndName);
// A product shape of the representations; name is written as given ("$" or a quoted text).
std::uint64_t ProductShape(Writer& w, const std::vector<std::uint64_t>& representations,
                           std::string_view name);
std::uint64_t PropertySet(Writer& w, double height, double width, std::string_view setName);
std::uint64_t ObjectHead(Writer& w, const Shared& s, std::string_view keyword);
std::uint64_t ElementHead(Writer& w, const Shared& s, std::string_view keyword,
                          std::uint64_t properties, std::uint64_t placement, std::uint64_t shape);
void Contains(Writer& w, const Shared& s, std::uint64_t container,
              const std::vector<std::uint64_t>& contained, std::string_view kind);

// Writes text between quotes.
void Quoted(Writer& w, std::string_view text);
std::uint64_t Direction3(Writer& w, std::string_view coordinates);
std::uint64_t Axes(Writer& w, std::uint64_t location, std::uint64_t axis,
                   std::uint64_t refDirection);
std::uint64_t Rectangle(Writer& w, std::uint64_t position, double xDim, double yDim);
// The head of an element with its owner history, type definition (0 for none), occurrence set
// (0 for none), property set (0 for none), placement and shape (0 for none); the caller writes
// the rest of the record and ends it.
std::uint64_t Element(Writer& w, std::uint64_t history, std::string_view keyword,
                      std::uint64_t type, std::uint64_t occurrence, std::uint64_t properties,
                      std::uint64_t placement, std::uint64_t shape);
// A relation of one element to another (voids, fills).
std::uint64_t Relation(Writer& w, std::uint64_t history, std::string_view keyword,
                       std::uint64_t relating, std::uint64_t related);
std::uint64_t SimpleProperty(Writer& w, std::string_view name, std::string_view type,
                             std::string_view value);
// A property set of the given keyword (plain, shared or nested) and name over its members.
std::uint64_t NamedSet(Writer& w, std::string_view keyword, std::string_view name,
                       const std::vector<std::uint64_t>& members);

}  // namespace bench::synthetic
