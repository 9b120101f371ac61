#pragma once
// The log lines every ad format writes for the SDK's common ad events: paid ("<subject> paid
// <value> <currency>."), impression, clicked and full-screen opened. Each is handed to the main
// thread and dropped if `owner` has gone meanwhile. `subject` is "Banner view",
// "Interstitial ad", "Rewarded ad" or "App open ad".

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AdEvent.h"
#include "engine/platform/AdTypes.h"
#include "game/monetization/AdHandoff.h"

namespace game {

struct AdEventLogs {
    template <class Ad, class T>
    static void Attach(Ad& ad, T& owner, const std::string& subject) {
        ad.OnPaidEvent.Subscribe(&owner, OnMainThreadFor<engine::AdEvent<engine::AdValue>::Function>(
                                             owner, [subject](T&, const engine::AdValue& value) {
                                                 engine::Log::Info(PaidLine(subject, value));
                                             }));
        ad.OnImpressionEvent.Subscribe(&owner, Line<T>(owner, subject + " recorded an impression."));
        ad.OnClickedEvent.Subscribe(&owner, Line<T>(owner, subject + " was clicked."));
        ad.OnOpenedEvent.Subscribe(&owner, Line<T>(owner, subject + " full screen content opened."));
    }

    static std::string PaidLine(const std::string& subject, const engine::AdValue& value);
    // A missing error or response is an empty text after the line's prefix.
    static std::string Text(const std::optional<engine::AdError>& error) { return error ? error->ToString() : ""; }
    template <class Ad>
    static std::string ResponseText(const Ad* ad) { return ad ? ad->GetResponseInfo().ToString() : ""; }

private:
    template <class T>
    static engine::AdEvent<>::Function Line(T& owner, std::string text) {
        return OnMainThreadFor<engine::AdEvent<>::Function>(owner, [text = std::move(text)](T&) {
            engine::Log::Info(text);
        });
    }
};

}  // namespace game
