#pragma once
// The menu "拡張" item that turns the desktop's thumbnail cache on and off. Its state is kept
// in the additions' settings file (key "thumbnailCache", on unless the user turned it off);
// while it is on, every picture the program loads for a box goes through the cache.
#include <memory>

namespace av {
class Program;
namespace thumbcache {

class ThumbnailCache;

inline constexpr const char* kSettingKey = "thumbnailCache";

// The cache the program uses now, or nullptr while it is switched off.
std::shared_ptr<ThumbnailCache> activeCache(Program& p);

}  // namespace thumbcache
}  // namespace av
