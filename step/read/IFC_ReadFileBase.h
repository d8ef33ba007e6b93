// The reading side's base: the reading context behind every value message, and the decode hooks.
#pragma once

#include <cstdint>

#include "step/file/IFC_FileIO.h"

class IFC_TextBuffer;
struct IFC_Param;

// Holds which instance, partial entity and attribute is being read, so that value readers can
// name them in their messages, and offers the hooks that decode the \S\, \X2\ and \X4\ escapes
// of text strings. The base hooks decline every character (the tokenizer then takes a blank and
// reports it).
class IFC_ReadFileBase : public virtual IFC_FileIO {
public:
    IFC_ReadFileBase() noexcept = default;

    // Appends the character for \S\ followed by `c` (32 to 126) under `alphabet` (1 to 9) and
    // answers true, or answers false to decline.
    virtual bool DecodeCharS(IFC_TextBuffer& text, int c, int alphabet);
    // Appends the character of four octets, most significant first, or declines.
    virtual bool DecodeCharX4(IFC_TextBuffer& text, std::uint8_t o1, std::uint8_t o2,
                              std::uint8_t o3, std::uint8_t o4);
    // Appends the character of two octets, most significant first, or declines.
    virtual bool DecodeCharX2(IFC_TextBuffer& text, std::uint8_t high, std::uint8_t low);
    // A decoder that appends a stand-in for a character it cannot hold exactly (a best-fit
    // byte) says so here: the string is then read as one whose text lost characters.
    void NoteInexactChar() noexcept { inexactChar_ = true; }

    // Clears the context when a reading is active, claims the channel (closing a stream left
    // open) and marks the reading active.
    void BeginRead();
    // Clears the context when active and releases the channel.
    void EndRead();
    // Instance number 0, attribute index 0, no partial entity, not active.
    void ClearContext() noexcept;

    // Reports `text` behind the lead-in "Instance #n, [partial entity E, ]attribute k: ".
    void Report(int code, const char* text) const;
    // Reports "Expecting " + what + ", but found <" + the parameter as text + ">!".
    void ReportExpecting(int code, const IFC_Param* param, const char* what) const;
    void ExpectEndOfInstance(const IFC_Param* param) const;
    void ExpectEndOfPartial(const IFC_Param* param) const;
    void ExpectReference(const IFC_Param* param) const;
    void ExpectReferenceOrTyped(const IFC_Param* param) const;
    void ExpectTyped(const IFC_Param* param) const;
    void ExpectDerivedMarker(const IFC_Param* param) const;
    // Reports 20028 "Missing attribute!".
    void ReportMissingAttribute() const;

    // Matches an enumeration parameter against `names` exactly and answers its position + 1;
    // "$" answers 0 silently, any other kind 0 with 20003, an unknown name 0 with 20023.
    std::uint32_t ParseEnum(const IFC_Param* param, const char* const* names,
                            std::uint32_t count) const;

    std::uint32_t InstanceNumber() const noexcept { return instanceNumber_; }
    void SetInstanceNumber(std::uint32_t number) noexcept { instanceNumber_ = number; }
    std::int32_t AttributeIndex() const noexcept { return attributeIndex_; }
    void SetAttributeIndex(std::int32_t index) noexcept { attributeIndex_ = index; }
    // Adds 1 to the attribute index; the entity readers call it for every parameter taken.
    void NextAttribute() noexcept { ++attributeIndex_; }
    const char* PartialEntity() const noexcept { return partialEntity_; }
    // Names the partial entity being read (not owned); null for a simple record.
    void SetPartialEntity(const char* name) noexcept { partialEntity_ = name; }
    bool IsReadingActive() const noexcept { return active_ != 0; }

private:
    std::uint32_t instanceNumber_ = 0;
    std::int32_t attributeIndex_ = 0;
    const char* partialEntity_ = nullptr;
    std::uint8_t active_ = 0;

protected:
    bool inexactChar_ = false;  // set by NoteInexactChar, taken by the string scanner
};

// Reports 10003 for an instance of more than one entity read in internal mapping from a file
// of conformance class 2.
void IFC_ReportNeedsExternalMapping(std::uint32_t instanceNumber);
