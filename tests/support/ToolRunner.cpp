/*
 * Runs the tool as a child process with its three standard streams on pipes, and gathers what it
 * wrote and how it ended. runTool makes the pipes, spawn starts the child on their far ends,
 * exchange moves the bytes under poll, and waitpid then collects the exit. One deadline, taken
 * after the spawn, covers both the exchange and the wait. Descriptors pass from step to step, with
 * -1 standing for one already closed.
 */
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <tuple>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// While it runs, a tool that stops reading early must not take the tests
// down with it.
class IgnoreSigpipe {
public:
    IgnoreSigpipe() { old = signal(SIGPIPE, SIG_IGN); }
    ~IgnoreSigpipe() { signal(SIGPIPE, old); }

private:
    sighandler_t old;
};

// Closes the child's ends of the pipes whether or not the start succeeds, so the caller is left
// with in[1], out[0] and err[0]. Returns -1 on failure.
pid_t spawn(const std::vector<std::string> &args, int in[2], int out[2], int err[2])
{
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    // A child that kept its own copy of in[1] would never see the end of its input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&fa, fd);
    // The tool gets the default SIGPIPE even though this process ignores it.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t dflt;
    sigemptyset(&dflt);
    sigaddset(&dflt, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &dflt);
    // An ignored signal stays ignored across exec, and the set above has no effect without this
    // flag.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> all{ZARION_TRACE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    // These pointers reach into the strings of all, which must not change until the spawn is done.
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ZARION_TRACE, &fa, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    close(in[0]);
    // While this process held a write end, reading the output would never come to its end.
    close(out[1]);
    close(err[1]);
    return spawned == 0 ? pid : -1;
}

// Feeds the input and collects the output until both outputs close or the
// deadline passes.
void exchange(ToolRun &o, pid_t pid, const std::string &input, int toChild, int fromOut,
              int fromErr, Clock::time_point deadline)
{
    size_t written = 0;
    // With nothing to write, closing at once gives the tool its end of input; poll skips a
    // descriptor of -1.
    if (input.empty()) {
        close(toChild);
        toChild = -1;
    }
    char buf[65536];
    while (fromOut >= 0 || fromErr >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            o.hung = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3] = {{toChild, POLLOUT, 0}, {fromOut, POLLIN, 0}, {fromErr, POLLIN, 0}};
        if (poll(fds, 3, int(left.count())) < 0 && errno != EINTR)
            break;
        if (toChild >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(toChild, input.data() + written,
                                    std::min<size_t>(input.size() - written, 65536));
            if (n > 0)
                written += size_t(n);
            // A write may take only part: 150000 bytes need at least three, of 65536, 65536 and
            // 18928.
            if (n < 0 || written == input.size()) { // done, or the tool stopped reading
                close(toChild);
                toChild = -1;
            }
        }
        for (auto [k, fd, text] :
             {std::tuple{1, &fromOut, &o.out}, std::tuple{2, &fromErr, &o.err}}) {
            // A closed pipe with nothing left in it may report POLLHUP alone; the read then
            // returns 0 and the descriptor is retired.
            if (*fd >= 0 && (fds[k].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = read(*fd, buf, sizeof buf);
                if (n > 0) {
                    text->append(buf, size_t(n));
                } else {
                    close(*fd);
                    *fd = -1;
                }
            }
        }
    }
    for (int fd : {toChild, fromOut, fromErr})
        if (fd >= 0)
            close(fd);
}

} // namespace

ToolRun runTool(const std::vector<std::string> &args, const std::string &input, int seconds,
                bool readOut)
{
    IgnoreSigpipe quiet;
    ToolRun o;
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "pipe failed";
        return o;
    }
    const pid_t pid = spawn(args, in, out, err);
    if (pid < 0) {
        ADD_FAILURE() << "cannot start " << ZARION_TRACE;
        for (int fd : {in[1], out[0], err[0]})
            close(fd);
        return o;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    if (!readOut) {
        close(out[0]);
        out[0] = -1;
    }
    exchange(o, pid, input, in[1], out[0], err[0], deadline);
    // Output closed is not the end: the tool still has to exit in time.
    int ws = 0;
    // WNOHANG gives 0 while the tool still runs. Once it has been killed, here or in exchange, the
    // wait blocks until it is reaped.
    while (waitpid(pid, &ws, o.hung ? 0 : WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            o.hung = true;
            kill(pid, SIGKILL);
        } else {
            usleep(2000);
        }
    }
    // A run killed at the deadline reports SIGKILL here and keeps status -1.
    if (WIFSIGNALED(ws))
        o.signal = WTERMSIG(ws);
    else if (WIFEXITED(ws))
        o.status = WEXITSTATUS(ws);
    // Built with the sanitizers, the tool reports what they find on stderr
    // and exits with a status a test may well expect of a refusal.
    for (const char *report : {"Sanitizer", "runtime error: "}) {
        if (o.err.find(report) != std::string::npos)
            ADD_FAILURE() << "the tool's run was reported:\n" << o.err;
    }
    return o;
}
