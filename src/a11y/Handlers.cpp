/*
 * Attaches announcements of caption and pick changes to the list window's sheet.
 */
#include "app/Handlers.h"

#include "a11y/Announcements.h"
#include "app/Program.h"

namespace av::a11y {

void connectHandlers(Program& p) { new Announcements(p.form2()); }

}  // namespace av::a11y
