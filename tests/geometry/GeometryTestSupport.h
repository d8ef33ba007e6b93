// Test helpers of the geometry: a hand-written fixture read by the toolkit, and the report
// window of the simulated host in which the readers report.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "entities/IFC151Exchange.h"
#include "step/file/IFC_File.h"
#include "tests/addon/host/AddOnTestHost.h"
#include "tests/geometry/VectorExpect.h"

// A started simulated host (so the readers' messages reach its report window) and a fixture of
// tests/<folder>/fixtures (tests/geometry/fixtures by default) read into a model.
class FixtureModel {
public:
    explicit FixtureModel(const char* name, const char* folder = "geometry") {
        IFC_InstallIfc151Exchange();
        started_ = host_.Start();
        const std::string path =
            std::string(LINTEL_TEST_DIR) + "/" + folder + "/fixtures/" + name;
        file_.Read(path.c_str(), false);
        firstReportLine_ = host_.State().reportWindow.size();
    }

    bool Started() const { return started_; }
    AddOnTestHost& Host() { return host_; }

    // The handle of instance #number, null when the model has none.
    template <class Handle>
    Handle Get(std::uint32_t number) {
        for (IFC_Instance* i = file_.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            if (i->number_ == number) return Handle(i);
        }
        return Handle();
    }

    // The report-window lines written since the fixture was read.
    std::vector<std::string> NewReportLines() {
        std::vector<std::string> lines;
        const auto& window = host_.State().reportWindow;
        for (std::size_t k = firstReportLine_; k < window.size(); ++k) {
            lines.push_back(window[k].text);
        }
        firstReportLine_ = window.size();
        return lines;
    }

private:
    AddOnTestHost host_;
    IFC_File file_;
    bool started_ = false;
    std::size_t firstReportLine_ = 0;
};
