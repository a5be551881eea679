#pragma once
// The process-wide list of functions that every thread started through
// StartThread (and the network client's own threads) runs when its body ends.
// Registration is safe while other threads are ending.

using ThreadExitCallback = void (*)();

// Appends the function; it then runs on every later thread end.
void AddThreadExitCallback(ThreadExitCallback callback);
// Calls every registered function once, in registration order, on the calling
// thread. Functions registered while it runs wait for the next thread end.
void RunThreadExitCallbacks();
