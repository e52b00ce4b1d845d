#pragma once

// There is no garbage collector to ask: a request releases Qt's pixmap cache and returns the
// allocator's free memory to the system.
class MemoryReclaim {
public:
    // Called once at start-up, before the first picture: every block of a megabyte or more (a
    // decoded picture, a cached screen) gets a mapping of its own, which goes back to the system
    // the moment it is freed.
    static void mapLargeBlocksApart();

    static void request();
    static int requests(); // how many requests have run (for tests)
    static void resetCount();
};
