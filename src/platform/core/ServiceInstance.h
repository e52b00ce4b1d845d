#pragma once

#include <QCoreApplication>
#include <memory>

// The one instance of a replaceable platform service: the one a test installed, or else a `Default`
// made on first use. It is dropped while the application object still exists (services that hold
// Qt objects must not outlive it into static destruction).
template <class Service, class Default> class ServiceInstance {
public:
    static Service &get() {
        if (!slot()) {
            dropAtExit();
            slot() = std::make_unique<Default>();
        }
        return *slot();
    }
    // nullptr goes back to the default, made when next needed; the instance replaced is destroyed.
    static void set(std::unique_ptr<Service> service) {
        dropAtExit();
        slot() = std::move(service);
    }

private:
    static std::unique_ptr<Service> &slot() {
        static std::unique_ptr<Service> service;
        return service;
    }
    static void dropAtExit() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        qAddPostRoutine([] { slot().reset(); });
    }
};
