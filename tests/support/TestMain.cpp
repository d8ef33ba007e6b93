// Entry point of every test program: each run gets a temporary folder of its own, so that test
// programs running side by side never share files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);

    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern = (error ? std::filesystem::path("/tmp") : base) / "lintel-test-XXXXXX";
    const char* folder = mkdtemp(pattern.data());
    if (folder != nullptr) {
        setenv("TMPDIR", folder, 1);       // std::filesystem::temp_directory_path, tmpfile
        setenv("TEST_TMPDIR", folder, 1);  // testing::TempDir
    }

    const int result = RUN_ALL_TESTS();

    // A failed run keeps its folder: failures name the files they were found in.
    if (folder != nullptr && result == 0) std::filesystem::remove_all(folder, error);
    if (folder != nullptr && result != 0) fprintf(stderr, "test files kept in %s\n", folder);
    return result;
}
