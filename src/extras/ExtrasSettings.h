#pragma once
// The additions' own settings: a small UTF-8 file of "key=value" lines beside the
// KELM01.INI the program read at start-up. KELM01.INI keeps its own format and never
// holds an addition's state. Lines this program does not know are kept as they are, so
// a newer program's keys survive an older one's save.
#include <QMap>
#include <QString>
#include <QStringList>

class QAction;

namespace av {
class Program;
namespace extras {

// The file's name, in the folder KELM01.INI was read from.
inline constexpr const char* kSettingsFileName = "album-viewer-extras.ini";

class ExtrasSettings {
public:
    ExtrasSettings() = default;
    explicit ExtrasSettings(QString folder);

    QString path() const { return path_; }
    // The value for `key`; `fallback` when the file lacks it or it is not a yes/no word.
    bool flag(const QString& key, bool fallback) const;
    // Sets a value for this run and writes it into the file (whole or not at all): the
    // file is read again just before, and only this run's changed keys are put into it;
    // its other lines stay as the file now has them. On failure the value still holds for
    // this run, goes along with the next save, and `error` says why.
    bool setFlag(const QString& key, bool value, QString* error);
    // A word-valued setting (a choice among several): `fallback` when the file lacks it.
    QString text(const QString& key, const QString& fallback) const;
    // Sets a word-valued setting and writes the whole file, as setFlag() does.
    bool setText(const QString& key, const QString& value, QString* error);

private:
    QString path_;
    QStringList lines_;               // the values this run goes by
    QMap<QString, QString> unsaved_;  // this run's changed lines not yet in the file
};

// The program's additions settings, read on first use.
ExtrasSettings& settings(Program& p);

// A checkable item of the menu "拡張" whose state lives in the additions settings under
// `key` (`fallback` when the file has none). Toggling it writes the file at once; if that
// fails the user is told that the choice holds only until the program ends.
QAction* addSettingToggle(Program& p, const QString& caption, const QString& key, bool fallback);

}  // namespace extras
}  // namespace av
