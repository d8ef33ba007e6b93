// CXRecord: the out-of-line destructor that anchors the record base's virtual table.
#include "addon/text/CXRecord.h"

CXRecord::~CXRecord() = default;
