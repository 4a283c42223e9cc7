// The program's window titles are Japanese. Xlib writes a title into the old WM_NAME
// property in the character set of the C library's locale; without a UTF-8 locale (LANG
// unset, as in a root shell of a minimal install, a container or cron) Qt falls back to
// raw UTF-8 bytes marked as Latin-1, and window managers and tools that read WM_NAME show
// or match nonsense. The program therefore picks a UTF-8 locale for character handling
// itself when the environment gives none, before Qt reads the environment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace av::locale {

// True when a locale name such as "ja_JP.UTF-8", "C.utf8" or "de_DE.UTF-8@euro" names
// the UTF-8 codeset.
bool namesUtf8(std::string_view name);

// One change to the environment: the variable and its new value, or no value to unset it.
struct EnvChange {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const EnvChange&) const = default;
};

// The locale every UTF-8 fix chooses: Debian's C library always has it.
inline constexpr const char* kFallback = "C.UTF-8";

// What to change so that character handling (LC_CTYPE) is UTF-8, given LC_ALL, LC_CTYPE
// and LANG as the environment holds them (nullptr when unset). Nothing when it already is.
std::vector<EnvChange> utf8CtypeChanges(const char* lcAll, const char* lcCtype, const char* lang);

// Applies utf8CtypeChanges to this process's environment; when the environment names a
// locale the system does not have (so the C library would fall back to plain "C" for
// everything), sets LC_ALL to the UTF-8 fallback. Call before QApplication is made.
void chooseUtf8Ctype();

}  // namespace av::locale
