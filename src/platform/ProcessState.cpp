#include "ProcessState.h"

#include <vector>

namespace platform {

namespace {
std::vector<std::function<void()>> &resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

bool registerStateReset(std::function<void()> reset)
{
    if (reset)
        resets().push_back(std::move(reset));
    return true;
}

void resetProcessState()
{
    // A copy: a reset that makes state on first use may register its own.
    const std::vector<std::function<void()>> list = resets();
    for (const auto &reset : list)
        reset();
}

} // namespace platform
