// Attributes: pens, layers, line types, fills, composites and materials of the host by index or
// name.
#pragma once

#include <cstdint>

// Attribute kinds (the type word of the host's attribute record).
enum AttributeKind : std::int32_t {
    kAttrPen = 1,
    kAttrLayer = 2,
    kAttrLineType = 3,
    kAttrFill = 4,
    kAttrComposite = 5,
    kAttrMaterial = 6,
};

// Name texts handed in and out hold kAttributeNameSize bytes: at most 31 characters and a NUL.
constexpr std::int32_t kAttributeNameSize = 32;

// The data of a host material: name, two material words and six values (the first three its
// colour components). Read defaults: empty name, words 0, values 0.5, 0.5, 0.5, 0, 0, 0.
struct MaterialInfo {
    char name[kAttributeNameSize];
    std::uint16_t words[2];
    double values[6];
};

// Finding by name; a name longer than 31 characters is looked up by its first 31. The host
// compares names ignoring letter case. Each answers the index, 0 when there is none.
std::int16_t FindAttribute(std::int32_t kind, const char* name);
std::int16_t FindPen(const char* name);
std::int16_t FindLineType(const char* name);
std::int16_t FindFill(const char* name);
std::int16_t FindMaterial(const char* name);
// The negated index of the composite of that name, else the index of the fill, else 0.
std::int16_t FindCompositeOrFill(const char* name);
// The layer of that name, made visible and unlocked in the host when it was hidden or locked.
// False with index 0 when there is no such layer or the change fails.
bool FindLayer(const char* name, std::int16_t* index);

// Naming by index; text holds kAttributeNameSize bytes.
// The attribute's name; the empty text when the host does not answer.
void GetAttributeName(std::int32_t kind, std::int16_t index, char* text);
// The name; when it is empty the text becomes "Missing Pen (%d)", "Missing Line (%d)" or
// "Missing Fill (%d)" with the index as a signed 16-bit number, and the answer is false.
bool GetPenName(std::int16_t index, char* text);
bool GetLineTypeName(std::int16_t index, char* text);
bool GetFillName(std::int16_t index, char* text);
void GetMaterialName(std::int16_t index, char* text);
// Index below 1: the name of composite -index; else of fill index.
void GetCompositeOrFillName(std::int16_t index, char* text);

// Numbers of fills, materials and layers; 0 when the host does not answer.
std::int32_t GetFillCount();
std::int32_t GetMaterialCount();
std::int32_t GetLayerCount();

// True when the layer exists and is not hidden.
bool IsLayerVisible(std::int16_t index);
// The fill's kind word and the double at its pattern place; false when it cannot be read.
bool GetFillInfo(std::int16_t index, std::int32_t* kindWord, double* value);
// The material data (defaults first); false, with the defaults, when it cannot be read.
bool GetMaterialInfo(std::int16_t index, MaterialInfo* data);
// The composite of the name when the name is given and not empty, else of the index; an empty
// name text given receives the composite's name. Outputs only where given; false when the host
// does not answer.
bool GetCompositeInfo(std::int16_t index, char* name, std::int16_t* skinCount,
                      double* totalThickness);
// Skin k of the composite chosen as for GetCompositeInfo: its fill index, the fill's name and
// its thickness, each where given. False when the composite or its definitions cannot be read
// or k is not a skin.
bool GetCompositeSkin(std::int16_t index, char* name, std::int32_t k, std::int16_t* fillIndex,
                      char* fillName, double* thickness);

// Creating (names cut to 31 characters).
bool CreateLayer(const char* name, std::int16_t* index);
// The index of the fill of that name, found or created (a composite of the same name is passed
// over); a new fill is made from fill 1 with flags 15, kind word 0 and a fixed 8 x 8 pattern. 0
// when it cannot be made.
std::int16_t FindOrCreateFill(const char* name);
// A new fill of that kind word and value in the pattern's place, without looking for an
// existing one; the index of the fill of that name afterwards, 0 when it cannot be made.
std::int16_t CreateFillWithValue(const char* name, std::int32_t kindWord, const double* value);
// A new fill of that name, fill type and 8-byte pattern, its other definitions those of fill 1,
// without looking for an existing one; the index of the fill of that name afterwards, 0 when it
// cannot be made.
std::int16_t CreateFillAttribute(const char* name, std::int32_t fillType,
                                 const std::uint8_t* pattern);
// A composite of the skins (fill indexes and thicknesses in the given order) with their total
// thickness. False for fewer than 2 skins, an empty name, an existing fill of that name, or a
// host refusal.
bool CreateComposite(const char* name, std::int16_t skinCount, const std::int16_t* fills,
                     const double* thicknesses);
// The index of a new material of that name and the data's words and values; 0 on refusal.
std::int16_t CreateMaterial(const char* name, const MaterialInfo* data);
// Replaces the first three values (the colour) of the material by the data's; nothing happens
// when the material cannot be read.
void SetMaterialColour(std::int16_t index, const MaterialInfo* data);
