#pragma once

#include "app/Maindb.h"
#include "link/QtScheduler.h"
#include "link/QtSerialLink.h"
#include "link/SystemPorts.h"

#include <utility>

class QWidget;

// Shows a radio dialog modally on the serial port the settings name, with the
// event loop's timers, and gives back `outcome(dialog)` once it has closed.
// `extra` goes to the dialog's constructor between the scheduler and the parent.
template <typename Dialog, typename Outcome, typename... Extra>
bool ExecOnProgramPort(TfMaindb& db, QWidget* parent, Outcome outcome, Extra&&... extra) {
    QtSerialLink link(CurrentPortDirectory(db.All));
    QtScheduler scheduler;
    Dialog dialog(db, link, scheduler, std::forward<Extra>(extra)..., parent);
    dialog.exec();
    return outcome(dialog);
}
