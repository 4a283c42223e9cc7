#pragma once
// Caption styles are applied to the caption template, so that captions made later take
// them, and to every caption now on the sheet. Numbers without a caption (added with no
// caption kind, or removed) are passed over.
#include <functional>

namespace av {

class AutoLabel;
class Program;

// Calls `f` for the caption template and for each existing caption 1 to maxid.
void forTemplateAndCaptions(Program& p, const std::function<void(AutoLabel*)>& f);
// Calls `f` for each existing caption 1 to maxid (not the template).
void forEachCaption(Program& p, const std::function<void(AutoLabel*)>& f);

}  // namespace av
