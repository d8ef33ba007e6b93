// Creating a library part from script texts: its parameters, 2D and 3D scripts and IFC kind,
// and preparing the element record that places it.
#include "addon/libparts/LibObjectFromScript.h"

#include "addon/elements/LibPartRecords.h"
#include "addon/elements/LibPartSections.h"
#include "addon/text/CXReportLog.h"

namespace {

using OpenSectionFunc = std::int32_t (*)(ElemRecords, std::int32_t, std::int32_t);

// Opens a section and, when it opened, writes the texts and closes it; answers the OR of every
// answer. Writing goes on after a failed write.
template <typename WriteTexts>
std::int32_t WriteWholeSection(ElemRecords records, std::int32_t index, std::int32_t type,
                               OpenSectionFunc open, WriteTexts writeTexts) {
    const std::int32_t opened = open(records, index, type);
    if (opened != 0) return opened;
    const std::int32_t written = writeTexts();
    return written | EndSection(records, index, type);
}

std::int32_t WriteScript(ElemRecords records, std::int32_t index, std::int32_t type,
                         OpenSectionFunc open, ScriptTextBuffer& script) {
    return WriteWholeSection(records, index, type, open, [&] {
        std::int32_t answer = 0;
        for (std::int32_t k = 0; k < script.Count(); ++k) {
            answer |= WriteSection(records, index, type, script.GetAt(k).CStr());
        }
        return answer;
    });
}

// The host did not take the part: the element that was to place it is not made.
void ReportHostRefusal(std::int32_t answer) {
    gReportLog.Printf("\nERROR: (Do_LibObjectFromCStr) err = 0x%08X\n",
                      static_cast<unsigned>(answer));
}

}  // namespace

std::int32_t Do_LibObjectFromCStr(ElemRecords records, std::int32_t index, std::int32_t elementType,
                                  const char* name, ScriptTextBuffer& script2D,
                                  ScriptTextBuffer& script3D, const char* ifcsText, bool withMemo) {
    const std::int32_t created = CreateLibPart(records, index, elementType, name);
    if (created != 0) {
        if (created == kLibPartNoLibrary) {
            gReportLog.Append("\nERROR: (Do_LibObjectFromCStr) err = APIERR_NOLIB");
        } else if (created == kLibPartNameExists) {
            gReportLog.Append("\nERROR: (Do_LibObjectFromCStr) err = tmplib99");
        } else if (created != kLibPartWrongType) {
            ReportHostRefusal(created);
        }
        ReleaseLibPartLocation(records, index);
        return created;
    }

    std::int32_t answer = AddParamSection(records, index, elementType);
    answer |= WriteScript(records, index, elementType, &NewSection2D, script2D);
    answer |= WriteScript(records, index, elementType, &NewSection3D, script3D);
    answer |= WriteWholeSection(records, index, elementType, &NewSectionIfc, [&] {
        return WriteSection(records, index, elementType, ifcsText);
    });
    answer |= SaveLibPart(records, index, elementType);
    // The host has taken the part's folder at creation; the location is not needed any more.
    ReleaseLibPartLocation(records, index);
    if (answer != 0) {
        ReportHostRefusal(answer);
        return answer;
    }
    return PrepareLibPartElement(records, index, elementType, withMemo);
}
