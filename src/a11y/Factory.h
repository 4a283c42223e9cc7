#pragma once
// Gives assistive technology its view of the program's own controls (labels, image
// controls, text drawn on the colour picker); Qt's own widgets keep Qt's view.
namespace av::a11y {

// Installs the factory once per process; later calls do nothing.
void installFactory();

}  // namespace av::a11y
