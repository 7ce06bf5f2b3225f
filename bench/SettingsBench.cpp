// Start-up and exit with settings and language files of 4 MiB (the largest the
// program reads) in the shapes that cost the most per byte: the time and the
// memory beyond the program's own for reading them at start, translating a
// form and writing the settings at exit. Target: memory within a few times the
// files' size, time well under a second.
//
//     build/bench/bench_settings

#include "app/Maindb.h"
#include "lang/FormTexts.h"
#include "lang/IniFile.h"
#include "lang/SysInfo.h"

#include "TempDir.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A /proc/self/status figure in KiB.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::stol(line.substr(std::string_view(field).size()));
        }
    }
    return -1;
}

// Fills a file up to the size limit with one line over and over.
std::string Repeated(std::string_view head, std::string_view line) {
    std::string text(head);
    while (text.size() + line.size() <= IniFile::MaxFileSize) {
        text += line;
    }
    return text;
}

// Runs in a fresh process: its memory beyond the program's own is the figure.
int Measure(const std::string& dir, const char* shape) {
    const long before = StatusKiB("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    {
        TfMaindb db(dir);
        db.All.LanguageIndex = 1;
        const TFormTexts texts(dir, "English", "fMainFrm");
        (void)texts.Caption("fMainFrm", "KX-40");
        (void)SaveSysInfo(db.All);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double files = double(std::filesystem::file_size(dir + "SysInfo.Ini") +
                                std::filesystem::file_size(dir + "English.Ini")) /
                         (1 << 20);
    const double extra = double(StatusKiB("VmHWM:") - before) / 1024;
    std::printf("%-15s %5.1f MiB of files  %6.3f s  %6.1f MiB more memory  (%.1f x)\n", shape,
                files, seconds, extra, extra / files);
    return 0;
}

void Run(const char* shape, const std::string& settings, const std::string& language) {
    TempDir dir;
    dir.Write("SysInfo.Ini", "[SysInfo]\nLanguage=English|Chinese\nDefaultLanguage=0\n" + settings);
    dir.Write("English.Ini", language);
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/proc/self/exe", "bench_settings", "--measure", dir.Dir().c_str(), shape, nullptr);
        ::_exit(1);
    }
    ::waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--measure") {
        return Measure(argv[2], argv[3]);
    }
    Run("empty lines", Repeated("", "\n"), Repeated("", "\n"));
    Run("keys", Repeated("[SysInfo]\n", "k=v\n"), Repeated("[fMainFrm]\n", "k=v\n"));
    Run("sections", Repeated("", "[s]\n"), Repeated("", "[s]\n"));
    Run("GBK keys", Repeated("[SysInfo]\n", "k=\xD6\xD0\n"),
        Repeated("[fMainFrm]\n", "k=\xD6\xD0\n"));
    Run("ordinary files", "", "[fMainFrm]\nfMainFrm.Caption=KX-40\n");
    return 0;
}
