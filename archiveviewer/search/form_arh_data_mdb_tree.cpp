// The patient of the double-clicked row in the main window's left panel: every examination
// of that patient in the whole database (also those a search hides) as a node with its
// icon and as a thumbnail.
#include <QPixmap>

#include "archiveviewer/search/form_arh_data_mdb.h"
#include "archiveviewer/search/sql_pattern.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/patient_view.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "core/control_text.h"
#include "platform/sys/paths.h"

namespace archiveviewer::search {

namespace {

enum Column { kOrgan = 1, kProjection = 2, kDateXRay = 3, kSurname = 4, kName = 5, kSecondName = 6, kBirthDay = 7, kSex = 8 };

// The small preview in the examination's month folder: the GIF, else the BMP, else "".
std::string SmallPreview(const Viewer& v, const std::string& id) {
    const std::optional<archivedb::ArchivePreviews> p = archivedb::PreviewPaths(v.ctx.BigExamsPath, id);
    if (!p) return "";
    for (const std::string* file : {&p->gif, &p->bmp})
        if (PathExistsByFind(*file) > 0) return *file;
    return "";
}

}  // namespace

void Form_ArhDataMDB::Timer1_Timer() {
    const std::string s = Cell(kSurname), n = Cell(kName), sn = Cell(kSecondName), b = Cell(kBirthDay), x = Cell(kSex);
    const std::string patientKey = s + " " + n + " " + b + " " + x;
    const std::string caption = windowTitle().toStdString();
    if (!archiveDb_.IsOpen() || DBGrid1->RowCount() == 0 ||
        (main_.Label2->text().toStdString() == patientKey && main_.Label1->text().toStdString() == caption)) {
        Timer1->stop();
        return;
    }
    main_.Label1->setText(QString::fromStdString(caption));
    main_.Label2->setText(QString::fromStdString(patientKey));
    main_.Label3->setText(QString::fromStdString(Cell(kDateXRay) + " " + s));
    main_.Label4->setText(QString::fromStdString(Cell(kOrgan)));
    main_.Label5->setText(QString::fromStdString(Cell(kProjection)));

    main_.TreeView1->clear();
    main_.OvImageList1->Clear();
    // The whole first name, not its initial as the exam list draws it.
    const QImage card = PatientCard(s, n, b, x);
    main_.Picture3->setPixmap(QPixmap::fromImage(card));
    main_.ОчиститьListImage();

    // The second name picks the rows too, though the key that tells patients apart above
    // leaves it out.
    BoundConditions same;
    for (const auto& [column, value] : {std::pair{"Name", n}, std::pair{"SecondName", sn}, std::pair{"Surname", s},
                                        std::pair{"BirthDay", b}, std::pair{"Sex", x}})
        same.Equal(column, value);
    platform::db::Recordset rows =
        archiveDb_.OpenSql("SELECT * FROM Examination_Archives" + same.Where() + " ORDER BY ID", same.params);
    if (!rows.IsOpen() || rows.RecordCount() == 0) {
        Timer1->stop();
        return;
    }
    const QIcon patient = CreateImagePatient(v_, main_, card);
    auto* root = new QTreeWidgetItem(main_.TreeView1, QStringList{"Double click to here"});
    root->setData(0, Qt::UserRole, "Patient");
    root->setIcon(0, patient);

    setCursor(Qt::WaitCursor);
    WaitWhileCaptureMarker(v_, this);
    const int idField = rows.FieldIndex("ID");
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        const std::string id = core::TrimAtControl(platform::db::TextOf(rows.Field(idField)));
        const std::string preview = SmallPreview(v_, id);
        // An examination without a preview, or whose reduced picture could not be written,
        // keeps its node with the patient's picture.
        QIcon icon = patient;
        bool written = false;
        if (!preview.empty()) ReduceImage(v_, preview, &written, &icon);
        if (!written) icon = patient;
        main_.ImageList3.Add("icon" + id, icon);
        auto* node = new QTreeWidgetItem(root, QStringList{""});
        node->setData(0, Qt::UserRole, QString::fromStdString("node" + id));
        node->setIcon(0, icon);
        if (preview.empty()) main_.OvImageList1->Add("Not found", "", "Not found");
        else main_.OvImageList1->Add(id, platform::ResolvePath(preview).string(), id);
    }
    root->setExpanded(true);
    Timer1->stop();
    unsetCursor();
}

}  // namespace archiveviewer::search
