#include "app/AtomicFile.h"

#include "app/TextFile.h"
#include "lang/ProgramTexts.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it reports a loop.
constexpr int MaxLinks = 40;
// Keeps the temporary name within the 255 bytes a file name may have.
constexpr std::size_t MaxBaseInTempName = 200;
// The old bytes of a file rewritten in place are held in memory.
constexpr std::size_t MaxInPlaceSize = 64 * 1024 * 1024;

Error WriteError(const std::string& path, int err) {
    return TextError(TextId::CannotWrite, {path}, SystemError(err));
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Get() const { return fd_; }
    // Closes now; errno of a failed close, or 0.
    int Close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int fd_;
};

std::string DirOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string BaseOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The start of the names of the temporary files of a save of `path`.
std::string TempPrefix(const std::string& path) {
    return "." + BaseOf(path).substr(0, MaxBaseInTempName) + ".kx40-save-";
}

// Calls `writeSome` with what is left until all of `bytes` is written; false
// with errno set when a write fails or writes nothing.
template <typename WriteSome> bool WriteEvery(std::string_view bytes, WriteSome writeSome) {
    while (!bytes.empty()) {
        const ssize_t n = writeSome(bytes);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
    return WriteEvery(bytes, [fd, &offset](std::string_view rest) {
        const ssize_t n = ::pwrite(fd, rest.data(), rest.size(), offset);
        offset += std::max<ssize_t>(n, 0);
        return n;
    });
}

bool WriteAll(int fd, std::string_view bytes) {
    return WriteEvery(
        bytes, [fd](std::string_view rest) { return ::write(fd, rest.data(), rest.size()); });
}

// The descriptors of /proc (and /dev/stdout, /dev/fd/N that lead there) name
// open files that may be pipes or terminals; their link text is no path.
bool InProc(const std::string& path) {
    char buf[PATH_MAX];
    const char* real = ::realpath(DirOf(path).c_str(), buf);
    return real != nullptr &&
           (std::strcmp(real, "/proc") == 0 || std::strncmp(real, "/proc/", 6) == 0);
}

struct Target {
    enum Kind { Replace, Direct } kind;
    std::string path;
};

// Where the bytes go: the file at the end of the links, replaced, or the
// device, FIFO or descriptor, written directly.
Result<Target> ResolveTarget(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        if (InProc(current)) {
            return Target{Target::Direct, path};
        }
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                return Target{Target::Replace, current};
            }
            return WriteError(path, errno);
        }
        if (S_ISDIR(st.st_mode)) {
            return WriteError(path, EISDIR);
        }
        if (!S_ISLNK(st.st_mode)) {
            return Target{S_ISREG(st.st_mode) ? Target::Replace : Target::Direct, current};
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0) {
            return WriteError(path, errno);
        }
        link.resize(static_cast<std::size_t>(n));
        current = link.starts_with('/') ? link : DirOf(current) + "/" + link;
    }
    return WriteError(path, ELOOP);
}

Result<void> WriteDirect(const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        return WriteError(path, errno);
    }
    int err = 0;
    if (!WriteAll(fd.Get(), bytes)) {
        err = errno;
    }
    // A pipe or a terminal cannot be synced; a file behind a descriptor can.
    struct stat st {};
    if (err == 0 && ::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd.Get()) != 0) {
        err = errno;
    }
    if (const int closed = fd.Close(); err == 0) {
        err = closed;
    }
    if (err != 0) {
        return WriteError(path, err);
    }
    return {};
}

// A new file gets the permissions an ordinary create would give it; a replaced
// file keeps its own.
mode_t TargetMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Removes the temporary files of earlier saves of `path` that were cut short.
// A save in progress holds a lock on its temporary file, so a file that can be
// locked belongs to no running save.
void RemoveLeftovers(const std::string& path) {
    const std::string dir = DirOf(path);
    const std::string prefix = TempPrefix(path);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) {
            continue;
        }
        Descriptor fd(
            ::openat(::dirfd(d), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.Get() >= 0 && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(::dirfd(d), entry->d_name, 0);
        }
    }
    ::closedir(d);
}

// The folder takes no new file: the file is rewritten where it is, and its old
// bytes are put back when that fails.
Result<void> RewriteInPlace(const std::string& path, std::string_view bytes, const Error& why) {
    const auto old = ReadRegularFile(path, MaxInPlaceSize);
    if (!old) {
        return why;
    }
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.Get() < 0) {
        return why;
    }
    if (WriteAllAt(fd.Get(), bytes, 0) &&
        ::ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd.Get()) == 0 &&
        fd.Close() == 0) {
        return {};
    }
    const int err = errno;
    if (fd.Get() >= 0) {
        WriteAllAt(fd.Get(), *old, 0);
        (void)::ftruncate(fd.Get(), static_cast<off_t>(old->size()));
        ::fsync(fd.Get());
    }
    return WriteError(path, err);
}

Result<void> Replace(const std::string& target, std::string_view bytes) {
    RemoveLeftovers(target);
    std::string temp = DirOf(target) + "/" + TempPrefix(target) + "XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        const int err = errno;
        Error why = TextError(TextId::CannotCreateNextTo, {target}, SystemError(err));
        if (err == EACCES || err == EPERM) {
            return RewriteInPlace(target, bytes, why);
        }
        return why;
    }
    ::flock(fd.Get(), LOCK_EX);
    int err = 0;
    if (::fchmod(fd.Get(), TargetMode(target)) != 0 || !WriteAll(fd.Get(), bytes) ||
        ::fsync(fd.Get()) != 0) {
        err = errno;
    }
    // Renamed while still locked, so that no other save takes it for a leftover.
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
    }
    if (const int closed = fd.Close(); err == 0) {
        err = closed;
    }
    if (err == 0) {
        return {};
    }
    ::unlink(temp.c_str());
    return WriteError(target, err);
}

} // namespace

Result<void> WriteFileAtomic(const std::string& path, std::string_view bytes) {
    const auto target = ResolveTarget(path);
    if (!target) {
        return target.error();
    }
    return target->kind == Target::Direct ? WriteDirect(target->path, bytes)
                                          : Replace(target->path, bytes);
}
