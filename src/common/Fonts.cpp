/*
 * Maps the font names in the table onto installed IPA families through Qt's substitution list, and
 * answers which names the program may use. installSubstitutions must run once the application
 * object exists and before captions are drawn. isAvailable reads the same table, so a mapped name
 * counts as available even when it is not installed.
 */
#include "common/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

namespace av::fonts {

namespace {
// Gothic (sans) names map to IPA Gothic, Mincho (serif) names to IPA Mincho; the
// proportional names to the proportional IPA families.
const QHash<QString, QStringList>& table() {
    // Built once on first use; every function here reads this one table. Where two families are
    // listed, QFont tries them in order, so a proportional name falls back to the fixed-width
    // family when the proportional one is missing.
    static const QHash<QString, QStringList> t = {
        {QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")}},
        {QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}},
        {QStringLiteral("ＭＳ 明朝"), {QStringLiteral("IPAMincho")}},
        {QStringLiteral("ＭＳ Ｐ明朝"), {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")}},
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}},
        {QStringLiteral("MS UI Gothic"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}},
        {QStringLiteral("標準ゴシック"), {QStringLiteral("IPAGothic")}},
        {QStringLiteral("標準明朝"), {QStringLiteral("IPAMincho")}},
        {QStringLiteral("HGP創英角ｺﾞｼｯｸUB"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}},
        {QStringLiteral("HGP創英角ﾎﾟｯﾌﾟ体"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}},
        {QStringLiteral("HG正楷書体-PRO"), {QStringLiteral("IPAMincho")}},
        {QStringLiteral("HG丸ｺﾞｼｯｸM-PRO"), {QStringLiteral("IPAGothic")}},
    };
    return t;
}
}  // namespace

void installSubstitutions() {
    for (auto it = table().cbegin(); it != table().cend(); ++it) QFont::insertSubstitutions(it.key(), it.value());
}

void hintTextAlikeOnEveryScreen() {
    QFont f = QGuiApplication::font();
    // Returns early when the preference is already set, so a repeated call leaves the application
    // font untouched.
    if (f.hintingPreference() == QFont::PreferVerticalHinting) return;
    f.setHintingPreference(QFont::PreferVerticalHinting);
    QGuiApplication::setFont(f);
}

QStringList mappedNames() { return table().keys(); }

bool isAvailable(const QString& family) {
    if (family.isEmpty()) return false;
    // Table keys must match exactly, while installed families match case-insensitively:
    // "ipagothic" passes when IPAGothic is installed.
    if (table().contains(family)) return true;
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QFont font(const QString& family, double pointSize, bool bold) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

}  // namespace av::fonts
