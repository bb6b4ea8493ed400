/*
 * Keeps the current provider in a function-local static, so the offline default is created on
 * first use, independent of static initialization order.
 */
#include "services/AdProvider.h"

#include "services/OfflineAdProvider.h"

namespace {

std::shared_ptr<AdProvider>& Slot() {
    static std::shared_ptr<AdProvider> provider = std::make_shared<OfflineAdProvider>();
    return provider;
}

}  // namespace

AdProvider& AdProvider::Current() {
    return *Slot();
}

void AdProvider::SetCurrent(std::shared_ptr<AdProvider> provider) {
    Slot() = provider ? std::move(provider) : std::make_shared<OfflineAdProvider>();
}
