#pragma once
// The game's end under way: once a close has been agreed to, or the end was
// asked for from outside (a signal, the window destroyed), the game starts
// nothing new, no stage load, no set-up of a scene and no change of scene,
// and its worker threads end by themselves at their next look, before the
// close would have to stop them by force. Work begun before, such as a file
// being written, still ends as it would have.
#include <string>

// Contract: any thread. From now on the end is under way. When it was not
// yet, `line` (unless empty) goes into the run report, in the order the
// starts below keep. True for the call that began it.
bool BeginGameEnd(const std::string& line);

// Contract: any thread. Writes the line of a request that marks the end
// under way by itself (platform::RequestEnd) to the run report. Called after
// the request was made, no line of a start follows it: a start that looks
// after the request finds the end under way and writes nothing.
void LogGameEndLine(const std::string& line);

// Contract: true once BeginGameEnd was called or an end was requested from
// outside (platform::EndRequested), until forgotten.
bool GameEndUnderWay();

// Contract: any thread. Unless the end is under way, writes `line` to the
// run report and returns true: the work it names may start. The look and
// the line are one step against the lines of the end, so a start that the
// report shows after the end's line never happened.
bool StartUnlessGameEnds(const std::string& line);

// Contract: forgets BeginGameEnd (tests); a request from outside is
// forgotten by platform::ForgetEndRequest.
void ForgetGameEnd();
