/*
 * Builds, on the first call, a table that maps each language-file section name to a factory, and
 * each factory makes that window on a data module the caller passes in. Windows that take a serial
 * link and a scheduler all get the same loopback link and virtual scheduler. These are function
 * statics driven by one virtual clock, so they are made on first use and live for the rest of the
 * program. The editor windows get a host that does nothing. Each factory call builds a new window,
 * and the caller owns it through the returned unique_ptr.
 */
#include "LanguageWindows.h"

#include "app/CsvPreview.h"
#include "app/EditorHost.h"
#include "app/FrmAbout.h"
#include "app/MainFrm.h"
#include "app/Maindb.h"
#include "app/SystemDesktop.h"
#include "editors/BFunSet.h"
#include "editors/BInfoEdit.h"
#include "editors/ChInfo.h"
#include "editors/EmbeddedMessage.h"
#include "editors/InfoMsg.h"
#include "editors/PassWord.h"
#include "editors/ToneOption.h"
#include "lang/SetLanguage.h"
#include "link/ReadRadio.h"
#include "link/SetPort.h"
#include "link/TestFrequency.h"
#include "link/TestFrm.h"
#include "link/VerifyRadio.h"
#include "link/WriteRadio.h"
#include "radio/Model.h"
#include "sim/LoopbackLink.h"
#include "sim/VirtualScheduler.h"

namespace {

// A port and a clock for the radio dialogs, which never go on line here.
VirtualClock& IdleClock() {
    static VirtualClock clock;
    return clock;
}
SerialLink& IdleLink() {
    // The link is built on IdleClock, so it and the scheduler run on one clock; the clock static
    // is made first because it is the argument here.
    static LoopbackLink link(IdleClock());
    return link;
}
Scheduler& IdleScheduler() {
    // Same clock as IdleLink, so time the scheduler advances is the time the link sees.
    static VirtualScheduler scheduler(IdleClock());
    return scheduler;
}

// Nothing the editor windows do here needs their host.
NoEditorHost idleHost;

} // namespace

const std::map<std::string, WindowFactory>& LanguageWindows() {
    // A function-local static const map is built once on the first call, and every later call
    // returns that same map.
    static const std::map<std::string, WindowFactory> windows{
        {"fSetLanguage", [](TfMaindb& db) { return std::make_unique<TfSetLanguage>(db); }},
        {"fReadRadio",
         [](TfMaindb& db) {
             return std::make_unique<TfReadRadio>(db, IdleLink(), IdleScheduler());
         }},
        {"fWriteRadio",
         [](TfMaindb& db) {
             // The last argument supplies date-time bytes to the writer; here each call hands back
             // a value-initialised DateTimeBytes.
             return std::make_unique<TfWriteRadio>(db, IdleLink(), IdleScheduler(),
                                                   [] { return DateTimeBytes{}; });
         }},
        {"fVerifyRadio",
         [](TfMaindb& db) {
             return std::make_unique<TfVerifyRadio>(db, IdleLink(), IdleScheduler());
         }},
        {"fSetPort",
         [](TfMaindb& db) {
             // The port dialog gets only db.All, an empty PortDirectory and a predicate that
             // answers false for every device name.
             return std::make_unique<TfSetPort>(db.All, PortDirectory({}, {}),
                                                [](const std::string&) { return false; });
         }},
        {"fBFunSet", [](TfMaindb& db) { return std::make_unique<TfBFunSet>(db); }},
        {"fInfoMsg", [](TfMaindb& db) { return std::make_unique<TfInfoMsg>(db); }},
        {"fPassWord", [](TfMaindb& db) { return std::make_unique<TfPassWord>(db); }},
        {"fEmbeddedMessage",
         [](TfMaindb& db) { return std::make_unique<TfEmbeddedMessage>(db.All); }},
        {"fMainFrm",
         [](TfMaindb& db) {
             // The main window gets an empty TfWindows and owns a new SystemDesktop through the
             // unique_ptr.
             return std::make_unique<TfMainFrm>(db, TfWindows{}, std::make_unique<SystemDesktop>());
         }},
        {"fFrmAbout", [](TfMaindb& db) { return std::make_unique<TfFrmAbout>(db, nullptr); }},
        {"fModel", [](TfMaindb& db) { return std::make_unique<TfModel>(db, nullptr); }},
        {"fChInfo", [](TfMaindb& db) { return std::make_unique<TfChInfo>(db, idleHost); }},
        {"fBInfoEdit", [](TfMaindb& db) { return std::make_unique<TfBInfoEdit>(db, idleHost); }},
        {"fToneOption", [](TfMaindb& db) { return std::make_unique<TfToneOption>(db); }},
        {"fTestFrm",
         [](TfMaindb& db) { return std::make_unique<TfTestFrm>(db, IdleLink(), IdleScheduler()); }},
        {"fTestFrequency", [](TfMaindb& db) { return std::make_unique<TfTestFrequency>(db); }},
        {"fCsvPreview", [](TfMaindb& db) { return std::make_unique<TfCsvPreview>(db, ""); }},
    };
    // A reference to the static map, valid for the rest of the program.
    return windows;
}
