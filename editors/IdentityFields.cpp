/*
 * Reads and writes the identity texts of the image: the serial number, the write time, the
 * password and the new password. Readers pass each byte through FilterChar, and the password
 * readers also trim the result. Writers pass typed UTF-8 text through ImageChars so that each
 * character becomes one image byte, then store it with SetText. Only StoreSerialNumber sets
 * Modified, and only when the model allows the serial number to be edited.
 */
#include "editors/IdentityFields.h"

#include "app/TALL.h"
#include "lang/ProgramTexts.h"
#include "radio/DateTimeCodec.h"
#include "radio/HexText.h"
#include "radio/RadioImage.h"

#include <cstdint>

namespace {

std::string Filtered(const RadioImageView& image, ImageRegion region) {
    std::string text;
    for (std::uint8_t b : image.Bytes(region))
        text += FilterChar(b);
    return text;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // For example, "  AB " gives "AB". An empty text, or one made only of spaces, gives an empty
    // result.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The image holds one byte per character. Whatever the user typed or pasted
// beyond printable ASCII becomes one space per character, so a multi-byte
// character can neither be cut in half nor shift the fields that follow.
std::string ImageChars(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A two-byte character gives a single space, because its lead byte (0xC0 or above) adds
        // the space and its continuation byte adds nothing. A control character such as a tab also
        // becomes a space.
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c < 0x80 || c >= 0xC0) {
            out += ' ';
        }
    }
    return out;
}

} // namespace

bool IdentityChar(char32_t ch) {
    return ch >= U' ' && ch <= U'~';
}

std::string SerialNumberText(const RadioImageView& image) {
    return Filtered(image, RadioImage::SerialNumber);
}

std::string WriteTimeText(const RadioImageView& image) {
    return BytesToDateTime(image.Field<RadioImageView::WriteTime>());
}

bool StoreSerialNumber(std::string_view text, TALL& all) {
    if (!all.SerialEditable)
        return false;
    RadioImage(all.Image).SetText(RadioImage::SerialNumber, ImageChars(text));
    all.Modified = true;
    return true;
}

std::string PasswordText(const RadioImageView& image) {
    return std::string(Trimmed(Filtered(image, RadioImage::Password)));
}

std::string NewPasswordText(const RadioImageView& image) {
    return std::string(Trimmed(Filtered(image, RadioImage::NewPassword)));
}

bool PasswordCharAllowed(char32_t c) {
    // A character is kept only if FilterChar returns it as the same single character, so that it
    // reads back unchanged.
    return c < 0x80 &&
           FilterChar(static_cast<std::uint8_t>(c)) == std::string(1, static_cast<char>(c));
}

Result<void> CheckPassword(std::string_view text) {
    for (const char c : text) {
        // The check works on UTF-8 bytes. Every byte of a multi-byte character is 0x80 or above
        // and fails, so the character error is reported before the length check runs.
        if (!PasswordCharAllowed(static_cast<unsigned char>(c))) {
            return TextError(TextId::PasswordChars);
        }
    }
    // After the loop above, bytes and characters are the same, so this size is a character count.
    if (text.size() > RadioImage::Password.Size) {
        return TextError(TextId::PasswordTooLong, {std::to_string(RadioImage::Password.Size)});
    }
    return {};
}

void StorePasswords(std::string_view password, std::string_view newPassword, TALL& all) {
    RadioImage image(all.Image);
    // Trimming happens after conversion, so a character that became a space at either end is
    // dropped too.
    image.SetText(RadioImage::Password, Trimmed(ImageChars(password)));
    if (all.NewPasswordEnabled)
        image.SetText(RadioImage::NewPassword, Trimmed(ImageChars(newPassword)));
}
