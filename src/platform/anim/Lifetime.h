#pragma once

#include <memory>
#include <utility>

// Work that finishes later (a tween's completion, a timer, a decode on a worker) must do nothing
// once the object it acts on is gone. An object held by a shared pointer is captured with
// weakly(); an owner that is not keeps a Lifetime member and wraps its callbacks with guard().
class Lifetime {
public:
    Lifetime() = default;
    // A copy is a new life: the callbacks of the original do not follow it.
    Lifetime(const Lifetime &) : Lifetime() {}
    Lifetime &operator=(const Lifetime &) { return *this; }

    template <class F> auto guard(F f) const {
        return [alive = std::weak_ptr<const Token>(token_), f = std::move(f)](auto &&...args) {
            if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    struct Token {};
    std::shared_ptr<const Token> token_ = std::make_shared<const Token>();
};

// A callback that calls f(object, args...) while the object exists, and does nothing after.
template <class T, class F> auto weakly(const std::shared_ptr<T> &object, F f) {
    return [weak = std::weak_ptr<T>(object), f = std::move(f)](auto &&...args) {
        if (const std::shared_ptr<T> strong = weak.lock()) f(*strong, std::forward<decltype(args)>(args)...);
    };
}
