#include "session/temporaryfiles.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

namespace tavrin {

namespace {

// A run writes a handful of files, each with a temporary and a backup.
constexpr std::size_t MaxTemporaries = 64;
constexpr std::array<int, 4> CleanedSignals{SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Read by the signal handler: each slot is a path, or null. A pointer is
// published only once its text is complete and unpublished before it is freed.
std::array<std::atomic<char*>, MaxTemporaries> registered{};
std::array<struct sigaction, CleanedSignals.size()> previousActions{};
int liveRegistries = 0;

// Only unlink, sigaction and raise: all safe inside a handler.
extern "C" void removeTemporariesAndDie(int signal)
{
    for (std::atomic<char*>& slot : registered)
        if (const char* path = slot.load())
            ::unlink(path);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

} // namespace

TemporaryFiles::TemporaryFiles()
{
    if (liveRegistries++ > 0)
        return;
    struct sigaction action {};
    action.sa_handler = removeTemporariesAndDie;
    ::sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < CleanedSignals.size(); ++i) {
        ::sigaction(CleanedSignals[i], nullptr, &previousActions[i]);
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (previousActions[i].sa_handler != SIG_IGN)
            ::sigaction(CleanedSignals[i], &action, nullptr);
    }
}

TemporaryFiles::~TemporaryFiles()
{
    if (--liveRegistries > 0)
        return;
    for (std::size_t i = 0; i < CleanedSignals.size(); ++i)
        ::sigaction(CleanedSignals[i], &previousActions[i], nullptr);
}

void TemporaryFiles::add(const std::string& path)
{
    char* copy = new char[path.size() + 1];
    std::memcpy(copy, path.c_str(), path.size() + 1);
    for (std::atomic<char*>& slot : registered) {
        char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, copy))
            return;
    }
    delete[] copy; // full: the file is still removed on every other path
}

void TemporaryFiles::forget(const std::string& path)
{
    for (std::atomic<char*>& slot : registered) {
        char* held = slot.load();
        if (held && path == held) {
            slot.store(nullptr);
            delete[] held;
            return;
        }
    }
}

} // namespace tavrin
