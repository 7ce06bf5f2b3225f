#pragma once

#include "radio/Result.h"

#include <string>
#include <string_view>

class RadioImageView;
struct TALL;

// The identity texts the radio information and password windows show and
// edit. A text field shows letters and digits as they are and every other
// byte as a space, so a blank field (all 0xFF) shows as spaces.

// The characters the serial number and password fields take: one image byte
// each, printable ASCII. Anything else would be stored as a space while the
// field still showed it.
bool IdentityChar(char32_t ch);

std::string SerialNumberText(const RadioImageView& image);
// "yyyy-MM-dd HH:mm:ss"; a blank record gives 65535-255-255 255:255:255.
std::string WriteTimeText(const RadioImageView& image);

// Writes the serial number, padded with spaces and cut to its 16 characters,
// and sets Modified. Does nothing and returns false unless the model lets the
// serial number be edited.
bool StoreSerialNumber(std::string_view text, TALL& all);

// The password fields as the password window shows them: filtered and trimmed.
std::string PasswordText(const RadioImageView& image);
std::string NewPasswordText(const RadioImageView& image);

// The characters a password keeps as they are: letters, digits and the space.
// Any other would be shown, and read back, as a space.
bool PasswordCharAllowed(char32_t c);
// Why a typed (UTF-8) password cannot be stored as it is: a character other
// than those above, or more than 8 characters. Nothing when it can.
Result<void> CheckPassword(std::string_view text);

// Writes the password and, only while the new password is enabled, the new
// password; both trimmed and padded with spaces. Modified is left alone: the
// passwords are not part of a data file.
void StorePasswords(std::string_view password, std::string_view newPassword, TALL& all);
