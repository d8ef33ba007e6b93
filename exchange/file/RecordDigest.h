// RecordDigest: 64-bit digests of a model's records resolved through what they refer to.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exchange/identity/CXRecordDigests.h"
#include "step/values/IFC_Hnd.h"

class IFC_File;

// Digests of records by what they hold: the entities of the record and each attribute's value,
// a reference by the digest of the record it names. Left out: instance numbers, GlobalIds,
// owner histories and the writer's spelling (reals are taken as their values rounded to 15
// significant digits, -0 as 0; texts as the read decoded them), so that a file renumbered,
// reordered or written with other decimals, 15 or as many as a double holds, gives the same
// digests. Each record is digested once and kept; a reference
// that closes a cycle counts as a mark of its own. A placement placed on a product refers to
// that product's placement. The walk keeps its own stack, so that a
// chain of any length is followed.
class CXRecordDigester {
public:
    // A digester that keeps what it learns of each record in a table indexed by the record's
    // instance number, sized for the model's numbers when they lie dense enough (at most a few
    // times as many numbers as records); a record whose number lies beyond it or that shares its
    // number with another is kept in a map. Without a model every record is kept in the map.
    CXRecordDigester() = default;
    explicit CXRecordDigester(IFC_File& model);
    // A digester of the same model that knows nothing yet, its table sized as this one's
    // without a walk over the model; call it before this one digests anything.
    CXRecordDigester Fresh() const;

    // The digest of the live instance; a fixed value for null or a deleted one.
    std::uint64_t Of(IFC_Instance* instance);
    // The digests of the product: own, its records and those it stands with (the opening a
    // door or window fills, the fillings of an opening, the element's connections, each
    // connection naming the other element by its GlobalId); whole, own and, for each opening
    // of the element, the opening with its fillings. The relations are taken in no order.
    CXProductRecordDigest OfProduct(IFC_Instance* product);
    // Takes the placement of a storey as standing for the storey by its GlobalId, on the chain
    // below it, wherever another record refers to it: a product placed on a storey is the same
    // product however high the storey stands, which the storey's own digest tells, and a save
    // writes each storey at the host's level. A site or building moved carries what stands on
    // it, and stays in the chain.
    void NoteStoreyPlacement(IFC_Instance* storey);
    // Takes the placement of an element that openings void as standing for the element by its
    // GlobalId alone, wherever another record refers to it: an opening or a door placed in its
    // wall is the same, wherever the wall stands (the wall's own digest tells that).
    void NoteHostPlacement(IFC_Instance* element);

private:
    // A placement that counts by its product's identity: the product, and whether the chain
    // below the placement still counts (a storey's) or not (an element's).
    struct IdentityPlacement {
        IFC_Instance* product = nullptr;
        bool withBase = false;
    };
    // What the digester knows of one record: its digest once taken, and marks: taken, its walk
    // open (a reference to it closes a cycle), a placement that counts by identity. In the table
    // by instance number, a number also marks that a record holds it, or that several do.
    static constexpr std::uint8_t kDigested = 1;
    static constexpr std::uint8_t kOpen = 2;
    static constexpr std::uint8_t kIdentity = 4;
    static constexpr std::uint8_t kNumbered = 8;
    static constexpr std::uint8_t kShared = 16;
    struct Kept {
        std::uint64_t digest = 0;
        std::uint8_t marks = 0;
    };
    struct Slot {
        std::uint64_t& digest;
        std::uint8_t& marks;
    };

    // Whether the record is kept in the table by its number (else in the map).
    bool InTable(const IFC_Instance* instance) const;
    // The record's marks; 0 when the digester knows nothing of it.
    std::uint8_t MarksOf(const IFC_Instance* instance) const;
    // The record's digest and marks, made when there are none.
    Slot SlotOf(const IFC_Instance* instance);
    // The record's digest when taken, else null.
    const std::uint64_t* Digested(const IFC_Instance* instance) const;

    void NoteIdentityPlacement(IFC_Instance* product, bool withBase);
    // What the placement stands on, where it counts: the placement it is relative to, or null.
    static IFC_Instance* PlacementBase(IFC_Instance* placement);
    // The product whose placement the reference names, unless the referring record is that
    // product itself; none for any other reference.
    const IdentityPlacement* IdentityOfPlacement(const IFC_Instance* from,
                                                 const IFC_Instance* target) const;

    std::uint64_t Fields(IFC_Instance* instance, bool elementsByIdentity);
    std::uint64_t OpeningWithFillings(IFC_Instance* opening);

    std::vector<std::uint8_t> marksByNumber_;
    std::unique_ptr<std::uint64_t[]> digestsByNumber_;
    std::unordered_map<const IFC_Instance*, Kept> others_;
    std::unordered_map<const IFC_Instance*, IdentityPlacement> identityPlacements_;
    // The walk's stack, kept from one record to the next.
    std::vector<std::pair<IFC_Instance*, bool>> stack_;
};

// Replaces the digests with those of every live product of the model that carries a GlobalId,
// each product placed on a storey digested apart from the storey's level; each opening also
// apart from where its element stands, and each door or window that fills one by its body
// alone (local).
// Linear in the model: each record is digested once.
void NoteProductRecordDigests(CXRecordDigests& digests, IFC_File& model);
