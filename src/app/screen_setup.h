// Creating the screens at start-up and destroying them at shutdown.
#pragma once

namespace rubello {

class OKillWindowButton;
class OWindow;

// Creates every screen with its place, size, decoration and drawing mode, runs its own
// initialisation and registers it in screens.h.
void CreateScreens(OWindow* window);
// The intro and the closing screen as the window sees them; null while they do not exist.
OKillWindowButton* IntroScreen();
OKillWindowButton* ClosingScreen();
// Destroys the screens in shutdown order and clears their registry entries.
void DestroyScreens();

}  // namespace rubello
