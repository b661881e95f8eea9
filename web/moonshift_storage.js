// The browser side of the platform layer: the settings in local storage, and addresses in new tabs.
// Every stored value is "i:<int>" or "s:<text>", so that reading one back knows its kind.

mergeInto(LibraryManager.library, {
  $MSStorage: {
    changed: null,  // keys (prefix cut off) another tab changed since the game last asked; '' for a clear
    // A string handed to C++ in a block of its own, which C++ frees.
    give: function (text) {
      const size = lengthBytesUTF8(text) + 1;
      const buffer = _malloc(size);
      stringToUTF8(text, buffer, size);
      return buffer;
    },
  },

  moonshiftStorageKeys__deps: ['$MSStorage'],
  moonshiftStorageKeys: function (prefix) {
    const p = UTF8ToString(prefix);
    const nul = String.fromCharCode(0), newline = String.fromCharCode(10);
    let out = '';
    try {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key === null || !key.startsWith(p) || key.includes(newline) || key.includes(nul)) continue;
        out += key.substring(p.length) + newline;
      }
    } catch (e) {
      return 0;
    }
    return MSStorage.give(out);
  },

  moonshiftStorageGet__deps: ['$MSStorage'],
  moonshiftStorageGet: function (key) {
    let value = null;
    try {
      value = localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      return 0;
    }
    // A NUL cannot pass to C++ whole; such a value is none the game wrote.
    if (value === null) return 0;
    return MSStorage.give(value.includes(String.fromCharCode(0)) ? '' : value);
  },

  moonshiftStorageWrite: function (key, value) {
    try {
      localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  moonshiftStorageClear: function (prefix) {
    const p = UTF8ToString(prefix);
    try {
      const keys = [];
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key !== null && key.startsWith(p)) keys.push(key);
      }
      for (const key of keys) localStorage.removeItem(key);
    } catch (e) {
      // Nothing stored can be reached, so nothing is left to clear.
    }
  },

  // The browser tells every other tab of the same site about a change to its local storage.
  moonshiftStorageWatch__deps: ['$MSStorage'],
  moonshiftStorageWatch: function (prefix) {
    const p = UTF8ToString(prefix);
    const newline = String.fromCharCode(10);
    if (MSStorage.changed) return;
    MSStorage.changed = [];
    window.addEventListener('storage', (e) => {
      if (e.storageArea !== localStorage) return;
      if (e.key === null) MSStorage.changed.push('');
      else if (e.key.startsWith(p) && !e.key.includes(newline)) MSStorage.changed.push(e.key.substring(p.length));
    });
  },

  moonshiftStorageTakeChanged__deps: ['$MSStorage'],
  moonshiftStorageTakeChanged: function () {
    if (!MSStorage.changed || MSStorage.changed.length === 0) return 0;
    const newline = String.fromCharCode(10);
    const out = MSStorage.changed.map((k) => k + newline).join('');
    MSStorage.changed = [];
    return MSStorage.give(out);
  },

  // 0 when the browser refused. A tab opened with "noopener" gives no handle back, so a blocked
  // pop-up cannot be told from an opened one.
  moonshiftOpenTab: function (url) {
    try {
      window.open(UTF8ToString(url), '_blank', 'noopener');
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
