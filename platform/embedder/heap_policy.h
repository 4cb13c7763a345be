#pragma once

namespace platform {

// How the program's allocator keeps and gives back memory. The player's packets, frames and
// pictures come and go in blocks of hundreds of kilobytes to megabytes; glibc maps such a block
// apart only until the first one is freed, then raises its threshold to that block's size, and
// later ones come from its heaps, where what a closed player freed stays resident and grows with
// each video (about 55 MB after three lectures).
class HeapPolicy {
public:
    HeapPolicy() = delete;

    // From now on blocks of 128 KiB and more are mapped apart and given back whole when freed.
    // At the program's start, before anything allocates.
    static void install();
    // Gives the pages the allocator holds free back to the system: where a player has gone.
    static void giveFreedMemoryBack();
};

}  // namespace platform
