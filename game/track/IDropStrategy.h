#pragma once
// IDropStrategy: how a drop point decides, each time it is asked, whether to drop.

namespace game {

class IDropStrategy {
public:
    virtual ~IDropStrategy() = default;
    virtual void Execute() = 0;
    // True: drop now.
    virtual bool CalculatorDropRate() = 0;
};

}  // namespace game
