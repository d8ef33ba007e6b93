// Test helper: a started host with a model read from a fixture or from DATA records, for the
// import walks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addon/text/CXReportLog.h"
#include "addon/ui/OptionUnitFactors.h"
#include "exchange/projectdata/CXProjectData.h"
#include "platform/host/HostProject.h"
#include "tests/addon/host/AddOnTestHost.h"
#include "tests/schema/ExchangeTestSupport.h"

// The add-on started on a fresh host project (one storey, index 0, level 0.0), millimetres as
// the length unit, no project data; the model read stays until the test ends.
class ImportModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallExchange();
        ASSERT_TRUE(host_.Start());
        FreeProjectData();
        LengthUnitFactor = 1000.0;
    }
    void TearDown() override {
        // A line a test left unfinished in the report log would begin the next test's first line.
        if (*gReportLog.PendingLine() != '\0') gReportLog.FlushLine();
        FreeProjectData();
        LengthUnitFactor = 1000.0;
    }

    void ReadFixture(const char* name) {
        ReadPath(std::string(LINTEL_TEST_DIR) + "/exchange/fixtures/" + name);
    }
    // With expectValid clear, a model that fails validation is kept as built.
    void ReadData(const std::string& data, bool expectValid = true) {
        source_ = std::make_unique<TempSource>(ExchangeText(data));
        ReadPath(source_->Path(), expectValid);
    }
    // The live instance numbered n, as a handle of type T.
    template <class T>
    T Number(std::uint32_t n) {
        for (IFC_Instance* i = file_.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            if (i->number_ == n) return T(i);
        }
        return T();
    }
    // The first live instance of T's entity.
    template <class T>
    T First() {
        for (IFC_Instance* i = file_.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            if (IFC_Hnd(i).IsKindOf(T::kEntityCode)) return T(i);
        }
        return T();
    }
    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        for (const HostReportLine& line : host_.State().reportWindow) lines.push_back(line.text);
        return lines;
    }
    const std::vector<HostStorey>& HostStoreys() {
        return host_.State().Part<HostProject>().storeys.Storeys();
    }

    AddOnTestHost host_;
    IFC_File file_;

private:
    void ReadPath(const std::string& path, bool expectValid = true) {
        MessageCapture capture;
        const bool read = file_.Read(path.c_str(), false);
        std::string messages;
        for (const std::string& text : capture.Texts()) messages += text + "\n";
        ASSERT_TRUE(read || !expectValid) << path << "\n" << messages;
    }

    std::unique_ptr<TempSource> source_;
};
