// The HEADER section entities FILE_DESCRIPTION, FILE_NAME and FILE_SCHEMA as records.
#pragma once

#include <ctime>

#include "step/values/IFC_Bag.h"
#include "step/values/IFC_String.h"

class IFC_ReadFileBase;
class IFC_WriteFileBase;
struct IFC_Param;

// Texts are strings and lists are lists of strings; copying a record shares its strings and list
// bodies. A fresh record has every string null and every list unset. Each record is written as
// one header entity line, read from the parameters of a parsed header record (the reader's
// attribute index counts up by one per field; a missing field reports 20028, parameters left
// over 10008), and checked: null strings and unset lists are refused (20052), strings longer
// than 256 characters (20053) and empty lists (20054).

class IFC_FileDescriptionHeader {
public:
    static constexpr const char* kEntityName = "FILE_DESCRIPTION";

    IFC_FileDescriptionHeader() = default;
    // Shares the description list; the implementation level stays null until the header writer
    // fills it from the conformance code.
    explicit IFC_FileDescriptionHeader(const xL<IFC_String>& description);

    void WriteStep(IFC_WriteFileBase& writer) const;
    void ParseStep(const IFC_Param* first, IFC_ReadFileBase& reader);
    bool Check() const;

    xL<IFC_String> description_;
    IFC_String implementationLevel_;
};

class IFC_FileNameHeader {
public:
    static constexpr const char* kEntityName = "FILE_NAME";
    // Appended to the preprocessor text of every record built for an export.
    static constexpr const char* kPreprocessorBanner =
        " - Tessel Version 1.5.1 Addendum 1 (24. August 1998)";

    // The source of the current time for the time stamp; std::time unless replaced.
    using ClockFn = std::time_t (*)();
    // Replaces the clock (null restores std::time) and answers the previous one.
    static ClockFn SetClock(ClockFn clock) noexcept;

    IFC_FileNameHeader() = default;
    // Shares the given values; the time stamp is the local time of construction formatted
    // "%04d-%02d-%02dT%02d:%02d:%02d"; the preprocessor version is `preprocessor` (empty when
    // null) followed by the banner.
    IFC_FileNameHeader(const IFC_String& name, const xL<IFC_String>& author,
                       const xL<IFC_String>& organization, const char* preprocessor,
                       const IFC_String& originatingSystem, const IFC_String& authorisation);

    void WriteStep(IFC_WriteFileBase& writer) const;
    void ParseStep(const IFC_Param* first, IFC_ReadFileBase& reader);
    bool Check() const;

    IFC_String name_;
    IFC_String timeStamp_;
    xL<IFC_String> author_;
    xL<IFC_String> organization_;
    IFC_String preprocessorVersion_;
    IFC_String originatingSystem_;
    IFC_String authorisation_;
};

class IFC_FileSchemaHeader {
public:
    static constexpr const char* kEntityName = "FILE_SCHEMA";

    void WriteStep(IFC_WriteFileBase& writer) const;
    void ParseStep(const IFC_Param* first, IFC_ReadFileBase& reader);
    bool Check() const;

    xL<IFC_String> schemaIdentifiers_;
};

// Checks one header string: null gives 20052, more than 256 characters 20053; true when fine.
bool IFC_CheckHeaderString(const char* entity, const char* attribute, const IFC_String& value);
// Checks one header list: unset gives 20052, no element 20054, then every element as a string
// (each failing element reports); true when all pass.
bool IFC_CheckHeaderList(const char* entity, const char* attribute, const xL<IFC_String>& list);
// Reports `text` behind "Header entity <entity>, attribute <attribute>: ".
void IFC_ReportHeader(int code, const char* entity, const char* attribute, const char* text);
