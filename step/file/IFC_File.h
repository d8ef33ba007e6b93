// One ISO 10303-21 exchange file with the model it holds: whole reads, whole writes, validation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "step/file/IFC_NumberIndex.h"
#include "step/read/IFC_Parser.h"
#include "step/store/xIF.h"
#include "step/values/IFC_ReferenceResolver.h"
#include "step/write/IFC_WriteFileBase.h"

class IFC_FileNameHeader;
class IFC_FileDescriptionHeader;
class IFC_UDRecord;
struct IFC_EntityDesc;
struct IFC_Record;
struct IFC_SimpleRecord;

// Joins the parser, the writer and the instance store over one channel. A read builds every
// record of the DATA section into an instance (through the installed factories and partial
// readers), resolves references by instance number (forward references become placeholders
// until their record is read), reports numbers never defined (and keeps them as in use, so that
// no instance numbered later takes one), prunes back-references and validates; a write puts out
// the frame, the HEADER section and every instance, oldest first, with the text of each record
// the read dropped (a syntax error) as the file has it, right before the record that followed
// it there. The numbers such a record holds (its own, and those its text names that no record of
// the file defined) are kept as in use, and its references follow the instances they name when
// those are numbered anew.
// While a read runs, instance numbers are found through a hash sized from the file's size.
// Drivers poll the channel's abort request; a cancelled read or write answers false and
// reports 20045.
class IFC_File : public IFC_Parser,
                 public IFC_WriteFileBase,
                 public xIF,
                 public IFC_ReferenceResolver {
public:
    // The store never swaps with a null path and thresholds 0 and 0.
    explicit IFC_File(const char* swapPath = nullptr, std::uint32_t low = 0,
                      std::uint32_t high = 0);
    ~IFC_File() override;

    // Discards the model held, opens `name` and reads its HEADER section, sets the conformance
    // code from the implementation level (10030 for an unknown one) and sizes the number hash.
    // False when the file cannot be opened or its frame or HEADER keyword is missing.
    bool ReadHeader(const char* name);
    // Reads a whole file (or only its header). False when the header could not be read, when the
    // read was cancelled (20045; the instances built so far stay), when the file ended before
    // "END-ISO-10303-21;" or a read of the channel failed (20058; the instances read before
    // stay) and when validation failed.
    bool Read(const char* name, bool headerOnly);
    // True when the last Read took in all it was asked for: the header was read, no read of the
    // channel failed, the read was not cancelled and, unless it read the header only, it reached
    // "END-ISO-10303-21;". The model may still hold invalid instances. False before any Read.
    bool HasReadAll() const noexcept { return readAll_; }
    // The channel's own Read (bytes into a buffer) stays callable beside the file's.
    using IFC_FileIO::Read;
    // Writes the held model as a complete file with the given header records, conformance code
    // (0: "2;1", otherwise "2;2") and layout; validates afterwards when asked. An instance
    // numbered 0 first gets a fresh number above the largest in use (numbers referenced and
    // never defined count as in use). False when the output cannot be opened, a channel error
    // occurred, closing failed, the write was cancelled or validation failed.
    bool Write(const char* name, std::int32_t conformance, const IFC_FileNameHeader& fileName,
               const IFC_FileDescriptionHeader& description, bool spaced, bool validate);
    // True for a plain IFC_File only: a subclass may have replaced PutString and PutChar.
    bool CanFillOutputBlock() const noexcept override;
    // Validates every instance (newest first) and then the header records.
    bool Validate();
    // Validates one instance as Validate does: a placeholder, or an instance a write leaves out,
    // passes without a message. False when an error was reported.
    static bool ValidateInstance(IFC_Instance& instance);
    // True when the first schema identifier of FILE_SCHEMA is "IFC151" or "IFC151ADDENDUM1".
    bool CheckSchema() const;

    // While a read runs: the newest record of that number, or null.
    IFC_Instance* FindInstance(std::uint32_t number) const noexcept;
    // While a read runs: the record of that number, or a new forward-reference placeholder.
    // Without a read under way every number answers null.
    IFC_Instance* GetReferencedInstance(std::uint32_t number) final {
        IFC_Instance* found = numbers_.Find(number);
        return found != nullptr ? found : NewPlaceholder(number);
    }
    // The record for instance #number being built: a placeholder of that number becomes it; an
    // instance of that number already built gives 20014 and is replaced by the record being
    // built, in the same record, so that every reference to the number, read before or after,
    // names the later record's instance and nothing of the earlier one is kept. It becomes the
    // current instance. Its partials are the caller's to construct; it is not yet appended (a
    // replaced instance has left the list until then).
    IFC_Instance* CreateInstance(const IFC_InstanceType* type, std::uint32_t number);
    // Builds one parsed record into an instance, or nothing when it cannot be built (false).
    bool BuildInstance(const IFC_Record& record);
    // The schema entity of a keyword (second name first, then name); null after 20016.
    const IFC_EntityDesc* FindEntityDesc(const char* keyword, std::uint32_t number) const;
    // A record of the user-defined type (leaf 186) for instance #number, made current.
    IFC_Instance* NewUserDefinedInstance(std::uint32_t number);
    // Converts every parameter of the simple record into the record's parameters (one attribute
    // index step each) and sets its keyword.
    void ParseUserDefinedRecord(IFC_UDRecord& record, const IFC_SimpleRecord& simple);

    // Writes one instance as a DATA record in internal, external or user-defined form; an
    // instance numbered 0 and one that holds no entity (a complex record of unknown entities
    // only) are not written, and references to them keep their numbers.
    void WriteInstance(IFC_Instance& instance);
    // The internal-mapping walk: supertypes first, each entity once.
    void WriteSupertypesFirst(IFC_Instance& instance, const IFC_EntityDesc& entity);
    // Writes the attributes the entity itself declares through the installed partial writer.
    void WritePartial(IFC_Instance& instance, const IFC_EntityDesc& entity);

    // The number-hash mask (buckets - 1) of the last header read; 0 before.
    std::uint32_t NumberHashMask() const noexcept { return numbers_.Mask(); }
    // True while the number hash exists.
    bool HasNumberHash() const noexcept { return numbers_.IsActive(); }

    // The numbers the last read found given to more than one record, each once, in the order of
    // their second record: the earlier records of such a number are not in the model.
    const std::vector<std::uint32_t>& RepeatedNumbers() const noexcept { return repeated_; }
    // The number that the instance read as #`number` has now, after the renumberings since the
    // read (the number itself when none changed it).
    std::uint32_t NumberSinceRead(std::uint32_t number) const;

protected:
    // A renumbering is noted while the read kept the text of a record it dropped.
    bool NotesRenumbering() const override;
    // The references in the text of the records the read dropped follow their instances.
    void NoteRenumbering(
        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& changes) override;

private:
    // While a read runs: a new forward-reference placeholder for a number not yet read; null
    // otherwise.
    IFC_Instance* NewPlaceholder(std::uint32_t number);
    bool IsCancelled();
    void ReleaseNumberHash() noexcept;
    void SizeNumberHash();
    void TakeConformanceFromHeader();
    // Reports every placeholder no record took over (20013, ascending) and keeps its number as
    // unresolved in the list; false when cancelled.
    bool ReportUnresolved();
    // While the number hash exists, after ReportUnresolved: keeps the numbers of the records the
    // read dropped, and those their texts refer to that no record of the file defined, as
    // unresolved.
    void KeepNumbersOfSkippedRecords();
    // CreateInstance's way with a number already built: takes the earlier instance out of the
    // list, destroys its partials and gives it `type` with a fresh data block.
    void ReplaceInstance(IFC_Instance& earlier, const IFC_InstanceType* type);
    // Once the records are read: frees the back-references that replaced instances registered
    // for the records they no longer hold.
    void DropReplacedBackReferences();
    // Gives every instance numbered 0 a fresh number above the largest in use: a record is
    // never written without its number.
    void NumberUnnumbered();
    bool WriteData(std::uint32_t total);
    // Writes the text of each record the read dropped that the file had right before the
    // record of `number` (0: behind the last record read), as the file had it.
    void WriteSkippedRecordsBefore(std::uint32_t number);
    bool BuildSimple(const IFC_Record& record);
    // For each entity index, the simple record of a complex record that supplies that entity.
    using SeenTable = std::array<const IFC_SimpleRecord*, IFC_InstanceType::kSlotCount>;
    bool BuildComplex(const IFC_Record& record);
    // The registered type of the record's entity set (checked and registered when new), or null
    // when the set is not valid.
    const IFC_InstanceType* ComplexType(const IFC_Record& record, SeenTable& seen);
    std::uint32_t ParseComplexPartials(IFC_Instance& instance, const SeenTable& seen);
    void BuildUserDefined(const IFC_Record& record);
    void BuildUserDefinedList(const IFC_Record& record);
    void FinishInstance(IFC_Instance& instance, std::uint32_t dynamicBytes);

    IFC_NumberIndex numbers_;
    bool readAll_ = false;
    // While a read runs: each instance a later record of its number replaced, with the serial of
    // the last back-reference node handed out before the replacement.
    std::unordered_map<const IFC_Instance*, std::uint32_t> replaced_;
    std::vector<std::uint32_t> repeated_;
    // The numbers of the instances read, as renumberings since the read changed them; empty
    // while none did.
    std::unordered_map<std::uint32_t, std::uint32_t> sinceRead_;
    // While a write runs: the indexes of the dropped records by the number of their follower.
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> skippedByFollower_;
};
