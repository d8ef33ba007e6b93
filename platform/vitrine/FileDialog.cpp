// Vitrine::FileDialog: recording a file dialog's settings and answering it from the script.
#include "platform/vitrine/FileDialog.h"

#include "platform/vitrine/VitrineState.h"

namespace Vitrine {

FileDialog::FileDialog(Type type) : type_(type) {}

bool FileDialog::AddFilter(FTM::TypeID type, std::int32_t extensionOption) {
    if (FTM::FileTypeManager::FindType(type) == nullptr) return false;
    filters_.push_back({type, extensionOption});
    return true;
}

void FileDialog::SetTitle(const char* title) { title_ = title != nullptr ? title : ""; }

void FileDialog::SetFolder(const IO::Location& folder) { folder_ = folder; }

bool FileDialog::Invoke() {
    LibraryState& state = State();
    FileDialogRecord record;
    record.type = static_cast<std::int32_t>(type_);
    record.title = title_;
    record.folder = folder_.PathText();
    for (const Filter& filter : filters_) {
        const FTM::FileType* fileType = FTM::FileTypeManager::FindType(filter.type);
        record.filters.push_back({filter.type, fileType != nullptr ? fileType->GetName() : "",
                                  fileType != nullptr ? fileType->GetExtension() : "",
                                  filter.option});
    }
    selection_.clear();
    if (!state.fileAnswers.empty()) {
        const FileAnswer answer = state.fileAnswers.front();
        state.fileAnswers.pop_front();
        if (answer.confirmed) {
            selection_.emplace_back(answer.path.c_str());
            record.confirmed = true;
            record.answer = answer.path;
        }
    }
    state.fileDialogs.push_back(std::move(record));
    return !selection_.empty();
}

std::uint32_t FileDialog::GetSelectionCount() const {
    return static_cast<std::uint32_t>(selection_.size());
}

const IO::Location& FileDialog::GetSelectedFile(std::uint32_t index) const {
    return index < selection_.size() ? selection_[index] : none_;
}

}  // namespace Vitrine
