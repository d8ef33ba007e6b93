// The writer's HEADER section: preparing a write and writing the three header entities.
#include "step/write/IFC_HeaderEntities.h"
#include "step/write/IFC_WriteFileBase.h"

void IFC_WriteFileBase::BeginWrite(std::int32_t conformance, const IFC_FileNameHeader& fileName,
                                   const IFC_FileDescriptionHeader& description, bool spaced) {
    if (active_ != 0) {
        ClearState();
    }
    PrepareWrite(conformance, fileName, description);
    active_ = 1;
    spaced_ = spaced ? 1 : 0;
}

void IFC_WriteFileBase::WriteHeader(const char* schemaName, std::uint32_t progressTotal) {
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    IFC_FileSchemaHeader schema;
    GetFileName(fileName);
    GetFileDescription(description);
    GetFileSchema(schema);

    description.implementationLevel_.AssignText(ConformanceCode() == kConformanceClass1 ? "2;1"
                                                                                        : "2;2");
    schema.schemaIdentifiers_.MakeEmpty();
    schema.schemaIdentifiers_.Add(IFC_String(schemaName != nullptr ? schemaName : ""));
    SetDescriptionAndSchema(description, schema);

    IFC_FileIO& channel = *this;
    if (channel.HasError()) {
        return;
    }
    channel.PutString("HEADER;\n");
    if (channel.HasError()) {
        return;
    }
    description.WriteStep(*this);
    channel.Progress(1, progressTotal, kActivityWriting);
    if (channel.HasError()) {
        return;
    }
    fileName.WriteStep(*this);
    channel.Progress(2, progressTotal, kActivityWriting);
    if (channel.HasError()) {
        return;
    }
    schema.WriteStep(*this);
    channel.Progress(3, progressTotal, kActivityWriting);
    if (channel.HasError()) {
        return;
    }
    channel.PutString("ENDSEC;\n");
}
