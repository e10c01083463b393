#include "progress/ProgressKeys.h"

#include <algorithm>

#include "platform/store/SettingsStore.h"

namespace df {

namespace {

std::int32_t Held(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, ProgressKeys::kLargest));
}

}  // namespace

std::int32_t ProgressKeys::Get(const SettingsStore& store, IntKey key) {
    return std::clamp(store.GetInt(key.name, key.fallback), key.min, key.max);
}

std::int32_t ProgressKeys::Sum(std::int64_t a, std::int64_t b) {
    return Held(a + b);
}

// Factors are stored 32-bit values, so their product fits 64 bits before it is held.
std::int32_t ProgressKeys::Product(std::int64_t a, std::int64_t b) {
    return Held(a * b);
}

void ProgressKeys::Set(SettingsStore& store, IntKey key, std::int32_t value) {
    store.SetInt(key.name, value);
}

}  // namespace df
