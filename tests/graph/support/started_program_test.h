// A test of the started program, on its main window and entry form: each test
// finds the global sets and the entry form's tab as start-up left them, and
// gives them back so for the next, whatever order the tests run in.
#pragma once

#include "graph/shell/PX_graph.h"
#include "graph/shell/PX_mdi.h"
#include "graph/state/program_state.h"
#include "graph/support/saved_global_sets.h"
#include "graph/support/started_program.h"
#include "platform/forms/tab_strip.h"

#include <gtest/gtest.h>

#include <memory>

class StartedProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = &started_program();
        saved_ = std::make_unique<saved_global_sets>();
        g = &static_cast<PX_graph&>(*registries.forms_registry[form_slot::PX_graph]);
        tab_before_ = g->TabStrip1->selected_index();
    }
    // A fixture that tidies more calls this last.
    void TearDown() override
    {
        g->TabStrip1->select(tab_before_);
        saved_.reset();
    }

    PX_mdi* main = nullptr;
    PX_graph* g = nullptr;

private:
    std::unique_ptr<saved_global_sets> saved_;
    int tab_before_ = 1;
};
