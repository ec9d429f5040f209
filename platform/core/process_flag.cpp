#include "platform/core/process_flag.hpp"

#include <algorithm>
#include <charconv>

#include "platform/core/whole_number.hpp"

namespace platform {

namespace {
std::vector<ProcessFlagBase*>& registry() {
    static std::vector<ProcessFlagBase*> flags;
    return flags;
}
}  // namespace

ProcessFlagBase::ProcessFlagBase(std::string name) : name_(std::move(name)) { registry().push_back(this); }

ProcessFlagBase::~ProcessFlagBase() { std::erase(registry(), this); }

std::vector<ProcessFlagBase*> ProcessFlagBase::all() {
    auto flags = registry();
    std::sort(flags.begin(), flags.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    return flags;
}

ProcessFlagBase* ProcessFlagBase::byName(std::string_view name) {
    for (auto* f : registry())
        if (f->name() == name) return f;
    return nullptr;
}

void ProcessFlagBase::resetAll() {
    for (auto* f : registry()) f->reset();
}

namespace detail {

std::string flagText(bool v) { return v ? "true" : "false"; }
std::string flagText(int v) { return std::to_string(v); }
std::string flagText(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}
std::string flagText(const std::string& v) { return '"' + v + '"'; }

bool parseFlagText(std::string_view text, bool& out) {
    if (text == "true" || text == "1") return out = true, true;
    if (text == "false" || text == "0") return out = false, true;
    return false;
}

bool parseFlagText(std::string_view text, int& out) { return parseWhole(text, out); }

bool parseFlagText(std::string_view text, float& out) { return parseWhole(text, out); }

bool parseFlagText(std::string_view text, std::string& out) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    out = std::string(text);
    return true;
}

}  // namespace detail
}  // namespace platform
