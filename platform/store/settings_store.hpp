#pragma once
// The settings store: a persistent map from text keys to 32-bit ints or texts.
//
// - Reading a key never written gives 0 or ""; a key of the other kind reads
//   the same way. has() tests presence.
// - Writes take effect in memory at once. commit() writes the keys changed
//   since the last commit in one transaction; the engine calls it at the end
//   of every frame that wrote something, and at pause and quit, so a killed
//   process loses nothing written in an earlier frame.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Log;

using StoreValue = std::variant<std::int32_t, std::string>;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    std::int32_t getInt(std::string_view key) const;
    std::string getText(std::string_view key) const;
    bool has(std::string_view key) const;
    void setInt(std::string_view key, std::int32_t v);
    void setText(std::string_view key, std::string_view v);
    void remove(std::string_view key);
    const std::map<std::string, StoreValue, std::less<>>& entries() const { return values_; }

    bool dirty() const { return !changed_.empty(); }
    // False when nothing reaches storage, however often commit() is called.
    virtual bool saves() const { return true; }
    // Writes pending changes to storage; true when storage holds them.
    bool commit();
    // Commits that wrote something: a storage that mirrors the file elsewhere
    // (the browser's) copies it when this moves.
    std::uint64_t writtenCommits() const { return commits_; }

protected:
    // Backend: persist these keys (absent from `values` = removed).
    virtual bool persist(const std::set<std::string>& keys, const std::map<std::string, StoreValue, std::less<>>& values) = 0;
    std::map<std::string, StoreValue, std::less<>> values_;
    // The backend repaired or dropped this key while loading: write it back.
    void markChanged(const std::string& key) { changed_.insert(key); }
    // Storage holds this value: take it, and drop any pending change of the key.
    void adopt(const std::string& key, StoreValue v) {
        values_.insert_or_assign(key, std::move(v));
        changed_.erase(key);
    }

private:
    std::set<std::string> changed_;
    std::uint64_t commits_ = 0;
};

// Keeps everything in memory; for tests and as a fallback.
class MemoryStore : public SettingsStore {
public:
    int commits = 0;
    bool saves() const override { return false; }

protected:
    bool persist(const std::set<std::string>&, const std::map<std::string, StoreValue, std::less<>>&) override {
        ++commits;
        return true;
    }
};

// SQLite file, stamped with the game's application id.
// - Only content SQLite proves damaged is moved aside (".corrupt-N"), and a
//   valid database that is not the game's goes to ".foreign-N"; neither is
//   ever overwritten. Today's files without the id are recognised by their
//   tables and stamped.
// - An I/O error, a full disk or another program's lock at launch says
//   nothing about the content: the file stays where it is, play goes on with
//   what could be read, and the file is tried again every few seconds and
//   at the next launch. Once it opens, values it holds that the session
//   could not read win; the session's own changes are then written.
// - A journal left without its file, or a -wal that does not continue the
//   file (another program's, or older than the file), is set aside before
//   SQLite would apply it.
// - A key whose value is of no kind the store knows (a real, a blob, an
//   integer outside 32 bits) or whose key is not UTF-8 is logged by name and
//   dropped; a text that is not UTF-8 is repaired. Every other key is kept,
//   and the file as it was is first copied once to ".recovered-N".
// - A file that may be read but not written is loaded, and says once that
//   changes will not be saved.
// - Nothing waits on another program's lock: the changes stay pending and
//   are retried at the next commit, with one notice while it lasts. Only the
//   last commit, at destruction, waits a little.
class SqliteStore : public SettingsStore {
public:
    enum class Access { ReadWrite, ReadOnly };
    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log, Access access = Access::ReadWrite);
    ~SqliteStore() override;
    const std::string& path() const { return path_; }
    bool readOnly() const;
    bool saves() const override;
    // How often a file that could not be used is tried again (tests shorten it).
    void retryEvery(std::chrono::milliseconds every) { retryEvery_ = every; }

protected:
    bool persist(const std::set<std::string>& keys, const std::map<std::string, StoreValue, std::less<>>& values) override;

private:
    struct Attempt;
    std::chrono::milliseconds retryEvery_{2000};
    SqliteStore() = default;
    void setAsideStrayJournals();
    void startWaiting(const Attempt& a);
    bool replaceFile(const Attempt& a);
    bool retryOpen(bool now);
    void recoverKeys();
    struct Db;
    std::unique_ptr<Db> db_;
    std::string path_;
    Log* log_ = nullptr;
    std::string lastFailure_;  // said once until a commit succeeds again
};

}  // namespace platform
