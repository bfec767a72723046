// The note that what the options file holds has changed.
#include "persistence/options_changes.h"

namespace rubello {

namespace {

// Window thread only.
bool changed = false;

}  // namespace

void NoteOptionsChanged() { changed = true; }

bool TakeOptionsChanged() {
    const bool was = changed;
    changed = false;
    return was;
}

}  // namespace rubello
