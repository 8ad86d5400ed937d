#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// zarion-trace: the build's lines for a scene read as text, for scripts and
// worksheets. stdin holds one charge a line, "x y q" (twips, twips, an integer
// in -50..50); blank lines and lines starting with # are skipped. Options:
// --lmax N (1..512000, default 2000), --strip H (default 270), and --count or
// --svg instead of one "s x1 y1 x2 y2" line per segment.

struct ToolJob {
    enum class Print { segments, count, svg };
    Print print = Print::segments;
    int32_t lmax = 2000;
    double strip = 270;
    // Slots 1..nq, as in the charge table.
    int nq = 0;
    double xq[51] = {};
    double yq[51] = {};
    int16_t q[51] = {};
};

// Each returns false with a one-line message naming the option or the input
// line when the input is bad.
bool readOptions(int argc, const char *const *argv, ToolJob &job, std::string &error);
bool readCharges(std::istream &in, ToolJob &job, std::string &error);

// Traces the job's lines as the build command does and prints them.
void printJob(const ToolJob &job, std::ostream &out);

// The whole tool; returns its exit status.
int runTraceTool(int argc, const char *const *argv, std::istream &in, std::ostream &out,
                 std::ostream &err);
