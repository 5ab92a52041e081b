/*
 * Finds the pictures folder by running a helper program and reading one path from its output. Ask
 * spawns the program with its output on a pipe, collects the answer under a deadline and a size
 * cap, and reaps the child. PicturesFolder then accepts the answer only if it is a single absolute
 * path other than home, and otherwise uses Pictures under home.
 */
#include "engine/services/PicturesFolder.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {

constexpr std::size_t MaxAnswer = 4096;
constexpr auto Patience = std::chrono::seconds(2);

// What the program printed on its standard output, or none when it could not run, failed or hung.
std::optional<std::string> Ask(const PicturesFolderQuery& query) {
    int pipeEnds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy dup2 makes as its
    // standard output stays open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = query.program;
    std::string argument = "PICTURES";
    char* arguments[] = {program.data(), argument.data(), nullptr};
    // Copied because the spawn call wants writable strings; the pointers below point into these
    // entries, which must not change until it returns.
    std::vector<std::string> entries = query.environment.value_or(std::vector<std::string>{});
    std::vector<char*> environment;
    for (std::string& entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments,
                                       query.environment ? environment.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string answer;
    bool complete = false;
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    // Leaving by this condition means too much output: at 4096 bytes one more read may bring it to
    // 4608, and the answer is then dropped as incomplete.
    while (answer.size() <= MaxAnswer) {
        // Recomputed each round, so the two seconds cover the whole answer and not each wait; an
        // interrupted call does not restart them.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{pipeEnds[0], POLLIN, 0};
        const int polled = left.count() > 0 ? ::poll(&ready, 1, static_cast<int>(left.count())) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char buffer[512];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Only end of file makes the answer complete; a read error does not.
            complete = got == 0;
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    // Killed before the wait, which would otherwise last as long as a hung program does.
    if (!complete)
        ::kill(child, SIGKILL);
    int status = 0;
    // The child is reaped on every path from here, so no zombie is left behind.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
}

} // namespace

std::filesystem::path PicturesFolder(const PicturesFolderQuery& query) {
    std::filesystem::path home;
    // A home given in the query is taken as it is: if it is relative the call throws below,
    // without trying $HOME.
    if (query.home)
        home = *query.home;
    else if (const char* variable = std::getenv("HOME"); variable && *variable == '/')
        home = variable;
    if (home.empty() || !home.is_absolute())
        throw std::runtime_error("there is no home folder to find the pictures folder in");
    const std::filesystem::path fallback = home / "Pictures";
    std::optional<std::string> answer = Ask(query);
    if (!answer) {
        Log::Info(query.program + " did not answer: the pictures folder is " + fallback.string());
        return fallback;
    }
    while (!answer->empty() && (answer->back() == '\n' || answer->back() == '\r'))
        answer->pop_back();
    const std::filesystem::path folder(*answer);
    // A line break left inside means more than one line. Home is compared with and without a
    // trailing slash, because normalising keeps it: "/home/me/" and "/home/me" are different
    // paths.
    if (answer->empty() || answer->find('\n') != std::string::npos || !folder.is_absolute() ||
        folder.lexically_normal() == home.lexically_normal() ||
        folder.lexically_normal() == (home / "").lexically_normal())
        return fallback;
    return folder;
}

} // namespace engine
