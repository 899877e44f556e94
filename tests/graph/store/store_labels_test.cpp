// The record labels of an entry frame name only a record that the current
// storage file holds: they go when the record is deleted, or when its file
// is removed or another file becomes current.
#include "graph/shell/entry_fixture.h"
#include "graph/shell/viewpoint.h"
#include "graph/store/PX_store.h"
#include "graph/store/store_test_support.h"

#include "platform/forms/label.h"

namespace {

class StoreLabels : public EntryFormTest, public StoreAnswers {
protected:
    void SetUp() override
    {
        EntryFormTest::SetUp();
        // The view start-up gives, so that the loaded surface draws.
        view_settings.z_divisor = 0.75f;
        view_coefficients(45);
        store = std::make_unique<FreshStore>();
        write_records(store->in_folder("DEF-STORE.pwz"),
                      {make_record(0, {" x*y"}, {-1, 1, -1, 1}, "saddle"),
                       make_record(6, {" x^2"}, {-2, 2}, "parabola"), make_record(6, {" sin(x)"}, {-6, 6}, "my sine")});
        write_records(store->in_folder("other.pwz"), {make_record(6, {" cos(x)"}, {-6, 6}, "my cosine")});
        ASSERT_TRUE(scan_records(storage_state.current_storage_file));
    }
    void TearDown() override
    {
        store.reset();
        EntryFormTest::TearDown();
    }
    // What the labels of a kind's frame show: "Record n" and the trimmed name.
    std::pair<std::string, std::string> labels(int kind) const
    {
        std::string name = form->Label6[kind]->text();
        name.erase(name.find_last_not_of(' ') + 1);
        return {form->Label5[kind]->text(), name};
    }
    std::unique_ptr<FreshStore> store;
    const std::pair<std::string, std::string> blank{"", ""};
};

} // namespace

TEST_F(StoreLabels, DeletingTheRecordClearsItsLabelsOnly)
{
    load_record(3);
    load_record(1);
    ASSERT_EQ(labels(6), std::make_pair(std::string("Record 3"), std::string("my sine")));
    ASSERT_EQ(labels(0), std::make_pair(std::string("Record 1"), std::string("saddle")));

    // A deletion the user cancels leaves them.
    answer_delete("Command2");
    delete_record(3);
    EXPECT_EQ(labels(6).first, "Record 3");

    answer_delete("Command1");
    delete_record(3);
    EXPECT_EQ(labels(6), blank) << "the frame still names the deleted record";
    EXPECT_EQ(labels(0).first, "Record 1") << "the labels of a record still held stay";

    answer_delete("Command1");
    delete_record(2);
    EXPECT_EQ(labels(0).first, "Record 1");
}

TEST_F(StoreLabels, SwitchingToAnotherStorageFileClearsThem)
{
    load_record(3);
    // The file already current, chosen again, still holds the record.
    ASSERT_TRUE(use_storage_file(storage_state.current_storage_file));
    EXPECT_EQ(labels(6).first, "Record 3");

    ASSERT_TRUE(use_storage_file(store->in_folder("other.pwz")));
    EXPECT_EQ(labels(6), blank) << "the frame names a record of a file that is no longer current";
}

TEST_F(StoreLabels, RemovingTheCurrentStorageFileClearsThem)
{
    const std::string other = store->in_folder("other.pwz");
    ASSERT_TRUE(use_storage_file(other));
    load_record(1);
    ASSERT_EQ(labels(6), std::make_pair(std::string("Record 1"), std::string("my cosine")));

    SeenBox warning, question;
    answer_box(warning, "Command1");  // OK: the current file may go
    answer_box(question, "Command4"); // YES
    ASSERT_TRUE(remove_storage_file(other));
    ASSERT_FALSE(file_exists(other));
    EXPECT_EQ(labels(6), blank) << "the frame names a record of the removed file";
}
