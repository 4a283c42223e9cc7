# Sources of sheetfile/: keeping a sheet in a file of its own and opening it again.
# The file format is a pure rule (Qt Core/Gui); taking the sheet from the windows and
# putting it back, and the menu commands, are ui files.
list(APPEND AV_CORE_SOURCES
  sheetfile/SheetJson.cpp
)
list(APPEND AV_UI_SOURCES
  sheetfile/SheetCapture.cpp
  sheetfile/SheetRestore.cpp
  sheetfile/Handlers.cpp
)
