// A person's own copies of a file, beside it, named as people name copies
// (upper and lower case, with digits) and as earlier versions of the program
// named their temporaries, which cannot be told from a person's: no write and
// no start of the program may remove or change any of them.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class PersonsCopies {
public:
    // Plants a copy of file for each name the program must leave alone.
    explicit PersonsCopies(std::string file) : file_(std::move(file))
    {
        for (const std::string& suffix : suffixes())
            std::ofstream(file_ + suffix, std::ios::binary) << content(suffix);
    }

    // The copies that are gone or changed; empty while every one is as planted.
    std::vector<std::string> touched() const
    {
        std::vector<std::string> names;
        for (const std::string& suffix : suffixes()) {
            std::ifstream in(file_ + suffix, std::ios::binary);
            const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (!in.is_open() || now != content(suffix))
                names.push_back(file_ + suffix);
        }
        return names;
    }

    // The names beside file, as suffixes of its own name.
    static const std::vector<std::string>& suffixes()
    {
        static const std::vector<std::string> all = {".Backup", ".BACKUP", ".Before", ".backup", ".Copy01", ".v2copy",
                                                     ".COPY99", ".2copy",
                                                     // Earlier versions' temporaries: six letters or digits, and the
                                                     // registry's "tmp" and a process number.
                                                     ".a1B2c3", ".ZZZZZZ", ".000000", ".tmp", ".tmp99999999"};
        return all;
    }

private:
    static std::string content(const std::string& suffix) { return "a person's copy " + suffix + "\n"; }

    std::string file_;
};
