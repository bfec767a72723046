// A page has no window icon (the browser's tab shows the page's own): nothing is read.
#include "platform/OWindow.h"

namespace rubello {

bool OWindow::SetIcon(const std::string& /*path*/) { return false; }

}  // namespace rubello
