#include <algorithm>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Commands.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // One malloc arena for all threads. The helper threads (the sound mixer,
    // the picture encoder) allocate little and briefly; an arena of their own
    // would keep what they free resident beside the main arena's free space,
    // a megabyte or two of the program's peak.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    auto has = [&](const char* flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
    if (!args.empty() && args[0] == "sim") return RunSimCommand({args.begin() + 1, args.end()});
    if (has("--snapshot")) return RunSnapshotCommand(args);
    if (has("--autoplay")) return RunAutoplayCommand(args);
    return RunDesktop(args);
}
