#include "vcl/event_dispatch.h"

#include "vcl/application.h"

void DispatchEvent(const TNotifyEvent& handler, TObject* sender) noexcept {
  if (!handler) return;
  try {
    handler(sender);
  } catch (...) {
    try {
      if (Application != nullptr) Application->HandleException(sender);
    } catch (...) {
      // The error dialog itself failed: there is nothing left to show it with.
    }
  }
}
