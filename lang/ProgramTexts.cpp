/*
 * Fills program-text patterns and words failures with them. FillText puts values in place of %1 to
 * %9. TextError builds an Error that carries the English reason together with the text's key and
 * values. SystemError gives the common file errno values program-text keys. TProgramTexts holds
 * one pattern per TextId: English at construction, then the language file's [Texts] values after
 * Load. Of uses those patterns to reword an Error, and its causes, in the loaded language.
 */
#include "lang/ProgramTexts.h"

#include "lang/IniFile.h"
#include "lang/Language.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

std::string FillText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // "%%" gives one "%" and skips both characters, so "50%%" becomes "50%".
        if (c == '%' && next == '%') {
            out += '%';
            ++i;
        } else if (c == '%' && next >= '1' && next <= '9' &&
                   static_cast<std::size_t>(next - '1') < args.size()) {
            out += args[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

Error TextError(TextId id, std::vector<std::string> args) {
    const ProgramText& text = ProgramTextTable[static_cast<std::size_t>(id)];
    // Reason is always the English wording. Key and Args let Of reword it later in the user's
    // language.
    Error error{FillText(EnglishText(id), args)};
    error.Key = text.Key;
    error.Args = std::move(args);
    return error;
}

Error TextError(TextId id, std::vector<std::string> args, const Error& cause) {
    // The cause's reason becomes the last value, so the English reason includes it. Args is reset
    // to the caller's values because Of appends the cause, reworded, in that same place. For
    // example, CannotRead with {"a.ini"} and cause "Permission denied" reads: Cannot read "a.ini":
    // Permission denied.
    std::vector<std::string> worded = args;
    worded.push_back(cause.Reason);
    Error error = TextError(id, std::move(worded));
    error.Args = std::move(args);
    error.Causes.push_back(cause);
    return error;
}

Error SystemError(int err) {
    static constexpr std::pair<int, TextId> Known[] = {
        {ENOENT, TextId::SysNoEntry},
        {EACCES, TextId::SysAccess},
        {EPERM, TextId::SysNotPermitted},
        {EISDIR, TextId::SysIsDirectory},
        {ENOTDIR, TextId::SysNotDirectory},
        {ENOSPC, TextId::SysNoSpace},
        {EDQUOT, TextId::SysQuota},
        {EROFS, TextId::SysReadOnly},
        {ENAMETOOLONG, TextId::SysNameTooLong},
        {EIO, TextId::SysInputOutput},
    };
    for (const auto& [code, id] : Known) {
        if (code == err) {
            return TextError(id);
        }
    }
    // Unlisted numbers get no Key, so Of shows the C library's words unchanged.
    return Error{std::strerror(err)};
}

TProgramTexts::TProgramTexts() {
    std::ranges::transform(ProgramTextTable, patterns_.begin(),
                           [](const ProgramText& text) { return std::string(text.English); });
}

const TProgramTexts& BuiltInTexts() {
    static const TProgramTexts texts;
    return texts;
}

void TProgramTexts::Load(const std::string& appDir, const std::string& languageName) {
    const IniFile ini = IniFile::Load(LanguageFilePath(appDir, languageName));
    // Every text is read again, and a missing key gives back English. So no wording from an
    // earlier language survives a Load, and a missing file makes every text English.
    for (const ProgramText& text : ProgramTextTable) {
        patterns_[static_cast<std::size_t>(text.Id)] =
            ini.ReadString(ProgramTextsSection, text.Key, text.English);
    }
}

std::string TProgramTexts::operator()(TextId id, const std::vector<std::string>& args) const {
    return FillText(patterns_[static_cast<std::size_t>(id)], args);
}

std::string TProgramTexts::Of(const Error& error) const {
    const auto found = std::ranges::find(ProgramTextTable, error.Key, &ProgramText::Key);
    // A Reason with no key, or with a key not in the table, is shown as it is.
    if (error.Key.empty() || found == ProgramTextTable.end()) {
        return error.Reason;
    }
    std::vector<std::string> args = error.Args;
    // Each cause is worded recursively and appended after the error's own values, in the position
    // TextError gave it.
    for (const Error& cause : error.Causes) {
        args.push_back(Of(cause));
    }
    return (*this)(found->Id, args);
}
