// SkippedRecordsCheck: a save never drops in silence the records that the read of its file could
// not read.
#pragma once

#include <cstdint>
#include <vector>

#include "exchange/identity/CXSkippedPlace.h"

class IFC_File;

// For each record the read of the file dropped (a syntax error, an entity the schema does not
// know), in file order, the numbers of the instances that refer to it. Taken before an export
// changes the model.
using CXSkippedReferrers = std::vector<std::vector<std::uint32_t>>;
CXSkippedReferrers NoteSkippedReferrers(IFC_File& file);

// Before a save writes a model read from a file: true when every record that the read dropped
// can be written as the file had it: its text is known, the record that followed it in the file
// is written, every instance it refers to is written (or was never in the file), every instance
// that referred to it (`referrers`) is written and still refers to it, and no written instance
// has taken its number. Each record that can is named in a warning (10060); each that cannot in
// an error (20059), and the model must not be written. The numbers are those the instances have
// now, after any renumbering since the read. A number the file gives to more than one record
// (the earlier ones are not in the model) is named in an error (20059) when the model is written
// into its own file (`intoItsFile`), which then must not be written; in a warning (10061)
// otherwise.
bool CheckSkippedRecords(IFC_File& file, const CXSkippedReferrers& referrers, bool intoItsFile);

// What the read of the file dropped: each number the file gives to more than one record (the
// earlier records of it), then each record it could not read, in file order.
std::vector<CXSkippedPlace> SkippedRecordPlaces(const IFC_File& file);

// Before a save writes a new model for a project opened from a file whose read dropped the
// records `places`: a warning (10061) names each, a number given more than once included, for
// none is in the written file.
void WarnSkippedRecordsLeftOut(const std::vector<CXSkippedPlace>& places);
