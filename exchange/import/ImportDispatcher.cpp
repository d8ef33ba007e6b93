// ImportDispatcher: hands each object met by an import walk to the translator of its entity code.
#include "exchange/import/ImportDispatcher.h"

#include <array>

#include "exchange/import/ImportReports.h"

namespace {

void CountPlainProduct(CXImportContext&, const IFC_Obj_Hnd&) { CountProduct(); }

void ReportObject(CXImportContext& context, const IFC_Obj_Hnd& object) {
    ReportUnprocessedObject(context, object);
}

// The object kinds that an import reports instead of translating: building, storey, control,
// cost schedule, document, element, group, object, process, project, resource, site, space
// program and its group, system, work schedule, work task and zone.
constexpr std::uint32_t kReportedCodes[] = {24,  26,  45,  51,  64,  67,  84,  100, 115,
                                            118, 154, 162, 167, 168, 172, 183, 184, 185};
constexpr std::uint32_t kPlainProductCode = 116;

using TranslatorTable = std::array<ImportTranslator, kLastDispatchedCode + 1>;

TranslatorTable& Translators() {
    static TranslatorTable table = [] {
        TranslatorTable initial{};
        for (std::uint32_t code : kReportedCodes) initial[code] = &ReportObject;
        initial[kPlainProductCode] = &CountPlainProduct;
        return initial;
    }();
    return table;
}

}  // namespace

bool InstallImportTranslator(std::uint32_t entityCode, ImportTranslator translator) {
    if (entityCode < kFirstDispatchedCode || entityCode > kLastDispatchedCode ||
        translator == nullptr) {
        return false;
    }
    Translators()[entityCode] = translator;
    return true;
}

void DispatchImportObject(const IFC_Obj_Hnd& object, CXImportContext& context) {
    const IFC_Instance* instance = object.Instance();
    if (instance == nullptr || instance->type_ == nullptr) return;
    const std::int32_t leaf = instance->type_->leaf_;
    if (leaf < static_cast<std::int32_t>(kFirstDispatchedCode) ||
        leaf > static_cast<std::int32_t>(kLastDispatchedCode)) {
        return;
    }
    const ImportTranslator translator = Translators()[static_cast<std::size_t>(leaf)];
    if (translator != nullptr) translator(context, object);
}
