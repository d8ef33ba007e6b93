// Vitrine::FileDialog: the dialog library's file dialog, answered by the script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/portway/FileTypeManager.h"
#include "platform/portway/Location.h"

namespace Vitrine {

// A dialog of the system that the library shows for the caller.
class SystemDialog {
public:
    virtual ~SystemDialog() = default;
    // Shows the dialog; true when the user confirmed it.
    virtual bool Invoke() = 0;
};

// Lets the user pick files. The script answers it with a path or a cancel (a dialog without an
// answer is cancelled); each invocation is recorded with its title, start folder and filters.
class FileDialog : public SystemDialog {
public:
    enum class Type : std::int32_t { OpenFile = 0, SaveFile = 1 };

    explicit FileDialog(Type type);

    // Adds a filter on a file type of any live file type manager; false for an unknown type.
    bool AddFilter(FTM::TypeID type, std::int32_t extensionOption);
    void SetTitle(const char* title);
    void SetFolder(const IO::Location& folder);

    bool Invoke() override;

    std::uint32_t GetSelectionCount() const;
    // The selected file; an empty location for an index out of range.
    const IO::Location& GetSelectedFile(std::uint32_t index) const;

private:
    struct Filter {
        FTM::TypeID type;
        std::int32_t option;
    };

    Type type_;
    std::string title_;
    IO::Location folder_;
    std::vector<Filter> filters_;
    std::vector<IO::Location> selection_;
    IO::Location none_;
};

}  // namespace Vitrine
