#pragma once

// There is no garbage collector to ask: a request releases Qt's pixmap cache and returns the
// allocator's free memory to the system.
class MemoryReclaim {
public:
    static void request();
    static int requests(); // how many requests have run (for tests)
    static void resetCount();
};
