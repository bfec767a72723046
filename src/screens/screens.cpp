// The screen registry: start-up fills it, shutdown empties it.
#include "screens/screens.h"

namespace rubello {

AMainWindow* mainScreen = nullptr;
AWndIntro* introScreen = nullptr;
AWndOptions* optionsScreen = nullptr;
AWndHelp* helpScreen = nullptr;
AWndRest* restartScreen = nullptr;
AWndResult* resultScreen = nullptr;
AWndTop10* top10Screen = nullptr;
AWndClear* clearScreen = nullptr;
AWndExit* exitScreen = nullptr;
AWndReclam* promoScreen = nullptr;
AWndStats* statsScreen = nullptr;
AWndDeal* dealScreen = nullptr;
OEngine* currentEngine = nullptr;

}  // namespace rubello
