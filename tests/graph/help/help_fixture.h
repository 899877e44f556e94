// What the help class's tests share: a fresh registry, a program folder with
// a copy of the help file, and the system boxes the class shows, recorded.
#pragma once

#include "graph/help/HTMLHelp.h"
#include "platform/com/scratch_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

struct SystemBox {
    std::string caption;
    std::string text;
    int icon = 0; // 16 stop, 48 exclamation, 64 information
    bool operator==(const SystemBox&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SystemBox& b);

class HelpClass : public ::testing::Test {
protected:
    HelpClass();
    ~HelpClass() override;

    // Answers the next count system boxes with OK and records them in boxes.
    void expect_boxes(int count = 1);
    // A box of the class: caption "HTML Help Class".
    static SystemBox box(std::string text, int icon) { return {"HTML Help Class", std::move(text), icon}; }

    ScratchRegistry registry;
    std::filesystem::path folder; // the program folder, holding vekta_Help.chm
    std::string help_file;        // folder/vekta_Help.chm
    std::vector<SystemBox> boxes;
    HTMLHelp help;
};
