#pragma once
// What the game records for the script runner's dumps (log lines, sounds
// played, host calls) until someone takes it. Only the runner takes these:
// a window played for hours keeps the latest, so the oldest half goes once
// more than the limit wait.

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <class T, std::size_t Limit>
class Recent {
public:
    static_assert(Limit >= 2);
    static constexpr std::size_t kLimit = Limit;

    void push(T item) {
        if (items_.size() >= Limit) items_.erase(items_.begin(), items_.begin() + Limit / 2);
        items_.push_back(std::move(item));
    }
    // Everything since the last take, oldest first.
    std::vector<T> take() { return std::exchange(items_, {}); }
    const std::vector<T>& items() const { return items_; }
    T& back() { return items_.back(); }

private:
    std::vector<T> items_;
};

}  // namespace platform
