// The built Lintel library, loaded into the simulated host, starts the toolkit and its schema.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "platform/host/TectoraHost.h"
#include "step/file/IFC_Report.h"
#include "step/schema/IFC_EntityNameIndex.h"
#include "step/schema/IFC_SchemaTables.h"

namespace {

const std::string kLintel = std::string(LINTEL_BIN_DIR) + "/libLintel.so";

// The library keeps every symbol but its exports to itself; the test finds its own functions and
// variables through the symbol table of the file, placed at the address the loader chose.
class LoadedSymbols {
public:
    explicit LoadedSymbols(const std::string& path) {
        FILE* pipe = popen(("nm --defined-only " + path + " 2>/dev/null").c_str(), "r");
        if (pipe == nullptr) return;
        char line[4096];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            std::istringstream fields(line);
            std::string address;
            std::string kind;
            std::string name;
            if (fields >> address >> kind >> name)
                offsets_[name] = std::stoull(address, nullptr, 16);
        }
        pclose(pipe);
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr) return;
        Dl_info info{};
        if (void* entry = dlsym(handle, "GetExportedFuncAddrs"); entry && dladdr(entry, &info)) {
            base_ = static_cast<char*>(info.dli_fbase);
        }
        dlclose(handle);
    }

    // The address of the symbol in the loaded library, or null when it is not there.
    void* Find(const std::string& name) const {
        const auto found = offsets_.find(name);
        if (base_ == nullptr || found == offsets_.end()) return nullptr;
        return base_ + found->second;
    }

    template <typename Function>
    Function FindFunction(const std::string& name) const {
        return reinterpret_cast<Function>(Find(name));
    }

private:
    std::map<std::string, std::uint64_t> offsets_;
    char* base_ = nullptr;
};

const IFC_EntityNameEntry* EntryOf(const IFC_EntityNameTable& table, const char* key) {
    for (std::uint32_t i = 0; i < 186; ++i) {
        if (std::strcmp(table.entries[i].key, key) == 0) return &table.entries[i];
    }
    return nullptr;
}

}  // namespace

TEST(LintelStartupTest, LoadingTheAddOnStartsTheToolkitInstallsTheSchemaAndHooksTheReportLog) {
    TectoraHost host;
    const int addOn = host.LoadAddOn(kLintel);
    ASSERT_EQ(addOn, 0) << host.LastError();
    const LoadedSymbols symbols(kLintel);

    const auto toolkitUsers = symbols.FindFunction<std::uint32_t (*)()>("_Z16IFC_ToolkitUsersv");
    ASSERT_NE(toolkitUsers, nullptr);
    EXPECT_EQ(toolkitUsers(), 1u);

    const auto schemaTables =
        symbols.FindFunction<const IFC_SchemaTables& (*)()>("_Z19IFC_GetSchemaTablesv");
    ASSERT_NE(schemaTables, nullptr);
    const IFC_SchemaTables& tables = schemaTables();
    EXPECT_NE(tables.entities, nullptr);
    EXPECT_NE(tables.factories, nullptr);
    EXPECT_NE(tables.destroyers, nullptr);
    EXPECT_NE(tables.userDefinedConstruct, nullptr);

    // The name index finds an entity keyword of a file.
    const auto nameIndex =
        symbols.FindFunction<const IFC_EntityNameIndex* (*)()>("_Z22IFC_GetEntityNameIndexv");
    ASSERT_NE(nameIndex, nullptr);
    const IFC_EntityNameIndex* index = nameIndex();
    ASSERT_NE(index, nullptr);
    const IFC_EntityNameEntry* wall = EntryOf(index->byName, "IFCWALL");
    ASSERT_NE(wall, nullptr);
    const IFC_EntityDesc* desc = index->Find("IFCWALL", wall->hash);
    ASSERT_NE(desc, nullptr);
    EXPECT_STREQ(desc->name, "IFCWALL");

    // The report log, built after the toolkit, is the toolkit's message hook.
    const auto* hook = static_cast<IFC_MessageHookFn*>(symbols.Find("IFC_MessageHook"));
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(*hook), symbols.Find("_Z13ReportLogHookPKc"));

    // Starting and releasing the add-on leaves the toolkit started until the library unloads.
    ASSERT_TRUE(host.StartAddOn(addOn));
    EXPECT_EQ(host.ReleaseAddOn(addOn), 0);
    EXPECT_EQ(toolkitUsers(), 1u);
    host.UnloadAddOn(addOn);
}
