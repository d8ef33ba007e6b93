// Test helpers: project-data blocks assembled byte by byte, in either byte order.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// A number in width bytes, little-endian or (big) the other order.
inline std::string Bytes(std::uint64_t value, int width, bool big = false) {
    std::string bytes(static_cast<std::size_t>(width), '\0');
    for (int k = 0; k < width; ++k) {
        bytes[static_cast<std::size_t>(big ? width - 1 - k : k)] =
            static_cast<char>(value >> (8 * k));
    }
    return bytes;
}

inline std::string Le32(std::uint32_t value) { return Bytes(value, 4); }

// A text in a zero-filled field of size bytes (cut to the field, without NUL when it fills it).
inline std::string Field(const std::string& text, std::size_t size) {
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    return field;
}

// A section head of that kind and length followed by the payload, in either byte order.
inline std::string Section(std::uint32_t kind, std::uint32_t length, const std::string& payload,
                           bool big = false) {
    return Bytes(kind, 4, big) + Bytes(length, 4, big) + payload;
}

inline std::string Identity(std::uint32_t kind, const std::string& globalId, bool big = false) {
    return Section(kind, 32, Field(globalId, 24), big);
}

inline std::string Storey(const std::string& globalId, double elevation, bool big = false) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &elevation, sizeof bits);
    return Section(106, 40, Field(globalId, 24) + Bytes(bits, 8, big), big);
}

// Section 108 holding the ids (20 characters each) with the count given.
inline std::string MadeProducts(std::uint32_t count, const std::string& ids, bool big = false) {
    return Section(108, static_cast<std::uint32_t>(12 + ids.size()), Bytes(count, 4, big) + ids,
                   big);
}

// An actor record: kind and role, the role description at 8 and the organisation at 392.
// An element digests section: the count, the described path in 300 bytes, then each entry's
// GlobalId of 20 characters and its 64-bit digest.
inline std::string Digests(std::uint32_t count, const std::string& path, const std::string& entries,
                           bool big = false) {
    return Section(109, static_cast<std::uint32_t>(312 + entries.size()),
                   Bytes(count, 4, big) + Field(path, 300) + entries, big);
}

inline std::string DigestEntry(const std::string& globalId, std::uint64_t digest,
                               bool big = false) {
    return globalId.substr(0, 20) + Bytes(digest, 8, big);
}

inline std::string Actor(std::uint32_t kind, std::uint32_t role, const std::string& description,
                         const std::string& organisation, bool big = false) {
    std::string record = Bytes(kind, 4, big) + Bytes(role, 4, big) + Field(description, 256);
    record += std::string(128, '\0') + Field(organisation, 128);
    record.resize(1272, '\0');
    return record;
}

inline std::string DefaultActor(bool big = false) {
    return Actor(2, 12, "Building Design", "Buiding Designer Office", big);
}

// A tagged block: the tag, the version (3, the current layout, unless given) and the sections.
inline std::string Tagged(const std::string& sections, bool big = false,
                          std::uint16_t version = 3) {
    return std::string(big ? "MM" : "WW") + Bytes(version, 2, big) + sections;
}

// Section 101 holding the records.
inline std::string Actors(std::uint32_t count, const std::string& records, bool big = false) {
    return Section(101, static_cast<std::uint32_t>(12 + records.size()),
                   Bytes(count, 4, big) + records, big);
}

inline std::string End(bool big = false) { return Section(107, 0, "", big); }

inline std::string Double(double value, bool big = false) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Bytes(bits, 8, big);
}

// The GlobalId and the frame's origin, Z axis and X direction (nine doubles) of a frame section.
inline std::string FramePayload(const std::string& globalId, const double (&vectors)[9],
                                bool big = false) {
    std::string payload = Field(globalId, 24);
    for (double v : vectors) payload += Double(v, big);
    return payload;
}

// Section 111: a building's frame.
inline std::string BuildingFrame(const std::string& globalId, const double (&vectors)[9],
                                 bool big = false) {
    return Section(111, 104, FramePayload(globalId, vectors, big), big);
}

// Section 110: a site's frame, the word of what its reference point gives, latitude and
// longitude (three words each) and the elevation.
inline std::string SiteFrame(const std::string& globalId, const double (&vectors)[9],
                             std::uint32_t flags, const std::int32_t (&latitude)[3],
                             const std::int32_t (&longitude)[3], double elevation,
                             bool big = false) {
    std::string payload = FramePayload(globalId, vectors, big) + Bytes(flags, 4, big);
    for (std::int32_t part : latitude) payload += Bytes(static_cast<std::uint32_t>(part), 4, big);
    for (std::int32_t part : longitude) payload += Bytes(static_cast<std::uint32_t>(part), 4, big);
    return Section(110, 144, payload + Bytes(0, 4) + Double(elevation, big), big);
}

// One leaf of section 115: the GlobalId (20 characters), 4 zero bytes, the origin, Z axis and X
// axis (nine doubles).
inline std::string LeafEntry(const std::string& globalId, const double (&vectors)[9],
                             bool big = false) {
    std::string entry = Field(globalId, 20) + Bytes(0, 4);
    for (double v : vectors) entry += Double(v, big);
    return entry;
}

// Section 115: the counts of leaves and of deleted storeys, the leaves' entries, then the
// storeys' GlobalIds (20 characters each); its length as the bytes given make it.
inline std::string OpenSight(std::uint32_t leafCount, std::uint32_t storeyCount,
                             const std::string& leaves, const std::string& storeys,
                             bool big = false) {
    return Section(115, static_cast<std::uint32_t>(16 + leaves.size() + storeys.size()),
                   Bytes(leafCount, 4, big) + Bytes(storeyCount, 4, big) + leaves + storeys, big);
}
