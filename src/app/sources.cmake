# Sources of app/: the program as a whole, above the features it creates and wires:
# start-up options, the per-user folder, files from the command line and from drops.
list(APPEND AV_CORE_SOURCES
  app/StartOptions.cpp
  app/PlatformChoice.cpp
  app/UserFolder.cpp
)
list(APPEND AV_UI_SOURCES
  app/Program.cpp
  app/OpenFiles.cpp
  app/FileDrops.cpp
)
