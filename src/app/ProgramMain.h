#pragma once

// The main routine: single-instance decision, window creation, message loop, shut-down.
int ProgramMain(int argc, char* argv[]);
