# Sources of a11y/: what assistive technology (a screen reader through AT-SPI) is told
# about the program's own drawn controls: labels, thumbnails and text drawn on windows.
list(APPEND AV_UI_SOURCES
  a11y/AccessibleLabel.cpp
  a11y/SheetThumbnails.cpp
  a11y/AccessibleImage.cpp
  a11y/DrawnText.cpp
  a11y/AccessibleColourPicker.cpp
  a11y/Factory.cpp
  a11y/Announcements.cpp
  a11y/Handlers.cpp
)
