// libasound reports what goes wrong on standard error through a handler of its own, in every
// program that loads it. SDL's search for a sound device on a machine without a sound card
// gets eight such lines each start; while a QuietAlsa lives libasound keeps them to itself,
// and once it goes libasound reports as before.
#pragma once

namespace platform::host {

class QuietAlsa {
public:
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library_ = nullptr; // libasound, kept loaded while its handler is ours
};

} // namespace platform::host
