// Signals of a full-screen program: whatever ends it (Ctrl+C from outside,
// a hang-up, a crash, even a stack overflow) first gives the terminal back
// in the state it was found, then ends the way the signal would have, so a
// parent still sees death by that signal. Ctrl+Z suspends: the terminal is
// given back while stopped, and the program redraws itself once continued.
//
// Handlers run at any moment, so the restore uses async-signal-safe calls
// only: the terminal modes saved at start-up and fixed escape sequences.
// The files being written when the program ends are removed, so that none
// is left half-written.
#pragma once

namespace kestro::signals {

// Remembers the terminal modes of standard input to put back on the way out.
void SaveTerminalModes();

// Whether the screen is in full-screen mode now (and needs restoring).
void SetScreenActive(bool active);

// Installs the handlers, an alternate stack for them and the terminate
// handler; signals ignored when the program started stay ignored.
void Install();

// For a program that does not take the screen (kestro calc): whatever ends
// it from outside first removes the files it was still writing.
void InstallForCommand();
// For a command working through many cases (kestro calc --batch): Ctrl+C,
// SIGTERM and a hang-up let the case under way finish, so that everything
// done so far can be written out; StopRequested() then gives the signal
// (0 while none came) and EndByStopSignal() ends the program by it. A
// second such signal ends the program at once.
void StopBetweenCases();
int StopRequested();
// Becomes readable once such a stop was asked for, so that a wait for
// input can include it (-1 before StopBetweenCases).
int StopDescriptor();
void EndByStopSignal();

// A sequence the restore also sends (the terminal's own cursor shape back);
// at most 63 bytes, kept from start-up on.
void SetExtraReset(const char* sequence);

// A sequence the restore sends last: on a terminal without an alternate
// screen, the move to the start of the last row (erased) that a normal end
// makes, so the shell goes on below the program's screen. At most 63 bytes.
void SetLeaveSequence(const char* sequence);

// Puts the terminal back: saved modes, normal screen, cursor shown (in the
// terminal's own shape), mouse reporting off. Does nothing when the screen
// is not active.
void EmergencyRestore();

// A descriptor that becomes readable when the program has been continued
// after a suspension; waits for input include it so the redraw is at once.
int WakeDescriptor();

// True once after each resumption from a suspension (and empties the wake
// descriptor).
bool TakeResumption();

}  // namespace kestro::signals
