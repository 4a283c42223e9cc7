#pragma once
// The slide time typed or chosen in the main window, in seconds, as the timer's
// interval in milliseconds.
#include <QString>
#include <variant>

namespace av::slideshow {

enum class SlideTimeError {
    NotANumber,   // the text is not a decimal number
    NotPositive,  // zero, negative, or less than half a millisecond
    TooLarge,     // more milliseconds than the timer can take
};

// Seconds x 1000, rounded to the nearest whole millisecond with halves to even
// ("2.5" gives 2500, "0.0025" gives 2). Blanks around the number are allowed, and
// full-width digits and points typed through an input method read as their ASCII forms.
std::variant<int, SlideTimeError> slideTimeMs(const QString& text);

// The message that tells the user what to type instead.
QString slideTimeMessage(SlideTimeError error);

}  // namespace av::slideshow
