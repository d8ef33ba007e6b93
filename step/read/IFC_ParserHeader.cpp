// The parser's reading of the HEADER section into the three header records of the channel.
#include <cstring>

#include "step/file/IFC_Report.h"
#include "step/file/IFC_TextBuffer.h"
#include "step/read/IFC_Parser.h"
#include "step/write/IFC_HeaderEntities.h"

namespace {

void ReportWithName(const IFC_MessageDef& message, const char* name) {
    IFC_ReportFormat(message.code, message.text, name != nullptr ? name : "");
}

}  // namespace

void IFC_Parser::ReadHeaderSection() {
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    IFC_FileSchemaHeader schema;
    bool haveName = false;
    bool haveDescription = false;
    bool haveSchema = false;

    while (!IsAbortRequested()) {
        const IFC_Record* record = NextRecord();
        if (record == nullptr) {
            break;
        }
        const IFC_SimpleRecord* simple = record->first;
        if (simple == nullptr) {
            continue;
        }
        if (simple->userDefined != 0) {
            ReportWithName(kUserDefinedHeaderEntity, simple->keyword);
            continue;
        }
        bool* seen = nullptr;
        if (std::strcmp(simple->keyword, IFC_FileNameHeader::kEntityName) == 0) {
            seen = &haveName;
        } else if (std::strcmp(simple->keyword, IFC_FileDescriptionHeader::kEntityName) == 0) {
            seen = &haveDescription;
        } else if (std::strcmp(simple->keyword, IFC_FileSchemaHeader::kEntityName) == 0) {
            seen = &haveSchema;
        } else {
            ReportWithName(kUnknownHeaderEntity, simple->keyword);
            continue;
        }
        if (*seen) {
            ReportWithName(kRepeatedHeaderEntity, simple->keyword);
            continue;
        }
        *seen = true;
        SetInstanceNumber(0);
        SetAttributeIndex(1);
        SetPartialEntity(nullptr);
        if (seen == &haveName) {
            fileName.ParseStep(simple->parameters, *this);
        } else if (seen == &haveDescription) {
            description.ParseStep(simple->parameters, *this);
        } else {
            schema.ParseStep(simple->parameters, *this);
        }
    }
    SetAttributeIndex(0);
    if (!haveName) {
        ReportWithName(kMissingHeaderEntity, IFC_FileNameHeader::kEntityName);
    }
    if (!haveDescription) {
        ReportWithName(kMissingHeaderEntity, IFC_FileDescriptionHeader::kEntityName);
    }
    if (!haveSchema) {
        ReportWithName(kMissingHeaderEntity, IFC_FileSchemaHeader::kEntityName);
    }
    SetHeader(fileName, description, schema);
}
