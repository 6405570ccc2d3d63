#pragma once
// A write to a socket or pipe whose other end has closed (the session manager, the sound server,
// the print scheduler, a program that went away) fails with an error the writer handles, instead
// of ending the whole process with a signal.

namespace rt {

// Ignores the broken-pipe signal for the whole process. Call first thing in main, before any
// thread starts.
void ignoreBrokenPipes();

}  // namespace rt
