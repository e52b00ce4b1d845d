#pragma once

#include "platform/anim/Lifetime.h"

#include <memory>
#include <utility>

class funciones;

// A part of `funciones` reaches the object it is a base of, and the other parts, through whole():
// never through the registry, which a later run may have filled with another object.
template <class Parte> class funcionesParte {
protected:
    funciones &whole() { return static_cast<funciones &>(static_cast<Parte &>(*this)); }
    std::weak_ptr<funciones> weakWhole() { return this->whole().weak_from_this(); }
    // A callback that calls f(whole(), args...) while the object exists, and does nothing after.
    template <class F> auto weaklyWhole(F f) {
        return weakly(this->whole().shared_from_this(), std::move(f));
    }
};
