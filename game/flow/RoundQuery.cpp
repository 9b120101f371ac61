#include "game/flow/RoundQuery.h"

#include <algorithm>

#include "game/flow/GameHandler.h"

namespace game {

int CurrentRoundNumber() {
    const GameHandler* handler = GameHandler::Instance();
    if (!handler) return 1;
    // Once every round is won the last level of the last round is replayed, so its round counts.
    int index = std::max(handler->currentRoundIndex, 0);
    if (!handler->roundsData.empty()) index = std::min(index, int(handler->roundsData.size()) - 1);
    return index + 1;
}

}  // namespace game
