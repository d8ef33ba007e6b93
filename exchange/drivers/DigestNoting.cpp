// DigestNoting: whether an open and a save into the held file note the digests of what they read
// and wrote.
#include "exchange/drivers/DigestNoting.h"

CXDigestNoting& DigestNoting() {
    static CXDigestNoting noting;
    return noting;
}
