// The functions the host program calls into the library. They may be called
// from any thread: each only posts its work to the main thread, where the
// handler registered with HostActivity runs (nothing runs when none is set).
#pragma once

extern "C" {
// A rewarded video has been watched to the end.
void onVideoDone(void);
// Sign-in finished with this player id (null counts as empty).
void onSignInPlayStore(const char* playerId);
// A leaderboard score asked for earlier is ready to be collected.
void callCppCallback(void);
}
