#pragma once

#include <memory>

// Shared ownership of display objects and other long-lived platform objects.
template <class T> using Ptr = std::shared_ptr<T>;
template <class T> using WeakPtr = std::weak_ptr<T>;
