/*
 * Turns a port-open failure into a translatable error, and decides from a device's mode and group
 * whether joining that group would give access.
 */
#include "link/PortOpenError.h"

#include "lang/ProgramTexts.h"

Error PortFailureReason(PortFailure failure, const std::string& port, const std::string& device,
                        const std::string& detail) {
    switch (failure) {
    case PortFailure::NoDevice:
        return TextError(TextId::PortNoDevice, {port});
    case PortFailure::Missing:
        return TextError(TextId::PortMissing, {port, device});
    case PortFailure::PermissionDenied:
        // With no group to suggest, the text without the join advice is used.
        if (detail.empty())
            return TextError(TextId::PortNoGroup, {port, device});
        return TextError(TextId::PortJoinGroup, {port, device, detail});
    case PortFailure::InUse:
        return TextError(TextId::PortInUse, {port, device});
    case PortFailure::Other:
        break;
    }
    return TextError(TextId::PortOther, {port, device, detail});
}

std::string GroupToJoin(unsigned mode, unsigned gid, const std::string& name) {
    constexpr unsigned GroupReadWrite = 060;
    // Octal 060 is the group read and write bits. Group id 0, or a group that cannot both read and
    // write, gives no group to suggest.
    if (gid == 0 || (mode & GroupReadWrite) != GroupReadWrite)
        return {};
    // Without a group name, the numeric id is offered.
    return name.empty() ? std::to_string(gid) : name;
}

std::string WithReason(const std::string& message, const std::string& reason) {
    // An empty reason leaves the message without the blank line.
    return reason.empty() ? message : message + "\n\n" + reason;
}
