# Sources of sheetprint/: the whole sheet as a PDF and on paper. Where the pages break is a
# pure rule (Qt Core/Gui); drawing the sheet on pages and the menu commands are ui files.
list(APPEND AV_CORE_SOURCES
  sheetprint/PageBreaks.cpp
  sheetprint/PdfOutputIntent.cpp
)
list(APPEND AV_UI_SOURCES
  sheetprint/SheetPages.cpp
  sheetprint/Handlers.cpp
)
