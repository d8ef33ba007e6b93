// A small test entity whose partial record the store can build, destroy and swap.
#pragma once

#include <cstdint>
#include <new>

#include "step/schema/IFC_SchemaTables.h"
#include "step/store/IFC_Instance.h"
#include "step/store/IFC_InstanceFile.h"
#include "step/store/IFC_InstanceTables.h"
#include "step/store/IFC_InstanceTypeRegistry.h"
#include "step/values/IFC_String.h"
#include "step/values/IFC_SwapIO.h"

namespace store_test {

// The test entity sits at an index of its own; its record holds one value of each swap form.
constexpr std::uint32_t kTestEntity = 7;
constexpr std::int32_t kUnsetInteger = 0x7FFFFFFF;

struct TestPartial {
    std::int32_t count = kUnsetInteger;
    double length = 0.0;
    IFC_Instance* reference = nullptr;
    IFC_String name;
};

inline TestPartial* PartialOf(IFC_Instance& instance) {
    return static_cast<TestPartial*>(instance.GetPartial(kTestEntity));
}

// Counts of the table calls, so that tests see what the store ran.
struct Calls {
    int destroyed = 0;
    int initialised = 0;
    int written = 0;
    int read = 0;
};

inline Calls& CallCounts() {
    static Calls calls;
    return calls;
}

inline TestPartial* RawPartial(IFC_Instance& instance) {
    return reinterpret_cast<TestPartial*>(instance.data_ + instance.type_->offsets_[kTestEntity]);
}

inline void DestroyTest(IFC_Instance& instance) {
    ++CallCounts().destroyed;
    RawPartial(instance)->~TestPartial();
}

inline void InitAll(IFC_Instance& instance) {
    if (instance.HasEntity(kTestEntity)) {
        ++CallCounts().initialised;
        new (RawPartial(instance)) TestPartial();
    }
}

inline void WriteTest(IFC_Instance& instance, std::FILE* stream) {
    ++CallCounts().written;
    const TestPartial& p = *RawPartial(instance);
    ifc_swap::WriteU32(stream, static_cast<std::uint32_t>(p.count));
    ifc_swap::WriteDouble(stream, p.length);
    ifc_swap::WriteInstance(stream, p.reference);
    p.name.SwapWrite(stream);
}

inline void ReadTest(IFC_Instance& instance, std::FILE* stream) {
    ++CallCounts().read;
    TestPartial& p = *new (RawPartial(instance)) TestPartial();
    std::uint32_t count = 0;
    ifc_swap::ReadU32(stream, count);
    p.count = static_cast<std::int32_t>(count);
    ifc_swap::ReadDouble(stream, p.length);
    ifc_swap::ReadInstance(stream, p.reference);
    p.name.SwapRead(stream);
}

// Installs the test entity's rows and answers its instance type (one per process).
inline const IFC_InstanceType* InstallTestEntity() {
    static IFC_PartialDestroyer destroyers[IFC_InstanceType::kSlotCount] = {};
    destroyers[kTestEntity] = &DestroyTest;
    IFC_SchemaTables schema{};
    schema.destroyers = destroyers;
    schema.initAllPartials = &InitAll;
    IFC_InstallSchemaTables(schema);

    IFC_InstanceTables& tables = IFC_InstanceTablesForInstall();
    tables.swapWriteTable[kTestEntity] = &WriteTest;
    tables.swapReadTable[kTestEntity] = &ReadTest;

    static IFC_InstanceType type = [] {
        IFC_InstanceType t;
        t.Init();
        t.AddPartial(kTestEntity, 24, sizeof(TestPartial), alignof(TestPartial));
        t.leaf_ = static_cast<std::int32_t>(kTestEntity);
        return t;
    }();
    CallCounts() = Calls{};
    return &type;
}

// Creates, fills and appends one test instance the way a creator does. The footprint is made
// large so that a few instances exceed the smallest budget.
constexpr std::uint32_t kTestFootprint = 50000;

inline IFC_Instance* MakeTestInstance(IFC_InstanceFile& store, const IFC_InstanceType* type,
                                      std::int32_t count, const char* name = "name") {
    IFC_ReorderSuspension suspension(store);
    IFC_Instance* instance = store.NewInstance(type, store.NextNumber());
    TestPartial* p = new (RawPartial(*instance)) TestPartial();
    p->count = count;
    p->length = count * 0.5;
    p->name.AssignText(name);
    instance->SetFootprint(kTestFootprint);
    store.AppendInstance(*instance);
    return instance;
}

// The partial record of type P that an instance of a one-partial leaf `Entity` holds, reached
// without the locator (no reordering, no swap-in), as the store's swap operations see it.
template <class P, std::uint32_t Entity>
P& RawPartial(IFC_Instance& instance) {
    return *reinterpret_cast<P*>(instance.data_ + instance.type_->offsets_[Entity]);
}

// Installs, once per P, a one-partial leaf type for `Entity` whose record is a P, destroyed by
// its destructor and swapped by `write` and `read`; answers the type.
template <class P, std::uint32_t Entity>
const IFC_InstanceType* InstallSwapLeaf(IFC_SwapOp write, IFC_SwapOp read) {
    static IFC_PartialDestroyer destroyers[IFC_InstanceType::kSlotCount] = {};
    destroyers[Entity] = [](IFC_Instance& instance) { RawPartial<P, Entity>(instance).~P(); };
    IFC_SchemaTables schema{};
    schema.destroyers = destroyers;
    IFC_InstallSchemaTables(schema);
    IFC_InstanceTables& tables = IFC_InstanceTablesForInstall();
    tables.swapWriteTable[Entity] = write;
    tables.swapReadTable[Entity] = read;
    static IFC_InstanceType type = [] {
        IFC_InstanceType t;
        t.Init();
        t.AddPartial(Entity, 16, sizeof(P), alignof(P));
        t.leaf_ = static_cast<std::int32_t>(Entity);
        return t;
    }();
    return &type;
}

}  // namespace store_test
