// The HEADER section entities FILE_DESCRIPTION, FILE_NAME and FILE_SCHEMA as records.
#include "step/write/IFC_HeaderEntities.h"

#include <cstdio>
#include <string>

#include "step/file/IFC_Report.h"
#include "step/file/IFC_TextBuffer.h"
#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/write/IFC_WriteFileBase.h"

namespace {

IFC_FileNameHeader::ClockFn clockFn = nullptr;

// Reads the fields in order from the parameter chain: each field reader takes one parameter and
// the attribute index counts up after it.
class FieldReader {
public:
    FieldReader(const IFC_Param* first, IFC_ReadFileBase& reader)
        : param_(first), reader_(reader) {}
    template <class Value>
    bool Read(Value& value) {
        if (missing_) {
            return false;
        }
        if (param_ == nullptr) {
            reader_.ReportMissingAttribute();
            missing_ = true;
            return false;
        }
        value.ParseStep(*param_, reader_);
        reader_.NextAttribute();
        param_ = param_->next;
        return true;
    }
    void End() {
        if (!missing_ && param_ != nullptr) {
            reader_.ExpectEndOfInstance(param_);
        }
    }

private:
    const IFC_Param* param_;
    IFC_ReadFileBase& reader_;
    bool missing_ = false;
};

void EndHeaderEntity(IFC_WriteFileBase& writer) { writer.EndEntity(); }

}  // namespace

IFC_FileDescriptionHeader::IFC_FileDescriptionHeader(const xL<IFC_String>& description)
    : description_(description) {}

void IFC_FileDescriptionHeader::WriteStep(IFC_WriteFileBase& writer) const {
    writer.BeginEntity(0, kEntityName);
    description_.WriteStep(writer);
    implementationLevel_.WriteStep(writer);
    EndHeaderEntity(writer);
}

void IFC_FileDescriptionHeader::ParseStep(const IFC_Param* first, IFC_ReadFileBase& reader) {
    FieldReader fields(first, reader);
    fields.Read(description_) && fields.Read(implementationLevel_);
    fields.End();
}

bool IFC_FileDescriptionHeader::Check() const {
    bool valid = IFC_CheckHeaderList(kEntityName, "description", description_);
    valid =
        IFC_CheckHeaderString(kEntityName, "implementation_level", implementationLevel_) && valid;
    return valid;
}

IFC_FileNameHeader::ClockFn IFC_FileNameHeader::SetClock(ClockFn clock) noexcept {
    const ClockFn previous = clockFn;
    clockFn = clock;
    return previous;
}

IFC_FileNameHeader::IFC_FileNameHeader(const IFC_String& name, const xL<IFC_String>& author,
                                       const xL<IFC_String>& organization, const char* preprocessor,
                                       const IFC_String& originatingSystem,
                                       const IFC_String& authorisation)
    : name_(name),
      author_(author),
      organization_(organization),
      originatingSystem_(originatingSystem),
      authorisation_(authorisation) {
    const std::time_t now = clockFn != nullptr ? clockFn() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    timeStamp_.AssignText(stamp);
    std::string version = preprocessor != nullptr ? preprocessor : "";
    version += kPreprocessorBanner;
    preprocessorVersion_.AssignText(std::string_view(version));
}

void IFC_FileNameHeader::WriteStep(IFC_WriteFileBase& writer) const {
    writer.BeginEntity(0, kEntityName);
    name_.WriteStep(writer);
    timeStamp_.WriteStep(writer);
    author_.WriteStep(writer);
    organization_.WriteStep(writer);
    preprocessorVersion_.WriteStep(writer);
    originatingSystem_.WriteStep(writer);
    authorisation_.WriteStep(writer);
    EndHeaderEntity(writer);
}

void IFC_FileNameHeader::ParseStep(const IFC_Param* first, IFC_ReadFileBase& reader) {
    FieldReader fields(first, reader);
    fields.Read(name_) && fields.Read(timeStamp_) && fields.Read(author_) &&
        fields.Read(organization_) && fields.Read(preprocessorVersion_) &&
        fields.Read(originatingSystem_) && fields.Read(authorisation_);
    fields.End();
}

bool IFC_FileNameHeader::Check() const {
    bool valid = IFC_CheckHeaderString(kEntityName, "name", name_);
    valid = IFC_CheckHeaderString(kEntityName, "time_stamp", timeStamp_) && valid;
    valid = IFC_CheckHeaderList(kEntityName, "author", author_) && valid;
    valid = IFC_CheckHeaderList(kEntityName, "organization", organization_) && valid;
    valid =
        IFC_CheckHeaderString(kEntityName, "preprocessor_version", preprocessorVersion_) && valid;
    valid = IFC_CheckHeaderString(kEntityName, "originating_system", originatingSystem_) && valid;
    valid = IFC_CheckHeaderString(kEntityName, "authorisation", authorisation_) && valid;
    return valid;
}

void IFC_FileSchemaHeader::WriteStep(IFC_WriteFileBase& writer) const {
    writer.BeginEntity(0, kEntityName);
    schemaIdentifiers_.WriteStep(writer);
    EndHeaderEntity(writer);
}

void IFC_FileSchemaHeader::ParseStep(const IFC_Param* first, IFC_ReadFileBase& reader) {
    FieldReader fields(first, reader);
    fields.Read(schemaIdentifiers_);
    fields.End();
}

bool IFC_FileSchemaHeader::Check() const {
    return IFC_CheckHeaderList(kEntityName, "schema_identifiers", schemaIdentifiers_);
}

void IFC_ReportHeader(int code, const char* entity, const char* attribute, const char* text) {
    IFC_TextBuffer message;
    message.Append("Header entity <");
    message.Append(entity != nullptr ? entity : "");
    message.Append(">, attribute <");
    message.Append(attribute != nullptr ? attribute : "");
    message.Append(">: ");
    message.Append(text != nullptr ? text : "");
    IFC_Report(code, message.Text(true));
}

bool IFC_CheckHeaderString(const char* entity, const char* attribute, const IFC_String& value) {
    if (!value.IsSet()) {
        IFC_ReportHeader(kOptionalInHeader.code, entity, attribute, kOptionalInHeader.text);
        return false;
    }
    const std::uint32_t length = value.Length();
    if (length > 256) {
        IFC_TextBuffer text;
        text.AppendFormat(kHeaderStringTooLong.text, length);
        IFC_ReportHeader(kHeaderStringTooLong.code, entity, attribute, text.Text(true));
        return false;
    }
    return true;
}

bool IFC_CheckHeaderList(const char* entity, const char* attribute, const xL<IFC_String>& list) {
    if (!list.IsSet()) {
        IFC_ReportHeader(kOptionalInHeader.code, entity, attribute, kOptionalInHeader.text);
        return false;
    }
    if (list.Count() == 0) {
        IFC_ReportHeader(kHeaderListEmpty.code, entity, attribute, kHeaderListEmpty.text);
        return false;
    }
    bool valid = true;
    for (const IFC_AggrNode* node = list.First(); node != nullptr; node = node->next_) {
        valid =
            IFC_CheckHeaderString(entity, attribute, IFC_StringElements::ValueOf(*node)) && valid;
    }
    return valid;
}
