// A storage-file removal killed after each of its steps: the next start finds
// the file listed and whole, or unlisted and gone, never an empty file in
// place of records moved aside.
#include "graph/store/PX_store.h"
#include "graph/store/store_paths.h"
#include "graph/store/store_removal.h"
#include "graph/store/store_test_support.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using StoreRemoval = StoreTest;

// Runs the removal of entry n in a child process that is killed with
// SIGKILL once step is on the disk; nothing in this process changes.
void remove_and_kill_after(PX_main::Integer n, removal_step step)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        store_list_contents after;
        removal_failure failure;
        remove_listed_file(n, after, failure, [step](removal_step done) {
            if (done == step)
                ::kill(::getpid(), SIGKILL);
        });
        ::_exit(3); // the step never came
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the removal stopped before its step";
}

// Runs the removal of entry n in a child process that is killed inside a
// write: it may make files of at most limit bytes, and the write that would
// go past that kills it.
void remove_and_kill_writing(PX_main::Integer n, rlim_t limit)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
        const rlimit bound{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &bound);
        store_list_contents after;
        removal_failure failure;
        remove_listed_file(n, after, failure);
        ::_exit(3); // no write went past the limit
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the removal wrote nothing past the limit";
}

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(StoreRemoval, KilledWhileWritingItsNoteOrTheListTheNextStartLeavesNothingBesideTheList)
{
    const std::string removed = in_folder("c.pwz");
    // A long name keeps the list written after the removal longer than its note.
    const std::string kept = in_folder("a-storage-file-whose-name-is-longer-than-the-note.pwz");
    // The note names the file and its aside name, each on a line.
    const rlim_t note_size = 2 * removed.size() + std::string(".removing").size() + 2;
    for (const rlim_t limit : {rlim_t{1}, note_size}) { // inside the note, inside the list
        SCOPED_TRACE("files of at most " + std::to_string(limit) + " bytes");
        for (const std::string& path : {kept, removed})
            write_records(path, {make_record(6, {"x*x"}, {0, 1}, "square")});
        const std::string list_before = "3 3\r\n\"\\DEF-STORE.pwz\"\r\n\"" + kept + "\"\r\n\"" + removed + "\"\r\n";
        write_text(list_file(), list_before);
        read_store_list(list_file());
        ASSERT_TRUE(scan_records(storage_state.current_storage_file));
        const std::vector<std::string> names_before = names_in(store_folder());
        const std::vector<std::uint8_t> bytes = file_bytes(removed);
        remove_and_kill_writing(find_storage_file(removed), limit);

        // The next start.
        status_flags.startup_done = 0;
        read_store_list(list_file());
        status_flags.startup_done = -1;
        EXPECT_EQ(file_text(list_file()), list_before);
        EXPECT_EQ(file_bytes(removed), bytes);
        EXPECT_EQ(names_in(store_folder()), names_before);
    }
}

TEST_F(StoreRemoval, KilledAfterAnyStepTheNextStartFindsTheOldStateOrTheNew)
{
    struct Row {
        removal_step step;
        bool removed; // the next start finds the new state
    };
    const Row rows[] = {
        {removal_step::noted, false},        {removal_step::moved_aside, false}, {removal_step::list_written, true},
        {removal_step::aside_deleted, true}, {removal_step::note_removed, true},
    };
    const std::vector<store_record> records = {make_record(6, {"x*x"}, {0, 1}, "square"),
                                               make_record(7, {"1"}, {0, 6.2831855f}, "circle")};
    for (const char* removed_name : {"c.pwz", "d.pwz"}) { // d is the current file
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(removed_name) + " after step " + std::to_string(static_cast<int>(row.step)));
            const std::string removed = in_folder(removed_name);
            for (const char* name : {"b.pwz", "c.pwz", "d.pwz"})
                write_records(in_folder(name), records);
            const std::string list_before = "4 4\r\n\"\\DEF-STORE.pwz\"\r\n\"" + in_folder("b.pwz") + "\"\r\n\"" +
                                            in_folder("c.pwz") + "\"\r\n\"" + in_folder("d.pwz") + "\"\r\n";
            write_text(list_file(), list_before);
            read_store_list(list_file());
            ASSERT_TRUE(scan_records(storage_state.current_storage_file));
            const std::vector<std::uint8_t> bytes = file_bytes(removed);
            remove_and_kill_after(find_storage_file(removed), row.step);

            // The next start.
            status_flags.startup_done = 0;
            read_store_list(list_file());
            EXPECT_TRUE(scan_records(storage_state.current_storage_file));
            status_flags.startup_done = -1;
            EXPECT_FALSE(file_exists(removed + ".removing"));
            EXPECT_FALSE(file_exists(list_file() + ".removing"));
            if (row.removed) {
                EXPECT_EQ(find_storage_file(removed), 0);
                EXPECT_EQ(storage_state.store_count, 3);
                EXPECT_FALSE(file_exists(removed));
                if (removed_name == std::string("d.pwz")) {
                    EXPECT_EQ(storage_state.current_storage_file, default_store());
                }
            } else {
                EXPECT_EQ(file_text(list_file()), list_before);
                EXPECT_NE(find_storage_file(removed), 0);
                EXPECT_EQ(file_bytes(removed), bytes);
                EXPECT_EQ(storage_state.current_storage_file, in_folder("d.pwz"));
                EXPECT_EQ(storage_state.record_slots, 3);
                EXPECT_EQ(storage_state.store_has_records, -1);
            }
        }
    }
}

TEST_F(StoreRemoval, ANoteNamingAnotherFileDeletesNothing)
{
    // A note left by a removal names the file and where it went; one that
    // names anything but the file's own aside name is no removal of ours.
    const std::string other = in_folder("unrelated.pwz");
    write_records(other, {make_record(6, {"x"}, {0, 1}, "kept")});
    write_text(list_file() + ".removing", in_folder("gone.pwz") + "\n" + other + "\n");
    read_store_list(list_file());
    EXPECT_TRUE(file_exists(other));
    EXPECT_FALSE(file_exists(list_file() + ".removing"));
}
