#include <algorithm>
#include <string>
#include <vector>

#include "app/Commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto has = [&](const char* flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
    if (!args.empty() && args[0] == "sim") return RunSimCommand({args.begin() + 1, args.end()});
    if (has("--snapshot")) return RunSnapshotCommand(args);
    if (has("--autoplay")) return RunAutoplayCommand(args);
    return RunDesktop(args);
}
