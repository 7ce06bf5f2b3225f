/*
 * Builds the shared data module on first call, in its own folder inside the fuzz folder; a failed
 * start-up ends the run through FuzzFail.
 */
#include "fuzz/FuzzProgram.h"

#include "app/Maindb.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzTarget.h"

#include <filesystem>

TfMaindb& FuzzProgram() {
    static TfMaindb& db = []() -> TfMaindb& {
        const std::string dir = FuzzFolder() + "program/";
        std::filesystem::create_directory(dir);
        auto* made = new TfMaindb(dir);
        if (!made->CompleteStartup(FuzzNow)) {
            FuzzFail("the program does not start");
        }
        return *made;
    }();
    return db;
}
