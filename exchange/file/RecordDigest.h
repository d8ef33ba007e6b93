// RecordDigest: 64-bit digests of a model's records resolved through what they refer to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exchange/identity/CXRecordDigests.h"
#include "step/values/IFC_Hnd.h"

class IFC_File;
struct IFC_AttributeDesc;
struct IFC_InstanceType;
namespace record_digest {
struct Mixer;
// How the walk over a record takes one step: the entity code that opens a partial record, or a
// field by what it holds (Verbatim: the parameters an open-ended entity keeps as their text);
// for an aggregate, its elements by what they hold.
enum class WalkKind : std::uint8_t {
    None,
    Open,
    Reference,
    Select,
    Measure,
    Aggregate,
    Trimming,
    String,
    Verbatim,
    Word,
    Integer,
    Real,
    Number,
};
}  // namespace record_digest

// Digests of records by what they hold: the entities of the record and each attribute's value,
// a reference by the digest of the record it names. Left out: instance numbers, GlobalIds,
// owner histories and the writer's spelling (reals are taken as their values rounded to 15
// significant digits, -0 as 0; texts as the read decoded them), so that a file renumbered,
// reordered or written with other decimals, 15 or as many as a double holds, gives the same
// digests. Each record is digested once, mostly in a single walk over its attributes, and kept;
// a reference that closes a cycle counts as a mark of its own. A placement placed on a product
// refers to that product's placement. A chain of any length is followed.
class CXRecordDigester {
public:
    // A digester that keeps what it learns of each record in a table indexed by the record's
    // instance number, sized for the model's numbers when they lie dense enough (at most a few
    // times as many numbers as records); a record whose number lies beyond it or that shares its
    // number with another is kept in a map. Without a model every record is kept in the map.
    // The one walk over the model's records that finds the numbers they share hands back, when
    // products is given, the live products in the order the store holds them.
    CXRecordDigester() = default;
    explicit CXRecordDigester(IFC_File& model, std::vector<IFC_Instance*>* products = nullptr);
    // A digester of the same model layered over this one, which must stay where it is while
    // the layer lives: the layer counts placements by identity of its own besides, and takes
    // from this one the digest of every record that no such placement and no cycle reaches,
    // which it would take the same. Make it, and note its placements, before this one digests
    // anything; what it keeps of its own is kept in a map.
    CXRecordDigester Layered();

    // The digest of the live instance; a fixed value for null or a deleted one.
    std::uint64_t Of(IFC_Instance* instance);
    // The digests of the product: own, its records and those it stands with (the opening a
    // door or window fills, the fillings of an opening, the element's connections, each
    // connection naming the other element by its GlobalId); whole, own and, for each opening
    // of the element, the opening with its fillings. The relations are taken in no order.
    // fills, when given, tells whether the product is a building element that fills an opening.
    CXProductRecordDigest OfProduct(IFC_Instance* product, bool* fills = nullptr);
    // Digests, in one pass in the order the store holds them, each record that a product's
    // digest may take in, and first, as Of would, what it refers to further on, a few records
    // deep; a record from which that meets a cycle or goes deeper is left. Records read from a
    // file that writes what a record refers to before the record are digested where memory
    // lies in a row, and Of digests the rest as it meets them. Where most records are left,
    // the pass gives up and one goes from the other end, for a file written the other way
    // round. Call it once every placement is noted, before anything else is digested.
    void DigestInStoreOrder(IFC_File& model);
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
    // A placement that counts by its product's identity: the product, the digest of its
    // GlobalId, and whether the chain below the placement still counts (a storey's) or not (an
    // element's).
    struct IdentityPlacement {
        IFC_Instance* product = nullptr;
        std::uint64_t identity = 0;
        bool withBase = false;
    };
    // What the digester knows of one record: its digest once taken, and marks: taken, its walk
    // open (a reference to it closes a cycle), a placement that counts by identity here or in a
    // layer (watched), a digest that a layer may take otherwise (framed: the record reaches a
    // watched placement or a cycle). In the table by instance number, a number also marks that a
    // record holds it, or that several do.
    static constexpr std::uint8_t kDigested = 1;
    static constexpr std::uint8_t kOpen = 2;
    static constexpr std::uint8_t kIdentity = 4;
    static constexpr std::uint8_t kNumbered = 8;
    static constexpr std::uint8_t kShared = 16;
    static constexpr std::uint8_t kWatched = 32;
    static constexpr std::uint8_t kFramed = 64;
    // In the digester a layer stands on: the layer keeps marks or a digest of the record.
    static constexpr std::uint8_t kLayered = 128;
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
    std::uint8_t MarksOf(const IFC_Instance* instance) const {
        if (instance->number_ < marksByNumber_.size()) {
            const std::uint8_t marks = marksByNumber_[instance->number_];
            if ((marks & kShared) == 0) return marks;
        }
        return MarksInMap(instance);
    }
    // The marks of a record kept in the map.
    std::uint8_t MarksInMap(const IFC_Instance* instance) const;
    // False when the map surely lacks the record: a layer asks the digester below it, which
    // marks each record the layer keeps, before it looks in its map.
    bool MayBeInMap(const IFC_Instance* instance) const {
        return base_ == nullptr || (base_->MarksOf(instance) & kLayered) != 0;
    }
    // The record's digest and marks, made when there are none.
    Slot SlotOf(const IFC_Instance* instance);
    // The record's digest when taken here, or taken below and shared with this layer, else
    // null; framed is set when that digest is framed.
    const std::uint64_t* Digested(const IFC_Instance* instance, bool& framed) const;
    // The record's digest when taken and neither framed nor watched, else null: what a layer
    // above takes as its own.
    const std::uint64_t* Shared(const IFC_Instance* instance) const;

    void NoteIdentityPlacement(IFC_Instance* product, bool withBase);
    // What the placement stands on, where it counts: the placement it is relative to, or null.
    static IFC_Instance* PlacementBase(IFC_Instance* placement);
    // The product whose placement the reference names, unless the referring record is that
    // product itself; none for any other reference.
    const IdentityPlacement* IdentityOfPlacement(const IFC_Instance* from,
                                                 const IFC_Instance* target) const;

    // One step of the walk over the records of one instance type: the entity code that opens a
    // partial record, or a field at its offset in the data block.
    struct WalkStep {
        std::uint32_t at = 0;
        record_digest::WalkKind kind = record_digest::WalkKind::None;
        record_digest::WalkKind elements = record_digest::WalkKind::None;
    };
    // The steps of one instance type, where they stay while the digester lives (a walk makes
    // the plan of another type as it follows a reference), whether a product's digest may take
    // in a record of the type, and whether the type is a placement's.
    struct WalkPlan {
        const WalkStep* steps;
        std::uint32_t count;
        bool reached;
        bool placement;
    };
    struct RecentPlan {
        const IFC_InstanceType* type;
        WalkPlan plan;
    };
    // The digest of one walk over the record's attributes. A record it refers to and that has no
    // digest yet is handed to unknown with its marks, which answers its digest once taken or
    // null, where the reference counts as the mark of a cycle; framed is set as the record's
    // digest is.
    template <class Unknown>
    std::uint64_t Walked(IFC_Instance* instance, bool elementsByIdentity, bool& framed,
                         Unknown&& unknown) {
        return Walked(instance, PlanOf(*instance), elementsByIdentity, framed, unknown);
    }
    // The same walk by the plan of the record's type.
    template <class Unknown>
    std::uint64_t Walked(IFC_Instance* instance, const WalkPlan& plan, bool elementsByIdentity,
                         bool& framed, Unknown& unknown);
    // What Walked takes for a reference of from to target other than to a record digested
    // here, held in the table, that counts as itself, to none, or to an owner history.
    template <class Unknown>
    [[gnu::noinline]] std::uint64_t ReferenceOf(IFC_Instance* from, IFC_Instance* target,
                                                bool elementsByIdentity, bool& framed,
                                                Unknown& unknown);
    // Digests the record and, depth first, each record it refers to that has none yet, every
    // one with a single walk; its digest kept, framed set as it is. Null, with no digest kept
    // of the record, where that meets a record still open (a cycle) or goes deeper than
    // kDeepest: the order in which a cycle is walked decides what it counts as, and that order
    // is DigestByStack's.
    const std::uint64_t* Descend(IFC_Instance* instance, int depth, bool& framed);
    // What a walk at that depth takes for a record it refers to that has no digest yet: the
    // digest Descend takes of it, or, where that meets a cycle or goes deeper than kDeepest, a
    // stand-in once cut_ is set. Null for an owner history (a placement's base may be one).
    const std::uint64_t* DescendTo(IFC_Instance* referred, std::uint8_t marks, int depth,
                                   bool& framed);
    // The walk of Of over a chain of any length and through cycles: each record's references
    // first, from a stack of its own.
    void DigestByStack(IFC_Instance* root);
    std::uint64_t OpeningWithFillings(IFC_Instance* opening);
    // The digest of a set of relations, taken in no order: the digests in relations_ from the
    // place given on, which it takes off.
    std::uint64_t Unordered(std::size_t from);

    // The plan of the record's type, made from the record's partial records the first time.
    WalkPlan PlanOf(IFC_Instance& instance) {
        const RecentPlan& recent = recentPlans_[RecentSlot(instance.type_)];
        return recent.type == instance.type_ ? recent.plan : LookUpPlan(instance);
    }
    // The place of the type's plan among the recent plans: its address, spread by a
    // multiplication.
    static std::size_t RecentSlot(const IFC_InstanceType* type) {
        return (reinterpret_cast<std::uintptr_t>(type) * 0x9e3779b97f4a7c15ull) >>
               (64 - kRecentPlanBits);
    }
    // PlanOf's way when the type is not among the recent plans: looked up, or made.
    WalkPlan LookUpPlan(IFC_Instance& instance);
    // Visits the record's fields in the order of its partial records, each partial opened by its
    // entity code: reference(target) for each reference, the values mixed into mixer when there
    // is one (a GlobalId left out).
    template <class Reference>
    void WalkFields(IFC_Instance& instance, const WalkPlan& plan, Reference& reference,
                    record_digest::Mixer* mixer);

    static constexpr int kDeepest = 200;
    // How deep the pass in store order follows references to records not digested yet.
    static constexpr int kPassDepth = 8;
    static constexpr unsigned kRecentPlanBits = 8;
    static constexpr std::size_t kRecentPlans = std::size_t{1} << kRecentPlanBits;

    std::vector<std::uint8_t> marksByNumber_;
    std::unique_ptr<std::uint64_t[]> digestsByNumber_;
    std::unordered_map<const IFC_Instance*, Kept> others_;
    std::unordered_map<const IFC_Instance*, IdentityPlacement> identityPlacements_;
    // The digester this one is layered over, or null.
    CXRecordDigester* base_ = nullptr;
    // Set while a Descend unwinds from a cycle or from its depth.
    bool cut_ = false;
    // The steps of each plan, a list for each.
    std::vector<std::vector<WalkStep>> steps_;
    std::unordered_map<const IFC_InstanceType*, WalkPlan> plans_;
    // The plans last looked up, by a few bits of the type's address.
    RecentPlan recentPlans_[kRecentPlans]{};
    // The digests of the relations of the product being digested, a set after another.
    std::vector<std::uint64_t> relations_;
    // The stack of DigestByStack, kept from one record to the next.
    std::vector<std::pair<IFC_Instance*, bool>> stack_;
};

// Replaces the digests with those of every live product of the model that carries a GlobalId,
// each product placed on a storey digested apart from the storey's level; each opening also
// apart from where its element stands, and each door or window that fills one by its body
// alone (local).
// Linear in the model: each record is digested once.
void NoteProductRecordDigests(CXRecordDigests& digests, IFC_File& model);
