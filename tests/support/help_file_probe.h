// What reading a help file comes to, found in a child process under a time
// bound: a crash or a hang of the reader fails the test that asked, by name
// and at once, and the test program goes on with its other tests.
#pragma once

#include <functional>
#include <map>
#include <string>

struct HelpFileReading {
    enum class Outcome { refused, read, crashed, hung };
    Outcome outcome = Outcome::crashed;
    std::string why; // refused: the reader's phrase; crashed: how the child ended
    // read: each stored file by path, its bytes, or "unreadable: " and why.
    std::map<std::string, std::string> stored;
};

std::ostream& operator<<(std::ostream& out, const HelpFileReading& r);

// Opens the help file that make() writes and returns the path of, and reads
// every stored file of it, in a child process that is ended after seconds.
HelpFileReading read_help_file_in_child(const std::function<std::string()>& make, unsigned seconds = 10);
