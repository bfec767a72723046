// The window's icon, read from a PNG file.
#include "common/png_file.h"
#include "platform/OWindow.h"

namespace rubello {

bool OWindow::SetIcon(const std::string& path) {
    PngImage icon;
    std::string error;
    if (!created || !ReadPng(path, icon, error)) return false;
    platform->SetIcon(icon.width, icon.height, icon.bgra);
    return true;
}

}  // namespace rubello
