// Calls the program's event handlers from Qt's signals.
#pragma once

#include "vcl/components.h"

// Runs the handler, if any, inside a try: whatever escapes goes to Application->HandleException,
// so no C++ exception crosses Qt's event loop.
void DispatchEvent(const TNotifyEvent& handler, TObject* sender) noexcept;
