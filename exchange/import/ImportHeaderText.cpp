// ImportHeaderText: the header block an import writes to the report log.
#include "exchange/import/ImportHeaderText.h"

#include "step/write/IFC_HeaderEntities.h"

namespace {

// Rows of list 135 (the labels, 21 characters wide) and of list 133.
enum HeaderLabel : std::int16_t {
    kNameLabel = 1,
    kTimeStampLabel,
    kAuthorsLabel,
    kOrganizationLabel,
    kPreprocessorLabel,
    kOriginatingSystemLabel,
    kAuthorisationLabel,
    kDescriptionLabel,
    kImplementationLevelLabel,
};
constexpr std::int16_t kLineBreakText = 1;
constexpr std::int16_t kListIndentText = 7;

void AppendValue(IFCXString& header, std::int16_t label, const IFC_String& value) {
    header.AppendInfo(label).Append(value.IsSet() ? value.Text() : "").AppendText(kLineBreakText);
}

void AppendList(IFCXString& header, std::int16_t label, const xL<IFC_String>& list) {
    header.AppendInfo(label).AppendText(kLineBreakText);
    IFC_String element;
    for (std::uint32_t i = 0; i < list.Count(); ++i) {
        list.GetAt(element, static_cast<std::int32_t>(i));
        header.AppendText(kListIndentText)
            .Append(element.IsSet() ? element.Text() : "")
            .AppendText(kLineBreakText);
    }
}

}  // namespace

void AppendHeaderText(const IFC_File& file, IFCXString& header) {
    IFC_FileNameHeader name;
    IFC_FileDescriptionHeader description;
    file.GetFileName(name);
    file.GetFileDescription(description);
    AppendValue(header, kNameLabel, name.name_);
    AppendValue(header, kTimeStampLabel, name.timeStamp_);
    AppendList(header, kAuthorsLabel, name.author_);
    AppendList(header, kOrganizationLabel, name.organization_);
    AppendValue(header, kPreprocessorLabel, name.preprocessorVersion_);
    AppendValue(header, kOriginatingSystemLabel, name.originatingSystem_);
    AppendValue(header, kAuthorisationLabel, name.authorisation_);
    AppendList(header, kDescriptionLabel, description.description_);
    AppendValue(header, kImplementationLevelLabel, description.implementationLevel_);
}
