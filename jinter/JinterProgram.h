#pragma once
// The whole Jinter program over its window: start-up, the message loop.
#include "foundation/Windows.h"

class JinterPrompter;
class JinterServices;

// Creates the window (and opens the document named on the command line),
// shows it, starts the services and runs the message loop. Returns the exit
// code: the quit message's, and 0 on every start-up failure, after which the
// window is gone.
int RunJinter(HINSTANCE instance, int showCommand, JinterServices& services, JinterPrompter& prompter);
