#pragma once
// The window system the program asks Qt for. In a Wayland session Qt takes its Wayland
// platform by itself, and there no program may place its windows, raise one or bring back
// one it minimised: windows would open where the compositor puts them. Where an X server
// listens (XWayland sets DISPLAY), the program runs on it and places its windows as under
// X11, unless the user chose a platform (QT_QPA_PLATFORM, or -platform on the command line).
#include <QByteArray>
#include <vector>

namespace av::app {

// True when the command line (argv[1..argc)) names a platform for Qt.
bool platformOnCommandLine(int argc, char** argv);
// Whether a local X server listens for the display (":N", ":N.S", "unix:N"). A display on
// another host ("host:N", as ssh forwards it) is taken to be there: Qt is asked for it
// with the native platform to fall back on.
bool xServerListens(const QByteArray& display);
// The arguments to make the application with: argv as given, with "-platform xcb" added
// (falling back on Wayland when a Wayland session is there too) when the user chose no
// platform and an X server listens. The pointers stay valid while argv does.
std::vector<char*> argumentsWithPlatform(int argc, char** argv);

}  // namespace av::app
