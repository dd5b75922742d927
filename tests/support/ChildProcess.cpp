#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace harness {

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : int(left);
}

int openForWriting(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

}  // namespace

ChildProcess::ChildProcess(const Spec& spec) {
    if (spec.argv.empty()) return;
    // Everything the child needs is made before the fork: after it, only calls that are safe in the
    // child of a threaded program run.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool dropped = spec.env.count(name) > 0;
        for (const std::string& prefix : spec.dropEnvPrefixes) dropped = dropped || name.compare(0, prefix.size(), prefix) == 0;
        if (!dropped) env.push_back(entry);
    }
    for (const auto& [name, value] : spec.env) env.push_back(name + "=" + value);
    std::vector<char*> envp, argv;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = spec.argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    int outFd = -1, errFd = -1;
    if (spec.stdoutFile.empty()) {
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
        outFd = pipeFds[1];
    } else {
        outFd = openForWriting(spec.stdoutFile);
    }
    if (!spec.stderrFile.empty()) errFd = openForWriting(spec.stderrFile);
    const pid_t parent = getpid();

    _pid = fork();
    if (_pid == 0) {
        // Ends with the test process, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        if (outFd >= 0) dup2(outFd, STDOUT_FILENO);
        if (errFd >= 0) dup2(errFd, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pipeFds[1] >= 0) ::close(pipeFds[1]);
    else if (outFd >= 0) ::close(outFd);
    if (errFd >= 0) ::close(errFd);
    if (_pid < 0) {
        if (pipeFds[0] >= 0) ::close(pipeFds[0]);
        return;
    }
    _out = pipeFds[0];
    _pidfd = int(syscall(SYS_pidfd_open, _pid, 0));
}

ChildProcess::~ChildProcess() {
    if (_pid > 0) stop(SIGKILL, 10);
    if (_out >= 0) ::close(_out);
    if (_pidfd >= 0) ::close(_pidfd);
}

bool ChildProcess::readLine(std::string& line, double seconds) {
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(seconds));
    for (;;) {
        const size_t end = _buffered.find('\n');
        if (end != std::string::npos) {
            line = _buffered.substr(0, end);
            _buffered.erase(0, end + 1);
            return true;
        }
        if (_out < 0) return false;
        pollfd fd{_out, POLLIN, 0};
        const int ready = poll(&fd, 1, millisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char chunk[4096];
        const ssize_t got = ::read(_out, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ::close(_out);
            _out = -1;
            continue;
        }
        _buffered.append(chunk, size_t(got));
    }
}

void ChildProcess::reap(int status) {
    _pid = -1;
    _ended = true;
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

bool ChildProcess::wait(double seconds, int& status) {
    if (_pid <= 0) {
        status = _status;
        return _ended;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(seconds));
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(_pid, &raw, WNOHANG);
        if (done == _pid) {
            reap(raw);
            status = _status;
            return true;
        }
        if (done < 0 && errno != EINTR) {
            _pid = -1;
            _ended = true;
            _status = -1000;
            status = _status;
            return true;
        }
        const int left = millisecondsLeft(deadline);
        if (left <= 0) return false;
        if (_pidfd >= 0) {
            pollfd fd{_pidfd, POLLIN, 0};
            poll(&fd, 1, left);
        } else {
            // No process descriptor on this kernel: the blocking wait, bounded by the caller's ctest time-out.
            if (waitpid(_pid, &raw, 0) == _pid) {
                reap(raw);
                status = _status;
                return true;
            }
        }
    }
}

int ChildProcess::stop(int signal, double seconds) {
    if (_pid > 0) kill(_pid, signal);
    int status = 0;
    if (wait(seconds, status)) return status;
    kill(_pid, SIGKILL);
    wait(60, status);
    return status;
}

}  // namespace harness
