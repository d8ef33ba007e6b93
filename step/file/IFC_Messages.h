// The toolkit's message codes, each beside its text; the ten-thousands digit is the severity.
#pragma once

// One message: its code and its text. A text with printf conversions is a format that the
// reporting code fills (%s a text, %d a signed and %u an unsigned 32-bit value); for the
// "Expecting ..." messages of the value readers the text is the part that names what was
// expected, which the reader base frames as "Expecting " + text + ", but found <...>!".
struct IFC_MessageDef {
    int code;
    const char* text;
};

// Information.
inline constexpr IFC_MessageDef kRealWithoutDecimalPoint{
    2, "Missing decimal point in real number without fractional part!"};
inline constexpr IFC_MessageDef kNumberWithoutDecimalPoint{
    3,
    "Missing decimal point; number values shall be exchanged as real values always (even if "
    "they have no fractional part)!"};
inline constexpr IFC_MessageDef kReorganizingNumbers{5, "Reorganizing instance numbers"};

// Warnings of the value readers and entity factories.
inline constexpr IFC_MessageDef kRealForInteger{
    10002,
    "Found a real value instead of an integer constant; the fractional part will be ignored!"};
inline constexpr IFC_MessageDef kNeedsExternalMapping{
    10003,
    "Instance #%u: An instance consisting of more than one entity has to be exchanged using "
    "external mapping in a file of conformance class 2!"};
inline constexpr IFC_MessageDef kNeedsInternalMappingOneLeaf{
    10004,
    "Instance #%u: An instance with just one leaf has to be exchanged using internal mapping "
    "in a file of conformance class 1!"};
inline constexpr IFC_MessageDef kNeedsInternalMappingSingleEntity{
    10005,
    "Instance #%u: An instance with just a single entity has to be exchanged using internal "
    "mapping independent of the conformance class!"};
inline constexpr IFC_MessageDef kExpectingDerivedMarker{
    10006, "a <*> parameter for the attribute which is redeclared as DERIVEd"};
inline constexpr IFC_MessageDef kExpectingEndOfPartial{10007, "the end of the partial instance"};
inline constexpr IFC_MessageDef kExpectingEndOfInstance{10008, "the end of the instance"};

// Warnings of the tokenizer (lead-in: position).
inline constexpr IFC_MessageDef kResynchronised{
    10009,
    "Skipping all characters until this position due to previous errors - trying to "
    "continue parsing the file with the instance found here!"};
inline constexpr IFC_MessageDef kMissingFullStop{10010, "Missing full stop in real number!"};
inline constexpr IFC_MessageDef kInvalidExponent{10011,
                                                 "Missing or invalid exponent in real value!"};
inline constexpr IFC_MessageDef kInvalidCharacterAfterS{
    10012, "Invalid character <%s> - \\S\\ sequence is ignored!"};
inline constexpr IFC_MessageDef kInvalidHexByte{
    10013, "Invalid hexadecimal number <%s> - binary character is ignored!"};
inline constexpr IFC_MessageDef kInvalidAlphabet{
    10014, "Invalid alphabet reference <\\P%s\\> - only values from <A> to <I> are valid!"};
inline constexpr IFC_MessageDef kInvalidTwoOctetGroup{
    10015, "Invalid two-octet hexadecimal number <%s> - ISO 10646 character is ignored!"};
inline constexpr IFC_MessageDef kMissingTwoOctetDigits{10016,
                                                       "Missing hexadecimal numbers after \\X2\\!"};
inline constexpr IFC_MessageDef kInvalidFourOctetGroup{
    10017, "Invalid four-octet hexadecimal number <%s> - ISO 10646 character is ignored!"};
inline constexpr IFC_MessageDef kMissingFourOctetDigits{
    10018, "Missing hexadecimal numbers after \\X4\\!"};
inline constexpr IFC_MessageDef kInvalidLongControl{
    10019, "Invalid control sequence <\\%s> - single backslash <\\> is inserted into the string!"};
inline constexpr IFC_MessageDef kInvalidShortControl{
    10020, "Invalid control sequence <\\%s> - backslash <\\> is ignored!"};
inline constexpr IFC_MessageDef kInvalidCharacterBlank{
    10021, "Invalid character <%s> is replaced with a blank!"};
inline constexpr IFC_MessageDef kIso8859CharacterBlank{
    10022, "ISO 8859 coded character <%s> is replaced with a blank!"};
inline constexpr IFC_MessageDef kTwoOctetCharacterBlank{
    10023, "ISO 10646 coded character <%s> is replaced with a blank!"};
// Same code as the blank: the character is not held as the file has it.
inline constexpr IFC_MessageDef kTwoOctetCharacterNear{
    10023, "ISO 10646 coded character <%s> is replaced with a similar character!"};
inline constexpr IFC_MessageDef kFourOctetCharacterBlank{
    10024, "ISO 10646 coded character <%s> is replaced with a blank!"};

// Warnings of the header reading and the instance builder.
inline constexpr IFC_MessageDef kUnknownHeaderEntity{
    10026, "Header instance of unknown type <%s> is ignored!"};
inline constexpr IFC_MessageDef kUserDefinedHeaderEntity{
    10027, "User defined Entity <%s> in the header section is ignored!"};
inline constexpr IFC_MessageDef kMixedUserDefinedEntities{
    10028,
    "Instance #%u: Mixing schema defined and user defined entities in one instance is not "
    "allowed; user defined partial entities are ignored!"};
inline constexpr IFC_MessageDef kRepeatedHeaderEntity{
    10029, "A header instance of type <%s> has already been defined; the new instance is ignored!"};
inline constexpr IFC_MessageDef kUnknownImplementationLevel{10030,
                                                            "Unknown implementation level <%s>!"};

// Warning of the string encoder: the count, then "" or "s" for the plural, then the wording.
inline constexpr IFC_MessageDef kSpecialCharactersEscaped{
    10031,
    "The string <%s> contains %u special character%s - this may lead to problems on "
    "systems with a different character set."};
inline constexpr const char* kOneHexcode = " which is exchanged as a hexcode";
inline constexpr const char* kSeveralHexcodes = "s which are exchanged as hexcodes";

// Warnings of the inverse-attribute checks; the owning checks compose the full texts.
inline constexpr int kInverseReferencedMoreThanOnce = 10032;
inline constexpr int kInverseNotReferenced = 10033;
inline constexpr int kInverseTooFewReferences = 10034;
inline constexpr int kInverseTooManyReferences = 10035;

// Errors of the value readers (lead-in: attribute); texts are the expected-value part.
inline constexpr IFC_MessageDef kExpectingBoolean{20002, "a boolean value (.T. or .F.)"};
inline constexpr IFC_MessageDef kExpectingEnumeration{20003, "an enumeration value"};
inline constexpr IFC_MessageDef kExpectingReference{20004, "an instance reference"};
inline constexpr IFC_MessageDef kExpectingReferenceOrTyped{
    20005, "an instance reference or a typed parameter"};
inline constexpr IFC_MessageDef kExpectingInteger{20006, "an integer value"};
inline constexpr IFC_MessageDef kExpectingList{20007, "a list"};
inline constexpr IFC_MessageDef kExpectingLogical{20008, "a logical value (.T., .F. or .U.)"};
inline constexpr IFC_MessageDef kExpectingNumber{20009, "a number"};
inline constexpr IFC_MessageDef kExpectingReal{20010, "a real value"};
inline constexpr IFC_MessageDef kExpectingString{20011, "a string value"};
inline constexpr IFC_MessageDef kExpectingTyped{20012, "a typed parameter"};
inline constexpr IFC_MessageDef kExpectingEnumName{20023, "one of the values <%s>"};
inline constexpr IFC_MessageDef kExpectingBooleanName{20024, "a boolean value (.T. or .F.)"};
inline constexpr IFC_MessageDef kExpectingLogicalName{20025, "a logical value (.T., .F. or .U.)"};
inline constexpr int kUserDefinedInSelect = 20026;
inline constexpr int kTypeNotInSelect = 20027;
inline constexpr IFC_MessageDef kMissingAttribute{20028, "Missing attribute!"};

// Errors of the instance builder and reader.
inline constexpr IFC_MessageDef kMissingInstance{
    20013, "Instance #%u is referenced but does not exist in the file or is invalid!"};
inline constexpr IFC_MessageDef kDuplicateInstance{
    20014,
    "Instance #%u exists more than once - all following references will point to the last "
    "instance found!"};
inline constexpr IFC_MessageDef kRepeatedEntityInInstance{
    20015,
    "Instance #%u: Entity <%s> is part of the instance more than once; all but the first "
    "occurrence will be ignored!"};
inline constexpr IFC_MessageDef kNoDeclaration{
    20016, "Instance #%u: There is no Express declaration for entities of type <%s>!"};

// Errors of the complex-type checks (lead-in: "Reading instance #n: ").
inline constexpr IFC_MessageDef kMissingSupertype{
    20017, "Entity <%s> is part of the instance, but it's supertype <%s> is missing!"};
inline constexpr IFC_MessageDef kOneOfSubtypes{
    20018,
    "The entities <%s> and <%s> may not be part of the same instance according to the "
    "ONEOF clause in entity <%s>!"};
inline constexpr IFC_MessageDef kAbstractAlone{
    20019,
    "Entity <%s> is an abstract supertype that may not be instantiated without any of its "
    "subtypes!"};
inline constexpr IFC_MessageDef kUnrelatedEntities{
    20020,
    "Entity <%s> and <%s> may not be part of the same instance since they're not related "
    "with each other!"};
inline constexpr IFC_MessageDef kUnsatisfiedAnd{
    20021,
    "Unsatisfied AND condition in supertype clause <%s> of Entity <%s> - the %s part of the "
    "AND condition is missing in the instance!"};
inline constexpr IFC_MessageDef kOneOfClause{
    20022,
    "Subtypes <%s> and <%s> (or parts of this terms) of entity <%s> may not be part of the "
    "same instance according to ONEOF clause <%s>!"};

// Errors of the tokenizer (lead-in: position).
inline constexpr IFC_MessageDef kCannotOpenFile{20029, "Couldn't open the file!"};
inline constexpr IFC_MessageDef kCannotReadFile{
    20058, "Couldn't read the file; the input ends here, before the end of the file!"};
inline constexpr IFC_MessageDef kUnclosedString{
    20030, "Expecting (') at the end of the text string; found <%s>!"};
inline constexpr IFC_MessageDef kUnclosedEnumeration{
    20031, "Expecting '.' at the end of the enumeration; found <%s>!"};
inline constexpr IFC_MessageDef kUnclosedBinary{
    20032, "Expecting '\"' at the end of the binary value; found <%s>!"};
inline constexpr IFC_MessageDef kBadNumber{20033, "Missing or invalid integer or real value!"};
inline constexpr IFC_MessageDef kUnclosedComment{
    20034, "Comment is not closed until the end of the file!"};
inline constexpr IFC_MessageDef kExpectingToken{20038, "Expecting %s; found the token <%s>!"};
inline constexpr IFC_MessageDef kBadInstanceNumber{
    20039, "The instance number shall be a positive value!"};
inline constexpr IFC_MessageDef kEmptyEnumeration{20040,
                                                  "An enumeration value shall not be empty!"};
inline constexpr IFC_MessageDef kBadBinaryStart{
    20041, "Expecting '0', '1', '2' or '3' at the start of the binary value; found <%s>!"};
inline constexpr IFC_MessageDef kMissingBinaryValue{
    20042, "Missing binary value after the start value <%s>!"};
inline constexpr IFC_MessageDef kUnknownToken{20043, "Unknown or invalid token <%s>!"};

// Errors of the parser.
inline constexpr IFC_MessageDef kDataAfterEnd{
    20035, "<END-ISO-10303-21;> shall not be followed by any data!"};
inline constexpr IFC_MessageDef kUnexpectedEndOfFile{20036, "Unexpected end of file!"};
inline constexpr IFC_MessageDef kExpectingSimpleRecord{
    20037, "Expecting a single simple record or a list of Simple Records; found the token <%s>!"};
inline constexpr IFC_MessageDef kMissingHeaderEntity{20044,
                                                     "Missing %s instance in the header section!"};

// Error of the file object.
inline constexpr IFC_MessageDef kProcessAborted{20045, "Process was aborted!"};

// Errors of the validation (lead-in: instance).
inline constexpr IFC_MessageDef kUnsetRequiredValue{
    20046, "The attribute shall have a value ($ is not allowed)!"};
inline constexpr IFC_MessageDef kWrongReferenceType{
    20047, "Expecting a reference to an instance of type <%s>; %s is not of the required type!"};
inline constexpr IFC_MessageDef kUnsetTypedParameter{
    20048, "A typed parameter inside a select type shall not have the value <$>!"};
inline constexpr IFC_MessageDef kOptionalElement{
    20049, "The aggregation shall not contain optional elements!"};
// Filled with "exactly ", "at least " or "at most ", the bound, "" or "s", and the count.
inline constexpr IFC_MessageDef kAggregateSize{
    20050, "The aggregation shall contain %s%u element%s but it contains %u!"};
// Filled with "exactly " or "at most ", the width, "" or "s", and the length.
inline constexpr IFC_MessageDef kStringLength{
    20051, "The string shall contain %s%u character%s but it contains %u!"};
inline constexpr IFC_MessageDef kEmptyInstance{
    20055, "The instance is empty (it shall contain at least one partial entity instance)!"};

// Errors of the header entities (lead-in: header entity).
inline constexpr IFC_MessageDef kOptionalInHeader{
    20052, "Optional values ($) are not allowed in the header section!"};
inline constexpr IFC_MessageDef kHeaderStringTooLong{
    20053, "The string shall contain at most 256 characters but it contains %u!"};
inline constexpr IFC_MessageDef kHeaderListEmpty{20054,
                                                 "The list shall contain at least one element!"};

// Error of the instance store: "opening", "writing" or "reading", then the optional path
// piece " <path>" and the optional detail piece ": detail", each "" when absent.
inline constexpr IFC_MessageDef kSwapFileError{20056, "Error %s the temporary swapfile%s%s!"};
