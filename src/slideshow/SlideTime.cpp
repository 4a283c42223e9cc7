/*
 * Converts typed slide seconds into a timer interval in milliseconds or an error kind, and gives
 * each error kind its message.
 */
#include "slideshow/SlideTime.h"

#include "common/NumberRules.h"

namespace av::slideshow {

std::variant<int, SlideTimeError> slideTimeMs(const QString& text) {
    const auto seconds = parseTypedNumber(text);
    if (!seconds) return SlideTimeError::NotANumber;
    // A timer takes a 32-bit count of milliseconds.
    const auto ms = toInt32(*seconds * 1000.0);
    // When no 32-bit count results, the sign of the seconds picks the error: a huge negative count
    // is not positive, a huge positive one too large.
    if (!ms) return *seconds < 0 ? SlideTimeError::NotPositive : SlideTimeError::TooLarge;
    // 0.0004 seconds rounds to 0 ms and is refused here.
    if (*ms <= 0) return SlideTimeError::NotPositive;
    return *ms;
}

QString slideTimeMessage(SlideTimeError error) {
    switch (error) {
        case SlideTimeError::NotANumber:
            return QStringLiteral("スライド時間(秒)には秒数を数字で入力してください。");
        case SlideTimeError::NotPositive:
            return QStringLiteral("スライド時間(秒)には0.001秒以上の秒数を入力してください。");
        case SlideTimeError::TooLarge:
            return QStringLiteral("スライド時間(秒)が長すぎます。") + QChar(10) +
                   QStringLiteral("2147483秒以下の秒数を入力してください。");
    }
    return {};
}

}  // namespace av::slideshow
