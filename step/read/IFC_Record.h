// Parsed records of the DATA and HEADER sections: plain parameter trees carved from a block pool.
#pragma once

#include <cstdint>
#include <string_view>

class IFC_TextBuffer;

// Kinds of a parsed parameter.
enum class IFC_ParamKind : std::uint32_t {
    Typed = 0,    // a type name with one inner parameter
    Unset = 1,    // "$"
    Omitted = 2,  // "*"
    Integer = 3,
    Real = 4,
    String = 5,       // the decoded text
    Reference = 6,    // "#" and an instance number
    Enumeration = 7,  // the upper-case name without dots
    Binary = 8,       // the bits as a text of "0" and "1" characters
    List = 9,         // the first element, null for "()"
};

// One parameter of a record. Texts live in the parser's pool; `next` links the parameters of
// one list. Which member of the value is valid follows from the kind.
struct IFC_Param {
    IFC_ParamKind kind = IFC_ParamKind::Unset;
    std::uint8_t userDefined = 0;  // Typed: the type name was written with "!"
    // String: the text lost characters in decoding, and the characters as the file has them
    // follow the text's terminating zero (see EncodedText).
    std::uint8_t keptText = 0;
    // A new parameter's value is a null pointer, all eight bytes zero: an empty list has no
    // first element whatever the compiler does with the bytes of a union's other members.
    union {
        std::int32_t integer;
        double real;
        const char* text;
        std::uint32_t instanceNumber;
        IFC_Param* first = nullptr;  // List: first element; Typed: the inner parameter
    } value;
    const char* typeName = nullptr;  // Typed: upper-case type name
    IFC_Param* next = nullptr;

    // Renders the parameter for messages: a typed parameter as ["! "] name " (" inner ")",
    // "$", "*", integers and reals in decimal ("%.16g"), a string between apostrophes (not
    // escaped again), "#" and the number, "." name ".", a binary between double quotes, and a
    // list as "(" elements joined by ", " ")". Nesting deeper than kMaxDepth renders as "...".
    void AppendText(IFC_TextBuffer& text) const;

    // A String's characters as the file has them when decoding lost some; empty otherwise.
    std::string_view EncodedText() const noexcept;

    static constexpr int kMaxDepth = 256;
};

// One entity of a record: its keyword and parameter list.
struct IFC_SimpleRecord {
    const char* keyword = nullptr;  // upper-case, without the "!" of a user-defined keyword
    std::uint8_t userDefined = 0;
    std::uint32_t keywordLength = 0;   // bytes of the keyword, as the parser measured it
    IFC_Param* parameters = nullptr;   // first parameter; null for "()"
    IFC_SimpleRecord* next = nullptr;  // next entity of a complex record
};

// One record as handed to the instance builder; number 0 for a header record.
struct IFC_Record {
    std::uint32_t instanceNumber = 0;
    IFC_SimpleRecord* first = nullptr;
    std::uint8_t complex = 0;  // written as a parenthesised list of simple records
    IFC_Record* next = nullptr;
};
