/*
 * Reads a help file in a forked child and brings the result back over a pipe, so a reader that
 * dies or loops costs only the child. The child turns what the reader says into a flat string of
 * tagged records. The parent collects that string until the pipe closes, reaps the child, and
 * trusts the records only after a clean exit. The child's end by signal or exit status is judged
 * first, then the records fill the reading.
 */
#include "support/help_file_probe.h"

#include "platform/system/chm_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's report: one record of a tag, a length and bytes for each field.
void put(std::string& out, char tag, std::string_view text)
{
    out += tag;
    out += std::to_string(text.size());
    out += ':';
    out += text;
}

// Undoes one put(): "B3:abc" has its colon at 2 and length 3, which the 3 bytes after the colon
// cover, so text is "abc" and in is left empty. The length, not a separator, bounds the bytes, so
// they may hold colons or zeros. On failure in is not shortened, which the caller uses to notice
// leftovers.
bool take(std::string_view& in, char& tag, std::string& text)
{
    const auto colon = in.find(':');
    if (in.size() < 2 || colon == std::string_view::npos)
        return false;
    tag = in[0];
    std::size_t length = 0;
    for (const char c : in.substr(1, colon - 1)) {
        if (c < '0' || c > '9')
            return false;
        length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    if (length > in.size() - colon - 1)
        return false;
    text = std::string(in.substr(colon + 1, length));
    in.remove_prefix(colon + 1 + length);
    return true;
}

std::string report_of(const std::string& path)
{
    std::string out, why;
    const auto file = help_engine::ChmFile::open(path, &why);
    if (!file) {
        put(out, 'R', why);
        return out;
    }
    put(out, 'O', "");
    for (const std::string& stored : file->stored_files()) {
        why.clear();
        const auto bytes = file->read(stored, &why);
        put(out, 'P', stored);
        put(out, 'B', bytes ? *bytes : "unreadable: " + why);
    }
    return out;
}

// A pipe may accept only part of the data, so the rest is sent again. Any error but an
// interruption ends the writing quietly.
void write_all(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace

std::ostream& operator<<(std::ostream& out, const HelpFileReading& r)
{
    switch (r.outcome) {
    case HelpFileReading::Outcome::refused: return out << "refused: " << r.why;
    case HelpFileReading::Outcome::read: return out << "read, " << r.stored.size() << " stored files";
    case HelpFileReading::Outcome::crashed: return out << "crashed: " << r.why;
    case HelpFileReading::Outcome::hung: return out << "hung";
    }
    return out;
}

HelpFileReading read_help_file_in_child(const std::function<std::string()>& make, unsigned seconds)
{
    HelpFileReading r;
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
        r.why = std::string("no pipe: ") + std::strerror(errno);
        return r;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The alarm ends a hang; the processor limit ends one that blocks the alarm.
        ::close(pipe_fds[0]);
        ::alarm(seconds);
        const rlimit cpu{seconds + 1, seconds + 2};
        ::setrlimit(RLIMIT_CPU, &cpu);
        // make() runs in the child too, so its crash or hang is also caught, but what it changes
        // in memory does not reach the parent.
        write_all(pipe_fds[1], report_of(make()));
        ::close(pipe_fds[1]);
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    if (child < 0) {
        ::close(pipe_fds[0]);
        r.why = std::string("no child: ") + std::strerror(errno);
        return r;
    }
    std::string report;
    char buffer[65536];
    // Drain the pipe before waiting: a child with a report larger than the pipe holds would block
    // in write and not exit.
    for (;;) {
        const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        r.outcome = signal == SIGALRM || signal == SIGXCPU ? HelpFileReading::Outcome::hung
                                                           : HelpFileReading::Outcome::crashed;
        r.why = std::string("signal ") + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
        return r;
    }
    // The outcome is still the default, crashed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.why = "exit status " + std::to_string(WEXITSTATUS(status));
        return r;
    }
    std::string_view in(report);
    char tag = 0;
    std::string text, path;
    while (take(in, tag, text)) {
        if (tag == 'R') {
            r.outcome = HelpFileReading::Outcome::refused;
            r.why = text;
        } else if (tag == 'O') {
            r.outcome = HelpFileReading::Outcome::read;
        } else if (tag == 'P') {
            path = text;
        } else if (tag == 'B') {
            // A 'B' record belongs to the path of the last 'P', so their order matters.
            r.stored[path] = text;
        }
    }
    // Leftover bytes mean a broken record; an empty report leaves the outcome at crashed and lands
    // here as well.
    if (!in.empty() || (r.outcome != HelpFileReading::Outcome::refused && r.outcome != HelpFileReading::Outcome::read))
        r = HelpFileReading{HelpFileReading::Outcome::crashed, "an unreadable report from the child", {}};
    return r;
}
