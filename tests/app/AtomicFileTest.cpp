/*
 * Tests `WriteFileAtomic` against the file system on Linux. The cases cover: replacing content
 * while keeping permissions, following symbolic links, leaving the target untouched on failure,
 * writing FIFOs, descriptors and devices directly, removing leftover temporary files, rewriting in
 * place when the folder takes no new file, and a full disk. Cases that change user or mount a file
 * system run in a forked child, through `InChild`, so the test process itself is unchanged; the
 * cases that need root skip themselves otherwise.
 */
#include "app/AtomicFile.h"

#include "TempDir.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Used as both the user and group ID of an unprivileged account once a child drops root.
constexpr uid_t Nobody = 65534;

void WriteAt(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadAt(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts every directory entry, hidden ones included, so that a leftover temporary file would show
// up in the count.
std::size_t FileCount(const TempDir& tmp) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(tmp.Dir()), fs::directory_iterator()));
}

// Runs `body` in a child process, as the user nobody when `asNobody`, after
// `prepare` (run as root); the child's exit code says whether it held.
bool InChild(const std::function<bool()>& prepare, bool asNobody,
             const std::function<bool()>& body) {
    // In the child, `prepare` runs with the parent's rights, and the group is dropped before the
    // user, since an unprivileged process can no longer change its group. `_exit` skips the
    // parent's exit handlers and test teardown; a child that dies by a signal counts as a failure.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool ok =
            prepare() && (!asNobody || (::setgid(Nobody) == 0 && ::setuid(Nobody) == 0)) && body();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A tmpfs of a few pages at `dir`, seen by this process only.
bool MountTinyDisk(const std::string& dir) {
    // The new mount namespace, with / made recursively private, keeps the 16 KiB tmpfs from being
    // seen outside this process.
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16k,mode=0755") == 0;
}

TEST(AtomicFile, ReplacesContentAndKeepsPermissions) {
    TempDir tmp;
    tmp.Write("a.dat", "old content");
    ::chmod(tmp.Path("a.dat").c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomic(tmp.Path("a.dat"), "new").has_value());
    EXPECT_EQ(tmp.Read("a.dat"), "new");
    EXPECT_EQ(fs::status(tmp.Path("a.dat")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FileCount(tmp), 1u);
}

// The relative chain leads relative.ini to link.ini and then to real.ini; the dangling link's
// target is created inside sub. Every link must still be a link afterwards, and a link loop must
// fail with a reason that mentions symbolic links.
TEST(AtomicFile, SymbolicLinksAreFollowedAndKept) {
    TempDir tmp;
    tmp.Write("real.ini", "old");
    fs::create_symlink(tmp.Path("real.ini"), tmp.Path("link.ini"));
    fs::create_symlink("link.ini", tmp.Path("relative.ini")); // a chain, relative
    fs::create_symlink("sub/new.dat", tmp.Path("dangling.dat"));
    fs::create_directory(tmp.Path("sub"));
    ASSERT_TRUE(WriteFileAtomic(tmp.Path("relative.ini"), "new").has_value());
    EXPECT_EQ(tmp.Read("real.ini"), "new");
    ASSERT_TRUE(WriteFileAtomic(tmp.Path("dangling.dat"), "made").has_value());
    EXPECT_EQ(tmp.Read("sub/new.dat"), "made");
    for (const char* link : {"link.ini", "relative.ini", "dangling.dat"}) {
        EXPECT_TRUE(fs::is_symlink(tmp.Path(link))) << link;
    }

    fs::create_symlink("loop.b", tmp.Path("loop.a"));
    fs::create_symlink("loop.a", tmp.Path("loop.b"));
    const auto loop = WriteFileAtomic(tmp.Path("loop.a"), "x");
    ASSERT_FALSE(loop.has_value());
    EXPECT_NE(loop.error().Reason.find("symbolic links"), std::string::npos) << loop.error().Reason;
    EXPECT_TRUE(fs::is_symlink(tmp.Path("loop.a")));
}

TEST(AtomicFile, FailureLeavesTheTargetAndNoTemporaryFile) {
    TempDir tmp;
    tmp.Write("busy/inside", "keep");
    // The target is a non-empty directory: the write fails, the error names the path, and the
    // count of 1 shows that no temporary file was left beside it.
    const auto result = WriteFileAtomic(tmp.Path("busy"), "new");
    ASSERT_FALSE(result.has_value());
    EXPECT_NE(result.error().Reason.find("busy"), std::string::npos);
    EXPECT_EQ(tmp.Read("busy/inside"), "keep");
    EXPECT_EQ(FileCount(tmp), 1u);
}

TEST(AtomicFile, FifoAndDescriptorsAreWrittenDirectly) {
    TempDir tmp;
    ASSERT_EQ(::mkfifo(tmp.Path("fifo").c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the reader runs on another
    // thread first.
    auto reader = std::async(std::launch::async, [&] { return tmp.Read("fifo"); });
    ASSERT_TRUE(WriteFileAtomic(tmp.Path("fifo"), "through the fifo").has_value());
    EXPECT_EQ(reader.get(), "through the fifo");
    EXPECT_TRUE(fs::is_fifo(tmp.Path("fifo")));

    // /dev/stdout of a program whose output goes into a pipe.
    for (const std::string dir : {"/proc/self/fd/", "/dev/fd/"}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        ASSERT_TRUE(WriteFileAtomic(dir + std::to_string(fds[1]), "piped").has_value()) << dir;
        ::close(fds[1]);
        char buf[16] = {};
        EXPECT_EQ(::read(fds[0], buf, sizeof buf), 5) << dir;
        EXPECT_STREQ(buf, "piped");
        ::close(fds[0]);
    }
    EXPECT_EQ(FileCount(tmp), 1u);
}

TEST(AtomicFile, DevicesAreWrittenDirectlyAndTheirErrorsReported) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making device nodes needs root";
    }
    TempDir tmp;
    // Character devices 1,3 and 1,7 are the Linux null and full devices; writing to the full
    // device fails with ENOSPC, whose message contains "No space".
    ASSERT_EQ(::mknod(tmp.Path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(tmp.Path("full").c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0);
    fs::create_symlink("null", tmp.Path("to-null"));
    EXPECT_TRUE(WriteFileAtomic(tmp.Path("null"), "gone").has_value());
    EXPECT_TRUE(WriteFileAtomic(tmp.Path("to-null"), "gone").has_value());
    const auto full = WriteFileAtomic(tmp.Path("full"), "no room");
    ASSERT_FALSE(full.has_value());
    EXPECT_NE(full.error().Reason.find("No space"), std::string::npos) << full.error().Reason;
    EXPECT_TRUE(fs::is_character_file(tmp.Path("null")));
    EXPECT_TRUE(fs::is_character_file(tmp.Path("full")));
    EXPECT_EQ(FileCount(tmp), 3u);
}

TEST(AtomicFile, TemporaryFilesAreHiddenAndLeftoversOfKilledSavesRemoved) {
    TempDir tmp;
    tmp.Write("a.dat", "old");
    tmp.Write(".a.dat.kx40-save-Ab12Cd", "killed save");
    tmp.Write(".a.dat.kx40-save-Ef34Gh", "save in progress");
    tmp.Write(".b.dat.kx40-save-Ij56Kl", "another file's");
    // A leftover that is held under an exclusive `flock` counts as a save still in progress and
    // must stay; an unlocked one of the same file is removed, and one belonging to another file is
    // not touched.
    const int busy = ::open(tmp.Path(".a.dat.kx40-save-Ef34Gh").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    ASSERT_TRUE(WriteFileAtomic(tmp.Path("a.dat"), "new").has_value());
    ::close(busy);
    EXPECT_EQ(tmp.Read("a.dat"), "new");
    EXPECT_FALSE(fs::exists(tmp.Path(".a.dat.kx40-save-Ab12Cd")));
    EXPECT_TRUE(fs::exists(tmp.Path(".a.dat.kx40-save-Ef34Gh")));
    EXPECT_TRUE(fs::exists(tmp.Path(".b.dat.kx40-save-Ij56Kl")));
    EXPECT_EQ(FileCount(tmp), 3u);
}

TEST(AtomicFile, FolderWithoutRoomForANewFileRewritesTheFileInPlace) {
    TempDir tmp;
    tmp.Write("a.dat", "old content");
    ::chmod(tmp.Dir().c_str(), 0755);
    // The `chown` is expected to succeed only as root. Root bypasses folder permissions, so as
    // root the write runs as nobody, who owns the file but cannot create files in the 0755 folder;
    // otherwise the folder is made 0555. It is made 0755 again afterwards so that it can be
    // cleaned up.
    ASSERT_EQ(::chown(tmp.Path("a.dat").c_str(), Nobody, Nobody), ::geteuid() == 0 ? 0 : -1);
    const bool asNobody = ::geteuid() == 0; // root may create files in any folder
    if (!asNobody) {
        ::chmod(tmp.Dir().c_str(), 0555);
    }
    EXPECT_TRUE(InChild([] { return true; }, asNobody,
                        [&] { return WriteFileAtomic(tmp.Path("a.dat"), "new").has_value(); }));
    ::chmod(tmp.Dir().c_str(), 0755);
    EXPECT_EQ(tmp.Read("a.dat"), "new");
    EXPECT_EQ(FileCount(tmp), 1u);
}

TEST(AtomicFile, FullDiskKeepsTheOldFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small disk needs root";
    }
    TempDir tmp;
    ::chmod(tmp.Dir().c_str(), 0755);
    const std::string disk = tmp.Path("disk");
    fs::create_directory(disk);
    // 64 KiB cannot fit on the 16 KiB disk. The replacing case runs as root; the in-place case
    // runs as nobody, who owns the file but cannot create files in the root-owned tmpfs, which has
    // mode 0755.
    const std::string big(64 * 1024, 'x');
    // Replaced through a temporary file, and rewritten in place where the
    // folder takes no new file: either way the old bytes stay.
    for (const bool inPlace : {false, true}) {
        const auto prepare = [&] {
            if (!MountTinyDisk(disk)) {
                return false;
            }
            WriteAt(disk + "/a.dat", "old content");
            return !inPlace || ::chown((disk + "/a.dat").c_str(), Nobody, Nobody) == 0;
        };
        EXPECT_TRUE(InChild(prepare, inPlace, [&] {
            const auto written = WriteFileAtomic(disk + "/a.dat", big);
            return !written.has_value() &&
                   written.error().Reason.find("No space") != std::string::npos &&
                   ReadAt(disk + "/a.dat") == "old content" &&
                   std::distance(fs::directory_iterator(disk), fs::directory_iterator()) == 1;
        })) << (inPlace ? "in place" : "replaced");
    }
}

} // namespace
