#pragma once

#include <string>
#include <vector>

// zarion-trace run as a process: stdin fed and stdout and stderr read at
// once, so that neither side can block, and the process killed once the time
// is up.
struct ToolRun {
    bool hung = false;
    int signal = 0;  // the signal that ended it, or 0
    int status = -1; // its exit status, when it exited
    std::string out, err;
};

// Without readOut, stdout is closed at once, as a reader that has gone away.
ToolRun runTool(const std::vector<std::string> &args, const std::string &input, int seconds = 60,
                bool readOut = true);
