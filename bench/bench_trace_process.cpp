#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Scenes.h"
#include "files/SceneFile.h"

// The whole zarion-trace process on the largest builds, against the same
// process walking plainly (ZARION_KERNEL=plain), with --count so that printing
// costs nothing. Start-up is a process that traces one line of one step, the
// shipped one reading the kernel choice from a cache of the benchmark's own,
// measured once before the first run as a user's first run would. Each
// iteration of a scene runs a start-up process and then the scene's, and
// counts the difference: the machine's speed drifts over the minutes a run
// takes, and a start-up timed next to its scene drifts with it. The ratio of
// the medians of Plain/X and Shipped/X is then the gain with start-up taken
// off; StartUp on its own shows what was taken.

extern char **environ;

namespace {

// A scene as the tool reads it, in a file of its own.
std::string write(const TestScene &sc, const std::string &name)
{
    const std::string path =
        std::string(P_tmpdir) + "/zarion-bench-" + name + "-" + std::to_string(getpid()) + ".txt";
    std::ofstream(path) << sceneText(sc.scene);
    return path;
}

// Runs zarion-trace with these arguments and the file as its input, and
// waits for it.
void spawn(std::vector<std::string> args, const std::string &input, bool plain)
{
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env;
    for (char **e = environ; *e; e++) {
        if (std::string(*e).rfind("ZARION_KERNEL=", 0) != 0)
            env.push_back(*e);
    }
    if (plain)
        env.push_back("ZARION_KERNEL=plain");
    std::vector<char *> envp, argv;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    args.insert(args.begin(), ZARION_TRACE);
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), envp.data()) != 0)
        std::abort();
    int status;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&io);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
}

void run(const std::string &input, int32_t lmax, bool plain)
{
    spawn({"--lmax", std::to_string(lmax), "--count"}, input, plain);
}

void process(benchmark::State &state, const std::string &input, int32_t lmax, bool plain)
{
    for (auto _ : state)
        run(input, lmax, plain);
}

double seconds(const std::string &input, int32_t lmax, bool plain)
{
    const auto t0 = std::chrono::steady_clock::now();
    run(input, lmax, plain);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The scene's process less a start-up process run just before it. A
// process started just after a large one has ended takes longer to get going:
// one more start-up, untimed, ends each round, so that the timed start-up
// follows a small process as the scene's does.
void beyondStartUp(benchmark::State &state, const std::string &startUp, const std::string &input,
                   int32_t lmax, bool plain)
{
    for (auto _ : state) {
        const double start = seconds(startUp, int32_t(scene::dl), plain);
        state.SetIterationTime(seconds(input, lmax, plain) - start);
        run(startUp, int32_t(scene::dl), plain);
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::string cache = std::string(P_tmpdir) + "/zarion-bench-cache-XXXXXX";
    if (!mkdtemp(cache.data()) || setenv("XDG_CACHE_HOME", cache.c_str(), 1) != 0)
        return 1;
    spawn({"--measure-kernels"}, "/dev/null", false);
    TestScene one;
    one.add(scene::clientWidth / 2, scene::clientHeight / 2, scene::addedValue);
    struct Named {
        const char *name;
        TestScene scene;
        int32_t lmax;
    };
    const Named scenes[] = {
        {"StartUp", one, int32_t(scene::dl)},
        {"Worst", together(scene::maxCharges, scene::lmaxTop), scene::lmaxTop},
        {"FewLong", scattered(scene::maxCharges, scene::lmaxTop, 28, true), scene::lmaxTop},
        {"ManyLong", scattered(scene::maxCharges, scene::lmaxTop, 33, true), scene::lmaxTop},
    };
    std::vector<std::string> files;
    for (const Named &s : scenes) {
        files.push_back(write(s.scene, s.name));
        for (bool plain : {true, false}) {
            const std::string name = std::string(plain ? "Plain/" : "Shipped/") + s.name;
            const bool startUp = files.size() == 1; // scenes[0]
            if (startUp) {
                benchmark::RegisterBenchmark(name.c_str(), process, files.back(), s.lmax, plain)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(10);
            } else {
                benchmark::RegisterBenchmark(name.c_str(), beyondStartUp, files.front(),
                                             files.back(), s.lmax, plain)
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(plain ? 2 : 10);
            }
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string &f : files)
        std::remove(f.c_str());
    std::filesystem::remove_all(cache);
    return 0;
}
