#include "platform/system/data_folder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

// Sets or clears an environment variable for the life of the object.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentValue()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool is_folder(const std::string& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

TEST(DataFolder, ComesFromTheOwnVariableThenXdgThenHome)
{
    struct Row {
        std::optional<std::string> own, xdg, home;
        std::string expected;
    };
    const Row rows[] = {
        {"/tmp/pw-own", "/x/data", "/home/u", "/tmp/pw-own"},
        {"/tmp/pw-own///", std::nullopt, "/home/u", "/tmp/pw-own"},
        {"", "/x/data", "/home/u", "/x/data/plotwise"},
        {std::nullopt, "/x/data/", "/home/u", "/x/data/plotwise"},
        {std::nullopt, "relative/data", "/home/u", "/home/u/.local/share/plotwise"}, // a relative XDG path is ignored
        {std::nullopt, "", "/home/u/", "/home/u/.local/share/plotwise"},
    };
    for (const Row& row : rows) {
        EnvironmentValue own("PLOTWISE_DATA_DIR", row.own);
        EnvironmentValue xdg("XDG_DATA_HOME", row.xdg);
        EnvironmentValue home("HOME", row.home);
        EXPECT_EQ(data_folder(), row.expected);
    }
}

TEST(DataFolder, IsMadeWithItsMissingParentsOrSaysWhyNot)
{
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    std::string error;
    const std::string nested = base + "/a/b/plotwise";
    EXPECT_TRUE(make_data_folder(nested, error)) << error;
    EXPECT_TRUE(is_folder(nested));
    EXPECT_TRUE(make_data_folder(nested + "/", error)); // already there
    EXPECT_TRUE(error.empty());

    std::ofstream(base + "/file") << "x";
    EXPECT_FALSE(make_data_folder(base + "/file/plotwise", error));
    EXPECT_NE(error.find(base + "/file"), std::string::npos) << error;
    EXPECT_FALSE(make_data_folder("", error));
}
