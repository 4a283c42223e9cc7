#pragma once
// Pictures as the screen should get them: where the X screen names its monitor's profile (the
// _ICC_PROFILE property of the root window, which colour daemons such as colord set), the sRGB
// pictures the program holds are converted to it before they are drawn on the screen. What is
// saved, copied or printed stays sRGB: only drawing on a window asks for this.
#include <QByteArray>
#include <QImage>

namespace av::screencolours {

// The monitor's profile: the one given by setMonitorProfile(), else the X root window's,
// read once; empty when there is none or the program does not run on X.
QByteArray monitorProfile();
// Uses `icc` as the monitor's profile from now on (empty: none), in place of the X
// screen's; for screens the program is told about and for tests.
void setMonitorProfile(const QByteArray& icc);

// `img` converted for the monitor, or `img` itself with no monitor profile, an sRGB one,
// or colour management off. Conversions of the same picture are kept for its next repaint.
QImage forScreen(const QImage& img);

}  // namespace av::screencolours
