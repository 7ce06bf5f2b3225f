#include "radio/FreqCodec.h"

#include "app/TALL.h"
#include "lang/ProgramTexts.h"
#include "radio/NumberText.h"

#include <cmath>
#include <string>

namespace {

constexpr double UnitsPerMHz = 100000.0; // the field counts 10 Hz units
constexpr long long MaxUnits = 99999999; // eight digits

constexpr std::string_view MHzSuffix = "MHz";

} // namespace

Result<FreqBytes> FreqToBcd(std::string_view text) {
    text = WithoutUnit(text, MHzSuffix);
    if (text.empty()) {
        return FreqBytes{0xFF, 0xFF, 0xFF, 0xFF};
    }
    const auto mhz = ParseDecimalNumber(text);
    if (!mhz) {
        return TextError(TextId::FreqNotANumber, {std::string(text)});
    }
    const double units = std::round(*mhz * UnitsPerMHz);
    if (units < 0 || units > MaxUnits) {
        return TextError(TextId::FreqOutOfRange, {std::string(text)});
    }
    auto rest = static_cast<unsigned long>(units);
    FreqBytes bytes{};
    for (auto& byte : bytes) {
        byte = PackBcd(rest % 100);
        rest /= 100;
    }
    return bytes;
}

double BcdToFreq(std::span<const std::uint8_t, 4> bytes) {
    double units = 0;
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        const auto pair = UnpackBcd(*it);
        if (!pair) {
            return -1.0;
        }
        units = units * 100 + *pair;
    }
    return units / UnitsPerMHz;
}

double SnapToStep(const TALL& all, double mhz) {
    const double units = std::round(mhz * UnitsPerMHz);
    if (all.FineStep <= 0 || all.CoarseStep <= 0 || !(units >= 0 && units <= MaxUnits)) {
        return mhz;
    }
    const auto a = static_cast<long long>(units);
    // On a raster: the value as the field holds it, to 10 Hz, so that what is
    // shown is what is stored (446.006245 would show as 446.00624 and store as
    // 446.00625).
    if (a % all.CoarseStep == 0 || a % all.FineStep == 0) {
        return units / UnitsPerMHz;
    }
    return static_cast<double>(a - a % all.FineStep) / UnitsPerMHz;
}
