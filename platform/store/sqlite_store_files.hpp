#pragma once
// Inside the settings store: the settings file's neighbours on disk — its
// journals, the names a file is moved aside to, and whether the folder takes writes.

#include <string>
#include <system_error>

namespace platform::store_files {

bool exists(const std::string& path);
bool writable(const std::string& path);
bool folderWritable(const std::string& path);
// The first `path` + `suffix` + N with no file and no journals of that name.
std::string freeName(const std::string& path, const char* suffix);
// Renames the file, then its journals, to the first free `suffix`-N name; the
// index (-shm) is only derived from the journal and goes. A process killed
// between the renames leaves a journal without its file, which the next
// launch sets aside in turn.
std::string moveAside(const std::string& path, const char* suffix, std::error_code& ec);

}  // namespace platform::store_files
