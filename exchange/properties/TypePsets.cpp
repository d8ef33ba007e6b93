// TypePsets: the simple door and window type property sets, read from and written to IFC.
#include "exchange/properties/TypePsets.h"

#include <cstddef>
#include <string_view>

#include "entities/IFC151Creators.gen.h"
#include "exchange/identity/GlobalId.h"
#include "platform/vxroot/ch03Manager.h"
#include "step/file/IFC_File.h"
#include "step/values/IFC_AggrIter.h"

namespace {

constexpr std::uint8_t kLengthMeasure = 1;
constexpr std::uint8_t kPlaneAngleMeasure = 8;
constexpr std::uint8_t kAreaMeasure = 10;
constexpr std::uint8_t kPositiveLengthMeasure = 17;
// IfcTypeDefDomainViewEnum CROSSDOMAIN.
constexpr std::uint32_t kCrossDomain = 1;

constexpr const char* kTypeDescriptor = "TypeDescriptor";
constexpr const char* kTrueText = "TRUE";
constexpr const char* kFalseText = "FALSE";

// The names of one kind of type set as written.
struct TypeSetNames {
    const char* setName;
    const char* typedClass;
    const char* genericType;
};

constexpr TypeSetNames kDoorTypeSet = {"Pset_DoorType", "IfcDoor", "Generic Door"};
constexpr TypeSetNames kWindowTypeSet = {"Pset_WindowType", "IfcWindow", "Generic Window"};

// One output of a reader: a length or a flag that the property of the name fills; null when the
// caller does not ask for it.
struct TypeSetOutput {
    const char* name;
    double* length;
    bool* flag;
};

const char* TextOf(const IFC_String& text) { return text.IsSet() ? text.Text() : nullptr; }

// Hands the member to the output of its name: the descriptor text into the buffer, the positive
// length (0 for another measure) or whether the descriptive text is "TRUE".
void ReadTypeSetMember(const IFC_SimpleProperty_Hnd& property, char* typeDescriptor,
                       const TypeSetOutput* outputs, std::size_t outputCount) {
    const IFC_String name = property.GetDescriptor();
    const IFC_MeasureValue value = property.GetValueComponent();
    const IFC_String text = value.GetDescriptiveMeasure();
    if (typeDescriptor != nullptr && name.EqualsIgnoringCase(kTypeDescriptor)) {
        ch03Manager::CopyN(typeDescriptor, TextOf(text), kTypeDescriptorSize);
        return;
    }
    for (std::size_t k = 0; k < outputCount; ++k) {
        const TypeSetOutput& output = outputs[k];
        if (output.length == nullptr && output.flag == nullptr) continue;
        if (!name.EqualsIgnoringCase(output.name)) continue;
        if (output.length != nullptr) {
            double real = 0.0;
            if (value.Kind() == kPositiveLengthMeasure) value.GetReal(real);
            *output.length = real;
        } else {
            *output.flag = text.EqualsIgnoringCase(kTrueText);
        }
        return;
    }
}

// Reads every simple property of every shared set of the element's type definitions whose
// Descriptor is the set name, in list order.
void ReadTypeSets(const IFC_Obj_Hnd& element, const char* setName, char* typeDescriptor,
                  const TypeSetOutput* outputs, std::size_t outputCount) {
    if (!element.IsLive()) return;
    for (IFC_IList<xPT> defs(element.GetTypeDefinitions()); defs.HasCurrent(); defs.Next()) {
        xPT typeDef;
        defs.Current(typeDef);
        if (!typeDef.IsLive()) continue;
        for (IFC_IList<IFC_SharedPropertySet_Hnd> sets(typeDef.GetSharedProperties());
             sets.HasCurrent(); sets.Next()) {
            IFC_SharedPropertySet_Hnd set;
            sets.Current(set);
            if (!set.IsLive() || !set.GetDescriptor().EqualsIgnoringCase(setName)) continue;
            for (IFC_IList<IFC_Property_Hnd> members(set.GetHasProperties()); members.HasCurrent();
                 members.Next()) {
                IFC_Property_Hnd member;
                members.Current(member);
                if (!member.IsLive() || !member.IsKindOf(IFC_SimpleProperty_Hnd::kEntityCode)) {
                    continue;
                }
                ReadTypeSetMember(IFC_SimpleProperty_Hnd(member.Instance()), typeDescriptor,
                                  outputs, outputCount);
            }
        }
    }
}

IFC_Property_Hnd DescriptiveProperty(IFC_File& file, const char* name, const char* text) {
    IFC_MeasureValue value;
    value.InitDescriptiveMeasureCell(IFC_StringOf(text));
    return NewSimpleProperty(file, IFC_StringOf(name), value);
}

IFC_Property_Hnd FlagProperty(IFC_File& file, const char* name, bool flag) {
    return DescriptiveProperty(file, name, flag ? kTrueText : kFalseText);
}

IFC_Property_Hnd PositiveLengthProperty(IFC_File& file, const char* name, double length) {
    IFC_MeasureValue value;
    value.InitPositiveLengthMeasureCell(length);
    return NewSimpleProperty(file, IFC_StringOf(name), value);
}

IFC_Property_Hnd IntegerNumericProperty(IFC_File& file, const char* name, std::int32_t integer) {
    IFC_Number number;
    number.type = IFC_Number::kInteger;
    number.value.integer = integer;
    IFC_MeasureValue value;
    value.InitNumericMeasureCell(number);
    return NewSimpleProperty(file, IFC_StringOf(name), value);
}

// The shared set of the properties in a type definition of its own, appended to the list.
void AppendTypeDefinition(IFC_File& file, const IFC_OwnerHistory_Hnd& ownerHistory,
                          xL<xPT>& typeDefinitions, const TypeSetNames& names,
                          const xL<IFC_Property_Hnd>& properties) {
    const IFC_SharedPropertySet_Hnd set =
        NewSharedPropertySet(file, NewGlobalId(), IFC_StringOf(names.setName), properties);
    typeDefinitions.Add(
        NewPropertyTypeDef(file, NewGlobalId(), ownerHistory, IFC_StringOf(names.setName),
                           IFC_StringOf(names.typedClass), IFC_StringOf(names.genericType),
                           IFC_String(), kCrossDomain, {set}, xPT()));
}

}  // namespace

void ReadDoorTypePset(const IFC_Door_Hnd& door, char* typeDescriptor, double* frameWidth,
                      double* frameDepth, bool* hingeAtStart, bool* swingToInterior,
                      bool* refSide) {
    const TypeSetOutput outputs[] = {
        {"FrameWidth", frameWidth, nullptr},          {"FrameDepth", frameDepth, nullptr},
        {"HingeAtStart", nullptr, hingeAtStart},      {"SwingToInterior", nullptr, swingToInterior},
        {"RefSide", nullptr, refSide},
    };
    ReadTypeSets(door, kDoorTypeSet.setName, typeDescriptor, outputs, std::size(outputs));
}

void ReadWindowTypePset(const IFC_Window_Hnd& window, char* typeDescriptor, double* frameWidth,
                        double* frameDepth, double* sashWidth, double* sashDepth) {
    const TypeSetOutput outputs[] = {
        {"FrameWidth", frameWidth, nullptr},
        {"FrameDepth", frameDepth, nullptr},
        {"SashWidth", sashWidth, nullptr},
        {"SashDepth", sashDepth, nullptr},
    };
    ReadTypeSets(window, kWindowTypeSet.setName, typeDescriptor, outputs, std::size(outputs));
}

void WriteDoorTypePset(IFC_File& file, const IFC_OwnerHistory_Hnd& ownerHistory,
                       xL<xPT>& typeDefinitions, const char* typeDescriptor,
                       [[maybe_unused]] double frameWidth, [[maybe_unused]] double frameDepth,
                       bool hingeAtStart, bool swingToInterior, [[maybe_unused]] bool refSide) {
    const xL<IFC_Property_Hnd> properties = {
        DescriptiveProperty(file, kTypeDescriptor, typeDescriptor),
        FlagProperty(file, "HingeAtStart", hingeAtStart),
        FlagProperty(file, "SwingToInterior", swingToInterior),
        FlagProperty(file, "ParameterTakesPrecedence", false),
        FlagProperty(file, "ArbitraryShapeRepresentation", true),
    };
    AppendTypeDefinition(file, ownerHistory, typeDefinitions, kDoorTypeSet, properties);
}

void WriteWindowTypePset(IFC_File& file, const IFC_OwnerHistory_Hnd& ownerHistory,
                         xL<xPT>& typeDefinitions, const char* typeDescriptor, double frameWidth,
                         double frameDepth, double sashWidth, double sashDepth,
                         std::int32_t operatingType) {
    const xL<IFC_Property_Hnd> properties = {
        DescriptiveProperty(file, kTypeDescriptor, typeDescriptor),
        PositiveLengthProperty(file, "FrameWidth", frameWidth),
        PositiveLengthProperty(file, "FrameDepth", frameDepth),
        PositiveLengthProperty(file, "SashWidth", sashWidth),
        PositiveLengthProperty(file, "SashDepth", sashDepth),
        IntegerNumericProperty(file, "OperatingType", operatingType),
    };
    AppendTypeDefinition(file, ownerHistory, typeDefinitions, kWindowTypeSet, properties);
}

bool SetSimplePropertyValue(const IFC_SimpleProperty_Hnd& property, const char* name,
                            double value) {
    if (!property.IsLive() || !property.GetDescriptor().EqualsIgnoringCase(name)) return false;
    IFC_MeasureValue replaced;
    switch (property.GetValueComponent().Kind()) {
        case kLengthMeasure:
            replaced.InitLengthMeasureCell(value);
            break;
        case kPlaneAngleMeasure:
            replaced.InitPlaneAngleMeasureCell(value);
            break;
        case kAreaMeasure:
            replaced.InitAreaMeasureCell(value);
            break;
        case kPositiveLengthMeasure:
            replaced.InitPositiveLengthMeasureCell(value);
            break;
        default:
            return true;
    }
    property.SetValueComponent(replaced);
    return true;
}
