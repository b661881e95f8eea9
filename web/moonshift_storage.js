// The browser side of the platform layer: the settings in local storage, and addresses in new tabs.
// Every stored value is "i:<int>" or "s:<text>", so that reading one back knows its kind.

mergeInto(LibraryManager.library, {
  // The stored keys under the prefix, each followed by a newline, its value and a NUL: one block
  // handed to C++, which frees it. 0 when the storage cannot be read.
  moonshiftStorageRead: function (prefix) {
    const p = UTF8ToString(prefix);
    const nul = String.fromCharCode(0), newline = String.fromCharCode(10);
    let out = '';
    try {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key === null || !key.startsWith(p)) continue;
        const value = localStorage.getItem(key);
        if (value === null || key.includes(newline) || key.includes(nul) || value.includes(nul)) continue;
        out += key.substring(p.length) + newline + value + nul;
      }
    } catch (e) {
      return 0;
    }
    const size = lengthBytesUTF8(out) + 1;
    const buffer = _malloc(size);
    stringToUTF8(out, buffer, size);
    return buffer;
  },

  // 1 when stored, 0 when the browser refused (storage full or switched off).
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
