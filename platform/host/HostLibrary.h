// The host's library of parts: parts by type and name, their parameters and sections, and the
// part being created.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/host/HostElementStore.h"
#include "platform/host/HostState.h"

// Library-part types of the host (their own numbering, apart from element types).
namespace HostLibPartType {
constexpr std::int32_t kWindow = 2;
constexpr std::int32_t kDoor = 3;
constexpr std::int32_t kObject = 4;
constexpr std::int32_t kLamp = 5;
constexpr std::int32_t kZoneStamp = 6;
}  // namespace HostLibPartType

struct HostLibSection {
    std::uint32_t code = 0;  // four characters, most significant byte first
    std::uint16_t subIdent = 0;
    std::vector<std::uint8_t> data;  // the bytes, while the section is held in memory
    // Set once the bytes were let go: they lie in the part's saved file, at that offset.
    bool onDisk = false;
    std::uint32_t fileLength = 0;
    std::uint64_t fileOffset = 0;
};

struct HostLibPart {
    std::int32_t type = 0;
    std::string name;
    bool missing = false;  // the search finds it, but with the missing flag set
    std::uint32_t parent = 0;
    double a = 1.0;
    double b = 1.0;
    // The default parameters: 568-byte records, the array values kept beside them.
    HostBlock params;
    std::vector<HostBlock> paramArrays;
    std::vector<HostLibSection> sections;
    std::string savedPath;      // the file the part was saved to; empty for parts set up in memory
    bool preinstalled = false;  // set up with the library, not made during the run

    // The section of that code and sub-ident, null when the part has none or its bytes cannot
    // be read back. A section kept on disk is read into a copy that lasts until the next call
    // (a part of the library is better asked through HostLibrary::Section, which reads its file
    // once for repeated requests).
    const HostLibSection* Section(std::uint32_t code, std::uint16_t subIdent) const;
    // The bytes of one of the part's sections, read back from the part's file when kept there;
    // nothing when the file cannot be read.
    std::optional<std::vector<std::uint8_t>> SectionBytes(const HostLibSection& section) const;
    // Reads the sections kept on disk back into memory, e.g. before their bytes are edited; false
    // when one cannot be read.
    bool HoldSections();
    // Copies of the sections kept on disk, read in one pass over the part's file, in the order of
    // the part's sections; nothing when one cannot be read.
    std::optional<std::vector<HostLibSection>> ReadSectionsKeptOnDisk() const;

    // The last section read back from disk.
    mutable std::optional<HostLibSection> readBack;
};

// The library, a part of the host's state (state.Part<HostLibrary>()). Parts are numbered from 1
// in the order they were added.
class HostLibrary : public HostStatePart {
public:
    std::vector<HostLibPart> parts;
    // Set: the host has no library to create parts in; creation answers APIERR_NOLIB.
    bool noLibrary = false;
    // The creations and saves of new parts the host refused during the run.
    std::size_t refusals = 0;

    // The part being created (between create and save), the section open in it, and the folder
    // it is saved into.
    std::optional<HostLibPart> pending;
    std::optional<HostLibSection> openSection;
    std::string pendingFolder;
    // The folders parts were saved into: one that is gone by a later save is made again.
    std::unordered_set<std::string> savedFolders;

    // Adds a part and answers its index.
    std::int32_t Add(HostLibPart part);
    // Keeps the larger sections of a saved part in its file only; they are read back on demand.
    // The room of their bytes is kept for the sections of the parts made next.
    void KeepSectionsOnDisk(std::int32_t index);
    // Room for the bytes of a new section, empty: that of a section a saved part let go when
    // there is one, so that the larger sections of parts made one after another reuse it.
    std::vector<std::uint8_t> TakeSectionRoom();
    // A section written whole: when its part keeps it in memory once saved and it lies in more
    // room than a section kept in memory holds, its bytes move into a block of their size and
    // the room is kept for a later section.
    void FitSectionRoom(HostLibSection& section);
    // Before the file at that path is replaced: the part whose sections lie there takes them
    // back into memory.
    void HoldSectionsSavedAt(const std::string& path);
    // The index of the part of that type and name (letter case ignored), 0 when there is none.
    std::int32_t Find(std::int32_t type, std::string_view name) const;
    // The part of that index, null when there is none.
    const HostLibPart* Get(std::int32_t index) const;
    // The section of that code and sub-ident of the part of that index, null when there is none
    // or its bytes cannot be read back. The sections a part keeps on disk are read back together
    // and kept until another part's are asked for, so that repeated requests for one part read
    // its file once while only one part's sections are held; the answer lasts until then.
    const HostLibSection* Section(std::int32_t index, std::uint32_t code,
                                  std::uint16_t subIdent) const;

private:
    // A type and name as the index looks them up, and as it keeps them; the hash and equality
    // ignore the letter case of the name, so a look-up builds no key of its own.
    struct NameView {
        std::int32_t type;
        std::string_view name;
    };
    struct NameKey {
        std::int32_t type;
        std::string name;
        operator NameView() const { return {type, name}; }
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(NameView key) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(NameView left, NameView right) const;
    };
    // The first index of each type and name, for the parts up to indexed_. Parts are only ever
    // appended and keep their type and name; those appended to the list directly are entered on
    // the next look-up.
    mutable std::unordered_map<NameKey, std::int32_t, NameHash, NameEqual> byName_;
    mutable std::size_t indexed_ = 0;
    // The part whose sections lie in each saved file.
    std::unordered_map<std::string, std::int32_t> onDiskByPath_;
    // The last part whose sections kept on disk were read back (0: none), the file they were
    // read from, and those sections.
    mutable std::int32_t readBackIndex_ = 0;
    mutable std::string readBackPath_;
    mutable std::vector<HostLibSection> readBack_;
    // The room of section bytes let go, for the sections of the next parts.
    std::vector<std::vector<std::uint8_t>> spareRoom_;
    // Lets go of the sections read back.
    void ForgetReadBack() const;
    // Keeps the room of bytes no longer needed for a later section, when it is large enough to
    // be worth keeping and the spare room is not full.
    void GiveBackSectionRoom(std::vector<std::uint8_t> room);
};

// The bytes of the parameter section ('PARD') made from a parameter list: A and B (double), the
// record count (u32), the 568-byte records with array handles cleared, and after each array
// record its values as a u32 byte count and the bytes; all little-endian.
std::vector<std::uint8_t> EncodeParamSection(double a, double b, const HostBlock& params,
                                             const std::vector<HostBlock>& arrays);
// Takes the parameters of a part back from its parameter section; false (part unchanged) when
// the bytes are not a whole section.
bool DecodeParamSection(const std::vector<std::uint8_t>& bytes, HostLibPart& part);

// The path of the part's file "<name>.lpart" in the folder.
std::string LibPartFilePath(const HostLibPart& part, const std::string& folder);

// Writes the part as a file "<name>.lpart" in the folder: "LPRT", u32 version 1, u32 type,
// u32 parent, u32 name length and the name, u32 section count, then each section as u32 code,
// u16 sub-ident, u16 0, u32 length and its bytes; little-endian. A file of a new name is written
// in place and removed again when the write fails; a file already there is replaced by one
// written beside it under a temporary name and renamed only after the write succeeded, so that
// a failed write leaves it whole. With `remakeFolder` (a folder known to have been there), a
// folder that is gone is made again. Answers the path, or nothing when the folder cannot be
// written.
std::optional<std::string> SaveLibPartFile(const HostLibPart& part, const std::string& folder,
                                           bool remakeFolder = false);
// Reads a part file written by SaveLibPartFile; nothing when the file cannot be read or is not
// a whole part file.
std::optional<HostLibPart> ReadLibPartFile(const std::string& path);
// Adds the parts of the ".lpart" files in the folder and the folders in it, as parts the library
// had before the run, so that new parts keep clear of their names. Files that are not whole part
// files and parts whose type and name the library already holds are passed over. Answers the
// number of parts added.
std::size_t LoadLibPartFolder(HostLibrary& library, const std::string& folder);
