/*
 * Decides, before QApplication exists, whether to add "-platform xcb": only when neither
 * QT_QPA_PLATFORM nor the command line picks a platform and an X server answers for DISPLAY. A
 * local display is probed by connecting to its X socket, the abstract address first, then the file
 * path.
 */
#include "app/PlatformChoice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace av::app {

namespace {
// True when a Unix socket at the address accepts a connection; `abstract` puts it in the
// abstract namespace, where X servers on Linux listen first.
bool socketAccepts(const QByteArray& path, bool abstract) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // An abstract address begins with a NUL byte, so the name is copied one byte in; the bound
    // keeps it within sun_path, and a path name keeps room for the zeroed terminator.
    const int offset = abstract ? 1 : 0;
    if (path.size() + offset >= static_cast<int>(sizeof addr.sun_path)) return false;
    std::memcpy(addr.sun_path + offset, path.constData(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The length counts only the bytes used, since every byte of an abstract name is significant.
    const socklen_t length = offsetof(sockaddr_un, sun_path) + offset + path.size();
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

bool platformOnCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "-platform") == 0 || std::strcmp(a, "--platform") == 0) return true;
    }
    return false;
}

bool xServerListens(const QByteArray& display) {
    if (display.isEmpty()) return false;
    // Matches ":0", ":0.1" and "unix:1"; anything else, such as "host:10.0", is taken to listen.
    static const QRegularExpression local(QStringLiteral("^(unix)?:(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch m = local.match(QString::fromLatin1(display));
    if (!m.hasMatch()) return true;
    // From ":1.0" the socket name is /tmp/.X11-unix/X1.
    const QByteArray socket = "/tmp/.X11-unix/X" + m.captured(2).toLatin1();
    return socketAccepts(socket, true) || socketAccepts(socket, false);
}

std::vector<char*> argumentsWithPlatform(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    // Right after the program's name: Qt takes its options from anywhere on the line.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !platformOnCommandLine(argc, argv) &&
        xServerListens(qgetenv("DISPLAY"))) {
        // Static so the pointers stay valid after return; writable arrays because argv holds
        // char*.
        static char option[] = "-platform";
        static char x11[] = "xcb";
        static char x11ThenWayland[] = "xcb;wayland";
        char* platform = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? x11 : x11ThenWayland;
        // std::min(argc, 1) puts the option at the front when argv is empty.
        args.insert(args.begin() + std::min(argc, 1), {option, platform});
    }
    // The trailing nullptr stands for argv's terminator; the caller counts size minus one.
    args.push_back(nullptr);
    return args;
}

}  // namespace av::app
