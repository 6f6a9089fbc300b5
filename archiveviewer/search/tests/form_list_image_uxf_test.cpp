// A legacy patient's object lists: the lines as the store writes them, the document times,
// the preview's fit, the documents' conversion with their labels and pictures, names that
// try to leave the store, and the objects opened in the viewer windows from the main window.
#include <QImage>
#include <QTest>

#include "archiveviewer/search/form4.h"
#include "archiveviewer/search/form_find_mdb_uxf.h"
#include "archiveviewer/search/form_list_image_uxf_lines.h"
#include "archiveviewer/search/tests/legacy_store_fixture.h"
#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form11.h"
#include "archiveviewer/viewers/form2.h"
#include "archiveviewer/viewers/tests/bmp_bytes.h"
#include "platform/sys/files.h"

namespace archiveviewer::search::testing {
namespace {

// An image list line as the store writes it: date, time, a gap, the name, 7 unread
// characters, the 11-character file name.
std::string ImageLine(const std::string& date, const std::string& time13, const std::string& name,
                      const std::string& file11) {
    // Before the name stand 10 + 13 + 3 = 26 characters and after it 7 + 11 = 18. The name has no
    // fixed length, so a reader has to find it by counting from both ends; time13 and file11 must
    // have exactly the lengths in their names.
    return date + time13 + "   " + name + "1234567" + file11 + "\r\n";
}

// A line counts only once its CR is reached, so "tail" is lost, and the LF after a CR belongs to
// no line. Empty lines are kept, which keeps row numbers in step with the file.
TEST(ObjectListLines, LinesEndAtEachCr) {
    EXPECT_EQ(ObjectListLines("a\r\nbc\r\ntail"), (std::vector<std::string_view>{"a", "bc"}));
    EXPECT_TRUE(ObjectListLines("").empty());
    EXPECT_TRUE(ObjectListLines("no end").empty());
    EXPECT_EQ(ObjectListLines("\r\n\r"), (std::vector<std::string_view>{"", ""}));
}

TEST(ObjectListLines, RowsOfImageAndDocumentLines) {
    const std::string line = ImageLine("12.05.1998", "10:20:30.00  ", "CHEST", "IMG0001.BMP");
    // The row readers expect a line without its end, hence the two characters less. The text stays
    // in a named string because the view only points into it.
    const ObjectRow r = ImageListRow(std::string_view(line).substr(0, line.size() - 2));
    // The date is turned round to year/month/day, which makes sorting by text the same as sorting
    // by time.
    EXPECT_EQ(r.dateTime, "1998/05/12 10:20:30.00  ");
    EXPECT_EQ(r.name, "CHEST");
    EXPECT_EQ(r.file, "IMG0001.BMP");
    // Here the 13 time characters begin with a blank. With the one that separates date and time,
    // two stand at offsets 10 and 11.
    const std::string blank = ImageLine("12.05.1998", " 10:20:30.0  ", "X", "IMG0001.BMP");
    EXPECT_EQ(ImageListRow(std::string_view(blank).substr(0, blank.size() - 2)).dateTime.substr(10, 2), "  ")
        << "a blank at position 11 shows two blanks";
    // A document line has no date or time: the name begins at once and ends 18 characters before
    // the end.
    const ObjectRow d = DocumentListRow("Report one1234567DOC0001.TXT");
    EXPECT_EQ(d.name, "Report one");
    EXPECT_EQ(d.file, "DOC0001.TXT");
    // Lines too short for their layout show as they stand, with no file to open.
    for (const char* shortLine : {"12.05.1998 short", ""}) {
        EXPECT_EQ(ImageListRow(shortLine).name, shortLine);
        EXPECT_EQ(ImageListRow(shortLine).file, "");
    }
    // One character short of the 18 that follow the name, so there is no file name to take.
    EXPECT_EQ(DocumentListRow("17 characters ...").file, "");
}

// DOS times count seconds in steps of two, so an odd second is shown as the even one below: 59 as
// 58 and 1 as 0.
TEST(ObjectListLines, DosTimesAndThePreviewFit) {
    EXPECT_EQ(DosDateTimeText(2004, 5, 17, 9, 30, 59), "2004/05/17  09:30:58");
    EXPECT_EQ(DosDateTimeText(2024, 1, 2, 10, 0, 1), "2024/01/02  10:00:00");
    // Packs the fields as DOS does: the year counted from 1980, so 24 is 2004, and the seconds
    // halved, so 29 is 58.
    const std::uint16_t date = (24 << 9) | (12 << 5) | 31, time = (23 << 11) | (59 << 5) | 29;
    EXPECT_EQ(std::vector<int>({FindYear(date), FindMonth(date), FindDey(date), FindHour(time), FindMinute(time), FindSec(time)}),
              std::vector<int>({2004, 12, 31, 23, 59, 58}));
    // The preview area is 385 by 289. A picture of 1024 by 768 is limited by the width: 385 * 768
    // / 1024 = 288.75.
    const auto wide = FitPreview(1024, 768);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->left, 0);
    EXPECT_EQ(wide->width, 385);
    EXPECT_NEAR(wide->height, 288.75, 1e-9);
    // Limited by the height instead: 289 * 768 / 1024 = 216.75, and half of the remaining 168.25
    // is the left edge, 84.125.
    const auto tall = FitPreview(768, 1024);
    ASSERT_TRUE(tall);
    EXPECT_NEAR(tall->left, 84.125, 1e-9);
    EXPECT_NEAR(tall->width, 216.75, 1e-9);
    EXPECT_EQ(tall->height, 289);
    // A side of zero or less gives no result, so callers must test the optional before using it.
    EXPECT_FALSE(FitPreview(100, 0));
    EXPECT_FALSE(FitPreview(-4, 4));
}

TEST(ObjectListLines, DocumentsLoseTheirReferencesAndLayoutCodes) {
    // A reference is a mark, a two-byte length with the low byte first, the name and a closing
    // byte. The literal is split before CD because C and D are hex digits and would be read as
    // part of the escape.
    const std::string doc("AB^\x05\x00L.bmp\x00" "CD", 13);
    // The 9 blanks replace 1 mark, 2 length bytes, 5 letters of the name and 1 closing byte, so
    // the text keeps its length.
    EXPECT_EQ(CleanDocumentBytes(doc), "AB" + std::string(9, ' ') + "CD");
    EXPECT_EQ(DocumentReferences(doc, '^'), std::vector<std::string>({"L.bmp"}));
    EXPECT_TRUE(DocumentReferences(doc, '#').empty());
    // Control characters turn into '#', but CR and LF stay so that the lines still break.
    EXPECT_EQ(DocumentPreviewBytes(std::string("a\tb\r\nc\x01", 7)), "a#b\r\nc#");
    // A length that runs past the end blanks to the end only.
    EXPECT_EQ(CleanDocumentBytes(std::string("xy#\xff\x00zz", 7)), "xy     ");
    // Length 1 covers the first q, and the second is blanked as the closing byte although it is
    // not zero. That makes 5 blanks, and r is kept.
    EXPECT_EQ(CleanDocumentBytes(std::string("ab@\x01\x00qqr\r\nz", 11)), "ab     r\r\nz");
}

// Builds a store whose tenth patient has one list of each kind, with good, unusable and missing
// objects side by side. The tests change files only before they open the window.
class ObjectLists : public LegacyStation {
  public:
    ObjectLists() {
        ManRecord p = Patient("Ivanov", "Ivan", "", "12", "05", "1960", "7");
        std::vector<ManRecord> records(9, Patient("Other", "O", "", "1", "1", "1950", "1"));
        records.push_back(p);  // NumPat 000010: lists 0000009.*
        WriteStore(records);
        // Three rows: one that opens, one whose name climbs out of the store, and one too short to
        // hold a file name.
        testkit::WriteBytes(Store() / "Man" / "0000009.i",
                            ImageLine("12.05.1998", "10:20:30.00  ", "CHEST", "IMG0001.BMP") +
                                ImageLine("13.05.1998", "11:00:00.00  ", "ESCAPE", "..\\..\\x.bmp") +
                                "12.05.1998 short\r\n");
        testkit::WriteBytes(Store() / "Image" / "IMG0001.BMP", viewers::test::BmpBytes({1024, 768}));
        // An empty file, unlike a missing one, must be taken as a list without rows and bring no
        // message.
        testkit::WriteBytes(Store() / "Man" / "0000009.i24", "");
        // DOC0002.TXT is listed but never written, which gives the row of a missing document.
        testkit::WriteBytes(Store() / "Man" / "0000009.d", "Visit   1234567DOC0001.TXT\r\nGone    1234567DOC0002.TXT\r\n");
        // A label that is a bitmap, a picture that is not, and one that leaves the store.
        testkit::WriteBytes(Store() / "L.bmp", viewers::test::BmpBytes({8, 8}));
        testkit::WriteBytes(Store() / "P.bmp", "not a picture");
        testkit::WriteBytes(Drive("O") / "out.bmp", viewers::test::BmpBytes({8, 8}));
        // The count 45 is needed because the text holds zero bytes. It has to be changed together
        // with the literal: 10 characters of heading, then references of 10, 10 and 15 with their
        // blanks.
        const std::string doc = std::string("Findings\r\n^\x05\x00L.bmp\x00 #\x05\x00P.bmp\x00 #\x0a\x00..\\out.bmp\x00 ", 45) +
                                "normal\r\n";
        testkit::WriteBytes(Store() / "Docum" / "DOC0001.TXT", doc);
    }
    Form_ArhDataMDB_UXF* Window() {
        Main();
        Form_ArhDataMDB_UXF* w = OpenStore(1);
        // Row 9 is the tenth record, the patient with the lists; the menu commands work on the
        // grid's current row.
        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(9, 0));
        return w;
    }
    // Clicks the menu entry of the wanted kind and returns the list window opened last, so it
    // relies on Window having selected the patient.
    Form_ListImageUXF* List(Form_ArhDataMDB_UXF& w, int kind) {
        if (kind == kUxfImages) w.Menu_Image_Click();
        if (kind == kUxfColourImages) w.Menu_ImageColor_Click();
        if (kind == kUxfDocuments) w.Menu_Report_Click();
        return w.LastObjectList();
    }
};

// A Cyrillic patient on a station whose texts are English: the caption takes the first
// letter of the first name, not the first byte of its UTF-8 form.
class CyrillicObjectList : public LegacyStation {
  public:
    CyrillicObjectList() {
        std::vector<ManRecord> records(9, Patient("Other", "O", "", "1", "1", "1950", "1"));
        // The names are stored with one byte a letter, so they have to be converted before the
        // caption can be put in capitals and shortened.
        records.push_back(Patient("\xC8\xE2\xE0\xED\xEE\xE2", "\xDE\xF0\xE8\xE9", "", "12", "05", "1960", "7"));
        WriteStore(records);
        testkit::WriteBytes(Store() / "Man" / "0000009.i",
                            ImageLine("12.05.1998", "10:20:30.00  ", "CHEST", "IMG0001.BMP"));
    }
};

TEST_F(CyrillicObjectList, TheCaptionTakesTheFirstLetterOfTheName) {
    Main("Eng");
    Form_ArhDataMDB_UXF* w = OpenStore(1);
    ASSERT_NE(w, nullptr);
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(9, 0));
    w->Menu_Image_Click();
    ASSERT_NE(w->LastObjectList(), nullptr);
    EXPECT_EQ(w->LastObjectList()->windowTitle().toStdString(), "UXF1 Image | ИВАНОВ Ю 1960/05/12 |000010");
}

TEST_F(ObjectLists, TheImageListShowsItsLinesAndPreviewsTheFirst) {
    Form_ArhDataMDB_UXF* w = Window();
    ASSERT_NE(w, nullptr);
    Form_ListImageUXF* list = List(*w, kUxfImages);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "UXF1 Image | IVANOV I 1960/05/12 |000010");
    ASSERT_EQ(list->ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(list->ListView1->topLevelItem(0)->text(0), "001");
    EXPECT_EQ(list->ListView1->topLevelItem(0)->text(1), "1998/05/12 10:20:30.00  ");
    EXPECT_EQ(list->ListView1->topLevelItem(2)->text(2), "12.05.1998 short");
    // The computed height of 288.75 becomes 288 whole pixels.
    EXPECT_EQ(list->Image1->geometry(), QRect(0, 0, 385, 288));
    EXPECT_EQ(list->ObjectPath(1), "") << "a name leaving the store is never used";
    EXPECT_EQ(list->ObjectPath(2), "");
    // Two clicks on a header: descending, then ascending.
    list->ListView1_ColumnClick(2);
    // In descending order letters come before digits, so ESCAPE is first; ascending, the line that
    // starts with its date is.
    EXPECT_EQ(list->ListView1->topLevelItem(0)->text(2), "ESCAPE");
    list->ListView1_ColumnClick(2);
    EXPECT_EQ(list->ListView1->topLevelItem(0)->text(2), "12.05.1998 short");
    // Opening a row that cannot be opened.
    list->ListView1->setCurrentItem(list->ListView1->findItems("ESCAPE", Qt::MatchExactly, 2).front());
    boxes.Clear();
    list->ListView1_DblClick();
    EXPECT_EQ(Shown(), std::vector<std::string>({"Object is not found"}));
    EXPECT_TRUE(Children<viewers::Form1>().empty());
}

TEST_F(ObjectLists, MissingAndEmptyLists) {
    // Removed before the store is opened, so the list is missing from the start.
    fs::remove(Store() / "Man" / "0000009.d");
    Form_ArhDataMDB_UXF* w = Window();
    ASSERT_NE(w, nullptr);
    boxes.Clear();
    Form_ListImageUXF* docs = List(*w, kUxfDocuments);
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>({"Documents is not found"}));
    EXPECT_EQ(docs->ListView1->topLevelItemCount(), 0);
    boxes.Clear();
    Form_ListImageUXF* colour = List(*w, kUxfColourImages);
    // The empty .i24 file brings no message, while the missing .d file above did.
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(colour->ListView1->topLevelItemCount(), 0);
}

TEST_F(ObjectLists, DocumentsListTheirFileTimesAndConvertWithBitmapsOnly) {
    const fs::path doc = Store() / "Docum" / "DOC0001.TXT";
    Form_ArhDataMDB_UXF* w = Window();
    ASSERT_NE(w, nullptr);
    Form_ListImageUXF* list = List(*w, kUxfDocuments);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ListView1->topLevelItemCount(), 2);
    // The file's own time is read and sent through the same formatting, so the test does not
    // depend on when it runs or in which time zone.
    const auto t = platform::LastWriteLocal(doc.string());
    ASSERT_TRUE(t);
    EXPECT_EQ(list->ListView1->topLevelItem(0)->text(1).toStdString(),
              DosDateTimeText(t->year, t->month, t->day, t->hour, t->minute, t->second));
    EXPECT_EQ(list->ListView1->topLevelItem(1)->text(1), "") << "a listed document that is missing";
    // The preview shows the raw reference: the two length bytes and the closing zero each appear
    // as '#', while the mark and the name stay readable.
    EXPECT_TRUE(list->Text_Report->toPlainText().startsWith("Findings\n^##L.bmp#"));

    // No row is selected here; the title below shows that the first document is the one opened.
    list->ListView1_DblClick();
    const auto reports = Children<viewers::Form2>();
    ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(Shown());
    EXPECT_EQ(reports[0]->windowTitle(), "IVANOV I 1960/05/12 | Visit    |Docum UXF1");
    // Of the three references one is a bitmap, one has other contents and one points outside the
    // store, so a single picture is inserted.
    EXPECT_EQ(reports[0]->RichTextBox_Report->Caret().PictureCount(), 1) << "only the label that is a bitmap";
    EXPECT_NE(reports[0]->RichTextBox_Report->Text().find("normal"), std::string::npos);
    // The refused name must not remain in the text either.
    EXPECT_EQ(reports[0]->RichTextBox_Report->Text().find("out.bmp"), std::string::npos);
    list->ListView1_DblClick();
    EXPECT_EQ(Children<viewers::Form2>().size(), 2u) << "each opening is another window";
}

// The whole road on the program's windows: the toolbar's "Uxf1", Find, the object list, an
// image and a document.
TEST_F(ObjectLists, TheMainWindowOpensTheStoreFindsAndOpensItsObjects) {
    archiveviewer::MDIForm1& m = Main();
    m.show();
    EXPECT_TRUE(m.Button("Uxf")->isEnabled());
    Form_ArhDataMDB_UXF* w = OpenStore(1);
    ASSERT_NE(w, nullptr);
    // The handler has to be in place before Menu_Find_Click, as it answers the search dialog for
    // the user. The cast to a reference throws if another dialog comes up.
    answer = [](QDialog& d) {
        auto& f = dynamic_cast<Form_FindMDB_UXF&>(d);
        f.Text_SurName->setText("iva");
        f.Command_Find_Click();
    };
    w->Menu_Find_Click();
    // "iva" in small letters leaves one of the ten patients, IVANOV, so the search ignores case
    // and accepts part of a surname.
    ASSERT_EQ(w->DBGrid1->RowCount(), 1);
    Form_ListImageUXF* images = List(*w, kUxfImages);
    ASSERT_NE(images, nullptr);
    images->ListView1->setCurrentItem(images->ListView1->topLevelItem(0));
    images->ListView1_DblClick();
    const auto opened = Children<viewers::Form1>();
    ASSERT_EQ(opened.size(), 1u) << ::testing::PrintToString(Shown());
    EXPECT_EQ(opened[0]->windowTitle(), "IVANOV I 1960/05/12 | CHEST |Image UXF1");
    // The grid still holds the found patient as its only row, so the document list belongs to the
    // same person as the images.
    List(*w, kUxfDocuments)->ListView1_DblClick();
    EXPECT_EQ(Children<viewers::Form2>().size(), 1u);
    // Checked last because opening the document is what writes the converted text to this file.
    EXPECT_TRUE(fs::exists(App() / "Temp" / "tmp.rtf"));
}

}  // namespace
}  // namespace archiveviewer::search::testing
