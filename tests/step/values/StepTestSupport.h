// Test support for reading and writing values: parameter trees, a resolving reader, a text writer.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_ReferenceResolver.h"
#include "step/write/IFC_WriteFileBase.h"

// Builds parameter trees as the parser hands them over; the parameters live as long as it.
class Params {
public:
    IFC_Param& Unset() { return Make(IFC_ParamKind::Unset); }
    IFC_Param& Integer(std::int32_t value) {
        IFC_Param& param = Make(IFC_ParamKind::Integer);
        param.value.integer = value;
        return param;
    }
    IFC_Param& Real(double value) {
        IFC_Param& param = Make(IFC_ParamKind::Real);
        param.value.real = value;
        return param;
    }
    IFC_Param& String(const char* text) { return Text(IFC_ParamKind::String, text); }
    IFC_Param& Enum(const char* name) { return Text(IFC_ParamKind::Enumeration, name); }
    IFC_Param& Ref(std::uint32_t number) {
        IFC_Param& param = Make(IFC_ParamKind::Reference);
        param.value.instanceNumber = number;
        return param;
    }
    IFC_Param& Typed(const char* name, IFC_Param* inner, bool userDefined = false) {
        IFC_Param& param = Make(IFC_ParamKind::Typed);
        param.typeName = name;
        param.userDefined = userDefined ? 1 : 0;
        param.value.first = inner;
        return param;
    }
    // A list of the given parameters, linked in order; "()" without any.
    IFC_Param& List(std::initializer_list<IFC_Param*> elements) {
        IFC_Param& param = Make(IFC_ParamKind::List);
        param.value.first = nullptr;
        IFC_Param* last = nullptr;
        for (IFC_Param* element : elements) {
            (last == nullptr ? param.value.first : last->next) = element;
            last = element;
        }
        return param;
    }

private:
    IFC_Param& Make(IFC_ParamKind kind) {
        IFC_Param& param = params_.emplace_back();
        param.kind = kind;
        return param;
    }
    IFC_Param& Text(IFC_ParamKind kind, const char* text) {
        IFC_Param& param = Make(kind);
        param.value.text = text;
        return param;
    }
    std::deque<IFC_Param> params_;
};

// A reader that resolves instance numbers from a table, as the exchange file does.
class ResolvingReader : public IFC_ReadFileBase, public IFC_ReferenceResolver {
public:
    std::map<std::uint32_t, IFC_Instance*> instances;

    IFC_Instance* GetReferencedInstance(std::uint32_t number) override {
        const auto found = instances.find(number);
        return found != instances.end() ? found->second : nullptr;
    }
};

// A writer that collects what it writes.
class TextWriter : public IFC_WriteFileBase {
public:
    explicit TextWriter(bool spaced = false) { SetSpaced(spaced); }
    void PutString(const char* text) override { text_ += text; }
    void PutChar(char c) override { text_ += c; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Writes `value` as the only parameter of a list and answers the text.
template <class Value>
std::string Written(const Value& value, bool spaced = false) {
    TextWriter writer(spaced);
    value.WriteStep(writer);
    return writer.Text();
}
