// Storage of the widgets' sprite tables.
#include "widgets/widget_tables.h"

namespace rubello {

std::vector<std::unique_ptr<OClipButton>> buttonClips;
std::vector<std::unique_ptr<ABallStr>> alphabetClips;

}  // namespace rubello
