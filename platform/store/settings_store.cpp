#include "platform/store/settings_store.hpp"

#include "platform/core/utf8.hpp"

namespace platform {

std::int32_t SettingsStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : 0;
}

std::string SettingsStore::getText(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::setInt(std::string_view key, std::int32_t v) {
    std::string k(key);
    values_.insert_or_assign(k, StoreValue(v));
    changed_.insert(std::move(k));
}

void SettingsStore::setText(std::string_view key, std::string_view v) {
    std::string k(key);
    // Stored text is read back into dumps and labels: it enters as UTF-8.
    values_.insert_or_assign(k, StoreValue(repairUtf8(v)));
    changed_.insert(std::move(k));
}

void SettingsStore::remove(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    changed_.insert(std::string(key));
}

bool SettingsStore::commit() {
    if (changed_.empty()) return true;
    // Keys stay pending until storage has them, so a failed write is retried.
    if (!persist(changed_, values_)) return false;
    changed_.clear();
    ++commits_;
    return true;
}

}  // namespace platform
