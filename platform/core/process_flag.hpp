#pragma once
// Shared flags: static fields of a behaviour class that keep their value
// across scene loads. Each registers itself under "Class.field" so tools can
// list, set and reset them all (the script runner's dump, `flag` and `relaunch`).
//
//   struct KontrolaRibe { static inline ProcessFlag<bool> KrajIgre{"KontrolaRibe.KrajIgre", false}; };
//
// The flag is a name; its value belongs to one game. Each game keeps its own
// FlagValues and makes them its thread's values while it lives (FlagValues::Use),
// so two games on two threads never see each other's flags, and a game's
// values outlive its scene loads but not the game. Code outside any game
// (a bare engine in a test) reads one fallback set of values.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/fields.hpp"

namespace platform {

// One flag's value in one game.
struct FlagSlot {
    virtual ~FlagSlot() = default;
};

// One game's value of every flag, each at its start value when made.
class FlagValues {
public:
    FlagValues();
    ~FlagValues();
    FlagValues(const FlagValues&) = delete;
    FlagValues& operator=(const FlagValues&) = delete;

    // The calling thread's values: those of its innermost live Use, else the fallback.
    static FlagValues& current() { return top_ ? *top_ : fallback(); }
    FlagSlot& slot(std::size_t index) { return index < slots_.size() ? *slots_[index] : grow(index); }

    // These values are the thread's from construction to destruction; Uses
    // may nest and end in any order (the innermost live one counts).
    class Use {
    public:
        explicit Use(FlagValues& values);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        friend class FlagValues;
        FlagValues* values_;
        // The thread's live Uses as a list, innermost last: plain pointers,
        // so a game that outlives the thread's own objects (a static one,
        // ended at exit) still finds the list whole.
        Use* outer_ = nullptr;
        Use* inner_ = nullptr;
    };

private:
    static FlagValues& fallback();
    FlagSlot& grow(std::size_t index);

    std::vector<std::unique_ptr<FlagSlot>> slots_;
    // Flags are read many times a frame: the innermost Use's values, kept at hand.
    static inline thread_local FlagValues* top_ = nullptr;
    static inline thread_local Use* innermost_ = nullptr;
};

class ProcessFlagBase {
public:
    explicit ProcessFlagBase(std::string name);
    virtual ~ProcessFlagBase();
    ProcessFlagBase(const ProcessFlagBase&) = delete;
    ProcessFlagBase& operator=(const ProcessFlagBase&) = delete;

    const std::string& name() const { return name_; }
    virtual FieldValue value() const = 0;
    // Parses `text` (true/false, a number, a text, or comma-separated numbers
    // for tables); false if it does not fit the flag's type.
    virtual bool setFromText(std::string_view text) = 0;
    // The value as setFromText reads it back exactly.
    virtual std::string text() const = 0;
    virtual void reset() = 0;
    // A slot holding the start value, for a new set of values.
    virtual std::unique_ptr<FlagSlot> makeSlot() const = 0;

    // Every flag, sorted by name.
    static std::vector<ProcessFlagBase*> all();
    static ProcessFlagBase* byName(std::string_view name);
    // The calling thread's game back to every start value.
    static void resetAll();
    // The flag registered at `index`, for building slots; null past the end.
    static const ProcessFlagBase* registered(std::size_t index);

protected:
    std::size_t index() const { return index_; }

private:
    std::string name_;
    std::size_t index_;
};

namespace detail {
std::string flagText(bool v);
std::string flagText(int v);
std::string flagText(float v);
std::string flagText(const std::string& v);
template <class X, std::size_t N>
std::string flagText(const std::array<X, N>& v) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) out += (i ? "," : "") + flagText(v[i]);
    return out;
}
bool parseFlagText(std::string_view text, bool& out);
bool parseFlagText(std::string_view text, int& out);
bool parseFlagText(std::string_view text, float& out);
bool parseFlagText(std::string_view text, std::string& out);
template <class X, std::size_t N>
bool parseFlagText(std::string_view text, std::array<X, N>& out) {
    std::array<X, N> parsed = out;
    std::size_t i = 0;
    while (!text.empty()) {
        auto comma = text.find(',');
        auto item = text.substr(0, comma);
        if (i >= N || !parseFlagText(item, parsed[i])) return false;
        ++i;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    out = parsed;
    return true;
}
}  // namespace detail

template <class T>
class ProcessFlag final : public ProcessFlagBase {
public:
    ProcessFlag(std::string name, T initial) : ProcessFlagBase(std::move(name)), initial_(initial) {}

    operator const T&() const { return get(); }
    T& get() { return static_cast<Slot&>(FlagValues::current().slot(index())).value; }
    const T& get() const { return static_cast<Slot&>(FlagValues::current().slot(index())).value; }
    ProcessFlag& operator=(const T& v) {
        get() = v;
        return *this;
    }
    template <class I>
    decltype(auto) operator[](I i) {
        return get()[static_cast<std::size_t>(i)];
    }
    template <class I>
    decltype(auto) operator[](I i) const {
        return get()[static_cast<std::size_t>(i)];
    }

    FieldValue value() const override { return toField(get()); }
    bool setFromText(std::string_view text) override { return detail::parseFlagText(text, get()); }
    std::string text() const override { return detail::flagText(get()); }
    void reset() override { get() = initial_; }
    std::unique_ptr<FlagSlot> makeSlot() const override { return std::make_unique<Slot>(initial_); }

private:
    struct Slot final : FlagSlot {
        explicit Slot(const T& v) : value(v) {}
        T value;
    };
    T initial_;
};

}  // namespace platform
