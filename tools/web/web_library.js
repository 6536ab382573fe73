// The page's half of platform/backend/web_host.cpp: browser storage for the preferences,
// the page's visibility, the back gesture, sound unlocking and start-up figures.
mergeInto(LibraryManager.library, {
  // Mounts the browser's persistent storage at `dir` and loads it; the game starts when done.
  // Without a usable storage (no IndexedDB, or it cannot be read) the folder stays in memory
  // only: the game starts all the same, is told once that nothing will be kept, and never
  // writes over what the storage may still hold.
  crew_web_mount_prefs__deps: ['$FS', '$IDBFS'],
  crew_web_mount_prefs: function (dirPtr) {
    var dir = UTF8ToString(dirPtr);
    var started = false;
    var start = function () {
      if (started) return;
      started = true;
      Module['crewPrefsLoaded'] = true;
      Module['_crew_web_prefs_loaded']();
    };
    var inMemory = function (why) {
      Module['crewPrefsPersistent'] = false;
      console.warn('preferences: ' + why + '; progress will not be kept after this page closes');
      if (Module['onStorageNotice']) Module['onStorageNotice']('none');
      start();
    };
    try {
      FS.mkdir(dir);
    } catch (e) {
      // already there
    }
    Module['crewPrefsDir'] = dir;
    var idb = null;
    try {
      idb = typeof indexedDB != 'undefined' ? indexedDB : null;
    } catch (e) {
      // a browser that forbids storage here throws on the very name
    }
    if (!idb) {
      inMemory('this browser gives the page no storage (no IndexedDB)');
      return;
    }
    try {
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      inMemory('the browser storage cannot be used (' + e + ')');
      return;
    }
    // A write that the browser refuses when it commits (over the storage quota) aborts its
    // transaction, and the file system's sync never hears of it: the abort ends the sync too.
    if (!IDBFS.crewAbortsReported) {
      IDBFS.crewAbortsReported = true;
      var reconcile = IDBFS.reconcile;
      IDBFS.reconcile = function (src, dst, callback) {
        var once = false;
        var finish = function (err) {
          if (once) return;
          once = true;
          callback(err);
        };
        var db = src.type === 'remote' ? src.db : dst.db;
        var open = db && db.transaction;
        if (open) {
          db.transaction = function () {
            var t = open.apply(db, arguments);
            t.addEventListener('abort', function () {
              finish(t.error || new Error('the storage write was aborted'));
            });
            return t;
          };
        }
        try {
          reconcile(src, dst, finish);
        } finally {
          if (open) delete db.transaction;
        }
      };
    }
    Module['crewPrefsPersistent'] = true;
    // A storage that never answers (some private modes) must not hold the game back.
    var watch = setTimeout(function () {
      inMemory('the browser storage did not answer in 5 s');
    }, 5000);
    var loaded = function (err) {
      performance.mark('crew: storage read');
      clearTimeout(watch);
      if (started) return;
      if (err) inMemory('the browser storage cannot be read (' + err + ')');
      else start();
    };
    // The page may have opened this storage's database and read its entries while the game
    // downloaded: they go into the folder as the file system's own load would put them (a
    // fresh mount holds nothing, so every stored entry is new to it), and the database is
    // the one its later saves use. Anything else (another name or layout, an open or read
    // that failed) is left to the file system's own load, which reports what it meets.
    var opening = Module['crewPrefsOpening'];
    var ours = opening && opening.name === dir && opening.version === IDBFS.DB_VERSION &&
      opening.store === IDBFS.DB_STORE_NAME;
    var take = function () {
      if (started) return;
      if (ours && opening.db && !IDBFS.dbs[dir]) IDBFS.dbs[dir] = opening.db;
      if (!ours || !opening.entries) {
        FS.syncfs(true, loaded);
        return;
      }
      var entries = opening.entries.slice().sort(function (a, b) { return a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0; });
      for (var i = 0; i < entries.length; ++i) {
        var failed = null;
        IDBFS.storeLocalEntry(String(entries[i][0]), entries[i][1], function (e) { failed = e; });
        if (failed) return loaded(failed);
      }
      loaded(null);
    };
    if (!ours || opening.done) take();
    else opening.then.push(take);
  },

  // Copies the preference folder to the browser's storage. One copy runs at a time; writes
  // that come during it are copied once more when it ends, so the last state always lands.
  // A copy that fails (storage full) or never answers is reported and tried again later,
  // sooner when the game writes again; it never leaves later copies waiting behind it.
  crew_web_sync_prefs__deps: ['$FS'],
  crew_web_sync_prefs: function () {
    var st = Module['crewPrefsSync'] ||
      (Module['crewPrefsSync'] = { busy: false, again: false, done: 0, failed: 0, failures: 0, run: 0, retry: 0 });
    if (!Module['crewPrefsPersistent']) return;
    if (st.busy) {
      st.again = true;
      return;
    }
    if (st.retry) {
      clearTimeout(st.retry);
      st.retry = 0;
    }
    var go = function () {
      st.busy = true;
      st.again = false;
      var run = ++st.run;
      var watch = 0;
      var finish = function (err) {
        if (run !== st.run || !st.busy) return;  // a late answer of a copy given up on
        clearTimeout(watch);
        st.busy = false;
        if (err) {
          st.failed++;
          st.failures++;
          console.warn('preferences: cannot write the browser storage (' + err + '); trying again');
          if (st.failures === 1 && Module['onStorageNotice']) Module['onStorageNotice']('failed');
          if (!st.again) {
            var wait = Math.min(30000, 1000 * Math.pow(2, Math.min(st.failures - 1, 5)));
            st.retry = setTimeout(function () {
              st.retry = 0;
              if (!st.busy) go();
            }, wait);
          }
        } else {
          if (st.failures) {
            console.log('preferences: written to the browser storage again');
            if (Module['onStorageNotice']) Module['onStorageNotice']('saved');
          }
          st.failures = 0;
          st.done++;
        }
        if (st.again) go();
      };
      watch = setTimeout(function () {
        finish(new Error('no answer in 10 s'));
      }, 10000);
      try {
        FS.syncfs(false, finish);
      } catch (e) {
        finish(e);
      }
    };
    go();
  },

  // A self-built SDL2 calls these two without asking for them, and the main loop never
  // starts without them: this function, always linked, brings them in.
  crew_web_install_page_hooks__deps: ['$autoResumeAudioContext', '$dynCall'],
  crew_web_install_page_hooks: function () {
    // Hidden (another tab, the phone locked) or a phone held sideways (the page shows its
    // "turn your phone" screen instead of the game): the game pauses either way.
    var visibility = function () {
      Module['_crew_web_visibility'](document.visibilityState === 'hidden' || Module['crewTurned'] ? 1 : 0);
    };
    Module['crewVisibility'] = visibility;
    document.addEventListener('visibilitychange', visibility);
    window.addEventListener('pagehide', function () {
      Module['_crew_web_visibility'](1);
    });
    window.addEventListener('pageshow', visibility);
    if (document.visibilityState === 'hidden' || Module['crewTurned']) visibility();

    // The back gesture: a history entry of our own stands in front of the page, and going
    // back from it is the game's Back key. It is put back each time, so the next back
    // comes to the game again, until the game quits from its menu. Browsers pass over
    // entries that a page adds before the player has touched it, so the first one waits
    // for the first gesture.
    var guard = { crewArcade: 'game' };
    Module['crewLeaving'] = false;
    var armed = false;
    var arm = function () {
      if (armed) return;
      armed = true;
      if (!(history.state && history.state.crewArcade === 'game')) {
        history.replaceState({ crewArcade: 'base' }, '');
        history.pushState(guard, '');
      }
    };
    window.addEventListener('popstate', function () {
      if (!armed) return;
      if (Module['crewLeaving']) {
        history.back();  // on past our own entry, to the page before, if any
        return;
      }
      history.pushState(guard, '');
      Module['_crew_web_back']();
    });

    // Browsers start sound only from a gesture that counts as one (a finger lifted, a key,
    // a click; not a finger put down), so every such gesture tries.
    var gesture = function () {
      var ctx = Module['SDL2'] && Module['SDL2'].audioContext;
      Module['crewAudioUnlocked'] = true;
      if (ctx && ctx.state === 'suspended' && document.visibilityState !== 'hidden') ctx.resume();
      arm();
    };
    ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (t) {
      document.addEventListener(t, gesture, true);
    });
  },

  crew_web_leave: function () {
    Module['crewLeaving'] = true;
    history.back();
  },

  crew_web_audio_running: function (running) {
    var ctx = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!ctx) return;
    if (!running && ctx.state === 'running') ctx.suspend();
    else if (running && ctx.state === 'suspended' && Module['crewAudioUnlocked']) ctx.resume();
  },

  crew_web_first_frame: function (secondsSinceStart) {
    Module['crewFirstFrame'] = performance.now();
    performance.mark('crew: first frame');
    if (Module['onFirstFrame']) Module['onFirstFrame'](secondsSinceStart);
  },

  // Installing the game as an app: the page keeps the browser's offer (beforeinstallprompt).
  crew_web_install_offered: function () {
    return Module['crewInstallOffer'] ? 1 : 0;
  },
  crew_web_install: function () {
    if (Module['crewInstall']) Module['crewInstall']();
  },

  crew_web_stopped: function (code) {
    Module['crewStopped'] = code;
    if (Module['onStopped']) Module['onStopped'](code);
  },
});
