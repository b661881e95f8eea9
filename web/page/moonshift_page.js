// The page around the game: loads the packed data, decodes the pictures and fonts, starts the game,
// and hands it the canvas, the first finger, the keys, the tab's visibility and the sound.
'use strict';

// Key names as the desktop build reports them.
const MOONSHIFT_KEYS = {
  Escape: 'Escape', ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
  Enter: 'Return', Backspace: 'Backspace', ' ': 'Space', F11: 'F11', BrowserBack: 'AC Back',
};

function moonshiftSound() {
  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  // Made at the player's first touch: browsers let sound start only from a gesture, and a context
  // made earlier would stand suspended (or, in some browsers, play before the player asked).
  let ctx = null;
  const buffers = new Map();  // path -> Promise of AudioBuffer (null when it cannot be decoded)
  const music = { clip: '', loop: false, source: null, startedAt: 0, offset: 0, playing: false, volume: 1,
                  gain: null, serial: 0 };
  let fs = null, clips = [];

  const isMusic = (path) => path.split('/').pop().startsWith('music');
  let fetched = () => {};  // told of every file fetched from the site (the page keeps it offline)

  // The bytes of a clip: effects from the packed files; music, packed only as a stand-in that
  // tells its length, from the page's sound/ folder.
  function bytesOf(path) {
    const name = path.split('/').pop();
    if (isMusic(path)) {
      const file = 'sound/' + encodeURIComponent(name);
      return fetch(file).then((r) => {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        fetched(file);
        return r.arrayBuffer();
      });
    }
    return Promise.resolve().then(() => fs.readFile(path).slice().buffer);
  }

  function buffer(path) {
    if (!ctx || !fs) return Promise.resolve(null);
    let b = buffers.get(path);
    if (!b) {
      b = bytesOf(path).then((bytes) => ctx.decodeAudioData(bytes)).catch((e) => {
        console.warn('sound: cannot load ' + path + ' (' + (e && e.message ? e.message : e) + ')');
        return null;
      });
      buffers.set(path, b);
    }
    return b;
  }

  function stopSource() {
    if (music.source) {
      music.source.onended = null;
      try { music.source.stop(); } catch (e) { /* already stopped */ }
      music.source.disconnect();
      music.source = null;
    }
  }

  function startSource() {
    const serial = ++music.serial;
    buffer(music.clip).then((b) => {
      if (!b || serial !== music.serial || !music.playing) return;
      const s = ctx.createBufferSource();
      s.buffer = b;
      s.loop = music.loop;
      s.connect(music.gain);
      const offset = music.loop ? music.offset % b.duration : Math.min(music.offset, b.duration);
      s.start(0, offset);
      music.startedAt = ctx.currentTime - offset;
      music.source = s;
      s.onended = () => {
        if (music.source === s) {
          music.source = null;
          music.playing = false;
        }
      };
    });
  }

  return {
    get context() { return ctx; },
    attach(fileSystem, paths, onFetched) {
      fs = fileSystem;
      clips = paths;
      fetched = onFetched;
    },
    unlock() {
      if (!ctx && AudioContextType) {
        ctx = new AudioContextType();
        music.gain = ctx.createGain();
        music.gain.gain.value = music.volume;
        music.gain.connect(ctx.destination);
        // Music first, so that it starts soon; the effects decode behind it. Other music is fetched
        // only when it is played.
        if (music.playing) startSource();
        for (const p of clips) if (!isMusic(p)) buffer(p);
      } else if (ctx && ctx.state === 'suspended' && !document.hidden) {
        ctx.resume();
      }
    },
    playMusic(clip, loop) {
      stopSource();
      Object.assign(music, { clip, loop, offset: 0, playing: true });
      startSource();
    },
    pauseMusic() {
      if (!music.playing) return;
      if (music.source && ctx) music.offset = ctx.currentTime - music.startedAt;
      music.playing = false;
      ++music.serial;
      stopSource();
    },
    resumeMusic() {
      if (music.playing || !music.clip) return;
      music.playing = true;
      startSource();
    },
    stopMusic() {
      music.playing = false;
      music.clip = '';
      ++music.serial;
      stopSource();
    },
    setMusicVolume(volume) {
      music.volume = volume;
      if (music.gain) music.gain.gain.value = volume;
    },
    playEffect(clip, volume) {
      if (!ctx) return;  // no sound before the player's first touch
      buffer(clip).then((b) => {
        if (!b) return;
        const s = ctx.createBufferSource();
        const g = ctx.createGain();
        g.gain.value = volume;
        s.buffer = b;
        s.connect(g);
        g.connect(ctx.destination);
        s.onended = () => { s.disconnect(); g.disconnect(); };
        s.start();
      });
    },
    // For the page's own checks: what the music is doing.
    state() {
      return { context: ctx ? ctx.state : 'none', clip: music.clip, playing: music.playing && !!music.source,
               volume: music.volume };
    },
  };
}

function moonshiftPage(canvas, loading) {
  const page = {
    canvas,
    pictures: new Map(),
    families: new Map(),
    pointerEvents: [],
    keys: [],
    wasHidden: false,
    sound: moonshiftSound(),
    firstFrameAt: 0,
    frames: 0,
    size: { width: 0, height: 0 },
    // The fonts of the fonts list, by name: the face, its fallbacks, and its loading once begun.
    fonts: new Map(),
    // Fonts and pictures arrived after the game asked for them, and how many of them the game has been
    // told of (what it drew in them looks different now).
    looksArrived: 0,
    looksTold: 0,
    fontsArrived: 0,  // fonts alone
    picturesPending: new Set(),  // pictures still being decoded
    picturesAsked: new Set(),  // pictures the game asked for while they were pending
    fetched: [],  // files fetched from the site after the page itself (fonts, music), for offline use
    onFetched: null,
    // Set by the page's own checks: each frame then lists where every drawn object stands.
    inspect: !!window.moonshiftInspect,
    frameCosts: [],  // the processor time of the latest frames, in milliseconds
    drawn: [],
  };
  let finger = null;  // the pointer that counts: the first finger down, or the mouse

  page.fitCanvas = function () {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    page.size.width = w;
    page.size.height = h;
    return page.size;
  };

  page.framePresented = function () {
    if (++page.frames === 1) {
      page.firstFrameAt = performance.now();
      loading.style.display = 'none';
      if (page.onFirstFrame) page.onFirstFrame();
    }
  };

  page.fontFamilies = function (font) {
    page.wantFont(font);
    return page.families.get(font) || page.families.get('sans') || 'sans-serif';
  };

  // A font is fetched the first time a text asks for it (a language that needs it was chosen); until
  // it arrives the text shows in its fallback, and the game is told when it has come.
  page.wantFont = function (name) {
    const font = page.fonts.get(name);
    if (!font || font.loading) return font ? font.loading : Promise.resolve();
    font.loading = font.face.load().then(() => {
      page.fetched.push(font.file);
      if (page.onFetched) page.onFetched(font.file);
      ++page.fontsArrived;
      ++page.looksArrived;
    }, () => console.warn('font ' + name + ' (' + font.file + ') did not load'));
    for (const f of font.fallback) page.wantFont(f);
    return font.loading;
  };

  function at(e) {
    const r = canvas.getBoundingClientRect();
    const ratio = canvas.width / Math.max(1, r.width);
    return { x: (e.clientX - r.left) * ratio, y: (e.clientY - r.top) * (canvas.height / Math.max(1, r.height)) };
  }
  canvas.addEventListener('pointerdown', (e) => {
    page.sound.unlock();
    canvas.focus();
    if (finger !== null) return;
    finger = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* synthetic pointers */ }
    page.pointerEvents.push({ kind: 0, ...at(e) });
    e.preventDefault();
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId === finger) page.pointerEvents.push({ kind: 1, ...at(e) });
    e.preventDefault();
  });
  const up = (e) => {
    if (e.pointerId !== finger) return;
    finger = null;
    page.pointerEvents.push({ kind: 2, ...at(e) });
    e.preventDefault();
  };
  canvas.addEventListener('pointerup', up);
  canvas.addEventListener('pointercancel', up);
  // No long-press menu, no double-tap zoom, no pinch zoom on the game.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  for (const type of ['touchstart', 'touchmove', 'touchend']) {
    canvas.addEventListener(type, (e) => { page.sound.unlock(); e.preventDefault(); }, { passive: false });
  }
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  window.addEventListener('keydown', (e) => {
    page.sound.unlock();
    const name = MOONSHIFT_KEYS[e.key] || (e.key.length === 1 ? e.key.toUpperCase() : null);
    // Named with Ctrl (or Cmd) as the desktop names it: "Ctrl+Z".
    if (name) page.keys.push((e.ctrlKey || e.metaKey) && name.length === 1 ? 'Ctrl+' + name : name);
    if (e.key === 'Escape' || e.key === 'Backspace' || e.key === ' ') e.preventDefault();
  });
  // The phone's back button works in the game (it opens and closes the menus) instead of leaving the
  // page: one step of history stands in front of the game and comes back after each press.
  history.pushState({ moonshift: true }, '');
  window.addEventListener('popstate', () => {
    page.keys.push('AC Back');
    history.pushState({ moonshift: true }, '');
  });
  // While the tab is hidden the game's clock stands still and the sound is quiet.
  document.addEventListener('visibilitychange', () => {
    page.wasHidden = true;
    const ctx = page.sound.context;
    if (!ctx) return;
    if (document.hidden) {
      page.soundWasRunning = ctx.state === 'running';
      ctx.suspend();
    } else if (page.soundWasRunning) {
      ctx.resume();
    }
  });
  return page;
}

async function moonshiftLoadAssets(page, module) {
  const fs = module.FS;
  const art = '/data/art';
  const decodeOne = (name) => {
    const blob = new Blob([fs.readFile(art + '/' + name)], { type: 'image/svg+xml' });
    const image = new Image();
    image.src = URL.createObjectURL(blob);
    return image.decode().then(() => page.pictures.set(name, image),
                                () => console.warn('picture ' + name + ' cannot be decoded (drawn as nothing)'))
      .finally(() => {
        page.picturesPending.delete(name);
        // A picture the game asked for before it came: its texts and pictures are drawn again.
        if (page.picturesAsked.has(name)) ++page.looksArrived;
      });
  };
  const names = fs.readdir(art).filter((name) => name.endsWith('.svg'));
  for (const name of names) page.picturesPending.add(name);
  // The start screen's pictures come before the first frame; the others are decoded behind it. All
  // of them one at a time, each in a task of its own, so that no long task holds the page while it
  // starts (the main scene follows half a second later; its pictures are there by then).
  const startScene = new TextDecoder().decode(fs.readFile('/data/scenes/start.json'));
  const first = new Set(names.filter((name) => startScene.includes('"' + name + '"')));
  const decode = [(async () => {
    for (const name of first) {
      await decodeOne(name);
      await new Promise((next) => setTimeout(next, 0));
    }
  })()];
  page.decodeRest = async () => {
    const rest = names.filter((name) => !first.has(name));
    while (rest.length > 0) {
      // Those the game has asked for already come first.
      const asked = rest.findIndex((name) => page.picturesAsked.has(name));
      const [name] = rest.splice(asked >= 0 ? asked : 0, 1);
      await decodeOne(name);
      await new Promise((next) => setTimeout(next, 0));
    }
  };
  // Each font of the fonts list is served as fonts/<name>.otf, cut down to the game's letters. The
  // faces that others fall back on (the Latin ones) come before the first frame; the rest (Arabic,
  // Japanese, Chinese) only when a text in them is drawn.
  const fonts = JSON.parse(new TextDecoder().decode(fs.readFile('/data/fonts.json')));
  const loaded = [];
  for (const [name, entry] of Object.entries(fonts)) {
    const file = 'fonts/' + encodeURIComponent(name) + '.otf';
    const family = 'moonshift-' + name;
    const face = new FontFace(family, 'url(' + file + ')');
    document.fonts.add(face);
    const fallback = (entry.fallback || []).filter((f) => f in fonts);
    page.fonts.set(name, { face, file, fallback, loading: null });
    page.families.set(name, '"' + family + '"');
  }
  for (const [name, font] of page.fonts) if (font.fallback.length === 0) loaded.push(page.wantFont(name));
  // A font's fallbacks follow it, and the browser's own fonts come last (for letters none has).
  for (const [name, entry] of Object.entries(fonts)) {
    const chain = [page.families.get(name)];
    for (const f of entry.fallback || []) if (page.families.has(f)) chain.push(page.families.get(f));
    chain.push('sans-serif');
    page.families.set(name, chain.join(', '));
  }
  // The clips decode once sound may start (after the first frame, at the first touch).
  const clips = [];
  for (const dir of ['/generated/sound', '/data/sound']) {
    try {
      for (const name of fs.readdir(dir)) if (name.endsWith('.ogg')) clips.push(dir + '/' + name);
    } catch (e) { /* no such folder */ }
  }
  page.sound.attach(fs, clips, (file) => {
    page.fetched.push(file);
    if (page.onFetched) page.onFetched(file);
  });
  await Promise.all(decode.concat(loaded));
}

function moonshiftStart() {
  const canvas = document.getElementById('game');
  const loading = document.getElementById('loading');
  const text = loading.querySelector('.text');
  const fill = loading.querySelector('.fill');
  const page = moonshiftPage(canvas, loading);
  window.moonshiftPageState = page;
  const fail = (why) => {
    loading.style.display = '';
    loading.classList.add('failed');
    text.textContent = 'Moonshift could not start: ' + why;
  };
  // Extra command-line options for the game come from the address: ?seed=7&level=3
  const args = [];
  const query = new URLSearchParams(location.search);
  for (const [key, value] of query) args.push('--' + key, ...(value === '' ? [] : [value]));
  let lastLine = '';
  const module = {
    moonshift: page,
    canvas,
    print: (line) => console.log(line),
    printErr: (line) => {
      lastLine = line;
      console.log(line);
      // The game stopped on an error after its first frame (broken data met as it loads a scene).
      if (page.frames > 0 && line.startsWith('moonshift: ')) fail(line.slice('moonshift: '.length));
    },
    setStatus: (status) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
      if (m) fill.style.width = Math.round(100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
    },
    onAbort: (what) => fail(String(what)),
  };
  createMoonshift(module).then(async (m) => {
    window.moonshiftModule = m;  // for the page's own checks
    text.textContent = 'Starting';
    fill.style.width = '100%';
    const begun = performance.now();
    await moonshiftLoadAssets(page, m);
    const started = performance.now();
    m.callMain(args);
    // The scenes the game loads half a second in are read ahead between frames, a file a task.
    const prepare = () => { if (m._moonshiftPrepareNext()) setTimeout(prepare, 0); };
    setTimeout(prepare, 0);
    page.decodeRest();
    // How long the start took (for measuring): the pictures and fonts, then the game's own start.
    page.startCosts = { assets: started - begun, main: performance.now() - started };
    // A game that cannot start (broken data, say) logs why and draws nothing: the page says so.
    setTimeout(() => { if (page.frames === 0) fail(lastLine || 'it stopped before its first frame'); }, 5000);
  }).catch((e) => fail(e && e.message ? e.message : String(e)));
  // The worker fetches the page's files for itself when it installs: only after the first frame, so
  // that it does not compete with the page for them.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') page.onFirstFrame = () => {
    navigator.serviceWorker.register('service_worker.js').catch(() => {});
    // Offline after the first visit: the fonts and the music the page fetched before the worker took
    // over are kept too (what it fetches later passes through the worker, which keeps it). Nothing
    // the page has not fetched is fetched for it: music comes only after the player's first touch.
    navigator.serviceWorker.ready.then((registration) => {
      const keep = (files) => registration.active && registration.active.postMessage({ keep: files });
      keep(page.fetched);
      page.onFetched = (file) => keep([file]);
    });
  };
}
