// The screens, created once at start-up and reused; every pointer is null before
// start-up has created its screen and after shutdown has destroyed it.
#pragma once

namespace rubello {

class AMainWindow;
class AWndIntro;
class AWndOptions;
class AWndHelp;
class AWndRest;
class AWndResult;
class AWndTop10;
class AWndClear;
class AWndExit;
class AWndReclam;
class AWndStats;
class AWndDeal;
class OEngine;

// Non-owning: start-up owns the screens.
extern AMainWindow* mainScreen;
extern AWndIntro* introScreen;
extern AWndOptions* optionsScreen;
extern AWndHelp* helpScreen;
extern AWndRest* restartScreen;
extern AWndResult* resultScreen;
extern AWndTop10* top10Screen;
extern AWndClear* clearScreen;
extern AWndExit* exitScreen;
extern AWndReclam* promoScreen;
extern AWndStats* statsScreen;
extern AWndDeal* dealScreen;
// The scene that receives ticks and input; a screen becomes current through its Open.
extern OEngine* currentEngine;

}  // namespace rubello
