// The note that what the options file holds has changed in a way the player would miss.
#pragma once

namespace rubello {

// Called on the window thread when a move was saved into the configuration, a top-ten entry
// was added or a level's table cleared, or the options were confirmed. The program polls the
// note once a frame and has the file written off the frame path; many notes in one frame make
// one write.
void NoteOptionsChanged();

// True once for every run of notes since the last call.
bool TakeOptionsChanged();

}  // namespace rubello
