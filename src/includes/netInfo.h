#pragma once

#include <memory>

class Reachability;

// The connectivity monitor: watches the content server for the whole run.
class netInfo {
public:
    netInfo();
    ~netInfo();
    void netInfoF();
    Reachability *monitor() const { return monitor_.get(); }

private:
    void estado(bool disponible);
    std::unique_ptr<Reachability> monitor_;
};
