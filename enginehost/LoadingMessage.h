#pragma once
// The message sink that the debugger hands to the engine loaders: it keeps
// only the last message.
#include <string>

// Sets the process-wide flag that a message arrived and replaces the kept
// message with the text. A null text is ignored.
void RememberLoadingMessage(const char* text);

bool LoadingMessageArrived();
// The last message; empty when none arrived.
std::string LastLoadingMessage();
// Forgets the message and clears the flag.
void ForgetLoadingMessage();
