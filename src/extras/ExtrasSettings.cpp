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

}  // namespace

ExtrasSettings::ExtrasSettings(QString folder) : path_(QDir(folder).filePath(QString::fromLatin1(kSettingsFileName))) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile) return;
    const QString text = QString::fromUtf8(file.readAll());
    lines_ = text.split(QLatin1Char('\n'));
    while (!lines_.isEmpty() && lines_.last().trimmed().isEmpty()) lines_.removeLast();
}

int ExtrasSettings::lineOf(const QString& key) const {
    for (int i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_[i];
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed() == key) return i;
    }
    return -1;
}

bool ExtrasSettings::flag(const QString& key, bool fallback) const {
    const int i = lineOf(key);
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
    const int i = lineOf(key);
    if (i < 0) return fallback;
    return lines_[i].mid(lines_[i].indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool ExtrasSettings::setText(const QString& key, const QString& value, QString* error) {
    const QString line = key + QLatin1Char('=') + value;
    const int i = lineOf(key);
    if (i >= 0)
        lines_[i] = line;
    else
        lines_.append(line);
    if (path_.isEmpty()) return true;
    return writeFileAtomically(path_, (lines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), error);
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
