/*
 * Saves and loads the data file, a 16-byte header followed by the file body of the image. Saving
 * turns the band edges into six digits, builds the header, places header and body in one buffer
 * and writes it atomically. Loading reads up to DataFileSize bytes and checks the header's model
 * and band digits. It then assembles the new image in a copy and lets ApplyModel accept the band
 * code, and only then replaces all.Image and sanitises it. Both clear Modified only when they
 * succeed.
 */
#include "radio/DataFile.h"

#include "app/AtomicFile.h"
#include "app/TALL.h"
#include "app/TextFile.h"
#include "lang/ProgramTexts.h"
#include "radio/Catalogue.h"
#include "radio/FileHeader.h"
#include "radio/MacList.h"
#include "radio/NumberText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <span>

#include <unistd.h>

namespace {

using FileBytes = std::array<std::uint8_t, DataFileSize>;

constexpr std::size_t HeaderToPassword = 8; // header bytes an open copies into image 0..7
constexpr int MaxBandEdge = 999;            // three digits per edge in the header

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    // Takes ownership of the descriptor; copying is deleted so that it is closed exactly once, and
    // a negative value is never closed.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int Get() const { return fd_; }

private:
    int fd_;
};

// Reads up to the size of `buffer`; the count read, or -1 with errno set.
ssize_t ReadUpTo(int fd, std::span<std::uint8_t> buffer) {
    std::size_t total = 0;
    // A read may return fewer bytes than asked, so this loops. EINTR retries, and 0 (end of file)
    // stops early, so a short file yields a count below the buffer size rather than an error.
    while (total < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + total, buffer.size() - total);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(total);
}

// Rounds each edge to whole MHz and writes both as three digits: 136.4 and 174.0 give "136174".
// The negated test also refuses NaN, because every comparison with NaN is false.
Result<std::string> BandDigits(const TALL& all) {
    const double low = std::round(all.BandLow);
    const double high = std::round(all.BandHigh);
    if (!(low >= 0 && low <= MaxBandEdge && high >= 0 && high <= MaxBandEdge)) {
        return TextError(TextId::BandNotStorable, {all.BandText});
    }
    return ZeroPadded(static_cast<unsigned>(low), 3) + ZeroPadded(static_cast<unsigned>(high), 3);
}

} // namespace

Result<void> SaveDataFile(TALL& all, const std::string& fileName, const DateTimeBytes& now) {
    // An empty name is refused before anything is built or written.
    if (fileName.empty()) {
        return TextError(TextId::NoFileName);
    }
    const auto band = BandDigits(all);
    if (!band) {
        return band.error();
    }
    // The model text starts with "P", which the load strips again; only the first six date bytes
    // are used, so seconds are dropped.
    const auto header =
        BuildFileHeader("P" + all.ModelCode, *band, BytesToDateMinute(std::span(now).first<6>()));
    if (!header) {
        return header.error();
    }
    FileBytes file{};
    const auto body = std::span<const std::uint8_t>(all.Image).subspan(RadioImage::FileBody.Offset,
                                                                       RadioImage::FileBody.Size);
    // The first copy returns the position after the header, where the body continues, so the
    // buffer is header then body.
    std::ranges::copy(body, std::ranges::copy(*header, file.begin()).out);
    if (auto written = WriteFileAtomic(
            fileName, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
        !written) {
        return written;
    }
    // Cleared only after the write succeeded; a failed save returns above with Modified unchanged.
    all.Modified = false;
    return {};
}

Result<void, LoadError> LoadDataFile(TALL& all, const TMacList& models, const TFrqList& bands,
                                     const std::string& fileName) {
    FileBytes file{};
    const auto opened = OpenRegularFile(fileName);
    if (!opened) {
        return LoadError{false, opened.error()};
    }
    FileDescriptor fd(*opened);
    // A short file is not a read error here; its length is checked next, and only the bytes read
    // are used below.
    const ssize_t size = ReadUpTo(fd.Get(), file);
    if (size < 0) {
        return LoadError{false, TextError(TextId::CannotRead, {fileName}, SystemError(errno))};
    }
    const auto length = static_cast<std::size_t>(size);
    // Too short to name a model, so it is reported as an unknown model.
    if (length < FileHeaderSize) {
        return LoadError{true, TextError(TextId::FileTooShort, {fileName})};
    }

    const TFileHeader header = ParseFileHeader(std::span(file).first<FileHeaderSize>());
    // Drops the leading character written as "P" on save and trims spaces at both ends. An
    // all-blank text becomes empty, because npos + 1 wraps to 0.
    std::string code = header.ModelText.substr(1);
    code.erase(code.find_last_not_of(' ') + 1);
    code.erase(0, code.find_first_not_of(' '));
    if (models.FindByCode(code) == nullptr) {
        return LoadError{true, TextError(TextId::FileForeignModel, {fileName})};
    }
    // The band bytes come back as hex pairs, so a damaged byte such as FF shows as letters and
    // fails the digits-only check on either half.
    if (!ParseDigits(header.BandDigits.substr(0, 3)) || !ParseDigits(header.BandDigits.substr(3))) {
        return LoadError{false, TextError(TextId::FileDamaged, {fileName, header.BandDigits})};
    }

    // Build the new image aside, so that a refusal below leaves everything as it was.
    ImageBytes image = all.Image;
    // Only the first HeaderToPassword bytes of the header reach the image; the band digits and
    // date stay in the header.
    std::copy_n(file.begin(), HeaderToPassword, image.begin());
    // The body fills the image only as far as the file reaches; image bytes beyond it keep their
    // current values, and a header-only file copies no body at all.
    std::copy(file.begin() + FileHeaderSize, file.begin() + static_cast<std::ptrdiff_t>(length),
              image.begin() + static_cast<std::ptrdiff_t>(RadioImage::FileBody.Offset));

    // The band code is taken from the new image, not from the header's band digits; a refusal
    // returns before all.Image is replaced.
    if (auto applied = ApplyModel(all, models, bands, image[RadioImage::IdentBandCode], true);
        !applied) {
        return LoadError{true, TextError(TextId::FileBandRefused, {fileName}, applied.error())};
    }
    all.Image = image;
    // SanitizeImage also rewrites IdentBandCode from all.BandText, so it must follow the
    // assignment of the new image.
    SanitizeImage(all, bands);
    all.FileDate = header.DateText;
    all.Modified = false;
    return {};
}
