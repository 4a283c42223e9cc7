/*
 * Converts sRGB pictures to the monitor's ICC profile just before they are drawn. monitorProfile
 * reads the profile once from the X root window's _ICC_PROFILE property, unless setMonitorProfile
 * has supplied one. forScreen converts through the picture library and keeps each result in a
 * cache keyed by the source image's cache key. Setting a new profile empties that cache, so no
 * conversion made for the old profile is drawn.
 */
#include "platform/ScreenColours.h"

#include <xcb/xcb.h>

#include <QCache>
#include <QGuiApplication>
#include <QMutex>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/picture/ColourProfile.h"

namespace av::screencolours {

namespace {

// A monitor profile larger than this is not read from the screen.
constexpr uint32_t kLargestProfile = 16 * 1024 * 1024;

// An empty optional means the profile has not been looked up yet. An empty array inside it means
// the lookup found none, so the X query is not repeated.
std::optional<QByteArray> g_profile;  // for the user-interface thread

QByteArray readRootProfile() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return {};
    xcb_connection_t* c = x11->connection();
    const char* name = "_ICC_PROFILE";
    // only_if_exists is 1, so the atom is never created: a server where nothing has named it
    // answers XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* atomReply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t atom = atomReply ? atomReply->atom : XCB_ATOM_NONE;
    std::free(atomReply);
    if (atom == XCB_ATOM_NONE) return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return {};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, kLargestProfile / 4), nullptr);
    QByteArray icc;
    if (reply && reply->format == 8 && reply->bytes_after == 0)
        icc = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return icc;
}

// Pictures converted for the screen, by the picture's cache key: a repaint converts nothing.
QCache<qint64, QImage>& converted() {
    static QCache<qint64, QImage> cache(64 * 1024);  // kilobytes
    return cache;
}

}  // namespace

QByteArray monitorProfile() {
    if (!g_profile) g_profile = readRootProfile();
    return *g_profile;
}

void setMonitorProfile(const QByteArray& icc) {
    g_profile = icc;
    converted().clear();
}

QImage forScreen(const QImage& img) {
    if (img.isNull() || !picture::colourManagement()) return img;
    const QByteArray icc = monitorProfile();
    if (icc.isEmpty()) return img;
    if (const QImage* done = converted().object(img.cacheKey())) return *done;
    const QImage out = picture::convertForMonitor(img, icc);
    // An unchanged result shares the source's cache key and is not cached. The cost is in
    // kilobytes and at least 1, against the 64 MiB limit.
    if (out.cacheKey() != img.cacheKey())
        converted().insert(img.cacheKey(), new QImage(out), int(std::max<qsizetype>(1, out.sizeInBytes() / 1024)));
    return out;
}

}  // namespace av::screencolours
