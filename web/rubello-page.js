// The page's side of the game, run inside the game's module before it starts: where the data
// and the player's files live, keeping those files in the browser's storage, the music that
// arrives after the start, and the test hook.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.RUBELLO_DATA = '/data';
  ENV.RUBELLO_HOME = '/state';
  // The player's folder lives in IndexedDB: read it in before the game starts.
  FS.mkdir('/state');
  FS.mount(IDBFS, {}, '/state');
  addRunDependency('rubello-state');
  FS.syncfs(true, function (error) {
    if (error) console.error('Rubello: the saved game could not be read from this browser', error);
    removeRunDependency('rubello-state');
  });
  watchStateWrites();
  // A resting game runs no frames: the player's input wakes it.
  ['pointerdown', 'pointerup', 'pointermove', 'keydown', 'keyup', 'wheel'].forEach(function (type) {
    window.addEventListener(type, function () { Module._RubelloWake(); }, true);
  });
});

// The game writes a file by writing a temporary one and renaming it over the old one, and may
// remove files: each of these sends the folder to IndexedDB once the frame that did it is over
// (so that no temporary file vanishes under a save that lists it), one save at a time. A save
// that met a file changing under it is made again.
function watchStateWrites() {
  var saving = false;
  var again = false;
  var failures = 0;
  function save() {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      failures = error ? failures + 1 : 0;
      if (error && failures >= 3) console.error('Rubello: the game could not be saved in this browser', error);
      if (again || (error && failures < 3)) {
        again = false;
        setTimeout(save, 0);
      }
    });
  }
  function changed(path) {
    if (typeof path === 'string' && path.indexOf('/state/') === 0) setTimeout(save, 0);
  }
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(FS, arguments);
    changed(to);
    return result;
  };
  var unlink = FS.unlink;
  FS.unlink = function (path) {
    var result = unlink.apply(FS, arguments);
    changed(path);
    return result;
  };
}

// Music arrives after the start: each piece is written into the data folder, then the game
// adds them to its play list.
Module.addMusic = function (pieces) {
  try {
    FS.mkdir('/data/music');
  } catch (alreadyThere) {
    // The data package may have made the folder.
  }
  pieces.forEach(function (piece) {
    FS.writeFile('/data/music/' + piece.name, new Uint8Array(piece.bytes));
  });
  Module._RubelloMusicArrived();
};

// What the browser tests read: the screen, the score and the board as the game sees them.
Module.testState = function () {
  return JSON.parse(UTF8ToString(Module._RubelloTestState()));
};
