// Tests that swapping is invisible in the written DATA records of a store.
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>

#include "step/schema/IFC_SchemaTables.h"
#include "step/store/IFC_InstanceFile.h"
#include "step/store/IFC_InstanceTables.h"
#include "step/values/IFC_Hnd.h"
#include "step/values/IFC_MeasureValue.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/IFC_String.h"
#include "step/values/IFC_SwapIO.h"
#include "step/write/IFC_WriteFileBase.h"
#include "tests/step/store/TestPartial.h"

namespace ifc_instance_file_swap_test {

namespace {

// An entity of its own index whose record holds an integer, a reference, a string and a list.
constexpr std::uint32_t kEntity = 11;

struct Partial {
    IFC_Int count;
    IFC_Hnd previous;
    IFC_String name;
    xCP angles;
};

Partial& Raw(IFC_Instance& instance) { return store_test::RawPartial<Partial, kEntity>(instance); }

void SwapWrite(IFC_Instance& instance, std::FILE* stream) {
    const Partial& p = Raw(instance);
    ifc_swap::WriteU32(stream, static_cast<std::uint32_t>(p.count.value));
    ifc_swap::WriteInstance(stream, p.previous.Instance());
    p.name.SwapWrite(stream);
    p.angles.SwapWrite(stream);
}

void SwapRead(IFC_Instance& instance, std::FILE* stream) {
    Partial& p = *new (&Raw(instance)) Partial();
    std::uint32_t count = 0;
    ifc_swap::ReadU32(stream, count);
    p.count.value = static_cast<std::int32_t>(count);
    IFC_Instance* previous = nullptr;
    ifc_swap::ReadInstance(stream, previous);
    p.previous = IFC_Hnd(previous);
    p.name.SwapRead(stream);
    p.angles.SwapRead(stream);
}

const IFC_InstanceType* Install() {
    return store_test::InstallSwapLeaf<Partial, kEntity>(&SwapWrite, &SwapRead);
}

class TextWriter : public IFC_WriteFileBase {
public:
    std::string text;
    void PutString(const char* s) override { text += s; }
    void PutChar(char c) override { text += c; }
};

// Builds a chain of instances, each referring to the one before, as a creator would.
void Fill(IFC_InstanceFile& store, const IFC_InstanceType* type, int n) {
    IFC_Instance* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        IFC_ReorderSuspension suspension(store);
        IFC_Instance* instance = store.NewInstance(type, store.NextNumber());
        Partial& p = *new (&Raw(*instance)) Partial();
        p.count.value = i * 7;
        p.previous = IFC_Hnd(previous);
        p.name.AssignText(("it's #" + std::to_string(i)).c_str());
        for (int k = 0; k <= i % 4; ++k) {
            p.angles.Add(IFC_Int{k - i});
        }
        instance->SetFootprint(60000);
        store.AppendInstance(*instance);
        previous = instance;
    }
}

// Writes every instance from the least to the most recently used, as the DATA section does.
std::string WriteAll(IFC_InstanceFile& store) {
    TextWriter writer;
    IFC_ReorderSuspension suspension(store);
    for (IFC_Instance* i = store.LeastRecent(); i != nullptr; i = IFC_InstanceList::Newer(*i)) {
        const Partial& p = *static_cast<Partial*>(i->GetPartial(kEntity));
        writer.BeginEntity(i->number_, "IFCTEST");
        p.count.WriteStep(writer);
        p.previous.WriteStep(writer);
        p.name.WriteStep(writer);
        p.angles.WriteStep(writer);
        writer.EndEntity();
    }
    return writer.text;
}

}  // namespace

TEST(IFC_InstanceFileSwapTest, WrittenRecordsAreTheSameWithAndWithoutBudget) {
    const IFC_InstanceType* type = Install();
    IFC_InstanceFile plain(nullptr, 0, 0);
    Fill(plain, type, 40);
    const std::string expected = WriteAll(plain);

    IFC_InstanceFile swapping(nullptr, 1, 1);  // the smallest budget: 100000 and 300000
    Fill(swapping, type, 40);
    int swappedOut = 0;
    for (IFC_Instance* i = swapping.LeastRecent(); i != nullptr; i = IFC_InstanceList::Newer(*i)) {
        swappedOut += i->IsSwappedOut() ? 1 : 0;
    }
    EXPECT_GE(swappedOut, 30);

    EXPECT_EQ(WriteAll(swapping), expected);
    EXPECT_NE(expected.find("#2=IFCTEST(7,#1,'it''s #1',(-1,0));"), std::string::npos)
        << expected.substr(0, 200);
}

TEST(IFC_InstanceFileSwapTest, RecordsWrittenBetweenReadsBackAreReadBackWhole) {
    const IFC_InstanceType* type = Install();
    IFC_InstanceFile plain(nullptr, 0, 0);
    IFC_InstanceFile swapping(nullptr, 1, 1);
    // Each round reads instances back (and writes others out meanwhile), then adds new ones,
    // whose records go to the end of the file after those reads.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Fill(plain, type, 20);
        Fill(swapping, type, 20);
        EXPECT_EQ(WriteAll(swapping), WriteAll(plain));
    }
    EXPECT_EQ(WriteAll(swapping), WriteAll(plain));
}

}  // namespace ifc_instance_file_swap_test
