#include "link/PortOpenError.h"

std::string PortFailureReason(PortFailure failure, const std::string& port,
                              const std::string& device, const std::string& detail) {
    const std::string where = port + " (" + device + ")";
    switch (failure) {
    case PortFailure::NotAPort:
        return detail;
    case PortFailure::NoDevice:
        return "No serial device is known as " + port +
               ". Connect the programming cable, or pin a device in the [Ports] section of "
               "SysInfo.Ini, for example " +
               port + "=/dev/ttyUSB0.";
    case PortFailure::Missing:
        return where + " is not there. Check that the programming cable is plugged in.";
    case PortFailure::PermissionDenied:
        if (detail.empty())
            return "Permission denied for " + where +
                   ". No group may use this device, so joining one does not help: it needs "
                   "a udev rule (see \"Serial port access\" in the README).";
        return "Permission denied for " + where +
               ". Serial ports belong to a group, usually \"dialout\" (here \"" + detail +
               "\"): add your user to it with \"sudo usermod -aG " + detail +
               " $USER\", then log out and in again.";
    case PortFailure::InUse:
        return where + " is in use by another program.";
    case PortFailure::Other:
        break;
    }
    return where + ": " + detail;
}

std::string GroupToJoin(unsigned mode, unsigned gid, const std::string& name) {
    constexpr unsigned GroupReadWrite = 060;
    if (gid == 0 || (mode & GroupReadWrite) != GroupReadWrite)
        return {};
    return name.empty() ? std::to_string(gid) : name;
}

std::string WithReason(const std::string& message, const std::string& reason) {
    return reason.empty() ? message : message + "\n\n" + reason;
}
