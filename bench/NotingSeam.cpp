// NotingSeam: what the benchmark of the open and the held save sets in its build of the add-on to
// measure them without noting the digests.
#include "exchange/drivers/DigestNoting.h"

// Whether an open notes the digests of what it read and made, and a save into the held file
// those of what it wrote (0: not).
extern "C" __attribute__((visibility("default"))) void LintelSetDigestNoting(int atOpen,
                                                                            int afterSave) {
    DigestNoting() = {atOpen != 0, afterSave != 0};
}
