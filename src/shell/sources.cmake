# Sources of shell/: core files hold pure rules (Qt Core/Gui only), ui files hold widgets.
list(APPEND AV_CORE_SOURCES
  shell/SettingsFile.cpp
  shell/VolumePaths.cpp
)
list(APPEND AV_UI_SOURCES
  shell/Form1.cpp
  shell/Form7.cpp
  shell/FolderLists.cpp
  shell/FolderSelection.cpp
  shell/DetailedSettings.cpp
  shell/ShellHandlers.cpp
  shell/WindowKeys.cpp
)
