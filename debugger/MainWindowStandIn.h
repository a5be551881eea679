#pragma once
// Until the main dialog exists, the window branch of start-up tells the user
// so and returns.
#include "framework/base/CString.h"

void ShowMainWindowStandIn(const CString& documentFile);
