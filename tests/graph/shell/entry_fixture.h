// A laid-out entry form with the registries and tables that start-up gives it,
// and a recorder of the message boxes a test answers with OK.
#pragma once

#include "graph/shell/PX_graph.h"
#include "graph/state/program_state.h"
#include "graph/support/saved_global_sets.h"

#include "platform/forms/progress_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What one message box showed.
struct ShownMessage {
    std::string text;
    std::string title;
    int icon = 0; // 16 critical, 64 information, 0 none or unknown
    bool operator==(const ShownMessage&) const = default;
};
void PrintTo(const ShownMessage& m, std::ostream* os);

// Answers the next `count` message boxes with OK and records them.
void answer_messages(std::vector<ShownMessage>& seen, int count = 1);

class EntryFormTest : public ::testing::Test {
protected:
    EntryFormTest();
    ~EntryFormTest() override;
    void SetUp() override;
    void TearDown() override;

    // Writes the texts of a kind's boxes; null leaves a box as it is.
    void enter(int kind, std::vector<const char*> functions, std::vector<const char*> ranges,
               const char* factor = nullptr, int resolution_line = 0);

    std::unique_ptr<PX_graph> form;
    std::unique_ptr<forms::ProgressBar> progress_bar;
    std::vector<ShownMessage> messages;

private:
    // The global sets as the test found them, put back by TearDown.
    std::unique_ptr<saved_global_sets> saved_;
    int unanswered_before_ = 0;
};
