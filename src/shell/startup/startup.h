#pragma once
// Start-up and shut-down of the game's subsystems, run on the window thread
// before thGame exists and after the close has stopped the workers.
#include <functional>
#include <string>
#include <vector>

// Runs the start-up steps in order; false (and the rest skipped) when a
// step fails or when AbortFlag is set after it, so a fatal close raised by a
// step (it is kept until the window exists) is never mistaken for success.
bool InitGame(const std::string& commandLine, int showCommand);
// Ends the workers (EndWorkers), deletes the scenes, then undoes the steps
// that ran, the last first; each release tests what exists, so it also
// follows a failed start-up. When a worker stopped by force still runs, it
// frees nothing: the process ends without it.
void ExitGame();

struct StartupStep {
    const char* name;
    std::function<bool()> run;
    // What undoes the step at shut-down; none when it leaves only data.
    std::function<void()> release = nullptr;
};

// The steps InitGame runs (tests and other subsystems add theirs).
std::vector<StartupStep>& StartupSteps();
// Puts a step right after the named one (at the end when there is none),
// once however often it is called.
void AddStartupStepAfter(const char* after, const StartupStep& step);

// A step that stops the start tells why, in words for the user (UTF-8).
void NoteStartupStop(const std::string& reason);
// A step whose question the user cancelled (the start-up dialog) says so
// before it returns false: the start ends quietly, as the user chose.
void NoteStartupCancelled();
bool StartupCancelled();
// The same for a step stopped by a file it could not load (internal path).
void NoteUnloadableFile(const std::string& path);
// The one line a failed start-up leaves on stderr: what the failed step told
// (NoteStartupStop), else its name; empty while no step failed.
std::string StartupStopLine();

// The step runner itself: true when every step succeeded without setting
// AbortFlag. The releases of the steps it started (the failed one too, which
// may have made part of its work) are kept for ExitGame. An end requested
// from outside (end_session.h) stops it before its next step, as cancelled.
bool RunStartupSteps(const std::vector<StartupStep>& steps);
