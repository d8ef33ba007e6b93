// Tests of the new site of an export: the shape and parameter sets of the host element chosen
// as the site, and a site without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "../ExportModelSupport.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/ui/CXOptions.h"
#include "addon/ui/OptionUnitFactors.h"
#include "brep/CManSolBRep.h"
#include "exchange/drivers/ProjectExport.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/registry/CXElementRegistry.h"
#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"
#include "tests/brep/BrepTestSupport.h"

namespace {

constexpr std::int32_t kNoGeometry = 1;
constexpr std::int32_t kFirstMesh = 2;

// Options read from an empty folder (the defaults), millimetres, no project data.
class SiteExportTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() / "site_export_test";
        std::filesystem::create_directories(folder_);
        Portway::SetSpecialFolder(kIOSpecialOptions, folder_.string().c_str());
        FreeOptions();
        FreeProjectData();
        LengthUnitFactor = 1000.0;
    }
    void TearDown() override {
        ClearElementRegistry();
        FreeProjectData();
        FreeOptions();
        Portway::SetSpecialFolder(kIOSpecialOptions, nullptr);
        std::filesystem::remove_all(folder_);
        ExportModelTest::TearDown();
    }

    // A host mesh: the prism over a 10 by 8 m rectangle, 0.5 m high.
    static void CreateMesh() {
        ElemRecords records = AllocRecords(1);
        ASSERT_TRUE(GetElementDefaults(records, 0, MeshTypeId(), true));
        CManSolBRep box(1.0);
        FillBrep(box,
                 {{0, 0, 0},
                  {10, 0, 0},
                  {10, 8, 0},
                  {0, 8, 0},
                  {0, 0, 0.5},
                  {10, 0, 0.5},
                  {10, 8, 0.5},
                  {0, 8, 0.5}},
                 {0, 3, 2, 1,  -1, -2, 4, 5, 6, 7,  -1, -2, 0, 1, 5, 4,  -1, -2, 1,
                  2, 6, 5, -1, -2, 2,  3, 7, 6, -1, -2, 3,  0, 4, 7, -1, -2, -3});
        ASSERT_TRUE(box.FillMeshRecord(records, 0));
        ASSERT_EQ(CreateRecordElement(records, 0), 0);
        FreeRecordMemo(records, 0);
        FreeRecords(&records);
    }
    // The site's record and its ExtendedProperties and ProductShape texts.
    struct SiteText {
        std::string record;
        std::string properties;
        std::string shape;
    };
    // Exports a new project into a file of its own.
    SiteText ExportSite(std::int32_t siteMode, std::uint8_t extendedProperties) {
        GetOptions()->siteMode = siteMode;
        GetOptions()->extendedProperties = extendedProperties;
        // The registry links the instances of the file being replaced.
        ClearElementRegistry();
        exportFile_ = std::make_unique<FI2File>(nullptr, 0, 0);
        builder_ = std::make_unique<CXExportBuilder>(exportFile_.get(), &fills_, &materials_);
        ExportProject(*builder_, true);
        data_ = DataOf(*exportFile_);
        std::smatch match;
        const std::regex site(R"(=IFCSITE\('[^']*',#\d+,\(\),\(\),(\([^)]*\)),#\d+,([^,]*),(.*))");
        if (!std::regex_search(data_, match, site)) return {};
        return {match[0].str(), match[1].str(), match[2].str()};
    }
    std::string RecordOf(const std::string& reference) {
        return Record(data_, static_cast<std::uint32_t>(std::stoul(reference.substr(1))));
    }

    std::filesystem::path folder_;
    CXFillTable fills_;
    CXMatTable materials_;
    std::unique_ptr<FI2File> exportFile_;
    std::unique_ptr<CXExportBuilder> builder_;
    std::string data_;
};

TEST_F(SiteExportTest, TheFirstMeshGivesTheSiteItsFacetedBrepAndBoundingBox) {
    CreateMesh();
    const SiteText site = ExportSite(kFirstMesh, 1);
    ASSERT_FALSE(site.record.empty()) << data_;
    EXPECT_EQ(builder_->siteElementType, MeshTypeId());
    EXPECT_EQ(builder_->siteElementIndex, 1);

    std::smatch match;
    const std::string shape = RecordOf(site.shape);
    const std::regex shapeText(R"(IFCPRODUCTSHAPE\('[^']+',\((#\d+),(#\d+)\),'Site'\))");
    ASSERT_TRUE(std::regex_match(shape, match, shapeText)) << shape;
    const std::string body = match[1].str();
    const std::string boxShape = match[2].str();
    EXPECT_TRUE(std::regex_match(
        RecordOf(body),
        std::regex(R"(IFCSHAPEREPRESENTATION\(\(#\d+\),#\d+,\.ARBITRARY\.,'ExpGeom-Arbitrary'\))")))
        << RecordOf(body);
    const std::string box = RecordOf(boxShape);
    ASSERT_TRUE(std::regex_match(
        box, match,
        std::regex(R"(IFCSHAPEREPRESENTATION\(\((#\d+)\),#\d+,\.BOUNDINGBOX\.,'SITE'\))")))
        << box;
    // In millimetres, from the origin.
    EXPECT_TRUE(std::regex_match(RecordOf(match[1].str()),
                                 std::regex(R"(IFCBOUNDINGBOX\(#\d+,10000\.,8000\.,500\.\))")))
        << RecordOf(match[1].str());
    // A box has six faces in one closed shell.
    EXPECT_NE(data_.find("=IFCFACETEDBREP("), std::string::npos);
    ReadBack(data_);
}

// "No geometry", or no mesh to take: the site is written with its reference point alone.
TEST_F(SiteExportTest, WithoutAChosenElementTheSiteHasNoShapeButItsCoordinates) {
    struct Case {
        const char* name;
        std::int32_t siteMode;
        bool mesh;
    };
    // The mesh, once made, stays for the later cases.
    const Case cases[] = {{"no mesh", kFirstMesh, false}, {"no geometry", kNoGeometry, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mesh) CreateMesh();
        const SiteText site = ExportSite(c.siteMode, 1);
        ASSERT_FALSE(site.record.empty()) << data_;
        EXPECT_EQ(site.shape, "$");
        EXPECT_NE(site.record.find(",.BUILDINGSITE.,(145,41,58),(125,10,0),401150.,$,$);"),
                  std::string::npos)
            << site.record;
        EXPECT_EQ(data_.find("=IFCPRODUCTSHAPE("), std::string::npos);
        EXPECT_EQ(builder_->siteElementType, 0);
    }
}

TEST_F(SiteExportTest, AMeshSiteWithExtendedPropertiesOffHasNoParameterSet) {
    CreateMesh();
    const SiteText site = ExportSite(kFirstMesh, 0);
    ASSERT_FALSE(site.record.empty()) << data_;
    EXPECT_EQ(site.properties, "()");
    EXPECT_NE(site.shape, "$");
    EXPECT_EQ(data_.find("=IFCPROPERTYSET("), std::string::npos);
}

TEST_F(SiteExportTest, AMeshSiteCarriesItsMeshParameterSet) {
    CreateMesh();
    const SiteText site = ExportSite(kFirstMesh, 1);
    ASSERT_FALSE(site.record.empty()) << data_;
    std::smatch match;
    ASSERT_TRUE(std::regex_match(site.properties, match, std::regex(R"(\((#\d+)\))")))
        << site.properties;
    const std::string outer = RecordOf(match[1].str());
    ASSERT_TRUE(std::regex_match(
        outer, match, std::regex(R"(IFCPROPERTYSET\('[^']+','Orvane TC80',\((#\d+)\)\))")))
        << outer;
    EXPECT_TRUE(std::regex_match(RecordOf(match[1].str()),
                                 std::regex(R"(IFCPROPERTYSET\('[^']+','MESH',\(.*\)\))")))
        << RecordOf(match[1].str());
}

}  // namespace
