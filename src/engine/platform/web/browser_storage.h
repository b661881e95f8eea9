// The page's side of the platform layer (web/moonshift_storage.js): local storage and new tabs.
#pragma once

extern "C" {
char* moonshiftStorageRead(const char* prefix);  // malloc'ed; see the script for the layout
int moonshiftStorageWrite(const char* key, const char* value);
void moonshiftStorageClear(const char* prefix);
int moonshiftOpenTab(const char* url);
}
