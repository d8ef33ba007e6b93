// Fuzz target: the tokenizer and parser read arbitrary bytes, and every parameter tree is walked.
#include <cstddef>
#include <cstdint>

#include "fuzz/MemoryChannel.h"
#include "step/file/IFC_Report.h"
#include "step/file/IFC_TextBuffer.h"
#include "step/read/IFC_Parser.h"

namespace {

// Renders every parameter of every simple record, which touches each text, number and list.
void WalkRecord(const IFC_Record& record, IFC_TextBuffer& text) {
    for (const IFC_SimpleRecord* simple = record.first; simple != nullptr; simple = simple->next) {
        for (const IFC_Param* p = simple->parameters; p != nullptr; p = p->next) {
            p->AppendText(text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static IFC_MessageLog log;
    IFC_SetMessageLog(&log);
    IFC_MessageHook = nullptr;

    MemoryChannel<IFC_Parser> parser;
    parser.SetInput(data, size);
    IFC_TextBuffer text;
    if (parser.Open("fuzz.ifc")) {
        while (const IFC_Record* record = parser.NextRecord()) {
            WalkRecord(*record, text);
            text.Text(true);
        }
    }
    parser.Finish();
    log.Clear();
    return 0;
}
