#pragma once
// Only the ad network makes ad objects; their constructors take this key.

namespace engine {

class AdNetwork;

class AdNetworkKey {
    AdNetworkKey() = default;
    friend class AdNetwork;
};

}  // namespace engine
