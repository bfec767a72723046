// Creating the ten screens at start-up and destroying them at shutdown.
#pragma once

namespace rubello {

class OWindow;

// Background colour of the window and of every screen.
inline constexpr int ScreenColour = 0xF9E1D6;

// Creates every screen with its place, size, decoration and drawing mode, runs its own
// initialisation and registers it in screens.h.
void CreateScreens(OWindow* window);
// Destroys the screens in shutdown order and clears their registry entries.
void DestroyScreens();

}  // namespace rubello
