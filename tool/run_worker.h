// One interface box of a production run: a process of its own (the program keeps one pager's
// state at a time), started by the run with the run's command line and the number of its port,
// talking with the run over its standard input and output, one line a message, fields
// separated by tabs.
//
// To the run: "state TEXT" (what the box is doing), "in" (a pager answers: give it its
// configuration), "serial SERIAL" (a programmed pager was read: may it be programmed?),
// "message TEXT" (a message of the flows), "result PAGER STATUS FAILED SERIAL TEXT" (how the
// pager given ended; FAILED 0 when the pager or the run refused it, 1 when its programming failed),
// "out" (the pager was taken out), "fault TEXT" (the port cannot be used). From the run: "go PAGER
// CHECK" (program pager number PAGER, from 0; CHECK 1: first see whether the pager holds it
// already), "ok" or "repeat" (the answer to serial), "stop".
#pragma once

constexpr const char* kRunWorkerMode = "--run-worker";

// argv: program, kRunWorkerMode, the port's number among the run's --port options, then the
// run's command line from its command name on. Returns the exit status.
int RunWorkerMain(int argc, char** argv);
