/*
 * Keeps one process-wide list of flags and, for each game, a set of values whose slots follow the
 * same indices. Reading a flag goes through the thread's current FlagValues to the slot at its
 * index. Live Use objects form a list per thread, and its innermost member decides which set is
 * current.
 */
#include "platform/core/process_flag.hpp"

#include <algorithm>
#include <charconv>

#include "platform/core/whole_number.hpp"

namespace platform {

namespace {

// In registration order: a flag's index is its place here for good (flags
// are static objects; a slot of one that has gone is never read again).
std::vector<ProcessFlagBase*>& registry() {
    // Built on first call, so static flags in different source files can register in whatever
    // order they are initialised.
    static std::vector<ProcessFlagBase*> flags;
    return flags;
}

}  // namespace

FlagValues& FlagValues::fallback() {
    static FlagValues values;
    return values;
}

FlagValues::FlagValues() {
    // Stops at the first null, which may be a flag that has gone; grow() adds later slots when
    // asked for.
    for (std::size_t i = 0; const ProcessFlagBase* f = ProcessFlagBase::registered(i); ++i) slots_.push_back(f->makeSlot());
}

FlagValues::~FlagValues() = default;

FlagSlot& FlagValues::grow(std::size_t index) {
    // A flag registered after these values were made (a module loaded later) starts at its start value.
    while (slots_.size() <= index) {
        const ProcessFlagBase* f = ProcessFlagBase::registered(slots_.size());
        // A flag that has gone still takes a null slot, keeping later indices aligned. With 3
        // slots, index 5 adds 3, 4 and 5.
        slots_.push_back(f ? f->makeSlot() : nullptr);
    }
    return *slots_[index];
}

FlagValues::Use::Use(FlagValues& values) : values_(&values), outer_(innermost_) {
    if (outer_) outer_->inner_ = this;
    innermost_ = this;
    top_ = values_;
}

FlagValues::Use::~Use() {
    // Unlinks from the middle as well as the end. If A holds B and A ends first, B stays current;
    // when B ends too, top_ is null and the fallback serves.
    if (outer_) outer_->inner_ = inner_;
    if (inner_) inner_->outer_ = outer_;
    else innermost_ = outer_;
    top_ = innermost_ ? innermost_->values_ : nullptr;
}

ProcessFlagBase::ProcessFlagBase(std::string name) : name_(std::move(name)), index_(registry().size()) {
    registry().push_back(this);
}

// The place is nulled, not erased, since erasing would shift the index of every later flag.
ProcessFlagBase::~ProcessFlagBase() { registry()[index_] = nullptr; }

const ProcessFlagBase* ProcessFlagBase::registered(std::size_t index) {
    const auto& r = registry();
    return index < r.size() ? r[index] : nullptr;
}

std::vector<ProcessFlagBase*> ProcessFlagBase::all() {
    std::vector<ProcessFlagBase*> flags;
    for (auto* f : registry())
        if (f) flags.push_back(f);
    std::sort(flags.begin(), flags.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    return flags;
}

ProcessFlagBase* ProcessFlagBase::byName(std::string_view name) {
    for (auto* f : registry())
        if (f && f->name() == name) return f;
    return nullptr;
}

void ProcessFlagBase::resetAll() {
    for (auto* f : registry())
        if (f) f->reset();
}

namespace detail {

std::string flagText(bool v) { return v ? "true" : "false"; }
std::string flagText(int v) { return std::to_string(v); }
std::string flagText(float v) {
    char buf[32];
    // Without a precision, to_chars gives the shortest text that reads back to the same float.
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
    // Strips the one pair of quotes flagText adds. The size check keeps a lone quote, which is
    // both front and back, as text.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    out = std::string(text);
    return true;
}

}  // namespace detail
}  // namespace platform
