#include "extras/ExtrasSettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QObject>

#include "app/Program.h"
#include "extras/ExtrasMenu.h"
#include "platform/WholeFileSave.h"

namespace av::extras {

namespace {

// Larger files are not ours; they are treated as empty and replaced at the next change.
constexpr qint64 kLargestFile = 64 * 1024;

const QString kSaveFailed =
    QStringLiteral("拡張の設定を保存できませんでした。この選択はプログラムを終了するまで有効です。\n%1\n%2");

// The settings object lives as long as its program; a QObject child carries it.
class SettingsHolder : public QObject {
public:
    SettingsHolder(Program& p, QString folder) : QObject(&p), settings(std::move(folder)) {}
    ExtrasSettings settings;
};

// The file's lines, the empty ones at its end left out; none when it cannot be read.
QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    return lines;
}

int lineOf(const QStringList& lines, const QString& key) {
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed() == key) return i;
    }
    return -1;
}

void setLine(QStringList& lines, const QString& key, const QString& line) {
    const int i = lineOf(lines, key);
    if (i >= 0)
        lines[i] = line;
    else
        lines.append(line);
}

}  // namespace

ExtrasSettings::ExtrasSettings(QString folder) : path_(QDir(folder).filePath(QString::fromLatin1(kSettingsFileName))) {
    lines_ = readLines(path_);
}

bool ExtrasSettings::flag(const QString& key, bool fallback) const {
    const int i = lineOf(lines_, key);
    if (i < 0) return fallback;
    const QString value = lines_[i].mid(lines_[i].indexOf(QLatin1Char('=')) + 1).trimmed().toLower();
    if (value == QLatin1String("on") || value == QLatin1String("true") || value == QLatin1String("1")) return true;
    if (value == QLatin1String("off") || value == QLatin1String("false") || value == QLatin1String("0")) return false;
    return fallback;
}

bool ExtrasSettings::setFlag(const QString& key, bool value, QString* error) {
    return setText(key, value ? QStringLiteral("on") : QStringLiteral("off"), error);
}

QString ExtrasSettings::text(const QString& key, const QString& fallback) const {
    const int i = lineOf(lines_, key);
    if (i < 0) return fallback;
    return lines_[i].mid(lines_[i].indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool ExtrasSettings::setText(const QString& key, const QString& value, QString* error) {
    const QString line = key + QLatin1Char('=') + value;
    setLine(lines_, key, line);
    unsaved_.insert(key, line);
    if (path_.isEmpty()) return true;
    // Another program started in the same folder may have written the file since it was
    // read: only this run's own changes go over the file as it is now, so neither undoes
    // the other's choices. A change whose save failed earlier goes along with this one.
    QStringList lines = readLines(path_);
    for (auto it = unsaved_.cbegin(); it != unsaved_.cend(); ++it) setLine(lines, it.key(), it.value());
    if (!writeFileAtomically(path_, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), error)) return false;
    unsaved_.clear();
    return true;
}

ExtrasSettings& settings(Program& p) {
    for (QObject* child : p.children())
        if (auto* holder = dynamic_cast<SettingsHolder*>(child)) return holder->settings;
    return (new SettingsHolder(p, p.startFolder()))->settings;
}

QAction* addSettingToggle(Program& p, const QString& caption, const QString& key, bool fallback) {
    QAction* action = extrasMenu(p)->addAction(caption);
    action->setObjectName(key);
    action->setCheckable(true);
    action->setChecked(settings(p).flag(key, fallback));
    QObject::connect(action, &QAction::toggled, &p, [&p, key](bool on) {
        QString error;
        if (!settings(p).setFlag(key, on, &error))
            p.platform.message(kSaveFailed.arg(settings(p).path(), error), QStringLiteral("拡張"), Buttons::Ok);
    });
    return action;
}

}  // namespace av::extras
