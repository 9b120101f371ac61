/*
 * Produces the display text of errors, responses and application states, and works out banner
 * heights from a width. Results depend on the arguments and the object's own fields alone, so
 * there is no shared state to guard.
 */
#include "engine/platform/AdTypes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr std::string_view kErrorDomain = "engine.platform.ads";

std::string_view MessageFor(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Internal: return "The ad could not be shown.";
        case AdErrorCode::InvalidRequest: return "Invalid request: the ad unit identifier is empty.";
        case AdErrorCode::Network: return "Network error: the ad server could not be reached.";
        case AdErrorCode::NoFill: return "No fill: the ad server returned no ad for this request.";
        case AdErrorCode::AdReused: return "The ad has already been shown; load a new one.";
        case AdErrorCode::AdNotReady: return "The ad is not ready: it has been destroyed.";
        case AdErrorCode::ScreenBusy: return "Another full-screen ad is showing.";
    }
    // Reached only by a value outside the enumeration, which a cast from int can produce. With no
    // default case above, compilers can warn about a new code that lacks a message.
    return "Unknown error.";
}
}  // namespace

AdError AdError::Make(AdErrorCode code) {
    return {static_cast<int>(code), std::string(kErrorDomain), std::string(MessageFor(code))};
}

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

std::string ResponseInfo::ToString() const {
    std::string text = "Response ID: " + responseId + ", Adapter: " + adapter + ", Ad unit: " + unitId;
    // Without keywords the whole part is left out; with "a" and "b" the text ends in ", Keywords:
    // a b".
    if (!keywords.empty()) {
        text += ", Keywords:";
        for (const std::string& keyword : keywords) text += " " + keyword;
    }
    return text;
}

AdSize AdSize::AnchoredAdaptive(ScreenOrientation orientation, int width) {
    const bool portrait = orientation == ScreenOrientation::Portrait;
    const int smallest = portrait ? 50 : 32;
    // Zero and negative widths count as full width. The real screen width is not known here, so no
    // percentage can be taken.
    if (width == kFullWidth || width <= 0) return {kFullWidth, smallest};
    const int height = int(std::lround(width * (portrait ? 0.15 : 0.10)));
    // In portrait, 400 gives 60 and 800 gives 120, cut to 90; in landscape, 300 gives 30, raised
    // to 32.
    return {width, std::clamp(height, smallest, 90)};
}

std::string_view AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

}  // namespace engine
