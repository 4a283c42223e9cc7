#include "shell/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "common/NumberRules.h"
#include "platform/WholeFileSave.h"

namespace av {

namespace {
const QChar kSep(0xFF1B);  // full-width semicolon "；"

struct Item {
    QString label;
    std::int16_t value = 0;
};

std::optional<Item> parseItem(const QString& v) {
    const int p = v.indexOf(kSep);  // 0-based; -1 when absent
    const QString valueText = p < 0 ? v : v.mid(p + 1);
    const auto value = parseInt16(valueText);
    if (!value) return std::nullopt;
    return Item{p < 0 ? QString() : v.left(p + 1), *value};
}
}  // namespace

std::optional<QStringList> splitSettingsItems(const QString& text) {
    QStringList items;
    const int n = text.size();
    int i = 0;
    while (i < n && items.size() < 5) {
        // Skip blanks and the separators between items.
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
        if (i >= n) break;
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n && !closed) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {  // a doubled quote is one quote
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                item += text[i++];
            }
            // A quote that is never closed means the file was cut short: its last value
            // would be read with digits missing.
            if (!closed) return std::nullopt;
            // Whatever stands between the closing quote and the next separator is dropped.
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
                ++i;
        } else {
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
                item += text[i++];
            item = item.trimmed();
        }
        items << item;
        // One separator ends the item: a comma, or a line end (CR LF counts once).
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
        } else if (i < n && text[i] == QLatin1Char('\r')) {
            ++i;
            if (i < n && text[i] == QLatin1Char('\n')) ++i;
        } else if (i < n && text[i] == QLatin1Char('\n')) {
            ++i;
        }
        // A line end right after a comma closes nothing more: blank lines are skipped.
        while (i < n && (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))) ++i;
    }
    return items;
}

std::optional<LayoutSettings> parseSettings(const QByteArray& bytes) {
    QStringDecoder dec("Shift_JIS");
    const QString text = dec(bytes);
    if (dec.hasError()) return std::nullopt;
    const auto split = splitSettingsItems(text);
    if (!split || split->size() < 5) return std::nullopt;
    const QStringList& items = *split;
    std::optional<Item> it[5];
    for (int k = 0; k < 5; ++k) {
        it[k] = parseItem(items[k]);
        if (!it[k]) return std::nullopt;
    }
    LayoutSettings s;
    s.topmargin = it[0]->value;
    s.topmarginlabel = it[0]->label;
    s.xspace = it[1]->value;
    s.xspacelabel = it[1]->label;
    s.yspace = it[2]->value;
    s.yspacelabel = it[2]->label;
    s.midasix = it[3]->value;
    s.midasixlabel = it[3]->label;
    s.midasiy = it[4]->value;
    s.midasiylabel = it[4]->label;
    return s;
}

QByteArray encodeSettings(const LayoutSettings& s) {
    auto item = [](const QString& label, std::int16_t v) {
        QString l = label;
        l.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + l + QString::number(v) + QLatin1Char('"');
    };
    const QString line = item(s.topmarginlabel, s.topmargin) + QLatin1Char(',') + item(s.xspacelabel, s.xspace) +
                         QLatin1Char(',') + item(s.yspacelabel, s.yspace) + QLatin1Char(',') +
                         item(s.midasixlabel, s.midasix) + QLatin1Char(',') + item(s.midasiylabel, s.midasiy) +
                         QStringLiteral("\r\n");
    QStringEncoder enc("Shift_JIS");
    return enc(line);
}

std::optional<LayoutSettings> loadSettings(const QString& folder) {
    QFile f(QDir(folder).filePath(kSettingsFileName));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Read to the end: a read that stopped short could cut the last item and change its value.
    return parseSettings(f.readAll());
}

bool saveSettings(const LayoutSettings& s, const QString& folder, QString* error) {
    return writeFileAtomically(QDir(folder).filePath(kSettingsFileName), encodeSettings(s), error);
}

}  // namespace av
