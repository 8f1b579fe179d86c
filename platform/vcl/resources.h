// The executable's RCDATA resources, embedded through Qt's resource system as :/rcdata/<NAME>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rtl/exceptions.h"

class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

// The bytes of the resource named `name`, looked up in upper case ("TForm1" -> TFORM1).
// Raises EResNotFound("Resource TForm1 not found") with the name as given.
// Embedded resources are unpacked once and then shared, as a mapped resource would be.
std::shared_ptr<const std::vector<std::uint8_t>> LoadRCData(const std::string& name);

// Where the resources are looked up: a folder holding files named like the resources, or
// the empty text for the embedded ones. Tests use it for descriptions of their own.
// Returns the previous folder.
std::string SetRCDataFolder(const std::string& folder);
