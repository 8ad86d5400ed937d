#pragma once

#include <optional>
#include <string>

namespace walk {

// The kernel choice kept between processes, as a few lines of text in the
// user's cache: what a process would measure at start-up is measured once
// per machine and program instead. The first lines are the key, the machine
// and program it was measured for; then one line "lines G NAME" for each
// number G of lines sharing a vector, the widest first.
struct KernelEntry {
    std::string names[4]; // by the index of G: 1, 2, 4, 8 lines
    int widest = -1;
};

// This processor's model name and feature flags and the program's version,
// as the key lines of an entry.
std::string machineKey();

// $XDG_CACHE_HOME/zarion/, else ~/.cache/zarion/, and a file named after the
// key, so that machines sharing a home keep an entry each. Empty where
// neither folder is known.
std::string kernelCachePath(const std::string &key);

// The entry at path, if it is whole and measured for this key; anything
// else (missing, unreadable, cut short, another machine's, another
// version's) is nothing.
std::optional<KernelEntry> readKernelEntry(const std::string &path, const std::string &key);

// Writes the entry under a temporary name and renames it over path, so that
// a reader sees the old entry or the new one whole. False when it could not.
bool writeKernelEntry(const std::string &path, const std::string &key, const KernelEntry &e);

} // namespace walk
