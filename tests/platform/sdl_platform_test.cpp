// The SDL back end's translation of desktop events into the shell's messages, on SDL's dummy
// video driver (no display needed).
#include "platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace rubello {
namespace {

SDL_Event Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mod) {
    SDL_Event event{};
    event.type = type;
    // The braces fill the keysym in order: scancode, key, modifiers, then the unused field.
    event.key.keysym = {scancode, key, mod, 0};
    return event;
}

SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer, so the zeroed event keeps the text
    // null-terminated.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.clicks = clicks;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy driver must be chosen before the window is created, so the test runs without a
        // display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowOptions options;
        options.title = "Rubello";
        std::string error;
        ASSERT_TRUE(platform.CreateWindow(options, error)) << error;
        // Throws away whatever window creation queued, so each test sees only the messages from
        // its own events.
        Drain();
    }

    std::vector<PlatformMessage> Drain() {
        std::vector<PlatformMessage> messages;
        PlatformMessage message;
        while (platform.PeekMessage(message)) messages.push_back(message);
        return messages;
    }

    SdlPlatform platform;
};

struct Expected {
    MessageType type;
    // a is compared with key for key messages and with x for pointer messages, so one field serves
    // both.
    int a = 0;  // key, or x
    int b = 0;  // y
    unsigned code = 0;
};

void ExpectMessages(const std::vector<PlatformMessage>& got, const std::vector<Expected>& want) {
    // ASSERT stops here when the counts differ, so the loop below never indexes past the end of
    // got.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].type, want[i].type);
        // This relies on the pointer message types lying next to each other in MessageType, from
        // MouseMove to RButtonUp.
        bool pointer = want[i].type >= MessageType::MouseMove && want[i].type <= MessageType::RButtonUp;
        EXPECT_EQ(pointer ? got[i].x : got[i].key, want[i].a);
        if (pointer) {
            EXPECT_EQ(got[i].y, want[i].b);
        }
        EXPECT_EQ(got[i].code, want[i].code);
    }
}

TEST_F(SdlPlatformTest, KeysBecomeKeyAndCharacterMessages) {
    const SDL_Event events[] = {
        Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE),
        Key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE),
        Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE),
        Key(SDL_KEYDOWN, SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL),
        Key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT),
        Key(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT),
        Key(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE),
        Key(SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE),
        Key(SDL_KEYDOWN, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, KMOD_NONE),
        Text("a\xC3\xA9\xE2\x82\xAC\xE2\x9C\x93"),  // aé€✓
    };
    for (SDL_Event event : events) SDL_PushEvent(&event);
    // Enter and Backspace also produce a Char, but a key release does not. Ctrl+V gives the
    // control character 22 ('V' 86 minus 64). Keys pressed with Alt held, and F10 alone, become
    // system keys. Volume up produces nothing. Each typed character becomes one Char carrying its
    // Windows-1252 byte, and the check mark has none, so it is dropped.
    ExpectMessages(Drain(), {
                                {MessageType::KeyDown, 13},
                                {MessageType::Char, 13},
                                {MessageType::KeyUp, 13},
                                {MessageType::KeyDown, 8},
                                {MessageType::Char, 8},
                                {MessageType::KeyDown, 'V'},
                                {MessageType::Char, 22},
                                {MessageType::SysKeyDown, 18},
                                {MessageType::SysKeyDown, 115},
                                {MessageType::SysKeyUp, 18},
                                {MessageType::SysKeyDown, 121},
                                {MessageType::Char, 'a'},
                                {MessageType::Char, 0xE9},
                                {MessageType::Char, 0x80},
                            });
}

TEST_F(SdlPlatformTest, PointerEventsOutsideThePictureAndRightDoubleClicksAreDroppedExceptReleases) {
    const SDL_Event events[] = {
        Motion(10, 20),
        Motion(-49, 20),
        Motion(800, 599),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 6),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6, 2),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, -3, 6),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 900, -2),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 7, 8),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 7, 8),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 7, 8, 2),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 7, 8, 2),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 7, 8),
    };
    for (SDL_Event event : events) SDL_PushEvent(&event);
    // At scale 1 the picture is 800 pixels wide, so x = 800 and x = -49 are outside and dropped. A
    // second left click becomes a double-click message. Presses outside the picture are dropped,
    // but the release at (900,-2) still arrives. A right double-click press is dropped while its
    // release passes, and the middle button gives nothing.
    ExpectMessages(Drain(), {
                                {MessageType::MouseMove, 10, 20},
                                {MessageType::LButtonDown, 5, 6},
                                {MessageType::LButtonUp, 5, 6},
                                {MessageType::LButtonDblClk, 5, 6},
                                {MessageType::LButtonUp, 900, -2},
                                {MessageType::RButtonDown, 7, 8},
                                {MessageType::RButtonUp, 7, 8},
                                {MessageType::RButtonUp, 7, 8},
                            });
}

// The doubled window: SDL reports window pixels, the game receives picture pixels.
TEST_F(SdlPlatformTest, TheDoubledWindowMapsThePointerBackToThePicture) {
    platform.SetWindowScale(2);
    EXPECT_EQ(platform.WindowScale(), 2);
    // The client rectangle stays in picture pixels, 800×600, even though the window doubles.
    EXPECT_EQ(platform.GetClientRect(), (Rect{0, 0, 800, 600}));
    Drain();  // the resize
    const SDL_Event events[] = {
        Motion(1599, 1199),
        Motion(1600, 10),  // beyond the picture
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 5),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1001, 801),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, -1, 8),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, -1, 8),
    };
    for (SDL_Event event : events) SDL_PushEvent(&event);
    // Window (1599,1199) halves to (799,599), while 1600 maps to 800, outside the picture. The
    // release at (1001,801) becomes (500,400). The right press at x = -1 maps to -1 and is
    // dropped, but its release passes as (-1,4).
    ExpectMessages(Drain(), {
                                {MessageType::MouseMove, 799, 599},
                                {MessageType::LButtonDown, 1, 2},
                                {MessageType::LButtonUp, 500, 400},
                                {MessageType::RButtonUp, -1, 4},
                            });
    platform.SetWindowScale(1);
    EXPECT_EQ(platform.GetClientRect(), (Rect{0, 0, 800, 600}));
}

TEST_F(SdlPlatformTest, InputArrivingDuringATickIsTakenBeforeTheNextWait) {
    // The sleep then stands for the tick's work. The motion pushed afterwards must still be
    // delivered by the next Drain.
    platform.WaitForMessage(1);  // nothing waits: the wait times out and a tick follows
    std::this_thread::sleep_for(std::chrono::milliseconds(3));  // the tick's work
    SDL_Event motion = Motion(10, 20);
    SDL_PushEvent(&motion);
    ExpectMessages(Drain(), {{MessageType::MouseMove, 10, 20}});
}

TEST_F(SdlPlatformTest, DesktopRequestsBecomeCloseRequestsAndWindowChanges) {
    const SDL_Event events[] = {
        WindowEvent(SDL_WINDOWEVENT_CLOSE),
        WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
        WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
    };
    for (SDL_Event event : events) SDL_PushEvent(&event);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A close request from the window comes through as a system close command, while SDL_QUIT
    // becomes a plain Close. Minimising sends Size and leaves the client rectangle empty until the
    // window is restored.
    ExpectMessages(Drain(), {
                                {MessageType::SysCommand, 0, 0, ScClose},
                                {MessageType::Activate},
                                {MessageType::Size},
                                {MessageType::Close},
                            });
    EXPECT_TRUE(platform.GetClientRect().IsEmpty());  // minimised

    SDL_Event restored = WindowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_PushEvent(&restored);
    Drain();
    EXPECT_EQ(platform.GetClientRect(), (Rect{0, 0, 800, 600}));

    // Default handling of a Close queues a Destroy message for the next read.
    platform.DefaultHandling({.type = MessageType::Close});
    ExpectMessages(Drain(), {{MessageType::Destroy}});
}

}  // namespace
}  // namespace rubello
