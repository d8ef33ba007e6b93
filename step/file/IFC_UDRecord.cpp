// Values of user-defined ("!" keyword) instances: untyped parameters, records and the slot-186
// partial.
#include "step/file/IFC_UDRecord.h"

#include <cstring>
#include <new>
#include <utility>

#include "step/read/IFC_Parser.h"
#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_Hnd.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/IFC_ReferenceResolver.h"
#include "step/values/IFC_SwapIO.h"
#include "step/write/IFC_WriteFileBase.h"

namespace {

constexpr std::uint32_t kNodeBytes = 20;  // list links and the 12-byte parameter
constexpr std::uint32_t kBodyBytes = 16;

IFC_String UpperCopy(const char* text) {
    char* upper = IFC_StrDupUpper(text);
    IFC_String value{std::string_view(upper)};
    delete[] upper;
    return value;
}

std::uint32_t ListBytes(const std::vector<IFC_UDParam>& parameters) {
    if (parameters.empty()) {
        return 0;
    }
    std::uint32_t bytes = kBodyBytes;
    for (const IFC_UDParam& p : parameters) {
        bytes += kNodeBytes + p.ByteSize();
    }
    return bytes;
}

void WriteList(IFC_WriteFileBase& writer, const std::vector<IFC_UDParam>& parameters) {
    writer.SetParamWritten(false);
    writer.Put('(');
    for (const IFC_UDParam& p : parameters) {
        p.WriteStep(writer);
    }
    writer.Put(')');
    writer.SetParamWritten(true);
}

std::uint32_t CompareLists(const std::vector<IFC_UDParam>& a, const std::vector<IFC_UDParam>& b) {
    if (a.size() != b.size()) {
        return 0;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint32_t result = a[i].Compare(b[i]);
        if (result != 2) {
            return result;
        }
    }
    return 2;
}

constexpr std::uint32_t kUnsetCount = 0xFFFFFFFFu;

// The writers of attribute values write the unset patterns as "$"; a user-defined value that was
// read with such a pattern is written as it was read.
void WriteIntegerAsRead(IFC_WriteFileBase& writer, std::int32_t value) {
    if (value != IFC_Int::kUnset) {
        IFC_Int::Write(writer, value);
        return;
    }
    writer.WriteSeparator();
    writer.Put("2147483647");
}

void WriteRealAsRead(IFC_WriteFileBase& writer, double value) {
    char text[32];
    if (value != IFC_Real::kUnset || !IFC_Real::FormatReal(value, text)) {
        IFC_Real::Write(writer, value);
        return;
    }
    writer.WriteSeparator();
    writer.Put(text);
}

bool StreamIsClean(std::FILE* stream) { return std::feof(stream) == 0 && std::ferror(stream) == 0; }

void SwapWriteList(std::FILE* stream, const std::vector<IFC_UDParam>& parameters) {
    ifc_swap::WriteU32(stream, static_cast<std::uint32_t>(parameters.size()));
    for (const IFC_UDParam& p : parameters) {
        p.SwapWrite(stream);
    }
}

// The list grows with the elements really read, never with the count claimed.
bool SwapReadList(std::FILE* stream, std::vector<IFC_UDParam>& parameters, int depth) {
    std::uint32_t count = 0;
    if (!ifc_swap::ReadU32(stream, count)) {
        return false;
    }
    if (count == kUnsetCount) {
        return true;
    }
    for (std::uint32_t n = 0; n < count; ++n) {
        parameters.emplace_back();
        if (!parameters.back().SwapRead(stream, depth)) {
            return false;
        }
    }
    return true;
}

std::uint32_t CompareTexts(const IFC_String& a, const IFC_String& b) {
    return a.View() == b.View() ? 2 : 0;
}

}  // namespace

IFC_UDParam::IFC_UDParam(const IFC_UDParam& other) = default;
IFC_UDParam& IFC_UDParam::operator=(const IFC_UDParam& other) = default;

void IFC_UDParam::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    *this = IFC_UDParam();
    switch (param.kind) {
        case IFC_ParamKind::Typed:
            tag_ = kTyped;
            userDefinedType_ = param.userDefined;
            text_ = UpperCopy(param.typeName != nullptr ? param.typeName : "");
            children_.emplace_back();
            if (param.value.first != nullptr) {
                children_.back().ParseStep(*param.value.first, reader);
            }
            break;
        case IFC_ParamKind::Enumeration:
            tag_ = kEnumeration;
            text_ = UpperCopy(param.value.text != nullptr && param.value.text[0] != '\0'
                                  ? param.value.text
                                  : "UNDEFINED");
            break;
        case IFC_ParamKind::Integer:
            tag_ = kInteger;
            integer_ = param.value.integer;
            break;
        case IFC_ParamKind::Real:
            tag_ = kReal;
            real_ = param.value.real;
            break;
        case IFC_ParamKind::String:
        case IFC_ParamKind::Binary:
            if (param.value.text != nullptr) {
                tag_ = param.kind == IFC_ParamKind::String ? kString : kBinary;
                text_ = IFC_String(std::string_view(param.value.text));
            }
            break;
        case IFC_ParamKind::List:
            tag_ = kList;
            for (const IFC_Param* element = param.value.first; element != nullptr;
                 element = element->next) {
                children_.emplace_back();
                children_.back().ParseStep(*element, reader);
            }
            break;
        case IFC_ParamKind::Reference:
            if (auto* resolver = dynamic_cast<IFC_ReferenceResolver*>(&reader)) {
                instance_ = resolver->GetReferencedInstance(param.value.instanceNumber);
                tag_ = instance_ != nullptr ? kInstance : kUnset;
            }
            break;
        case IFC_ParamKind::Omitted:
            tag_ = kOmitted;
            break;
        case IFC_ParamKind::Unset:
            break;
    }
}

void IFC_UDParam::WriteStep(IFC_WriteFileBase& writer) const {
    switch (tag_) {
        case kTyped:
            writer.WriteSeparator();
            writer.SetParamWritten(false);
            // The "!" of a user-defined type is kept; a schema type is written as it was read.
            if (userDefinedType_ != 0) {
                writer.Put(writer.IsSpaced() ? "! " : "!");
            }
            writer.Put(text_.Text() != nullptr ? text_.Text() : "");
            writer.Put(writer.IsSpaced() ? " (" : "(");
            for (const IFC_UDParam& inner : children_) {
                inner.WriteStep(writer);
            }
            writer.Put(')');
            writer.SetParamWritten(true);
            break;
        case kEnumeration:
            writer.WriteSeparator();
            writer.Put('.');
            writer.Put(text_.Text() != nullptr ? text_.Text() : "UNDEFINED");
            writer.Put('.');
            break;
        case kInteger:
            WriteIntegerAsRead(writer, integer_);
            break;
        case kReal:
            WriteRealAsRead(writer, real_);
            break;
        case kString:
            text_.WriteStep(writer);
            break;
        case kBinary:
            text_.WriteStepAsBinary(writer);
            break;
        case kList:
            writer.WriteSeparator();
            WriteList(writer, children_);
            break;
        case kInstance:
            IFC_Hnd(instance_).WriteStep(writer);
            break;
        case kOmitted:
            writer.WriteSeparator();
            writer.Put('*');
            break;
        default:
            writer.WriteSeparator();
            writer.Put('$');
            break;
    }
}

std::uint32_t IFC_UDParam::ByteSize() const {
    switch (tag_) {
        case kTyped:
            return children_.empty() ? 0 : children_.front().ByteSize();
        case kEnumeration:
            return text_.Length() + 1;
        case kString:
        case kBinary:
            return text_.Length() + 2;
        case kList:
            return ListBytes(children_);
        default:
            return 0;
    }
}

std::uint32_t IFC_UDParam::Compare(const IFC_UDParam& other) const {
    if (tag_ != other.tag_) {
        return 0;
    }
    switch (tag_) {
        case kTyped:
            return CompareTexts(text_, other.text_) == 2 ? CompareLists(children_, other.children_)
                                                         : 0;
        case kEnumeration:
        case kString:
        case kBinary:
            return CompareTexts(text_, other.text_);
        case kInteger:
            return integer_ == other.integer_ ? 2 : 0;
        case kReal:
            return real_ == other.real_ ? 2 : 0;
        case kList:
            return CompareLists(children_, other.children_);
        case kInstance:
            if (instance_ == nullptr || other.instance_ == nullptr || instance_->IsDeleted() ||
                other.instance_->IsDeleted()) {
                return 1;
            }
            return instance_ == other.instance_ ? 2 : 0;
        default:
            return 2;
    }
}

void IFC_UDParam::SwapWrite(std::FILE* stream) const {
    ifc_swap::WriteU32(stream, tag_);
    switch (tag_) {
        case kTyped:
            text_.SwapWrite(stream);
            ifc_swap::WriteByte(stream, userDefinedType_ != 0 ? 1 : 0);
            if (children_.empty()) {
                IFC_UDParam().SwapWrite(stream);
            } else {
                children_.front().SwapWrite(stream);
            }
            break;
        case kEnumeration:
        case kString:
        case kBinary:
            text_.SwapWrite(stream);
            break;
        case kInteger:
            ifc_swap::WriteU32(stream, static_cast<std::uint32_t>(integer_));
            break;
        case kReal:
            ifc_swap::WriteDouble(stream, real_);
            break;
        case kList:
            SwapWriteList(stream, children_);
            break;
        case kInstance:
            ifc_swap::WriteInstance(stream, instance_);
            break;
        default:
            break;
    }
}

bool IFC_UDParam::SwapRead(std::FILE* stream, int depth) {
    *this = IFC_UDParam();
    std::uint32_t tag = kUnset;
    if (!ifc_swap::ReadU32(stream, tag) || tag > kOmitted) {
        return false;
    }
    const bool nests = tag == kTyped || tag == kList;
    if (nests && depth >= IFC_Parser::kMaxNesting) {
        return false;
    }
    switch (tag) {
        case kTyped: {
            text_.SwapRead(stream);
            std::uint8_t mark = 0;
            if (!StreamIsClean(stream) || !ifc_swap::ReadByte(stream, mark)) {
                return false;
            }
            // A typed parameter always holds its inner value, unset until read.
            tag_ = kTyped;
            userDefinedType_ = mark != 0 ? 1 : 0;
            children_.emplace_back();
            return children_.back().SwapRead(stream, depth + 1);
        }
        case kEnumeration:
        case kString:
        case kBinary:
            text_.SwapRead(stream);
            if (!StreamIsClean(stream)) {
                return false;
            }
            break;
        case kInteger: {
            std::uint32_t word = 0;
            if (!ifc_swap::ReadU32(stream, word)) {
                return false;
            }
            integer_ = static_cast<std::int32_t>(word);
            break;
        }
        case kReal:
            if (!ifc_swap::ReadDouble(stream, real_)) {
                return false;
            }
            break;
        case kList:
            tag_ = kList;
            return SwapReadList(stream, children_, depth + 1);
        case kInstance:
            if (!ifc_swap::ReadInstance(stream, instance_)) {
                return false;
            }
            break;
        default:
            break;
    }
    tag_ = tag;
    return true;
}

IFC_UDRecord::IFC_UDRecord() : name_(std::string_view("UNNAMED")) {}

void IFC_UDRecord::Set(const char* keyword, std::vector<IFC_UDParam> parameters) {
    if (keyword != nullptr) {
        name_ = UpperCopy(keyword);
    }
    parameters_ = std::move(parameters);
}

void IFC_UDRecord::WriteStep(IFC_WriteFileBase& writer) const {
    writer.SetParamWritten(false);
    writer.Put(writer.IsSpaced() ? "! " : "!");
    writer.Put(name_.Text() != nullptr ? name_.Text() : "UNNAMED");
    if (writer.IsSpaced()) {
        writer.Put(' ');
    }
    WriteList(writer, parameters_);
}

std::uint32_t IFC_UDRecord::ByteSize() const { return ListBytes(parameters_) + name_.Length() + 1; }

std::uint32_t IFC_UDRecord::Compare(const IFC_UDRecord& other) const {
    return CompareTexts(name_, other.name_) == 2 ? CompareLists(parameters_, other.parameters_) : 0;
}

void IFC_UDRecord::SwapWrite(std::FILE* stream) const {
    name_.SwapWrite(stream);
    SwapWriteList(stream, parameters_);
}

bool IFC_UDRecord::SwapRead(std::FILE* stream) {
    IFC_String name;
    name.SwapRead(stream);
    if (!StreamIsClean(stream)) {
        return false;
    }
    name_ = name.Text() != nullptr ? name : IFC_String(std::string_view("UNNAMED"));
    parameters_.clear();
    return SwapReadList(stream, parameters_, 0);
}

std::uint32_t IFC_UserDefined_Partial::ByteSize() const {
    if (content == nullptr) {
        return 0;
    }
    if (const IFC_UDRecord* single = Record()) {
        return single->ByteSize();
    }
    std::uint32_t bytes = kBodyBytes;
    for (const IFC_UDRecord& r : *Records()) {
        bytes += kNodeBytes + r.ByteSize();
    }
    return bytes;
}

void IFC_UserDefined_Partial::WriteStep(IFC_WriteFileBase& writer) const {
    if (content == nullptr) {
        IFC_UDRecord().WriteStep(writer);
        return;
    }
    if (const IFC_UDRecord* single = Record()) {
        single->WriteStep(writer);
        return;
    }
    writer.Put('(');
    for (const IFC_UDRecord& r : *Records()) {
        r.WriteStep(writer);
    }
    writer.Put(')');
}

void IFC_UserDefined_Partial::SwapWrite(std::FILE* stream) const {
    ifc_swap::WriteU32(stream, isList != 0 ? 1 : 0);
    if (const std::vector<IFC_UDRecord>* list = Records(); list != nullptr) {
        ifc_swap::WriteU32(stream, static_cast<std::uint32_t>(list->size()));
        for (const IFC_UDRecord& r : *list) {
            r.SwapWrite(stream);
        }
        return;
    }
    if (const IFC_UDRecord* single = Record(); single != nullptr) {
        single->SwapWrite(stream);
    } else if (isList != 0) {
        ifc_swap::WriteU32(stream, 0);
    } else {
        IFC_UDRecord().SwapWrite(stream);
    }
}

bool IFC_UserDefined_Partial::SwapRead(std::FILE* stream) {
    IFC_DestroyUserDefinedPartial(this);
    isList = 0;
    std::uint32_t form = 0;
    if (!ifc_swap::ReadU32(stream, form) || form > 1) {
        return false;
    }
    if (form == 0) {
        auto* single = new IFC_UDRecord();
        content = single;
        return single->SwapRead(stream);
    }
    auto* list = new std::vector<IFC_UDRecord>();
    content = list;
    isList = 1;
    std::uint32_t count = 0;
    if (!ifc_swap::ReadU32(stream, count)) {
        return false;
    }
    if (count == kUnsetCount) {
        return true;
    }
    for (std::uint32_t n = 0; n < count; ++n) {
        list->emplace_back();
        if (!list->back().SwapRead(stream)) {
            return false;
        }
    }
    return true;
}

void IFC_ConstructUserDefinedPartial(void* record) {
    IFC_ConstructUserDefinedPartial(record, IFC_UDRecord());
}

void IFC_ConstructUserDefinedPartial(void* record, const IFC_UDRecord& single) {
    auto* partial = new (record) IFC_UserDefined_Partial();
    partial->content = new IFC_UDRecord(single);
    partial->isList = 0;
}

void IFC_ConstructUserDefinedPartial(void* record, std::vector<IFC_UDRecord> records) {
    auto* partial = new (record) IFC_UserDefined_Partial();
    partial->content = new std::vector<IFC_UDRecord>(std::move(records));
    partial->isList = 1;
}

void IFC_DestroyUserDefinedPartial(void* record) {
    auto* partial = static_cast<IFC_UserDefined_Partial*>(record);
    if (partial->isList != 0) {
        delete static_cast<std::vector<IFC_UDRecord>*>(partial->content);
    } else {
        delete static_cast<IFC_UDRecord*>(partial->content);
    }
    partial->content = nullptr;
}
