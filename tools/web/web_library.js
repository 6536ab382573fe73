// The page's half of platform/backend/web_host.cpp: browser storage for the preferences,
// the page's visibility, the back gesture, sound unlocking and start-up figures.
mergeInto(LibraryManager.library, {
  // Mounts the browser's persistent storage at `dir` and loads it; the game starts when done.
  crew_web_mount_prefs__deps: ['$FS', '$IDBFS'],
  crew_web_mount_prefs: function (dirPtr) {
    var dir = UTF8ToString(dirPtr);
    var done = function (err) {
      if (err) console.warn('preferences: the browser storage cannot be read (' + err + '); starting from defaults');
      Module['crewPrefsLoaded'] = true;
      Module['_crew_web_prefs_loaded']();
    };
    try {
      FS.mkdir(dir);
    } catch (e) {
      // already there
    }
    try {
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      done(e);
      return;
    }
    Module['crewPrefsDir'] = dir;
    FS.syncfs(true, done);
  },

  // Copies the preference folder to the browser's storage. One copy runs at a time; writes
  // that come during it are copied once more when it ends, so the last state always lands.
  crew_web_sync_prefs__deps: ['$FS'],
  crew_web_sync_prefs: function () {
    var st = Module['crewPrefsSync'] || (Module['crewPrefsSync'] = { busy: false, again: false, done: 0 });
    if (!Module['crewPrefsDir']) return;
    if (st.busy) {
      st.again = true;
      return;
    }
    var run = function () {
      st.busy = true;
      st.again = false;
      FS.syncfs(false, function (err) {
        st.busy = false;
        if (err) console.warn('preferences: cannot write the browser storage (' + err + ')');
        else st.done++;
        if (st.again) run();
      });
    };
    run();
  },

  // A self-built SDL2 calls these two without asking for them, and the main loop never
  // starts without them: this function, always linked, brings them in.
  crew_web_install_page_hooks__deps: ['$autoResumeAudioContext', '$dynCall'],
  crew_web_install_page_hooks: function () {
    var visibility = function () {
      Module['_crew_web_visibility'](document.visibilityState === 'hidden' ? 1 : 0);
    };
    document.addEventListener('visibilitychange', visibility);
    window.addEventListener('pagehide', function () {
      Module['_crew_web_visibility'](1);
    });
    window.addEventListener('pageshow', visibility);
    if (document.visibilityState === 'hidden') visibility();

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
    if (Module['onFirstFrame']) Module['onFirstFrame'](secondsSinceStart);
  },

  crew_web_stopped: function (code) {
    Module['crewStopped'] = code;
    if (Module['onStopped']) Module['onStopped'](code);
  },
});
