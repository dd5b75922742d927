// ChildProcess: a program a test starts and always ends. Its output goes to
// files, or its standard output to a pipe the test reads line by line; it is
// killed when the test process dies (the parent-death signal), and the
// destructor kills and reaps whatever still runs, so a failing test leaves no
// process behind. Every wait is bounded by wall time and blocks on the pipe or
// on the process's own descriptor (pidfd), never in a sleep loop.
#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace harness {

class ChildProcess {
public:
    struct Spec {
        std::vector<std::string> argv;
        // Set in the child's environment (over the test's own).
        std::map<std::string, std::string> env;
        // Variables starting with one of these are left out of the child's environment.
        std::vector<std::string> dropEnvPrefixes;
        // Empty: standard output is a pipe for readLine.
        std::string stdoutFile;
        std::string stderrFile;  // empty: the test's own
    };

    explicit ChildProcess(const Spec& spec);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return _pid > 0 || _ended; }
    bool running() const { return _pid > 0; }
    // The next line of the output pipe within `seconds`; false at its end or after the time.
    bool readLine(std::string& line, double seconds);
    // Waits up to `seconds` for the program to end; true with its exit code (or minus the signal
    // that ended it) in `status`.
    bool wait(double seconds, int& status);
    // Sends `signal`, then waits as wait() does; a program that outlives the wait is killed.
    int stop(int signal, double seconds);

private:
    void reap(int status);
    pid_t _pid = -1;
    int _pidfd = -1;
    int _out = -1;  // read end of the output pipe
    std::string _buffered;
    bool _ended = false;
    int _status = 0;
};

}  // namespace harness
