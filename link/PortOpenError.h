#pragma once

#include "radio/Result.h"

#include <string>

// Why a serial port could not be opened, as the system reported it.
enum class PortFailure {
    NoDevice,         // no device stands for the number
    Missing,          // the device is not there (unplugged)
    PermissionDenied, // the user may not open the device
    InUse,            // another program holds it
    Other,
};

// The line under the "cannot open the port" message, as a program text: what
// went wrong with `port` (behind `device`) and what the user can do. `detail`
// is the system's text for Other, and for PermissionDenied the group whose
// members may use the device, empty when no group may.
Error PortFailureReason(PortFailure failure, const std::string& port, const std::string& device,
                        const std::string& detail);

// The group a user must join to open a device of this mode (permission bits)
// and group: empty when joining would not help, because the group may not
// read and write it or is root's. `name` may be empty for a group without one.
std::string GroupToJoin(unsigned mode, unsigned gid, const std::string& name);

// The program's message with the reason under it.
std::string WithReason(const std::string& message, const std::string& reason);
