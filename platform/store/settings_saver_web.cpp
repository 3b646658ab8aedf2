#include "platform/store/settings_saver.h"

namespace sr {

// A browser's settings file lives in the page's memory and no other program can lock it: a
// save that fails is tried again with the next set and at the end, and the log is moved into
// the file by SQLite itself, on commit.
void SettingsSaver::StartThread() {}
void SettingsSaver::StopThread() {}
void SettingsSaver::TuneConnection() {}
void SettingsSaver::AfterCommit() {}
void SettingsSaver::Checkpoint() {}

}  // namespace sr
