// Seeds of the report reader: reports as our writer makes them, with every format, a
// picture and a sound.
#include "fuzz/seeds/seed_writers.h"
#include "platform/ui/rtf_pictures.h"
#include "platform/ui/rtf_writer.h"
#include "platform/ui/wave_file.h"

namespace fuzz_seeds {

// Builds one document of three paragraphs that mixes formats, tabs, a picture and a sound, and
// writes it once in each code page. An empty document and two wave files follow for their own
// targets. Nothing here touches a scratch folder: the encoded bytes go straight to Add.
void WriteReportSeeds(Seeds& seeds) {
    using namespace platform::rtf;
    CharFormat title{.face = "Arial", .charset = 204, .halfPoints = 28, .bold = true};
    CharFormat raised{.charset = 204, .underline = true, .color = 0xC00000, .raise = 6};
    CharFormat latin{.face = "Courier New", .italic = true};
    Embedded picture;
    // The string holds width times height times three colour bytes, here 36, and must change
    // together with the 4 and 3 passed after it.
    picture.picture = EncodePngRgb(std::string(4 * 3 * 3, '\x7F'), 4, 3);
    picture.width = 4, picture.height = 3, picture.widthTwips = 600, picture.heightTwips = 450;
    Embedded sound;
    sound.width = 2, sound.height = 2;
    sound.picture = EncodePngRgb(std::string(2 * 2 * 3, '\x30'), 2, 2);
    // The length 12 is needed because the text holds zero bytes; without it the string would end
    // after RIFF and the \x04.
    sound.wav = std::string("RIFF\x04\0\0\0WAVE", 12);

    ParagraphFormat centre, right;
    centre.alignment = Alignment::Centre;
    right.alignment = Alignment::Right;
    Document doc;
    doc.paragraphs.push_back({centre, {Run{title, "Протокол 20240131123456789012", {}}}});
    // Braces and the backslash are RTF syntax, so this text makes the writer escape them.
    doc.paragraphs.push_back({{.leftIndent = 450, .rightIndent = 300, .firstIndent = -150, .tabs = {4200}},
                              {Run{{}, "Доза:\t12,5 {мГр} \\см", {}}, Run{raised, "2", {}}}});
    // Cp1251 has no ü, Cp1252 has no Cyrillic and neither has the emoji, so both reports hold
    // characters outside their code page.
    doc.paragraphs.push_back({right,
                              {Run{latin, std::string("Zürich – €5 😀") + kLineBreak, {}}, Run{{}, {}, picture},
                               Run{{}, {}, sound}}});
    seeds.Add("rtf", "report1251.rtf", WriteRtf(doc, platform::CodePage::Cp1251));
    seeds.Add("rtf", "report1252.rtf", WriteRtf(doc, platform::CodePage::Cp1252));
    seeds.Add("rtf", "empty.rtf", WriteRtf(Document{}, platform::CodePage::Cp1251));
    // Voice notes: the empty template and a short recording.
    seeds.Add("wave_file", "tmp.wav", platform::ui::EmptyWaveTemplate());
    std::vector<std::int16_t> tone(400);
    // A square wave of 16 samples a period, eight high and eight low, which makes 25 periods in
    // 400 samples.
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::int16_t(i % 16 < 8 ? 8000 : -8000);
    seeds.Add("wave_file", "note.wav", platform::ui::PcmWave(tone));
}

}  // namespace fuzz_seeds
