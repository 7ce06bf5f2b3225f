/*
 * Reads files whole through POSIX calls, refusing anything but regular files and anything over a
 * byte limit. Failures come back as texts that name the file.
 */
#include "app/TextFile.h"

#include "lang/ProgramTexts.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Result<int, ReadError> OpenRegularFile(const std::string& fileName) {
    // Without O_NONBLOCK the open of a FIFO waits for a writer that may never come.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        // The flag tells a missing file apart from other failures to open.
        return ReadError{TextError(TextId::CannotOpen, {fileName}, SystemError(err)),
                         err == ENOENT};
    }
    struct stat st {};
    // A non-regular file, such as a FIFO or a device, is closed and refused before blocking mode
    // is turned back on for the reads.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadError{TextError(TextId::NotARegularFile, {fileName})};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

Result<std::string, ReadError> ReadRegularFile(const std::string& fileName, std::size_t maxBytes) {
    const auto opened = OpenRegularFile(fileName);
    if (!opened) {
        return opened.error();
    }
    const int fd = *opened;
    const auto tooLarge = [&] {
        ::close(fd);
        return ReadError{TextError(TextId::FileTooLarge, {fileName, std::to_string(maxBytes)})};
    };
    struct stat st {};
    // A failed fstat leaves st zeroed, so the size check passes and the buffer starts at one byte
    // and then grows.
    if (::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) > maxBytes) {
        return tooLarge();
    }
    // One byte more than the limit tells a file that grew while it was read.
    std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), maxBytes) + 1,
                      '\0');
    std::size_t total = 0;
    while (true) {
        if (total == bytes.size()) {
            // Example: maxBytes 100 and a 10-byte file give an 11-byte buffer. If the file keeps
            // growing, the buffer goes to 22, 44, 88 and then 101, and a full 101 bytes means the
            // file is too large.
            if (total > maxBytes) {
                return tooLarge();
            }
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + total, bytes.size() - total);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int err = errno;
            ::close(fd);
            return ReadError{TextError(TextId::CannotRead, {fileName}, SystemError(err))};
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(total);
    return bytes;
}

Result<std::string> ReadTextFile(const std::string& fileName, std::size_t maxBytes) {
    auto read = ReadRegularFile(fileName, maxBytes);
    if (!read) {
        return Error(read.error());
    }
    return std::move(read.value());
}
