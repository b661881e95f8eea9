// The browser side of the web backend: the canvas, the pointer, the keys, the clock and the sound.
// The page (web/page/moonshift_page.js) sets up Module.moonshift before the game starts: the canvas,
// the decoded pictures, the font families and the audio context.

mergeInto(LibraryManager.library, {
  $MS: {
    ctx: null,
    // Made on first use: the library's objects are written into the page as text, where a Map
    // would not survive.
    rasters: null,  // "name|w|h|rgb" -> canvas, most recently used last
    mostRasters: 600,
    fontCss: null,  // "font|em" -> CSS font
    missing: null,  // pictures already reported missing
    page: function () { return Module.moonshift; },
    byte: function (v) { return v > 0 ? (v >= 1 ? 255 : Math.round(v * 255)) : 0; },
    rgba: function (r, g, b, a) {
      return 'rgba(' + MS.byte(r) + ',' + MS.byte(g) + ',' + MS.byte(b) + ',' + (MS.byte(a) / 255) + ')';
    },
    context: function () {
      if (!MS.ctx) {
        MS.ctx = MS.page().canvas.getContext('2d', { alpha: false });
        MS.rasters = new Map();
        MS.fontCss = new Map();
        MS.missing = new Set();
      }
      return MS.ctx;
    },
    // The picture at w x h pixels, rasterised by the browser from its SVG and multiplied by the tint,
    // the way the desktop colours its pictures.
    raster: function (name, w, h, r, g, b) {
      const tint = MS.byte(r) + ',' + MS.byte(g) + ',' + MS.byte(b);
      const key = name + '|' + w + '|' + h + '|' + tint;
      let made = MS.rasters.get(key);
      if (made) {
        MS.rasters.delete(key);
        MS.rasters.set(key, made);
        return made;
      }
      const image = MS.page().pictures.get(name);
      if (!image && MS.page().picturesPending.has(name)) {
        MS.page().picturesAsked.add(name);  // drawn once it has come
        return null;
      }
      if (!image) {
        if (!MS.missing.has(name)) {
          MS.missing.add(name);
          console.warn('picture not found: ' + name + ' (drawn as nothing)');
        }
        return null;
      }
      made = document.createElement('canvas');
      made.width = w;
      made.height = h;
      const c = made.getContext('2d');
      c.drawImage(image, 0, 0, w, h);
      if (tint !== '255,255,255') {
        c.globalCompositeOperation = 'multiply';
        c.fillStyle = 'rgb(' + tint + ')';
        c.fillRect(0, 0, w, h);
        // Multiplying paints the clear parts too; the picture's own coverage cuts them away again.
        c.globalCompositeOperation = 'destination-in';
        c.drawImage(image, 0, 0, w, h);
      }
      MS.rasters.set(key, made);
      if (MS.rasters.size > MS.mostRasters) MS.rasters.delete(MS.rasters.keys().next().value);
      return made;
    },
    font: function (font, em) {
      const key = font + '|' + em;
      let css = MS.fontCss.get(key);
      if (!css) {
        css = em + 'px ' + MS.page().fontFamilies(font);
        MS.fontCss.set(key, css);
      }
      return css;
    },
    // Text comes shaped and in the order it is seen; the override keeps the browser from ordering
    // right-to-left letters a second time.
    visual: function (text) { return '\u202D' + text + '\u202C'; },
  },

  moonshiftBeginFrame__deps: ['$MS'],
  moonshiftBeginFrame: function (r, g, b) {
    const page = MS.page();
    page.fitCanvas();
    const c = MS.context();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.fillStyle = MS.rgba(r, g, b, 1);
    c.fillRect(0, 0, page.canvas.width, page.canvas.height);
    page.framePresented();
  },

  moonshiftBeginPartialFrame__deps: ['$MS'],
  moonshiftBeginPartialFrame: function () {
    MS.page().fitCanvas();
    MS.context();
    MS.page().framePresented();
  },

  moonshiftClipBegin__deps: ['$MS'],
  moonshiftClipBegin: function (x, y, w, h, r, g, b) {
    const c = MS.context();
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
    c.globalAlpha = 1;
    c.fillStyle = MS.rgba(r, g, b, 1);
    c.fillRect(x, y, w, h);
  },

  moonshiftClipEnd__deps: ['$MS'],
  moonshiftClipEnd: function () { MS.context().restore(); },

  moonshiftScreenWidth__deps: ['$MS'],
  moonshiftScreenWidth: function () { return MS.page().fitCanvas().width; },
  moonshiftScreenHeight__deps: ['$MS'],
  moonshiftScreenHeight: function () { return MS.page().fitCanvas().height; },

  moonshiftDrawPicture__deps: ['$MS'],
  moonshiftDrawPicture: function (name, w, h, r, g, b, alpha, ma, mb, mc, md, me, mf) {
    const raster = MS.raster(UTF8ToString(name), w, h, r, g, b);
    if (!raster) return;
    const c = MS.context();
    c.setTransform(ma, mb, mc, md, me, mf);
    c.globalAlpha = MS.byte(alpha) / 255;
    c.drawImage(raster, 0, 0, 1, 1);
  },

  moonshiftDrawLine__deps: ['$MS'],
  moonshiftDrawLine: function (x1, y1, x2, y2, width, r1, g1, b1, a1, r2, g2, b2, a2) {
    const c = MS.context();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    const from = MS.rgba(r1, g1, b1, a1), to = MS.rgba(r2, g2, b2, a2);
    if (from === to) {
      c.strokeStyle = from;
    } else {
      const gradient = c.createLinearGradient(x1, y1, x2, y2);
      gradient.addColorStop(0, from);
      gradient.addColorStop(1, to);
      c.strokeStyle = gradient;
    }
    c.lineWidth = width;
    c.lineCap = 'butt';
    c.beginPath();
    c.moveTo(x1, y1);
    c.lineTo(x2, y2);
    c.stroke();
  },

  moonshiftWantFont__deps: ['$MS'],
  moonshiftWantFont: function (font) { MS.page().wantFont(UTF8ToString(font)); },

  moonshiftTextWidth__deps: ['$MS'],
  moonshiftTextWidth: function (font, em, text) {
    const c = MS.context();
    c.font = MS.font(UTF8ToString(font), em);
    c.direction = 'ltr';
    return c.measureText(MS.visual(UTF8ToString(text))).width;
  },

  moonshiftDrawText__deps: ['$MS'],
  moonshiftDrawText: function (font, em, text, r, g, b, alpha, outline, or, og, ob, oa, ma, mb, mc, md, me, mf) {
    const c = MS.context();
    c.setTransform(ma, mb, mc, md, me, mf);
    c.globalAlpha = 1;
    c.font = MS.font(UTF8ToString(font), em);
    c.direction = 'ltr';
    c.textAlign = 'left';
    c.textBaseline = 'alphabetic';
    const shown = MS.visual(UTF8ToString(text));
    if (outline > 0) {
      // The rim beneath the letters, as wide on each side as the desktop's outline.
      c.lineJoin = 'round';
      c.lineWidth = 2 * outline;
      c.strokeStyle = MS.rgba(or, og, ob, oa);
      c.strokeText(shown, 0, 0);
    }
    c.fillStyle = MS.rgba(r, g, b, alpha);
    c.fillText(shown, 0, 0);
  },

  moonshiftTakeLookArrived__deps: ['$MS'],
  moonshiftTakeLookArrived: function () {
    const page = MS.page();
    const arrived = page.looksArrived !== page.looksTold;
    page.looksTold = page.looksArrived;
    return arrived ? 1 : 0;
  },

  moonshiftInspecting__deps: ['$MS'],
  moonshiftInspecting: function () { return MS.page().inspect ? 1 : 0; },
  moonshiftInspectBegin__deps: ['$MS'],
  moonshiftInspectBegin: function () { MS.page().drawn = []; },
  moonshiftInspectItem__deps: ['$MS'],
  moonshiftInspectItem: function (name, kind, x, y, text, scaleX, scaleY, rotation, alpha) {
    MS.page().drawn.push({ name: UTF8ToString(name), kind: ['sprite', 'line', 'text'][kind], x, y,
                           text: UTF8ToString(text), look: [scaleX, scaleY, rotation, alpha] });
  },

  moonshiftNextPointer__deps: ['$MS'],
  moonshiftNextPointer: function (x, y) {
    const e = MS.page().pointerEvents.shift();
    if (!e) return -1;
    HEAPF32[x >> 2] = e.x;
    HEAPF32[y >> 2] = e.y;
    return e.kind;
  },

  moonshiftNextKey__deps: ['$MS'],
  moonshiftNextKey: function (buf, size) {
    const key = MS.page().keys.shift();
    if (key === undefined) return 0;
    stringToUTF8(key, buf, size);
    return 1;
  },

  moonshiftNow: function () { return performance.now(); },
  moonshiftTakeWasHidden__deps: ['$MS'],
  moonshiftTakeWasHidden: function () {
    const page = MS.page();
    const was = page.wasHidden || document.hidden;
    page.wasHidden = false;
    return was ? 1 : 0;
  },

  moonshiftFrameCost__deps: ['$MS'],
  moonshiftFrameCost: function (ms) {
    const costs = MS.page().frameCosts;
    costs.push(ms);
    if (costs.length > 600) costs.shift();
  },

  moonshiftPlayMusic__deps: ['$MS'],
  moonshiftPlayMusic: function (clip, loop) { MS.page().sound.playMusic(UTF8ToString(clip), loop !== 0); },
  moonshiftPauseMusic__deps: ['$MS'],
  moonshiftPauseMusic: function () { MS.page().sound.pauseMusic(); },
  moonshiftResumeMusic__deps: ['$MS'],
  moonshiftResumeMusic: function () { MS.page().sound.resumeMusic(); },
  moonshiftStopMusic__deps: ['$MS'],
  moonshiftStopMusic: function () { MS.page().sound.stopMusic(); },
  moonshiftSetMusicVolume__deps: ['$MS'],
  moonshiftSetMusicVolume: function (volume) { MS.page().sound.setMusicVolume(volume); },
  moonshiftPlayEffect__deps: ['$MS'],
  moonshiftPlayEffect: function (clip, volume) { MS.page().sound.playEffect(UTF8ToString(clip), volume); },
});
