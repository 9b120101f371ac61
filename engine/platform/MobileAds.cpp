/*
 * Passes ad start-up and its status query to the ad network of the current engine's platform
 * service.
 */
#include "engine/platform/MobileAds.h"

#include "engine/platform/Platform.h"

namespace engine {

void MobileAds::Initialize(AdNetwork::InitializeCallback onComplete) {
    Platform::Service().Ads().Initialize(std::move(onComplete));
}

bool MobileAds::IsInitialized() { return Platform::Service().Ads().IsInitialized(); }

}  // namespace engine
