# Sources of history/: the one undo history of the sheet's changes, "元に戻す" and "やり直し".
list(APPEND AV_UI_SOURCES
  history/Handlers.cpp
  history/SheetHistory.cpp
  history/SheetState.cpp
)
