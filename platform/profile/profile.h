#pragma once
// Private-profile settings files: "[Section]" lines, then "Key=Value" lines. Every read names its
// own default and comes back as the Windows profile calls give it: sections and keys match
// without regard to letter case, blanks around keys and values are dropped, a value written
// between double quotes comes back without them, and a value is cut to the caller's buffer (259
// characters for the usual 260). Nothing is cached or held open: each call reads or writes the
// file on its own.
//
// A write replaces the file atomically: the new text goes to a temporary file in the same folder,
// which is flushed and renamed over the old one, so a failure at any point leaves the previous
// file as it was. The folder is never created.

#include <optional>
#include <string>
#include <vector>

namespace profile {

// The default that readers of the installation file pass for a missing file or key.
constexpr const char* kNotFound = "__NOT_FOUND__";

// The value of `key` in `section`, or `fallback` when the file, the section or the key is missing.
// The result holds at most buffer - 1 characters.
std::string Get_String(const std::string& section, const std::string& key, const std::string& fallback,
                       const std::string& path, std::size_t buffer = 260);

// The value read as a whole number: decimal digits after an optional minus sign, read as far as
// they go; a value that starts with anything else reads as 0; a missing key reads as `fallback`.
long Get_Int(const std::string& section, const std::string& key, long fallback, const std::string& path);

// Whether the section holds the key (with any value, empty included).
bool Has_Key(const std::string& section, const std::string& key, const std::string& path);

// Writes `key` = `value` in `section`, making the file, the section and the key as needed. No
// value (std::nullopt) deletes the key. False when the file could not be written.
bool Write_String(const std::string& section, const std::string& key, const std::optional<std::string>& value,
                  const std::string& path);

// Several writes applied in order and committed as one replacement of the file (a whole set of
// settings saved at once).
struct Entry {
  std::string section, key;
  std::optional<std::string> value;
};
bool Write_Strings(const std::vector<Entry>& entries, const std::string& path);

}  // namespace profile
