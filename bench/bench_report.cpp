// The report box's load and save: a report with two 1024 × 1024 pictures beside QImage
// decoding and encoding the same two PNGs (the pictures are most of the work), and a
// 200 KB report whose format changes every 100 characters beside QTextDocument taking and
// giving back its plain text.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>
#include <string>

#include "bench/offscreen_app.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/rtf_writer.h"
#include "testkit/temp_dir.h"

namespace {

using namespace platform::rtf;

std::string Png(const QImage& image) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes.toStdString();
}

// A radiograph-like grey picture: smooth shading with noise, so that PNG has work to do.
QImage Radiograph(int seed) {
    QImage image(1024, 1024, QImage::Format_RGB32);
    std::uint32_t state = std::uint32_t(seed) * 2654435761u + 1;
    for (int y = 0; y < 1024; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 1024; ++x) {
            state = state * 1664525u + 1013904223u;
            const int v = std::clamp((x + y) / 8 + int(state >> 28), 0, 255);
            row[x] = qRgb(v, v, v);
        }
    }
    return image;
}

struct PictureReport {
    PictureReport() {
        bench::App();
        for (int i = 0; i < 2; ++i) pngs[i] = Png(Radiograph(i));
        Document doc;
        for (int i = 0; i < 2; ++i) {
            Embedded e;
            e.picture = pngs[i];
            e.width = e.height = 1024;
            doc.paragraphs.push_back({{}, {Run{{}, "Снимок " + std::to_string(i + 1), {}}, Run{{}, {}, e}}});
        }
        file = (dir.path() / "report.rtf").string();
        platform::ui::RichTextBox box;
        box.SetDocumentModel(doc);
        box.SaveFile(file);
    }
    testkit::TempDir dir;
    std::string pngs[2];
    std::string file;
};

PictureReport& Pictures() {
    static PictureReport r;
    return r;
}

void BM_ReportWithPicturesLoadAndSave(benchmark::State& state) {
    PictureReport& r = Pictures();
    platform::ui::RichTextBox box;
    for (auto _ : state) {
        box.LoadFile(r.file);
        box.SaveFile(r.file);
    }
}
BENCHMARK(BM_ReportWithPicturesLoadAndSave)->Unit(benchmark::kMillisecond);

// The anchor: the two pictures decoded and encoded once each.
void BM_AnchorPngDecodeAndEncode(benchmark::State& state) {
    PictureReport& r = Pictures();
    for (auto _ : state) {
        for (const std::string& png : r.pngs) {
            QImage image;
            image.loadFromData(QByteArray::fromStdString(png), "PNG");
            benchmark::DoNotOptimize(Png(image));
        }
    }
}
BENCHMARK(BM_AnchorPngDecodeAndEncode)->Unit(benchmark::kMillisecond);

struct FormattedReport {
    FormattedReport() {
        bench::App();
        Document doc;
        const std::string words = "Легочные поля без очаговых и инфильтративных теней, корни структурны. ";
        std::size_t size = 0;
        for (int p = 0; size < 200 * 1024; ++p) {
            Paragraph para;
            for (int k = 0; k < 10; ++k) {
                CharFormat f;
                f.bold = (p + k) % 2;
                f.italic = (p + k) % 3 == 0;
                f.halfPoints = 20 + 2 * (k % 4);
                f.charset = 204;
                const std::string text = words.substr(0, 100);
                para.runs.push_back(Run{f, text, {}});
                size += text.size();
            }
            doc.paragraphs.push_back(std::move(para));
        }
        plain = PlainText(doc);
        this->doc = doc;
        file = (dir.path() / "formatted.rtf").string();
        platform::ui::RichTextBox box;
        box.SetDocumentModel(doc);
        box.SaveFile(file);
    }
    testkit::TempDir dir;
    Document doc;
    std::string plain;
    std::string file;
};

FormattedReport& Formatted() {
    static FormattedReport r;
    return r;
}

void BM_FormattedReportLoadAndSave(benchmark::State& state) {
    FormattedReport& r = Formatted();
    platform::ui::RichTextBox box;
    for (auto _ : state) {
        box.LoadFile(r.file);
        box.SaveFile(r.file);
    }
}
BENCHMARK(BM_FormattedReportLoadAndSave)->Unit(benchmark::kMillisecond);

// The anchor: the same text set into a document and taken out again, without formats.
void BM_AnchorPlainTextInAndOut(benchmark::State& state) {
    FormattedReport& r = Formatted();
    const QString text = QString::fromStdString(r.plain);
    QTextDocument doc;
    for (auto _ : state) {
        doc.setPlainText(text);
        benchmark::DoNotOptimize(doc.toPlainText());
    }
}
BENCHMARK(BM_AnchorPlainTextInAndOut)->Unit(benchmark::kMillisecond);

// The floor under any rich-text box on Qt's document: the same runs put in with their formats
// and read back fragment by fragment, without a file or RTF. Read the load and save above
// against it as well as against the plain-text anchor, which keeps no formats at all.
void BM_FloorFormattedRunsInAndOut(benchmark::State& state) {
    FormattedReport& r = Formatted();
    QTextDocument doc;
    for (auto _ : state) {
        doc.clear();
        QTextCursor c(&doc);
        for (std::size_t p = 0; p < r.doc.paragraphs.size(); ++p) {
            if (p) c.insertBlock();
            for (const Run& run : r.doc.paragraphs[p].runs) {
                QTextCharFormat f;
                f.setFontWeight(run.format.bold ? QFont::Bold : QFont::Normal);
                f.setFontItalic(run.format.italic);
                f.setFontPointSize(run.format.halfPoints / 2.0);
                c.insertText(QString::fromStdString(run.text), f);
            }
        }
        std::size_t fragments = 0;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) fragments += std::size_t(it.fragment().text().size());
        benchmark::DoNotOptimize(fragments);
    }
}
BENCHMARK(BM_FloorFormattedRunsInAndOut)->Unit(benchmark::kMillisecond);

}  // namespace
