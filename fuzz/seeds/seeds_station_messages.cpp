// Seeds of the station message, row and note readers: files as our own writers make them.
#include "fuzz/seeds/seed_writers.h"
#include "platform/ui/rtf_writer.h"
#include "platform/ui/wave_file.h"
#include "workstation/links/exam_row_file.h"
#include "workstation/links/viewer_notes.h"

namespace fuzz_seeds {

// Makes inputs for the message, row and note targets, each encoded by the writer the stations use.
// One RTF document with a text run and a sound clip is written in both code pages behind a short
// number file; the row and the note are filled field by field and encoded in Cp1251.
void WriteStationMessageSeeds(Seeds& seeds) {
    using namespace platform::rtf;
    std::vector<std::int16_t> tone(800);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::int16_t(i % 20 < 10 ? 6000 : -6000);
    Embedded clip;
    clip.wav = platform::ui::PcmWave(tone);
    Document doc;
    doc.paragraphs.push_back({{}, {Run{{.face = "Arial", .charset = 204}, "Пациент Петров в кабинет 2", {}},
                                   Run{{}, {}, clip}}});
    // The first byte tells the target how long the number file is.
    seeds.Add("station_message", "message1251.bin", std::string("\x02") + "01" + WriteRtf(doc, platform::CodePage::Cp1251));
    // Here the number file has a line end, so its length is 4 and not 2. The length byte is a
    // literal of its own because "\x0403" would be read as one hex escape.
    seeds.Add("station_message", "message1252.bin", std::string("\x04") + "03\r\n" + WriteRtf(doc, platform::CodePage::Cp1252));

    links::ExamListRow row;
    row.icon = "CHT";
    // The position in the list decides the column, so the empty text must stay to keep the later
    // ones in place.
    row.text = {"12", "08 09", "Щербакова", "Юлия", "Эдуардовна", "1970", "Ж", "Рабочий", "Поликлиника",
                "", "Не описан", "00125010109000000A1", "Грудная клетка/Прямая"};
    seeds.Add("exam_row", "row1251.tmp", links::EncodeExamListRow(row, platform::CodePage::Cp1251));
    // This seed holds a file name and no row, so the same target also gets names to start from.
    seeds.Add("exam_row", "name.txt", links::ExamRowFileName(2, "00125010109000000A1"));

    links::ViewerNoteRecord note;
    note.icon = "CHT";
    note.organ = "Грудь";
    note.projection = "Прямая";
    note.surname = "Иванов";
    note.examId = "00125010109000000A1";
    note.note = "Повторить снимок";
    seeds.Add("viewer_note", "mph02250308090001005.req", links::EncodeViewerNote(note, platform::CodePage::Cp1251));
}

}  // namespace fuzz_seeds
