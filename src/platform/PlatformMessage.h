// One message from the platform's queue, in the terms the window shell understands.
#pragma once

#include <cstdint>

#include "platform/virtual_keys.h"

namespace rubello {

// System commands that reach the window through `MessageType::SysCommand`.
inline constexpr unsigned ScMove = 0xF010;
inline constexpr unsigned ScMaximize = 0xF030;
inline constexpr unsigned ScClose = 0xF060;
inline constexpr unsigned ScKeyMenu = 0xF100;

enum class MessageType {
    Create,
    Destroy,        // the window is gone; the shell posts the quit message
    Size,           // the client area changed (empty while minimised)
    Activate,       // focus gained or lost
    Paint,          // the window needs its picture again
    ShowWindow,     // the window was shown
    KeyDown,        // key: virtual-key code
    KeyUp,
    Char,           // key: one Windows-1252 byte
    SysKeyDown,     // a key pressed with Alt held, or Alt itself
    SysKeyUp,
    Command,        // code: command word of a menu item
    SysCommand,     // code: a system command (ScMove, ScClose, ...)
    MouseMove,      // x, y: client coordinates
    LButtonDown,
    LButtonUp,
    LButtonDblClk,
    RButtonDown,
    RButtonUp,
    Close,          // the window is asked to close; the default handling destroys it
    Quit,           // ends the message loop; code: the exit code
};

struct PlatformMessage {
    MessageType type = MessageType::Paint;
    int x = 0;
    int y = 0;
    int key = 0;
    unsigned code = 0;
};

}  // namespace rubello
