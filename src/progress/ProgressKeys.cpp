#include "progress/ProgressKeys.h"

#include "platform/store/SettingsStore.h"

namespace df {

std::int32_t ProgressKeys::Get(const SettingsStore& store, IntKey key) {
    return store.GetInt(key.name, key.fallback);
}

void ProgressKeys::Set(SettingsStore& store, IntKey key, std::int32_t value) {
    store.SetInt(key.name, value);
}

}  // namespace df
