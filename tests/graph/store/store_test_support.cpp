/*
 * Gives each store test its own temporary folder and puts the program's globals back afterwards.
 * SetUp saves and clears the settings, then builds a FreshStore, which saves the storage state and
 * reads a list from the new folder; TearDown drops the store first and then restores the settings.
 * Answers are queued before the code that opens a box runs, and TearDown fails a test that left
 * one unused or a box unanswered. The free helpers read and write whole files, cap file sizes and
 * hold a lock from a child process.
 */
#include "graph/store/store_test_support.h"

#include "graph/state/mbx.h"
#include "graph/state/mesage_box.h"
#include "graph/store/PX_Conf_Del.h"
#include "graph/store/PX_Str_Nme.h"
#include "graph/shell/show_record.h"
#include "graph/store/PX_cat.h"
#include "graph/store/PX_store.h"
#include "graph/support/message_boxes.h"
#include "support/responder.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using forms::Responder;

FreshStore::FreshStore()
{
    EXPECT_TRUE(dir_.isValid());
    folder_ = dir_.path().toStdString();
    forms_before_ = registries.forms_registry;
    auto& r = registries.forms_registry;
    // Only an empty slot gets a form owned by this object; a form already registered stays in use.
    if (!r[form_slot::PX_cat])
        r[form_slot::PX_cat] = (catalogue_ = std::make_unique<PX_cat>()).get();
    if (!r[form_slot::PX_Conf_Del])
        r[form_slot::PX_Conf_Del] = (delete_confirmation_ = std::make_unique<PX_Conf_Del>()).get();
    if (!r[form_slot::PX_Str_Nme])
        r[form_slot::PX_Str_Nme] = (name_prompt_ = std::make_unique<PX_Str_Nme>()).get();
    if (const char* d = std::getenv("PLOTWISE_DATA_DIR")) {
        // The flag tells a variable that was unset from one set to an empty string, and the copy
        // is taken before setenv can invalidate the pointer.
        had_data_dir_ = true;
        data_dir_before_ = d;
    }
    ::setenv("PLOTWISE_DATA_DIR", folder_.c_str(), 1);
    storage_state_before_ = storage_state;
    message_title_before_ = service_objects.message_title;
    make_message_boxes();
    service_objects.message_title = "DATA ERROR";
    storage_state = {};
    storage_state.program_folder = folder_ + "/";
    storage_state.list_file_path = storage_state.program_folder + "STR-DATA.txt";
    storage_state.default_store_entry = "\\DEF-STORE.pwz";
    // The count runs on across tests, so it is compared with its value just before the list is
    // read.
    const int unanswered = Responder::unanswered();
    read_store_list(storage_state.list_file_path);
    scan_records(storage_state.current_storage_file);
    EXPECT_EQ(Responder::unanswered(), unanswered) << "a fresh store showed a message";
}

FreshStore::~FreshStore()
{
    // Goes back while the forms made here still exist: the members that own them are destroyed
    // after this body, so the registry never points at a deleted form.
    registries.forms_registry = forms_before_;
    storage_state = storage_state_before_;
    service_objects.message_title = message_title_before_;
    if (had_data_dir_)
        ::setenv("PLOTWISE_DATA_DIR", data_dir_before_.c_str(), 1);
    else
        ::unsetenv("PLOTWISE_DATA_DIR");
}

void StoreTest::SetUp()
{
    function_settings_before_ = function_settings;
    drawing_options_before_ = drawing_options;
    plot_state_before_ = plot_state;
    status_flags_before_ = status_flags;
    function_settings = {};
    drawing_options = {};
    plot_state = {};
    status_flags = {};
    // A test that plays a new start sets this to 0 around read_store_list.
    status_flags.startup_done = PX_main::True;
    hand_store_view_steps();
    Responder::clear();
    Responder::set_strict(true);
    // Taken before the store is built, so a box shown during its construction also counts in
    // TearDown.
    unanswered_before_ = Responder::unanswered();
    store_ = std::make_unique<FreshStore>();
}

void StoreTest::TearDown()
{
    EXPECT_EQ(Responder::pending(), 0u) << "a scripted answer was not used";
    EXPECT_EQ(Responder::unanswered(), unanswered_before_) << "a box showed that the test did not answer";
    Responder::clear();
    store_.reset();
    function_settings = function_settings_before_;
    drawing_options = drawing_options_before_;
    plot_state = plot_state_before_;
    status_flags = status_flags_before_;
}

void StoreAnswers::answer_box(SeenBox& seen, const char* button)
{
    // The lambda runs later, when the box shows, so seen and button must live until then. Title
    // and text are read before the click.
    Responder::push([&seen, button](QWidget*) {
        mesage_box& f = message_box_form();
        seen.title = f.caption();
        seen.text = f.Label1.text();
        Responder::click(&f, button);
    });
}

void StoreAnswers::answer_name(const std::string& name)
{
    Responder::push([name](QWidget* w) {
        Responder::type(w, "Text1", name);
        Responder::click(w, "Command1");
    });
}

void StoreAnswers::cancel_name()
{
    Responder::push([](QWidget* w) { Responder::click(w, "Command2"); });
}

void StoreAnswers::answer_delete(const char* button, std::string* shown)
{
    Responder::push([button, shown](QWidget* w) {
        // With shown set, the next widget has to be the delete confirmation, as the cast does not
        // check it.
        if (shown)
            *shown = static_cast<PX_Conf_Del*>(w)->Label1.text();
        Responder::click(w, button);
    });
}

void StoreAnswers::close_delete_confirmation()
{
    Responder::push([](QWidget* w) { Responder::close(w); });
}

std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    // A missing file gives an empty vector just as an empty file does; file_exists tells the two
    // apart.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void write_text(const std::string& path, const std::string& text)
{
    write_file(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string file_text(const std::string& path)
{
    const std::vector<std::uint8_t> b = file_bytes(path);
    return std::string(b.begin(), b.end());
}

bool file_exists(const std::string& path)
{
    // stat follows symbolic links, so a link whose target is gone counts as absent, and a folder
    // counts as existing.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

store_record make_record(PX_main::Integer kind, std::vector<std::string> texts, std::vector<float> values,
                         const std::string& name, PX_main::Integer resolution, float factor)
{
    store_record r;
    r.kind = kind;
    // Surplus entries are dropped and unfilled ones keep the record's defaults: {"x*x"} sets only
    // texts[0], and values {0, 1} set only the first two.
    for (std::size_t i = 0; i < texts.size() && i < 3; ++i)
        r.texts[i] = texts[i];
    for (std::size_t i = 0; i < values.size() && i < 4; ++i)
        r.values[i] = values[i];
    r.name = name;
    r.resolution_index = resolution;
    r.factor = factor;
    return r;
}

void write_records(const std::string& path, const std::vector<store_record>& records)
{
    // Records lie end to end with no header or separator; an empty list writes an empty file.
    std::vector<std::uint8_t> bytes;
    for (const store_record& r : records) {
        const record_bytes b = encode_record(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    write_file(path, bytes);
}

FileSizeLimit::FileSizeLimit(std::size_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ ends the process; ignored, it lets the write past the cap fail with an
    // error the store can handle.
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = old_;
    // Only the soft limit drops, so the destructor can raise it again without privileges.
    capped.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &capped);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &old_);
    // Comes after the limit is lifted, so no write meets the cap under the old handler.
    std::signal(SIGXFSZ, old_signal_);
}

namespace {

// True when /proc/locks shows a process waiting for an flock on inode.
bool someone_waits_for(ino_t inode)
{
    std::ifstream locks("/proc/locks");
    // A lock line holds major:minor:inode and then a space. For inode 567 the tail is ":567 ",
    // which matches neither 5678 nor 1567.
    const std::string tail = ":" + std::to_string(inode) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("-> FLOCK") != std::string::npos && line.find(tail) != std::string::npos)
            return true;
    return false;
}

} // namespace

LockingInstance::LockingInstance(const std::string& path, std::function<void()> then)
{
    int ready[2];
    if (::pipe(ready) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    child_ = ::fork();
    if (child_ == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(2);
        // Sent only once the lock is held, so the constructor returns with the file already
        // locked.
        [[maybe_unused]] const ssize_t told = ::write(ready[1], "x", 1);
        // After ten seconds without a waiter the child exits with 1, which ran_while_waited
        // reports as false.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!someone_waits_for(st.st_ino)) {
            if (std::chrono::steady_clock::now() > give_up)
                ::_exit(1);
            ::usleep(1000);
        }
        // Runs in the child with the lock still held: its file changes reach the test, its memory
        // changes do not. Exiting then releases the lock.
        then();
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    // With the parent's write end closed, a child that exits before locking makes this read return
    // 0 instead of blocking.
    if (child_ < 0 || ::read(ready[0], &c, 1) != 1)
        ADD_FAILURE() << "the other instance did not take its lock";
    ::close(ready[0]);
}

LockingInstance::~LockingInstance()
{
    if (child_ > 0)
        ran_while_waited();
}

bool LockingInstance::ran_while_waited()
{
    if (child_ <= 0)
        return false;
    int status = 0;
    const pid_t done = ::waitpid(child_, &status, 0);
    // Marks the child as reaped, so the destructor does not wait again and a second call returns
    // false.
    child_ = -1;
    return done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
