// Tests of the element registry rebuilt from a re-read model: the contained objects no host
// element claims.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../ImportModelTest.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/registry/CXElementRegistry.h"

namespace registry_rebuild_test {

namespace {

class RegistryRebuildTest : public ImportModelTest {
protected:
    void TearDown() override {
        ClearElementRegistry();
        FreeProjectData();
        ImportModelTest::TearDown();
    }
    // Notes the products as made into host elements by the project.
    static void NoteMade(std::initializer_list<const char*> ids) {
        for (const char* id : ids) GetProjectData()->madeProducts.Add(id);
    }
    RootList Roots() {
        RootList roots;
        for (IFC_Instance* i = file_.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            if (IFC_Hnd(i).IsKindOf(IFC_Root_Hnd::kEntityCode)) roots.push_back(IFC_Root_Hnd(i));
        }
        return roots;
    }
};

// A building holds a storey and a linked table; the storey a wall; the wall a filled and an
// empty opening and the door that fills the first; a proxy is only referenced by the building.
const char kBuilding[] =
    "#1=IFCBUILDING('B0000000000000000000aa',$,(),(),(),$,$,$,$,.BUILDING.,$,$,$);\n"
    "#2=IFCBUILDINGSTOREY('S0000000000000000000aa',$,(),(),(),$,$,$,$,.BUILDINGSTOREY.,0.,0.,$,$);"
    "\n"
    "#3=IFCWALL('W0000000000000000000aa',$,$,$,$,$,$,$,$,*,.SOLIDWALL.,$,$,$);\n"
    "#4=IFCOPENINGELEMENT('O0000000000000000000aa',$,$,$,$,$,$,$,$,.OPENING.,$);\n"
    "#5=IFCOPENINGELEMENT('E0000000000000000000aa',$,$,$,$,$,$,$,$,.OPENING.,$);\n"
    "#6=IFCDOOR('D0000000000000000000aa',$,$,$,$,$,$,$,$,*,$);\n"
    "#7=IFCRELFILLSELEMENT('R0000000000000000000aa',$,$,.T.,.F.,#4,#6);\n"
    "#8=IFCFURNITURE('F0000000000000000000aa',$,(),(),(),$,$,$,$,$,.TABLE.,$);\n"
    "#9=IFCPROXY('P0000000000000000000aa',$,(),(),(),.PRODUCT.,$,$);\n"
    "#10=IFCRELCONTAINS('C1000000000000000000aa',$,(),.F.,.F.,#1,(#2,#8),.BUILDINGCONTAINER.,.T.);"
    "\n"
    "#11=IFCRELCONTAINS('C2000000000000000000aa',$,(),.F.,.F.,#2,(#3),.STOREYCONTAINER.,.T.);\n"
    "#12=IFCRELCONTAINS('C3000000000000000000aa',$,(),.F.,.F.,#3,(#4,#5,#6),.WALLCONTAINER.,.T.);\n"
    "#13=IFCRELCONTAINS('C4000000000000000000aa',$,(),.F.,.F.,#1,(#9),.BUILDINGCONTAINER.,.F.);\n";

const char* const kEveryContainedProduct[] = {"P0000000000000000000aa", "W0000000000000000000aa",
                                              "O0000000000000000000aa", "E0000000000000000000aa",
                                              "D0000000000000000000aa"};

TEST_F(RegistryRebuildTest, UnclaimedContainedObjectsJoinTheObjectTableWithoutKey) {
    ReadData(kBuilding, false);
    const RootList roots = Roots();
    for (const char* id : kEveryContainedProduct) NoteMade({id});
    AddElementLink(77, 1, Number<IFC_Root_Hnd>(8));
    LinkContainedObjects(roots, Number<IFC_Bldg_Hnd>(1));

    const CXElementTable& objects = *FindElementTable(6);
    // The proxy of the relation that only references it is linked as well (its relation is met
    // first): the import reads it.
    const char* expected[] = {"P0000000000000000000aa", "W0000000000000000000aa",
                              "E0000000000000000000aa", "D0000000000000000000aa"};
    ASSERT_EQ(objects.Count(), 4);
    for (std::int32_t i = 0; i < objects.Count(); ++i) {
        const CXElementLink& link = objects.LinkAt(i);
        EXPECT_STREQ(link.id, expected[i]) << i;
        EXPECT_EQ(link.key, 0u) << i;
        EXPECT_TRUE(link.handle.IsLive()) << i;
        EXPECT_EQ(link.instanceNumber, link.handle.GetNumber()) << i;
    }

    LinkContainedObjects(roots, Number<IFC_Bldg_Hnd>(1));
    EXPECT_EQ(objects.Count(), 4) << "objects linked before are not linked again";
}

// Host objects: one carrying the furniture's identity, one without user data.
TEST_F(RegistryRebuildTest, HostElementsWithUserDataAreLinkedBeforeTheWalk) {
    ReadData(kBuilding, false);
    ElemRecords records = AllocRecords(1);
    ASSERT_TRUE(GetElementDefaults(records, 0, ObjectTypeId(), false));
    ASSERT_EQ(CreateRecordElementWithUserData(records, 0, "F0000000000000000000aa", 8), 0);
    const std::uint32_t linkedId = GetRecordElemId(records, 0);
    ASSERT_TRUE(GetElementDefaults(records, 0, ObjectTypeId(), false));
    ASSERT_EQ(CreateRecordElement(records, 0), 0);
    FreeRecords(&records);

    for (const char* id : kEveryContainedProduct) NoteMade({id});
    RebuildElementRegistry(Roots(), Number<IFC_Bldg_Hnd>(1));
    const CXElementTable& objects = *FindElementTable(ObjectTypeId());
    ASSERT_EQ(objects.Count(), 5);
    EXPECT_EQ(objects.LinkAt(0).key, linkedId);
    EXPECT_EQ(objects.LinkAt(0).handle.GetNumber(), 8u);
    EXPECT_EQ(objects.LinkAt(0).instanceNumber, 8u);
    EXPECT_STREQ(objects.LinkAt(1).id, "P0000000000000000000aa");
    EXPECT_STREQ(objects.LinkAt(2).id, "W0000000000000000000aa");
    EXPECT_STREQ(objects.LinkAt(4).id, "D0000000000000000000aa")
        << "the furniture is not linked again";
}

// The project made elements of the wall and of one design grid only: the proxy, the empty
// opening, the door and the other grid (which the open skipped or could make nothing of) are left
// for the export to keep, whatever relation holds them.
TEST_F(RegistryRebuildTest, ProductsTheProjectMadeNoElementOfAreNotLinked) {
    ReadData(std::string(kBuilding) +
                 "#20=IFCDESIGNGRID('G1000000000000000000aa','made',$);\n"
                 "#21=IFCDESIGNGRID('G2000000000000000000aa','skipped',$);\n",
             false);
    NoteMade({"W0000000000000000000aa", "G1000000000000000000aa"});
    const RootList roots = Roots();
    LinkContainedObjects(roots, Number<IFC_Bldg_Hnd>(1));
    LinkDesignGrids(roots);
    LinkDesignGrids(roots);

    const CXElementTable& objects = *FindElementTable(ObjectTypeId());
    ASSERT_EQ(objects.Count(), 2) << "the grid is linked once";
    EXPECT_STREQ(objects.LinkAt(0).id, "W0000000000000000000aa");
    EXPECT_EQ(objects.LinkAt(0).handle.GetNumber(), 3u);
    EXPECT_STREQ(objects.LinkAt(1).id, "G1000000000000000000aa");
    EXPECT_EQ(objects.LinkAt(1).key, 0u);
    EXPECT_EQ(objects.LinkAt(1).handle.GetNumber(), 20u);
}

// Every link to a host element, in an import or an export, notes its product as made; a link
// without element does not.
TEST_F(RegistryRebuildTest, LinksToHostElementsNoteTheirProductsAsMade) {
    ReadData(kBuilding, false);
    AddElementLink(77, ObjectTypeId(), Number<IFC_Root_Hnd>(8));
    ElemRecords records = AllocRecords(1);
    ASSERT_TRUE(GetElementDefaults(records, 0, ObjectTypeId(), false));
    ASSERT_EQ(CreateRecordElement(records, 0), 0);
    RegisterElement(records, 0, Number<IFC_Root_Hnd>(9));
    ASSERT_TRUE(GetElementDefaults(records, 0, ObjectTypeId(), false));
    ASSERT_EQ(CreateRecordElementWithUserData(records, 0, "W0000000000000000000aa", 3), 0);
    FreeRecords(&records);
    NoteMade({""});
    LinkHostElements(Roots());

    const CXMadeProducts& made = GetProjectData()->madeProducts;
    EXPECT_EQ(made.Count(), 3);
    for (const char* id :
         {"F0000000000000000000aa", "P0000000000000000000aa", "W0000000000000000000aa"}) {
        EXPECT_TRUE(made.Contains(id)) << id;
    }
    EXPECT_TRUE(made.Contains("W0000000000000000000zz")) << "ids compare on 20 characters";
    EXPECT_FALSE(made.Contains("D0000000000000000000aa"));
    EXPECT_FALSE(made.Contains(""));
}

// A window reached only through the opening that it fills, not listed by any container, is
// linked like the elements the storey lists; its filled opening is left to it.
TEST_F(RegistryRebuildTest, AWindowReachedOnlyThroughItsOpeningIsLinked) {
    ReadData(
        "#1=IFCBUILDING('B0000000000000000000aa',$,(),(),(),$,$,$,$,.BUILDING.,$,$,$);\n"
        "#2=IFCBUILDINGSTOREY('S0000000000000000000aa',$,(),(),(),$,$,$,$,.BUILDINGSTOREY.,0.,"
        "0.,$,$);\n"
        "#3=IFCWALL('W0000000000000000000aa',$,(),(),(),$,$,$,$,*,.SOLIDWALL.,$,$,$);\n"
        "#4=IFCOPENINGELEMENT('O0000000000000000000aa',$,(),(),(),$,$,$,$,.OPENING.,$);\n"
        "#5=IFCRELVOIDSELEMENT('V0000000000000000000aa',$,(),.T.,.F.,#3,#4);\n"
        "#6=IFCWINDOW('N0000000000000000000aa',$,(),(),(),$,$,$,$,$,.CASEMENT.);\n"
        "#7=IFCRELFILLSELEMENT('R0000000000000000000aa',$,(),.T.,.F.,#4,#6);\n"
        "#8=IFCRELCONTAINS('C1000000000000000000aa',$,(),.F.,.F.,#1,(#2),.BUILDINGCONTAINER.,.T.);"
        "\n"
        "#9=IFCRELCONTAINS('C2000000000000000000aa',$,(),.F.,.F.,#2,(#3),.STOREYCONTAINER.,.T.);"
        "\n",
        false);
    NoteMade({"W0000000000000000000aa", "O0000000000000000000aa", "N0000000000000000000aa"});
    LinkContainedObjects(Roots(), Number<IFC_Bldg_Hnd>(1));

    const CXElementTable& objects = *FindElementTable(ObjectTypeId());
    ASSERT_EQ(objects.Count(), 2);
    EXPECT_STREQ(objects.LinkAt(0).id, "W0000000000000000000aa");
    EXPECT_STREQ(objects.LinkAt(1).id, "N0000000000000000000aa");
}

// After an open of this session, a product the file opened did not hold (one only the file
// read again has) is linked though the project made nothing of it; one the file opened held
// and the open made nothing of is not. Without a known open only made products are linked.
TEST_F(RegistryRebuildTest, ProductsTheFileOpenedLackedAreLinked) {
    ReadData(kBuilding, false);
    for (bool openKnown : {false, true}) {
        SCOPED_TRACE(openKnown ? "open known" : "open unknown");
        ClearElementRegistry();
        FreeProjectData();
        NoteMade({"W0000000000000000000aa"});
        if (openKnown) {
            for (const char* id : {"W0000000000000000000aa", "P0000000000000000000aa",
                                   "B0000000000000000000aa", "S0000000000000000000aa"}) {
                GetProjectData()->openedProducts.Add(id);
            }
        }
        RebuildElementRegistry(Roots(), Number<IFC_Bldg_Hnd>(1));
        std::set<std::string> linked;
        const CXElementTable& objects = *FindElementTable(ObjectTypeId());
        for (std::int32_t i = 0; i < objects.Count(); ++i) linked.insert(objects.LinkAt(i).id);
        const std::set<std::string> expected =
            openKnown ? std::set<std::string>{"W0000000000000000000aa", "E0000000000000000000aa",
                                              "D0000000000000000000aa", "F0000000000000000000aa"}
                      : std::set<std::string>{"W0000000000000000000aa"};
        EXPECT_EQ(linked, expected);
        EXPECT_EQ(IsOnlyInTheFileReadAgain(Number<IFC_Root_Hnd>(6)), openKnown);
        EXPECT_FALSE(IsOnlyInTheFileReadAgain(Number<IFC_Root_Hnd>(9)));
        EXPECT_FALSE(IsOnlyInTheFileReadAgain(Number<IFC_Root_Hnd>(3)));
    }
}

// A model of many buildings under one site: the rebuild gathers the GlobalIds the registry links
// once, whatever the number of buildings, and still links what each building holds.
TEST_F(RegistryRebuildTest, TheRebuildGathersTheLinkedIdsOnce) {
    constexpr int kBuildings = 12;
    std::string data =
        "#1=IFCSITE('T0000000000000000000aa',$,(),(),(),$,$,$,$,.BUILDINGSITE.,$,$,$,$,$);\n";
    std::string buildings;
    for (int b = 0; b < kBuildings; ++b) {
        const int n = 10 + 10 * b;
        const std::string tag = std::to_string(100 + b);
        const auto id = [&tag](char kind) {
            return std::string(1, kind) + tag + "0000000000000000aa";
        };
        data += "#" + std::to_string(n) + "=IFCBUILDING('" + id('B') +
                "',$,(),(),(),$,$,$,$,.BUILDING.,$,$,$);\n";
        data += "#" + std::to_string(n + 1) + "=IFCBUILDINGSTOREY('" + id('S') +
                "',$,(),(),(),$,$,$,$,.BUILDINGSTOREY.,0.,0.,$,$);\n";
        data += "#" + std::to_string(n + 2) + "=IFCWALL('" + id('W') +
                "',$,(),(),(),$,$,$,$,*,.SOLIDWALL.,$,$,$);\n";
        data += "#" + std::to_string(n + 3) + "=IFCRELCONTAINS('" + id('C') + "',$,(),.F.,.F.,#" +
                std::to_string(n) + ",(#" + std::to_string(n + 1) + "),.BUILDINGCONTAINER.,.T.);\n";
        data += "#" + std::to_string(n + 4) + "=IFCRELCONTAINS('" + id('D') + "',$,(),.F.,.F.,#" +
                std::to_string(n + 1) + ",(#" + std::to_string(n + 2) +
                "),.STOREYCONTAINER.,.T.);\n";
        buildings += (b == 0 ? "#" : ",#") + std::to_string(n);
        NoteMade({id('W').c_str()});
    }
    data += "#2=IFCRELCONTAINS('R0000000000000000000aa',$,(),.F.,.F.,#1,(" + buildings +
            "),.SITECONTAINER.,.T.);\n";
    ReadData(data, false);

    const std::uint64_t before = LinkedIdSetsBuilt();
    RebuildElementRegistry(Roots(), Number<IFC_Bldg_Hnd>(10));
    EXPECT_EQ(LinkedIdSetsBuilt() - before, 1u);
    EXPECT_EQ(FindElementTable(ObjectTypeId())->Count(), kBuildings);
}

}  // namespace

TEST_F(RegistryRebuildTest, RootsAreFoundByTheFirstTwentyCharactersOfTheirGlobalId) {
    ReadData(
        "#1=IFCPROXY('A0000000000000000000aa',$,(),(),(),.PRODUCT.,$,$);\n"
        "#2=IFCPROXY('A0000000000000000000bb',$,(),(),(),.PRODUCT.,$,$);\n"
        "#3=IFCPROXY('B0000000000000000000aa',$,(),(),(),.PRODUCT.,$,$);\n"
        "#4=IFCPROXY('Cshort',$,(),(),(),.PRODUCT.,$,$);\n",
        false);
    const RootList roots = Roots();
    struct Case {
        const char* id;
        std::uint32_t number;  // 0: none
    };
    const Case cases[] = {
        {"A0000000000000000000zz", 1},
        {"B0000000000000000000aa", 3},
        {"B000000000000000000", 0},
        {"Cshort", 4},
        {"Cshor", 0},
        {"D0000000000000000000aa", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const IFC_Root_Hnd found = FindRootByGlobalId(roots, c.id);
        EXPECT_EQ(found.IsSet() ? found.GetNumber() : 0u, c.number);
    }
    // A root deleted after the roots were indexed is passed over for the next of that id.
    IFC_Root_Hnd first = Number<IFC_Root_Hnd>(1);
    first.MarkDeleted();
    const IFC_Root_Hnd next = FindRootByGlobalId(roots, "A0000000000000000000aa");
    EXPECT_EQ(next.IsSet() ? next.GetNumber() : 0u, 2u);
}

// Roots that share an id on its first 20 characters are told apart by the instance number an
// element kept: the root of that number when it holds the id, else the first holder.
TEST_F(RegistryRebuildTest, AnInstanceNumberPicksAmongRootsOfOneId) {
    ReadData(
        "#1=IFCPROXY('A0000000000000000000aa',$,(),(),(),.PRODUCT.,$,$);\n"
        "#2=IFCPROXY('A0000000000000000000bb',$,(),(),(),.PRODUCT.,$,$);\n"
        "#3=IFCPROXY('B0000000000000000000aa',$,(),(),(),.PRODUCT.,$,$);\n",
        false);
    const RootList roots = Roots();
    struct Case {
        const char* id;
        std::uint32_t number;
        std::uint32_t found;  // 0: none
    };
    const Case cases[] = {
        {"A0000000000000000000", 2, 2},
        {"A0000000000000000000", 1, 1},
        {"A0000000000000000000", 3, 1},  // #3 holds another id
        {"A0000000000000000000", 9, 1},  // no such instance
        {"A0000000000000000000", 0, 1},
        {"C0000000000000000000", 3, 0},
        {"", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " #" + std::to_string(c.number));
        const IFC_Root_Hnd found = roots.FindByGlobalId(c.id, c.number);
        EXPECT_EQ(found.IsSet() ? found.GetNumber() : 0u, c.found);
    }
    CXElementTable table;
    table.AddLinkByGlobalId(roots, 7, 2, "A0000000000000000000");
    EXPECT_EQ(table.FindHandleByKey(7).GetNumber(), 2u) << "an element links to its own root";
}

TEST_F(RegistryRebuildTest, FileRootsExtendedByNewRootsFindWhatAFreshWalkFinds) {
    ReadData(
        "#1=IFCPROXY('A0000000000000000000aa',$,(),(),(),.PRODUCT.,$,$);\n"
        "#2=IFCPROXY('B0000000000000000000aa',$,(),(),(),.PRODUCT.,$,$);\n",
        false);
    CXFileRoots fileRoots;
    EXPECT_EQ(fileRoots.Current(file_).size(), 2u);
    // Made after the first collection: a second holder of A, a new id C and a non-root.
    const IFC_Obj_Hnd secondA =
        NewProxy(file_, IFC_String("A0000000000000000000aa"), {}, {}, {}, {}, 1, {}, {});
    const IFC_Obj_Hnd c =
        NewProxy(file_, IFC_String("C0000000000000000000aa"), {}, {}, {}, {}, 1, {}, {});
    NewCartesianPoint(file_, xL<IFC_Real>{{0.0}, {1.0}, {2.0}});
    Number<IFC_Root_Hnd>(2).MarkDeleted();

    const RootList& extended = fileRoots.Current(file_);
    const RootList fresh = CollectRoots(file_);
    EXPECT_EQ(extended.size(), 4u) << "the deleted root stays listed, the point is no root";
    for (const char* id : {"A0000000000000000000aa", "B0000000000000000000aa",
                           "C0000000000000000000aa", "D0000000000000000000aa"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(extended.FindByGlobalId(id), fresh.FindByGlobalId(id));
    }
    EXPECT_EQ(extended.FindByGlobalId("C0000000000000000000aa"), c);
    Number<IFC_Root_Hnd>(1).MarkDeleted();
    EXPECT_EQ(fileRoots.Current(file_).FindByGlobalId("A0000000000000000000aa"), secondA);
}

TEST_F(RegistryRebuildTest, ManyRootsSharingIdsAreFoundInListOrder) {
    // 300 roots over 200 ids: ids 0 to 99 are held twice, the second holder 200 roots later.
    const auto idOf = [](int n) {
        std::string id = "G" + std::to_string(1000 + n);
        id.resize(20, 'x');
        return id + "aa";
    };
    std::string data;
    for (int k = 0; k < 300; ++k) {
        data += "#" + std::to_string(k + 1) + "=IFCPROXY('" + idOf(k % 200) +
                "',$,(),(),(),.PRODUCT.,$,$);\n";
    }
    ReadData(data, false);
    RootList roots;
    const RootList all = Roots();
    // Indexed in two rounds, the second after the index has grown.
    for (std::size_t k = 0; k < 40; ++k) roots.push_back(all[k]);
    EXPECT_EQ(roots.FindByGlobalId(idOf(39).c_str()).GetNumber(), 40u);
    EXPECT_FALSE(roots.FindByGlobalId(idOf(40).c_str()).IsSet());
    for (std::size_t k = 40; k < all.size(); ++k) roots.push_back(all[k]);
    for (int n = 0; n < 200; ++n) {
        SCOPED_TRACE(n);
        const IFC_Root_Hnd found = roots.FindByGlobalId(idOf(n).c_str());
        EXPECT_EQ(found.IsSet() ? found.GetNumber() : 0u, static_cast<std::uint32_t>(n + 1));
    }
    Number<IFC_Root_Hnd>(5).MarkDeleted();
    EXPECT_EQ(roots.FindByGlobalId(idOf(4).c_str()).GetNumber(), 205u);
    EXPECT_FALSE(roots.FindByGlobalId(idOf(200).c_str()).IsSet());
}

}  // namespace registry_rebuild_test
