#pragma once
// Ending the program from outside it: SIGINT (Ctrl+C in its terminal), SIGTERM (the session
// ending, kill) and SIGHUP (its terminal closed) ask the program to end. The handler only writes
// to a pipe; the main thread's event loop reads it and ends, so that everything is freed in the
// order of a normal end. A signal that was ignored when the program started (nohup) stays
// ignored.
#include <cstdint>
#include <functional>

// Installs the handlers, over any other's (the catalogue connection keeps them from the database
// client library's own, firebird_database.cpp).
void InstallEndSignals();

// The first signal that asked the program to end, 0 while none has.
int EndSignal();

// The exit code of a program ended by Signal, as a shell reports one killed by it.
inline int EndSignalExitCode(int Signal) { return 128 + Signal; }

// Sleeps Ms milliseconds, processing no messages, or less when a signal asks the program to end
// meanwhile; returns whether one has.
bool SleepUnlessEnded(std::uint32_t Ms);

// Calls OnEnd with the signal, on the thread of the application object's event loop, when the
// first signal arrives. Needs the application object.
void WatchEndSignals(std::function<void(int Signal)> OnEnd);
