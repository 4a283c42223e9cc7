/*
 * Checks which locale names count as naming UTF-8, and which environment changes utf8CtypeChanges
 * returns for given LC_ALL, LC_CTYPE and LANG values. Each expected result is written as one
 * string of space-joined NAME=value pairs, in the order the changes come back.
 */
#include <QtTest>

#include "platform/Utf8Locale.h"

using namespace av::locale;

namespace {
// The marker "<unset>" becomes a null pointer for an absent variable, while an empty QByteArray
// still yields a pointer, so the empty rows test variables that are set but empty.
const char* orNull(const QByteArray& value) { return value == "<unset>" ? nullptr : value.constData(); }

// An unset value is written as <unset>, and no changes at all give the empty string.
QString describe(const std::vector<EnvChange>& changes) {
    QStringList parts;
    for (const EnvChange& c : changes)
        parts << QString::fromStdString(c.name) + "=" + (c.value ? QString::fromStdString(*c.value) : "<unset>");
    return parts.join(' ');
}
}  // namespace

class TestUtf8Locale : public QObject {
    Q_OBJECT
private slots:
    void codesetIsReadFromTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("Debian's spelling") << "C.UTF-8" << true;
        QTest::newRow("glibc's short spelling") << "C.utf8" << true;
        QTest::newRow("a language with UTF-8") << "ja_JP.UTF-8" << true;
        QTest::newRow("with a modifier") << "de_DE.UTF-8@euro" << true;
        QTest::newRow("plain C") << "C" << false;
        QTest::newRow("POSIX") << "POSIX" << false;
        QTest::newRow("Japanese in EUC-JP") << "ja_JP.eucJP" << false;
        QTest::newRow("no codeset") << "ja_JP" << false;
        // The expected results accept only a whole UTF-8 or utf8 codeset after the dot; utf8 after
        // the @ modifier does not count, and neither does UTF-16.
        QTest::newRow("utf8 only in the modifier") << "de_DE@utf8" << false;
        QTest::newRow("a longer codeset that begins alike") << "en_US.UTF-16" << false;
    }
    void codesetIsReadFromTheName() {
        QFETCH(QString, name);
        QFETCH(bool, utf8);
        QCOMPARE(namesUtf8(name.toStdString()), utf8);
    }

    void changesOnlyWhatCharacterHandlingNeeds_data() {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcCtype");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("changes");
        const QByteArray unset = "<unset>";
        QTest::newRow("nothing set (root shell, cron)") << unset << unset << unset << "LC_CTYPE=C.UTF-8";
        QTest::newRow("all empty") << QByteArray() << QByteArray() << QByteArray() << "LC_CTYPE=C.UTF-8";
        QTest::newRow("LANG=C") << unset << unset << QByteArray("C") << "LC_CTYPE=C.UTF-8";
        QTest::newRow("LANG UTF-8") << unset << unset << QByteArray("ja_JP.UTF-8") << "";
        QTest::newRow("LC_CTYPE UTF-8 over LANG=C") << unset << QByteArray("C.UTF-8") << QByteArray("C") << "";
        // LC_CTYPE outranks LANG, so a UTF-8 LANG does not help while LC_CTYPE is C.
        QTest::newRow("LC_CTYPE=C over a UTF-8 LANG")
            << unset << QByteArray("C") << QByteArray("ja_JP.UTF-8") << "LC_CTYPE=C.UTF-8";
        QTest::newRow("LC_ALL UTF-8 over LANG=C") << QByteArray("C.UTF-8") << unset << QByteArray("C") << "";
        // LC_ALL outranks LC_CTYPE, so a POSIX LC_ALL is expected to be unset, its value moved to
        // LANG, and LC_CTYPE set to C.UTF-8.
        QTest::newRow("LC_ALL=POSIX over a UTF-8 LC_CTYPE")
            << QByteArray("POSIX") << QByteArray("C.UTF-8") << unset << "LC_ALL=<unset> LANG=POSIX LC_CTYPE=C.UTF-8";
        QTest::newRow("empty LC_ALL counts as unset") << QByteArray() << unset << QByteArray("C.UTF-8") << "";
    }
    void changesOnlyWhatCharacterHandlingNeeds() {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcCtype);
        QFETCH(QByteArray, lang);
        QFETCH(QString, changes);
        QCOMPARE(describe(utf8CtypeChanges(orNull(lcAll), orNull(lcCtype), orNull(lang))), changes);
    }
};

QTEST_APPLESS_MAIN(TestUtf8Locale)
#include "test_utf8_locale.moc"
