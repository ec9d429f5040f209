#pragma once
// The app's configuration file: a few named texts (ids and links) the game
// is built with, kept as `key = value` lines in the data folder so they can
// change without a rebuild. The game declares its settings as SettingSpecs;
// this file knows none of them.
//
// - A missing file is written with every default.
// - A missing or damaged value (a link that is not http or https, an id with
//   blanks or control bytes) is repaired to its default, said once in the
//   log, and written back, so the next start is quiet. Comments and lines it
//   does not know are kept.
// - Nothing here throws: an unreadable or unwritable file leaves the
//   defaults in force and is said once.
// - A value changed in play (save) goes into the file it was read from:
//   only its own line changes, written whole beside it and renamed into
//   place (platform/core/owned_file.hpp), never through a link.

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class Log;

enum class SettingKind {
    Link,  // an http or https URL (isWebLink)
    Id,    // 1 to 200 printable ASCII characters, no blanks
    OptionalLink,  // empty, or an http or https URL
    Text,          // empty, or up to 200 bytes of UTF-8 without control characters
    Toggle,        // "on" or "off"
};

struct Setting {
    std::string_view key;
    std::string_view defaultValue;
    SettingKind kind;
    std::string_view about;  // the comment written above it
};

bool settingValueFits(SettingKind kind, std::string_view value);

class Configuration {
public:
    // Every setting at its default.
    Configuration() = default;
    // Reads `path`, repairing and writing it back as the rules above say.
    static Configuration load(const std::string& path, std::span<const Setting> settings, Log& log);

    // The value read, or the setting's default.
    std::string get(const Setting& setting) const;
    bool isOn(const Setting& setting) const { return get(setting) == "on"; }
    // Changes a value for this run; one that does not fit its kind is refused (false).
    bool set(const Setting& setting, std::string value);
    // Writes the setting's current value into the file it was loaded from,
    // keeping every other line. False (and said) when the file could not be
    // read or written; true with nothing to do for a configuration of no file.
    bool save(const Setting& setting, Log& log) const;
    const std::string& path() const { return path_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::string path_;
};

}  // namespace platform
