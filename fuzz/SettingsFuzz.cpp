// The settings file as a run uses it: read at start-up, the port upper-cased
// and a language chosen, written at exit. What was written reads back, the
// rest of the file stays as it was and the port pins are the same.

#include "app/TALL.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/IniOracle.h"
#include "lang/SysInfo.h"
#include "lang/TextCodec.h"
#include "link/PortDirectory.h"

KX40_FUZZ_TARGET(settings) {
    const std::string path = WriteFuzzFile("SysInfo.Ini", input);
    TALL all;
    all.AppDir = FuzzFolder();
    LoadSysInfo(all);
    FuzzCheck(IsValidUtf8(all.ComPort) && IsValidUtf8(all.LanguageName) &&
                  IsValidUtf8(all.HelpName),
              "a setting reads as text that is not UTF-8");
    const PortPins pins = ReadPortPins(OpenSysInfo(all.AppDir));

    TALL run = all;
    run.ComPort = CheckStoredPort(all.ComPort, {});
    run.LanguageIndex = static_cast<std::int32_t>(input.size() % 3) - 1;
    const auto saved = SaveSysInfo(run);
    FuzzCheck(saved.has_value(), [&] {
        return "the settings were not saved: " + (saved ? std::string() : saved.error().Reason);
    });
    const std::string after = ReadFuzzFile(path);
    CheckWrites(input, after,
                {{"SysInfo", "Com", run.ComPort},
                 {"SysInfo", "DefaultLanguage", std::to_string(run.LanguageIndex)},
                 {"SysInfo", "PicID", std::to_string(std::int64_t(run.PicId) - 1)}});

    TALL again;
    again.AppDir = FuzzFolder();
    LoadSysInfo(again);
    FuzzCheck(again.ComPort == run.ComPort, [&] {
        return "the port reads back as " + Printable(again.ComPort) + " after " +
               Printable(run.ComPort);
    });
    FuzzCheck(again.LanguageIndex == run.LanguageIndex && again.PicId == run.PicId &&
                  again.HelpName == run.HelpName,
              "a setting reads back otherwise");
    const PortPins pinsAfter = ReadPortPins(OpenSysInfo(all.AppDir));
    FuzzCheck(pinsAfter.Pins == pins.Pins && pinsAfter.Problems == pins.Problems,
              "the port pins changed");
}
