# Sources of thumbcache/: the desktop's shared thumbnail cache. Reading and writing its
# entries and serving the sheet's small pictures from it are core (Qt Core/Gui); the menu
# item that switches it is a ui file.
list(APPEND AV_CORE_SOURCES
  thumbcache/CacheEntryFile.cpp
  thumbcache/DesktopThumbnails.cpp
  thumbcache/ThumbnailCache.cpp
)
list(APPEND AV_UI_SOURCES
  thumbcache/Handlers.cpp
)
