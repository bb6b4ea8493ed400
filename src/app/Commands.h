#pragma once

#include <string>
#include <vector>

// The program's entry points, one per way of running it. Each takes the
// command-line arguments after the program name and returns the exit code
// (2 for bad arguments).
int RunDesktop(const std::vector<std::string>& args);
int RunSnapshotCommand(const std::vector<std::string>& args);
int RunSimCommand(const std::vector<std::string>& args);
int RunAutoplayCommand(const std::vector<std::string>& args);
