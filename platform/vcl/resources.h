// The executable's RCDATA resources, embedded through Qt's resource system as :/rcdata/<NAME>.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "rtl/exceptions.h"

class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

using TResourceBytes = std::span<const std::uint8_t>;

// The bytes of the resource named `name`, looked up in upper case ("TForm1" -> TFORM1).
// Raises EResNotFound("Resource TForm1 not found") with the name as given.
// Embedded resources are the executable's own bytes, shared for the process's life as a mapped
// resource would be; a resource read from a folder lives as long as the pointer.
std::shared_ptr<const TResourceBytes> LoadRCData(const std::string& name);

// Where the resources are looked up: a folder holding files named like the resources, or
// the empty text for the embedded ones. Tests use it for descriptions of their own.
// Returns the previous folder.
std::string SetRCDataFolder(const std::string& folder);
