// A fresh data folder per test with the store pointed at it, the program's
// global sets put back afterwards, and scripted answers to the store's boxes.
#pragma once

#include "graph/state/program_state.h"
#include "graph/store/store_record.h"

#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a message box showed while it was up.
struct SeenBox {
    std::string title;
    std::string text;
};

class PX_cat;
class PX_Conf_Del;
class PX_Str_Nme;

// A fresh data folder with the store pointed at it (list file, default store,
// slot table) and, where the forms registry has none, store forms of its own;
// all put back as it was when the object goes.
class FreshStore {
public:
    FreshStore();
    ~FreshStore();
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;

    std::string in_folder(const std::string& name) const { return folder_ + "/" + name; }
    const std::string& folder() const { return folder_; }

private:
    QTemporaryDir dir_;
    std::string folder_;
    std::unique_ptr<PX_cat> catalogue_;
    std::unique_ptr<PX_Conf_Del> delete_confirmation_;
    std::unique_ptr<PX_Str_Nme> name_prompt_;
    decltype(PX_main::registries_t::forms_registry) forms_before_{};
    PX_main::storage_state_t storage_state_before_;
    std::string message_title_before_;
    std::string data_dir_before_;
    bool had_data_dir_ = false;
};

// Scripted answers to the store's boxes.
struct StoreAnswers {
    // Answers the next message box with a button ("Command1" OK, "Command2"
    // CANCEL, "Command3" NO, "Command4" YES), noting what it showed.
    static void answer_box(SeenBox& seen, const char* button);
    // Answers the next name prompt with a name and STORE.
    static void answer_name(const std::string& name);
    static void cancel_name();
    // Answers the next delete confirmation: "Command1" DELETE, "Command2" CANCEL.
    static void answer_delete(const char* button, std::string* shown = nullptr);
    static void close_delete_confirmation();
};

// The store alone, the program's global sets at their start values.
class StoreTest : public ::testing::Test, public StoreAnswers {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string in_folder(const std::string& name) const { return store_->in_folder(name); }
    std::string default_store() const { return in_folder("DEF-STORE.pwz"); }
    std::string list_file() const { return in_folder("STR-DATA.txt"); }

private:
    std::unique_ptr<FreshStore> store_;
    int unanswered_before_ = 0;
    PX_main::function_settings_t function_settings_before_;
    PX_main::drawing_options_t drawing_options_before_;
    PX_main::plot_state_t plot_state_before_;
    PX_main::status_flags_t status_flags_before_;
};

std::vector<std::uint8_t> file_bytes(const std::string& path);
void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);
void write_text(const std::string& path, const std::string& text);
std::string file_text(const std::string& path);
bool file_exists(const std::string& path);

store_record make_record(PX_main::Integer kind, std::vector<std::string> texts, std::vector<float> values,
                         const std::string& name, PX_main::Integer resolution = 0, float factor = 1);
// Writes records as a storage file, byte for byte as the store writes them.
void write_records(const std::string& path, const std::vector<store_record>& records);

// Caps the size of files the process may write, for its lifetime, as a full
// disk would: a write past the cap fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*old_signal_)(int) = nullptr;
};

// Another running program, as a child process: it takes an flock on path (a
// file or a folder) and, once another process waits for that lock, runs then
// (plain file calls only, no window or box) and lets the lock go.
class LockingInstance {
public:
    LockingInstance(const std::string& path, std::function<void()> then);
    ~LockingInstance();
    LockingInstance(const LockingInstance&) = delete;
    LockingInstance& operator=(const LockingInstance&) = delete;
    // Waits for the child: true when it ran then while this process waited
    // for its lock, so the lock was honoured; false when no one ever waited.
    bool ran_while_waited();

private:
    pid_t child_ = -1;
};
