#pragma once

namespace tessel {

// The buffering indicator as the player view drives it.
class LoadingIndector {
public:
    virtual ~LoadingIndector() = default;
    virtual void startAnimating() = 0;
    virtual void stopAnimating() = 0;
};

}  // namespace tessel
