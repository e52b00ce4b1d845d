#pragma once

// Memory clean-up after large teardowns and loads.
class elementos {
public:
    ~elementos();
    // Three reclamation requests: on each of the next two frames, then one 40 ms later.
    void garbageC();

private:
    void cancel();
    int frameListener_ = 0;
};
