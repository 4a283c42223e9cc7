#include "platform/Utf8Locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace av::locale {

namespace {
bool isSet(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

bool namesUtf8(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view codeset = name.substr(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));
    std::string folded;
    for (char c : codeset) {
        if (c == '-' || c == '_') continue;
        folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return folded == "utf8";
}

std::vector<EnvChange> utf8CtypeChanges(const char* lcAll, const char* lcCtype, const char* lang) {
    // The C library takes the first of LC_ALL, LC_CTYPE, LANG that is set and not empty.
    const char* effective = isSet(lcAll) ? lcAll : isSet(lcCtype) ? lcCtype : isSet(lang) ? lang : nullptr;
    if (effective && namesUtf8(effective)) return {};
    std::vector<EnvChange> changes;
    if (isSet(lcAll)) {
        // LC_ALL would override LC_CTYPE; its value moves to LANG, where it still sets the
        // categories that are not set on their own.
        changes.push_back({"LC_ALL", std::nullopt});
        changes.push_back({"LANG", std::string(lcAll)});
    }
    changes.push_back({"LC_CTYPE", std::string(kFallback)});
    return changes;
}

void chooseUtf8Ctype() {
    for (const EnvChange& change :
         utf8CtypeChanges(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))) {
        if (change.value)
            ::setenv(change.name.c_str(), change.value->c_str(), 1);
        else
            ::unsetenv(change.name.c_str());
    }
    // A locale that is named but not installed (say LANG=ja_JP.UTF-8 without the locales
    // package) makes the whole environment fail, and the C library keeps plain "C".
    const bool available = std::setlocale(LC_ALL, "") != nullptr;
    if (!available || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        ::setenv("LC_ALL", kFallback, 1);
        std::setlocale(LC_ALL, "");
    }
}

}  // namespace av::locale
