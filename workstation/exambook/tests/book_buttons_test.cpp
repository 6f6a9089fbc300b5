/*
 * Checks the book's buttons, menu and catalogue icons on a station built in a temporary folder.
 * Each test makes its own Buttons fixture, sets the mode or writes the files it needs, calls the
 * book's preparing methods directly and then looks at the panel or the image list.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/sys/ini.h"
#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

// The order of the members matters: st is built from work's path, and on destruction the book goes
// first, before the panel, station and folder it was built on.
struct Buttons {
    Buttons() : st(work.path(), 2, 2) {
        MakeWorkFolder(work.path());
        for (QAction** a : {&p.Menu_Delete, &p.Menu_NewString, &p.Menu_RefreshList, &p.Menu_NewNumString,
                            &p.Menu_PrintNorm})
            *a = new QAction(&st.window);
        p.Menu_PrintNorm->setVisible(false);
        p.Command_AddString = new QPushButton(&st.window);
        // Differs from AddStringTip1 below, so the tooltip alone tells which role the button was
        // given.
        p.Command_AddString->setToolTip("new exam");
        book = std::make_unique<exambook::ExamBook>(st.ctx, st.s, st.store, p);
        GiveRecordingServices(*book);
        book->AddStringTip1 = "refresh book";
    }
    testkit::TempDir work;
    BookStation st;
    exambook::ExamBookPanel p;
    std::unique_ptr<exambook::ExamBook> book;
};

TEST(BookButtons, RolesAndDataModesSetTheBookButtonsAndMenu) {
    struct Case {
        const char* name;
        int userMode;
        bool archive, temp;
        bool refreshButton, addEnabled, deleteOn, newOn, refreshOn;
    };
    const Case cases[] = {
        {"assistant and physician", 1, false, false, false, true, true, true, true},
        {"physician", 2, false, false, true, true, false, false, true},
        {"archive data", 1, true, false, true, true, false, false, false},
        {"temporary data", 3, false, true, false, false, false, false, false},
    };
    // A new fixture for each case, so no enabled state carries over from the one before.
    for (const Case& c : cases) {
        Buttons b;
        b.st.s.UserMode = c.userMode;
        b.st.store.ArchiveMode = c.archive;
        b.st.store.TempArchiveMode = c.temp;
        b.book->ПодготовитьКнопкиРаботыСоСписком();
        b.book->ПодготовитьМенюРаботыСоСписком();
        // Compared with the expected flag, so a refresh tooltip that appears wrongly fails as well
        // as one that is absent.
        EXPECT_EQ(b.p.Command_AddString->toolTip() == "refresh book", c.refreshButton) << c.name;
        EXPECT_EQ(b.p.Command_AddString->isEnabled(), c.addEnabled) << c.name;
        EXPECT_EQ(b.p.Menu_Delete->isEnabled(), c.deleteOn) << c.name;
        EXPECT_EQ(b.p.Menu_NewString->isEnabled(), c.newOn) << c.name;
        EXPECT_EQ(b.p.Menu_RefreshList->isEnabled(), c.refreshOn) << c.name;
        // The same in all four cases, hence no column in the table.
        EXPECT_FALSE(b.p.Menu_NewNumString->isEnabled()) << c.name;
        EXPECT_FALSE(b.p.Menu_PrintNorm->isVisible()) << c.name;
    }
}

TEST(BookButtons, CatalogueIconsFillTheImageListUntilTheFirstBadPicture) {
    Buttons b;
    fs::path ico = b.work / "Exams";
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const char* name : {"AAA.ico", "BBB.ico", "NPR.ico", "ico.ico", "DDD.ico"})
        ASSERT_TRUE(picture.save(QString::fromStdString((ico / name).string()), "BMP"));
    // By name this file falls between BBB and DDD, which is why BBB is expected in the list and
    // DDD is not.
    testkit::WriteBytes(ico / "CCC.ico", "not a picture");
    b.book->ПодготовитьImageList();
    EXPECT_EQ(b.book->ImageList1.count("AAA"), 1u);
    EXPECT_EQ(b.book->ImageList1.count("BBB"), 1u);
    EXPECT_EQ(b.book->ImageList1.count("ico"), 0u);
    EXPECT_EQ(b.book->ImageList1.count("DDD"), 0u) << "found after the bad picture";
    // The lookup with at() throws if the entry is absent, so this also requires that NPR exists.
    EXPECT_TRUE(b.book->ImageList1.at("NPR").isNull()) << "the built-in picture is kept";
}

}  // namespace
}  // namespace exambook_test
