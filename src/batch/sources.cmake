# Sources of batch/: `album-viewer --make`, the sheet and its outputs made without a
# window, and the web album. The command line and the web album's
# pages and files are pure rules; the command itself runs the program offscreen.
list(APPEND AV_CORE_SOURCES
  batch/MakeOptions.cpp
  batch/WebAlbumPages.cpp
  batch/WebAlbum.cpp
)
list(APPEND AV_UI_SOURCES
  batch/BatchPlatform.cpp
  batch/MakeCommand.cpp
)
