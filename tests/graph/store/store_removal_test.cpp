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
#include <map>
#include <optional>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using StoreRemoval = StoreTest;

// The list in memory without path, the current file kept current.
store_list_contents list_without(const std::string& path)
{
    store_list_contents after;
    for (int i = 0; i <= storage_state.store_count; ++i)
        if (i == 0 || storage_state.store_list[static_cast<std::size_t>(i)] != path)
            after.entries.push_back(storage_state.store_list[static_cast<std::size_t>(i)]);
    after.count = static_cast<PX_main::Integer>(after.entries.size() - 1);
    after.selected = 1;
    for (int i = 1; i <= after.count; ++i)
        if (after.entries[static_cast<std::size_t>(i)] == storage_state.current_storage_file)
            after.selected = static_cast<PX_main::Integer>(i);
    return after;
}

// Runs the removal of path in a child process that is killed with SIGKILL
// once step is on the disk; nothing in this process changes.
void remove_and_kill_after(const std::string& path, removal_step step)
{
    const store_list_contents after = list_without(path);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        removal_failure failure;
        remove_listed_file(path, after, failure, [step](removal_step done) {
            if (done == step)
                ::kill(::getpid(), SIGKILL);
        });
        ::_exit(3); // the step never came
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the removal stopped before its step";
}

// Runs the removal of path in a child process that is killed inside a
// write: it may make files of at most limit bytes, and the write that would
// go past that kills it.
void remove_and_kill_writing(const std::string& path, rlim_t limit)
{
    const store_list_contents after = list_without(path);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
        const rlimit bound{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &bound);
        removal_failure failure;
        remove_listed_file(path, after, failure);
        ::_exit(3); // no write went past the limit
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the removal wrote nothing past the limit";
}

// Runs the removal of path in a child process that is killed with SIGKILL at
// its stop-th system-call stop: odd stops are the entry of a call (it never
// runs), even ones its return. False when the removal ended before that stop.
bool remove_and_kill_at_stop(const std::string& path, int stop)
{
    const store_list_contents after = list_without(path);
    const pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        removal_failure failure;
        remove_listed_file(path, after, failure);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int signal = 0;
    for (int stops = 0;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, signal);
        signal = 0;
        if (::waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status))
            return false;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status); // the child's own signal, passed on
            continue;
        }
        if (++stops == stop) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return true;
        }
    }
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
    const std::string kept = in_folder("a-storage-file-whose-name-is-longer-than-the-note" + std::string(150, '-') +
                                       ".pwz");
    // The note names the file and its aside name, each on a line, and the
    // file's identity in six numbers; the list after the removal is longer.
    const std::size_t longest_note = 2 * removed.size() + std::string(".removing").size() + 2 + 6 * 21;
    const std::string list_after = "2 1\r\n\"\\DEF-STORE.pwz\"\r\n\"" + kept + "\"\r\n";
    ASSERT_GT(list_after.size() - 1, longest_note);
    for (const rlim_t limit : {rlim_t{1}, rlim_t{list_after.size() - 1}}) { // inside the note, inside the list
        SCOPED_TRACE("files of at most " + std::to_string(limit) + " bytes");
        for (const std::string& path : {kept, removed})
            write_records(path, {make_record(6, {"x*x"}, {0, 1}, "square")});
        const std::string list_before = "3 3\r\n\"\\DEF-STORE.pwz\"\r\n\"" + kept + "\"\r\n\"" + removed + "\"\r\n";
        write_text(list_file(), list_before);
        read_store_list(list_file());
        ASSERT_TRUE(scan_records(storage_state.current_storage_file));
        const std::vector<std::string> names_before = names_in(store_folder());
        const std::vector<std::uint8_t> bytes = file_bytes(removed);
        remove_and_kill_writing(removed, limit);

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
            remove_and_kill_after(removed, row.step);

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

TEST_F(StoreRemoval, KilledAtAnySystemCallTheNextStartFindsTheOldStateOrTheNewAndNothingBesideTheList)
{
    const std::string removed = in_folder("c.pwz");
    const std::vector<store_record> records = {make_record(6, {"x*x"}, {0, 1}, "square")};
    int stop = 1;
    for (; stop < 2000; ++stop) {
        SCOPED_TRACE("killed at system-call stop " + std::to_string(stop));
        for (const char* name : {"b.pwz", "c.pwz"})
            write_records(in_folder(name), records);
        const std::string list_before = "3 2\r\n\"\\DEF-STORE.pwz\"\r\n\"" + in_folder("b.pwz") + "\"\r\n\"" + removed +
                                        "\"\r\n";
        write_text(list_file(), list_before);
        read_store_list(list_file());
        ASSERT_TRUE(scan_records(storage_state.current_storage_file));
        const std::vector<std::string> names_before = names_in(store_folder());
        std::vector<std::string> names_after = names_before;
        names_after.erase(std::find(names_after.begin(), names_after.end(), "c.pwz"));
        const std::vector<std::uint8_t> bytes = file_bytes(removed);
        if (!remove_and_kill_at_stop(removed, stop))
            break;

        // The next start.
        status_flags.startup_done = 0;
        read_store_list(list_file());
        status_flags.startup_done = -1;
        const std::vector<std::string> names = names_in(store_folder());
        if (names == names_before) {
            EXPECT_EQ(file_text(list_file()), list_before);
            EXPECT_EQ(file_bytes(removed), bytes);
        } else {
            EXPECT_EQ(names, names_after);
            EXPECT_EQ(find_storage_file(removed), 0);
        }
        if (HasFailure())
            break;
    }
    EXPECT_GT(stop, 20) << "the removal made its calls";
    EXPECT_LT(stop, 2000) << "the removal ended";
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

namespace {

// Three storage files in the list, d.pwz current, each holding records.
class StoreRemovalOfListed : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        for (const char* name : {"b.pwz", "c.pwz", "d.pwz"}) {
            write_records(in_folder(name), {make_record(6, {"x*x"}, {0, 1}, name)});
            ASSERT_TRUE(use_storage_file(in_folder(name)));
        }
        list_before = file_text(list_file());
    }
    // Every file of the folder, by name, with its bytes.
    std::map<std::string, std::vector<std::uint8_t>> folder_files() const
    {
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const auto& entry : std::filesystem::directory_iterator(in_folder("")))
            files[entry.path().filename().string()] = file_bytes(entry.path().string());
        return files;
    }
    std::string list_before;
};

} // namespace

TEST_F(StoreRemovalOfListed, AListThatCannotBeWrittenAfterTheMoveGetsTheFileBack)
{
    const std::string removed = in_folder("c.pwz");
    const auto before = folder_files();
    // The note is written; then the disk fills up before the list is.
    std::optional<FileSizeLimit> full;
    removal_failure failure;
    EXPECT_FALSE(remove_listed_file(removed, list_without(removed), failure, [&](removal_step step) {
        if (step == removal_step::moved_aside) {
            EXPECT_FALSE(file_exists(removed));
            full.emplace(0);
        }
    }));
    full.reset();
    EXPECT_EQ(failure.path, list_file());
    EXPECT_NE(failure.problem.find("cannot be written"), std::string::npos) << failure.problem;
    EXPECT_EQ(failure.consequence, "The storage file was not deleted.");
    EXPECT_EQ(folder_files(), before); // the file back, the list as it was, no note or aside left
    EXPECT_EQ(file_text(list_file()), list_before);
}

TEST_F(StoreRemovalOfListed, AFileThatTakesTheAsideNameMeanwhileIsNotReplaced)
{
    // Between the look-up of a free name and the move, a person's file takes it.
    const std::string removed = in_folder("c.pwz");
    const std::string theirs = removed + ".removing";
    removal_failure failure;
    EXPECT_TRUE(remove_listed_file(removed, list_without(removed), failure, [&](removal_step step) {
        if (step == removal_step::noted)
            write_text(theirs, "a person's own file");
    }));
    EXPECT_EQ(file_text(theirs), "a person's own file");
    EXPECT_FALSE(file_exists(removed));
    EXPECT_FALSE(file_exists(list_file() + ".removing"));
    auto files = folder_files();
    files.erase("c.pwz.removing");
    for (const auto& [name, bytes] : files)
        EXPECT_FALSE(name.starts_with("c.pwz")) << name;
}

TEST_F(StoreRemovalOfListed, ANoteThatIsNotTheProgramsOwnMakesTheStartDeleteAndRenameNothing)
{
    // A listed file that is missing, a person's files beside it and beside a
    // file that is not listed, and notes that name them (damaged or planted).
    ASSERT_EQ(::unlink(in_folder("c.pwz").c_str()), 0);
    write_text(in_folder("c.pwz.removing"), "a person's file beside a listed one");
    write_text(in_folder("notes.txt"), "a person's file");
    write_text(in_folder("notes.txt.removing"), "a person's file beside an unlisted one");
    struct stat st {};
    ASSERT_EQ(::lstat(in_folder("c.pwz.removing").c_str(), &st), 0);
    const std::string like_its_own = std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " +
                                     std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " 0 0";
    const std::string c = in_folder("c.pwz"), notes = in_folder("notes.txt");
    const std::string rows[] = {
        // As an older program wrote notes: no file identity.
        c + "\n" + c + ".removing\n",
        notes + "\n" + notes + ".removing\n",
        // A file identity that is not the aside file's.
        c + "\n" + c + ".removing\n" + like_its_own + "\n",
        notes + "\n" + notes + ".removing\n1 2 3 4 5 6\n",
        // Not the aside name of the file named.
        c + "\n" + notes + "\n1 2 3 4 5 6\n",
        c + "\n" + c + ".removing/../notes.txt\n1 2 3 4 5 6\n",
        "\n.removing\n1 2 3 4 5 6\n",
        // Damaged.
        c + "\n",
        std::string("\x89PNG\r\n\x1a\n\0\0", 10),
        c + "\n" + c + ".removing\n1 2 3 4 5\n",
        c + "\n" + c + ".removing\n1 2 3 4 5 6\nmore\n",
    };
    const auto before = folder_files();
    for (const std::string& note : rows) {
        SCOPED_TRACE(note);
        write_text(list_file() + ".removing", note);
        status_flags.startup_done = 0;
        read_store_list(list_file());
        status_flags.startup_done = -1;
        EXPECT_EQ(folder_files(), before);
        EXPECT_EQ(storage_state.store_count, 4);
    }
}

TEST_F(StoreRemovalOfListed, KilledInsideAMoveByLinkAndUnlinkTheNextStartKeepsTheFileUnderItsName)
{
    // Where the file system has no exclusive rename, the move links the new
    // name and unlinks the old: killed in between, both name the file.
    const std::string removed = in_folder("c.pwz");
    const auto before = folder_files();
    remove_and_kill_after(removed, removal_step::noted);
    ASSERT_EQ(::link(removed.c_str(), (removed + ".removing").c_str()), 0);
    status_flags.startup_done = 0;
    read_store_list(list_file());
    status_flags.startup_done = -1;
    EXPECT_EQ(folder_files(), before);
    EXPECT_NE(find_storage_file(removed), 0);
}
