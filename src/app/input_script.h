// The script language of scripted runs: timed input and screenshots, one command a line.
#pragma once

#include <string>
#include <vector>

namespace rubello {

// One line of a script:
//   wait MS              let MS milliseconds of the game's clock pass (0..3600000)
//   move X Y             the pointer moves to (X, Y), window client coordinates
//   press X Y [right]    the pointer moves there and the left (or right) button goes down
//   release X Y [right]  the pointer moves there and the button comes up
//   click X Y [right]    press and release at once
//   key NAME             a key goes down and up: A..Z, 0..9, F1..F12, Enter, Escape, Space,
//                        Tab, Back, Delete, Insert, Home, End, Left, Up, Right, Down
//   type TEXT            the characters of TEXT (the rest of the line, Windows-1252 bytes)
//   shot NAME            saves what the window shows as NAME.png (letters, digits, - _ .)
//   close                the window manager asks the window to close
//   hold MS              the program stands still for MS ms of real time (0..600000): the
//                        clock does not move; a shutdown signal ends the hold at once. For
//                        tests that stop the process from outside.
// Blank lines and lines starting with # are ignored. Everything else is an error.
struct ScriptStep {
    enum class Kind { Wait, Move, Press, Release, Click, Key, Type, Shot, Close, Hold };
    Kind kind = Kind::Wait;
    int line = 0;
    int ms = 0;        // game clock
    int holdMs = 0;    // real time
    int x = 0, y = 0;
    bool right = false;
    int key = 0;       // virtual-key code
    std::string text;  // typed text or screenshot name
};

// The longest a script may let the clock run in total, in ms.
inline constexpr int MaxScriptTimeMs = 3600000;
// The longest one hold may last, in ms.
inline constexpr int MaxHoldMs = 600000;

// Parses a whole script. On an error, `error` reads "line N: what is wrong" and the result is
// false; nothing is returned half-parsed.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// Virtual-key code of a key name of the script language (case-insensitive); 0 when unknown.
int KeyCodeByName(const std::string& name);

}  // namespace rubello
