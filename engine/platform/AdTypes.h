#pragma once
// The values the ad SDK stand-in hands back and forth: requests, errors, response information,
// paid values, rewards, banner sizes and positions, application states.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Built once per load; keywords are passed through to the response information.
struct AdRequest {
    std::vector<std::string> keywords;
    AdRequest& AddKeyword(std::string keyword) {
        keywords.push_back(std::move(keyword));
        return *this;
    }
};

enum class AdErrorCode : int {
    Internal = 0,        // the ad could not be shown (the stand-in's "fail" outcome)
    InvalidRequest = 1,  // empty ad unit identifier
    Network = 2,         // the load never reached the ad server (the "fail" outcome)
    NoFill = 3,          // the server had no ad for the request (fill rate)
    AdReused = 4,        // this ad was shown already: every ad shows once
    AdNotReady = 5,      // the ad was destroyed
    ScreenBusy = 6,      // another full-screen ad or page is on screen
};

struct AdError {
    int code = 0;
    std::string domain;
    std::string message;

    static AdError Make(AdErrorCode code);
    AdErrorCode Code() const { return static_cast<AdErrorCode>(code); }
    // "Code: 3, Domain: ..., Message: ..." as it goes into a log line.
    std::string ToString() const;
};

struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    std::string unitId;
    std::vector<std::string> keywords;  // the request's
    std::string ToString() const;
};

// One paid event: the ad's value in millionths of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdPosition { Top, Bottom };
enum class ScreenOrientation { Portrait, Landscape };

struct AdSize {
    static constexpr int kFullWidth = -1;  // as wide as the screen
    int width = 320;
    int height = 50;

    static AdSize Banner() { return {320, 50}; }
    // A strip anchored to a screen edge: its height follows the width (15% in portrait, 10% in
    // landscape, within 50..90 and 32..90 pixels); a full-width strip takes the smallest height.
    static AdSize AnchoredAdaptive(ScreenOrientation orientation, int width);
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AppState { Background, Foreground };
std::string_view AppStateName(AppState state);  // "Background", "Foreground"

struct InitializationStatus {
    bool ready = false;
    std::string adapter;
    std::string description;
};

}  // namespace engine
