#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRunner.h"

// Runs zarion-trace with the arguments, given as one string split at blanks.
inline ToolRun trace(const std::string &args, const std::string &input)
{
    std::vector<std::string> words;
    std::istringstream in(args);
    for (std::string w; in >> w;)
        words.push_back(w);
    return runTool(words, input);
}

// One printed line: the slot of the charge whose line it is, and the ends of
// the segment.
struct PrintedSegment {
    int s;
    double p[4];
};

inline std::vector<PrintedSegment> parse(const std::string &out)
{
    std::vector<PrintedSegment> lines;
    std::istringstream in(out);
    std::string text;
    while (std::getline(in, text)) {
        PrintedSegment l{};
        char *at = text.data();
        l.s = int(std::strtol(at, &at, 10));
        for (double &v : l.p)
            v = std::strtod(at, &at);
        EXPECT_EQ(*at, '\0') << text;
        lines.push_back(l);
    }
    return lines;
}

inline std::size_t count(const std::string &text, const std::string &what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}
