// The page's side of the platform layer (web/moonshift_storage.js): local storage and new tabs.
#pragma once

extern "C" {
// Every stored key under the prefix (the prefix cut off), each followed by a newline, in one block
// that the caller frees; 0 when the storage cannot be read.
char* moonshiftStorageKeys(const char* prefix);
// The value stored under the full key, for the caller to free; 0 when there is none (or the
// storage cannot be read).
char* moonshiftStorageGet(const char* key);
// 1 when stored, 0 when the browser refused (storage full or switched off).
int moonshiftStorageWrite(const char* key, const char* value);
void moonshiftStorageClear(const char* prefix);
// From now on, remembers the keys under the prefix that another tab changes.
void moonshiftStorageWatch(const char* prefix);
// Those keys since the last call (the prefix cut off), each followed by a newline; an empty line
// means another tab cleared the whole storage. For the caller to free; 0 when there are none.
char* moonshiftStorageTakeChanged();
int moonshiftOpenTab(const char* url);
}
