// The patient view: a double-clicked row's patient as a tree of their examinations in this
// list and as the thumbnail strip of the main window.
#include "archiveviewer/shell/patient_view.h"

#include <array>
#include <cstring>

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <cctype>
#include <map>
#include <memory>
#include <unordered_map>
#include <set>

#include "archiveviewer/shell/form_arh_data.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "core/control_text.h"
#include "platform/bitmap/save_image.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/ui/lazy_icon.h"

namespace archiveviewer {

namespace {

constexpr int kSide = kPatientIconSide;

QImage ReadLocalPicture(const std::filesystem::path& local) {
    QImageReader reader(QString::fromStdString(local.string()));
    reader.setDecideFormatFromContent(true);  // old discs hold bitmaps under ".gif" names
    return reader.read();
}

QImage ReadPicture(const std::string& path) { return ReadLocalPicture(platform::ResolvePath(path)); }

std::uint8_t Red(const QImage& image, int x, int y) {
    if (x >= image.width() || y >= image.height()) return 0;
    return std::uint8_t(qRed(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]));
}

using Pixels = std::shared_ptr<const std::vector<std::uint8_t>>;

// The 128 × 128 grey picture of bottom-row-first bytes, as the bitmap written from them shows.
QIcon IconOfPixels(Pixels pixels) {
    return platform::ui::LazyIcon([pixels] {
        QImage image(kSide, kSide, QImage::Format_Grayscale8);
        for (int y = 0; y < kSide; ++y)
            std::copy_n(pixels->data() + std::size_t(kSide - 1 - y) * kSide, kSide, image.scanLine(y));
        return QPixmap::fromImage(image);
    });
}

std::string TempPicture(const Viewer& v, const char* name) { return v.ctx.AppPath + "\\Temp\\" + name; }

// The mean of four values, halves to the even neighbour: for sum = 4q + r the quarter
// grows by one when r is 3, or r is 2 and q is odd. Four values of at most 255 never round
// past 255.
inline std::uint8_t HalfEvenQuarter(unsigned sum) { return std::uint8_t((sum + 1 + ((sum >> 2) & 1)) >> 2); }

// Sixteen reduced values from 32 neighbouring bytes of two rows, eight 16-bit lanes at a
// time: each lane holds one pair of a row whichever the byte order, and sums of at most 1020
// stay in their lane.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));

inline Bytes8 MeanOfPairs(const uchar* a, const uchar* b) {
    Lanes x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    const Lanes sum = (x & 0xFF) + (x >> 8) + (y & 0xFF) + (y >> 8);
    return __builtin_convertvector((sum + 1 + ((sum >> 2) & 1)) >> 2, Bytes8);
}

inline void ReduceThirtyTwoGrey(const uchar* a, const uchar* b, std::uint8_t* to) {
    const Bytes8 low = MeanOfPairs(a, b), high = MeanOfPairs(a + 16, b + 16);
    std::memcpy(to, &low, 8);
    std::memcpy(to + 8, &high, 8);
}

// The names of each month folder, listed once for the whole view: a patient's examinations
// share a few folders that may each hold thousands of previews.
class FolderNames {
  public:
    // The local path of the name in the folder, found without regard to letter case; ""
    // when the folder holds no such file.
    std::string Find(const std::string& folder, const std::string& name) {
        auto it = folders_.find(folder);
        if (it == folders_.end()) {
            Listing listing;
            listing.local = platform::ResolvePath(folder);
            // The names alone: a file's kind comes with its entry, so nothing is looked at one
            // by one but links (a dangling one is no preview).
            std::error_code error;
            for (std::filesystem::directory_iterator d(listing.local, error), end; !error && d != end;
                 d.increment(error)) {
                std::error_code kind;
                if (d->is_regular_file(kind)) {
                    std::string name = d->path().filename().string();
                    listing.names.emplace(Lower(name), std::move(name));
                }
            }
            it = folders_.emplace(folder, std::move(listing)).first;
        }
        const auto found = it->second.names.find(Lower(name));
        return found == it->second.names.end() ? std::string() : (it->second.local / found->second).string();
    }

  private:
    struct Listing {
        std::filesystem::path local;
        std::unordered_map<std::string, std::string> names;  // lower case -> as on disk
    };
    static std::string Lower(std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    std::map<std::string, Listing> folders_;
};

// The view's own scratch pictures. The old one goes first: a file renamed over another makes
// the file system push the new one to disk at once, which costs more than the whole picture.
bool WriteScratchPicture(const std::string& path, const std::vector<std::uint8_t>& pixels) {
    platform::DeleteFile(path);
    return platform::SaveImage(path, kSide, kSide, pixels, 0, platform::Durability::Cached) == 1;
}

bool WriteReduced(const Viewer& v, const std::vector<std::uint8_t>& pixels) {
    return WriteScratchPicture(TempPicture(v, "tmpri.bmp"), pixels);
}

QIcon IconOf(const std::string& path) {
    return QIcon(QPixmap::fromImage(ReadPicture(path)));
}

}  // namespace

std::vector<std::uint8_t> ReducedPixels(const QImage& source) {
    std::vector<std::uint8_t> out(std::size_t(kSide) * kSide, 0);
    if (source.isNull()) return out;
    // Previews are palette pictures: their red values come from the palette directly, a
    // conversion of the whole picture would cost more than decoding it.
    if (source.format() == QImage::Format_Indexed8 || source.format() == QImage::Format_Grayscale8) {
        std::array<std::uint8_t, 256> red{};
        const QList<QRgb> table = source.colorTable();
        for (int i = 0; i < 256; ++i)
            red[std::size_t(i)] = source.format() == QImage::Format_Grayscale8 ? std::uint8_t(i)
                                  : i < table.size()                      ? std::uint8_t(qRed(table[i]))
                                                                          : 0;
        // Our own previews are grey: their palette gives each index its own value.
        bool grey = true;
        for (int i = 0; i < 256 && grey; ++i) grey = red[std::size_t(i)] == i;
        const int w = source.width(), h = source.height();
        for (int y = 0; y < kSide; ++y) {
            // Rows and columns beyond the picture count as 0.
            const uchar* rows[2] = {2 * y < h ? source.constScanLine(2 * y) : nullptr,
                                    2 * y + 1 < h ? source.constScanLine(2 * y + 1) : nullptr};
            std::uint8_t* line = out.data() + std::size_t(kSide - 1 - y) * kSide;
            if (rows[0] && rows[1] && w >= 2 * kSide) {  // the usual 256 × 256 preview
                const uchar* __restrict a = rows[0];
                const uchar* __restrict b = rows[1];
                std::uint8_t* __restrict to = line;
                if (grey) {
                    for (int x = 0; x < kSide; x += 16) ReduceThirtyTwoGrey(a + 2 * x, b + 2 * x, to + x);
                } else {
                    for (int x = 0; x < kSide; ++x)
                        line[x] = HalfEvenQuarter(red[a[2 * x]] + red[a[2 * x + 1]] + red[b[2 * x]] + red[b[2 * x + 1]]);
                }
                continue;
            }
            for (int x = 0; x < kSide; ++x) {
                int sum = 0;
                for (const uchar* row : rows) {
                    if (!row) continue;
                    if (2 * x < w) sum += red[row[2 * x]];
                    if (2 * x + 1 < w) sum += red[row[2 * x + 1]];
                }
                line[x] = HalfEvenQuarter(sum);
            }
        }
        return out;
    }
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int sum = Red(picture, 2 * x, 2 * y) + Red(picture, 2 * x + 1, 2 * y) +
                            Red(picture, 2 * x, 2 * y + 1) + Red(picture, 2 * x + 1, 2 * y + 1);
            out[std::size_t(kSide - 1 - y) * kSide + std::size_t(x)] = HalfEvenQuarter(sum);
        }
    }
    return out;
}

std::vector<std::uint8_t> CardPixels(const QImage& source) {
    std::vector<std::uint8_t> out(std::size_t(kSide) * kSide, 0);
    const QImage card = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) out[std::size_t(kSide - 1 - y) * kSide + std::size_t(x)] = Red(card, x, y);
    return out;
}

std::string ReduceImage(const Viewer& v, const std::string& file, bool* written, QIcon* icon) {
    const QImage picture = PathExistsByFind(file) > 0 ? ReadPicture(file) : QImage();
    const auto pixels = std::make_shared<const std::vector<std::uint8_t>>(ReducedPixels(picture));
    const bool ok = WriteReduced(v, *pixels);
    if (written) *written = ok;
    if (icon && ok) *icon = IconOfPixels(pixels);
    return TempPicture(v, "tmpri.bmp");
}

QImage PatientCard(const std::string& surname, const std::string& initial, const std::string& birthDate,
                   const std::string& sex) {
    QImage card(kSide, kSide, QImage::Format_RGB32);
    const QPalette palette = QApplication::palette();
    card.fill(palette.color(QPalette::WindowText));
    QPainter p(&card);
    p.setPen(palette.color(QPalette::HighlightedText));
    QFont f = QApplication::font();
    f.setPixelSize(13);
    p.setFont(f);
    const std::string lines[] = {surname, initial, birthDate, sex};
    for (int i = 0; i < 4; ++i)
        p.drawText(QPointF(5, 10 + 20 * i + 12), QString::fromStdString(lines[i]));
    return card;
}

QIcon CreateImagePatient(const Viewer& v, MDIForm1& main, const QImage& card) {
    const std::string path = TempPicture(v, "tmprip.bmp");
    WriteScratchPicture(path, CardPixels(card));
    const QIcon icon = IconOf(path);
    main.ImageList3.Add("patient", icon);
    return icon;
}

void Form_ArhData::ListView1_DblClick() {
    if (FromWorkFolder()) WaitWhileCaptureMarker(v_, main_);
    ShowPatientView();
}

void Form_ArhData::ShowPatientView() {
    const int s = SelectedRow();
    if (s < 0 || !main_) return;  // an empty list builds no view
    const std::string surname = SubItem(s, 4), first = SubItem(s, 5), second = SubItem(s, 6), birth = SubItem(s, 7),
                      sex = SubItem(s, 8);
    // The whole names, not their initials, tell two patients apart.
    const std::string identity = surname + " " + first + " " + second + " " + birth + " " + sex;
    MDIForm1& m = *main_;
    if (m.Label2->text().toStdString() == identity && m.Label1->text().toStdString() == caption_) return;

    auto trim = [](const std::string& t) { return core::TrimAtControl(t); };
    m.Label1->setText(QString::fromStdString(caption_));
    m.Label2->setText(QString::fromStdString(identity));
    m.Label3->setText(QString::fromStdString(trim(SubItem(s, 3)) + "  " + trim(surname) + " " + trim(first) + " " +
                                             trim(birth) + " " + trim(sex) + "  "));
    m.Label4->setText(QString::fromStdString(trim(SubItem(s, 1))));
    m.Label5->setText(QString::fromStdString(trim(SubItem(s, 2))));
    m.TreeView1->clear();
    m.OvImageList1->Clear();

    m.ОчиститьListImage();
    const std::string initial = first.empty() ? "" : QString::fromStdString(first).left(1).toStdString();
    const QIcon card = CreateImagePatient(v_, m, PatientCard(surname, initial, birth, sex));

    // The nodes are made before the tree holds them: a node the tree holds tells it of every
    // change.
    auto* root = new QTreeWidgetItem(QStringList{"Double click to here"});
    root->setData(0, Qt::UserRole, "Patient");
    root->setIcon(0, card);
    std::set<std::string> shown;
    QList<QTreeWidgetItem*> nodes;
    struct Pictured {
        QTreeWidgetItem* node;
        std::string id;
        Pixels pixels;
    };
    std::vector<Pictured> pictured;
    FolderNames previews;
    const ExamListModel::Row& chosen = model->At(s);
    const int n = RowCount();
    for (int r = 0; r < n; ++r) {
        const ExamListModel::Row& row = model->At(r);
        bool same = true;
        for (std::size_t k : {4u, 5u, 6u, 7u, 8u}) same = same && row.text[k] == chosen.text[k];
        if (!same || row.text[3].trimmed().isEmpty()) continue;
        const std::string id = trim(SubItem(r, kIdColumn));
        // An identifier that is no plain name, or one listed twice, gets no node of its own.
        if (!IsSafeExamId(id) || !shown.insert(id).second) continue;
        const std::string folder = v_.ctx.BigExamsPath + "\\BMPS\\" + id.substr(3, 6);
        const std::string gif = "s" + id + ".gif", bmp = "s" + id + ".bmp";
        std::string local = previews.Find(folder, gif);
        if (local.empty()) local = previews.Find(folder, bmp);
        auto* node = new QTreeWidgetItem;
        nodes.push_back(node);
        node->setData(0, Qt::UserRole, QString::fromStdString("node" + id));
        if (!local.empty()) {
            pictured.push_back({node, id,
                                std::make_shared<const std::vector<std::uint8_t>>(ReducedPixels(ReadLocalPicture(local)))});
            node->setText(0, QString::fromStdString(SubItem(r, 3)));
            m.OvImageList1->Add(id, local, "");
        } else {
            node->setText(0, QString::fromStdString(SubItem(r, 3) + " " + SubItem(r, 1) + " icon is not found"));
            node->setIcon(0, card);
            m.OvImageList1->Add("Not found", "a", "");
        }
    }
    // The icons come from the pixels themselves. tmpri.bmp is written once, for the last
    // picture, which leaves it as writing it for each would; a Temp folder that takes no file
    // leaves every icon the card, as reading back a picture that was not written would.
    const bool tempWritable = !pictured.empty() && WriteReduced(v_, *pictured.back().pixels);
    if (!pictured.empty() && !tempWritable) LogViewer(v_, "ShowPatientView", "tmpri.bmp is not written");
    for (Pictured& p : pictured) {
        const QIcon icon = tempWritable ? IconOfPixels(std::move(p.pixels)) : card;
        m.ImageList3.Add("icon" + p.id, icon);
        p.node->setIcon(0, icon);
    }
    root->addChildren(nodes);
    m.TreeView1->addTopLevelItem(root);
    root->setExpanded(true);
}

}  // namespace archiveviewer
