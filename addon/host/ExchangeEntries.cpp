// ExchangeEntries: the exchange drivers' functions that the handlers call, installed from above.
#include "addon/host/ExchangeEntries.h"

namespace {

ExchangeEntries& TheEntries() {
    static ExchangeEntries entries;
    return entries;
}

}  // namespace

void InstallExchangeEntries(const ExchangeEntries& entries) { TheEntries() = entries; }

const ExchangeEntries& GetExchangeEntries() { return TheEntries(); }
