#pragma once
// What the build of an archive disc image takes from the archive writer: the settings read
// at start (archivewriter::WriterSettings), the window's controls it writes and the window's own lookups, the dictionaries
// and caption tables, and the values it shares with the run (the warning flag, the image
// path of the DICOM copy). The run fills it once per build from its main window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "archivewriter/common/caption_tables.h"
#include "archivewriter/common/writer_settings.h"
#include "core/app_context.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/exam_record.h"

namespace selection {

enum class LineColour { Black, Red };

// The window's warning list (RichTextBox1): one line per problem, saved as plain text.
class WarningList {
  public:
    virtual ~WarningList() = default;
    // The list holds only `heading` followed by two line breaks, the caret after them.
    virtual void Restart(const std::string& heading) = 0;
    // `line` and CR LF appended at the end in the colour.
    virtual void AppendLine(const std::string& line, LineColour colour) = 0;
    virtual std::string PlainText() const = 0;
};

// A warning list kept in memory: the window's stand-in where no window is shown, and the
// record of the lines and their colours.
class WarningText final : public WarningList {
  public:
    struct Line {
        std::string text;
        LineColour colour;
    };
    void Restart(const std::string& heading) override;
    void AppendLine(const std::string& line, LineColour colour) override;
    std::string PlainText() const override { return text_; }
    const std::vector<Line>& lines() const { return lines_; }

  private:
    std::string text_;
    std::vector<Line> lines_;
};

// The controls of Form_Arh the build writes and the window's procedures it calls.
class DiscBuildWindow {
  public:
    virtual ~DiscBuildWindow() = default;
    virtual void SetBusyPointer(bool busy) = 0;
    virtual void SetProgressRange(std::int32_t max) = 0;  // ProgressBar1: Min 0, Value 0
    virtual std::int32_t ProgressMax() const = 0;
    virtual void SetProgressValue(std::int32_t value) = 0;  // and refreshed
    // Shape1 of the timed mode, as RGB.
    virtual void PaintTimerShape(std::uint32_t rgb) = 0;
    virtual void ShowCountText(const std::string& text) = 0;  // Label_Count, refreshed
    // Label_ContWork(n) light blue with its finished caption.
    virtual void MarkStepDone(int step, const std::string& caption) = 0;
    virtual void DisableBeginButton() = 0;
    virtual std::string DiscLabelCaption() const = 0;  // Label_LabelVol
    virtual WarningList& Warnings() = 0;
    // The list view's preview rebuild: 1 when written on TempDrive; `second` 1 only when
    // every step, the second drive's copy included, succeeded.
    virtual std::int32_t ВосстановитьPreview(const std::string& examId, std::int32_t& second) = 0;
    // The catalogue lookups of the window, in the archive writer's language.
    virtual std::string НайтиЗону(std::int32_t examNumber) = 0;
    virtual std::string НайтиПроекцию(std::int32_t projectionNumber) = 0;
};

// The archive writer's dictionary tables with their counts.
struct ArcDictionaries {
    examstore::DictionaryList ArcDiagList, ArcDepInList, ArcDepOutList, ArcPhysList, ArcLabList;
    std::int32_t ArcDiagCount = 0, ArcDepInCount = 0, ArcDepOutCount = 0, ArcPhysCount = 0, ArcLabCount = 0;
};

// The caption tables Form_Arh fills when it loads.
struct ArcCaptionTables {
    archivewriter::CaptionTables names;     // ExamCaptions by organ, ProjectionCaptions by projection
    std::array<std::string, 6> ResultTexts;  // by analysis result code, 0 … 5
};

// Values one build shares with the run and between its procedures.
struct DiscBuildState {
    bool ArcWarningFlag = false;
    bool CatalogueCopyError = false;
    std::string DicomImagePath;
};

struct DiscBuildEnv {
    core::AppContext& ctx;
    const archivewriter::WriterSettings& settings;
    DiscBuildWindow& window;
    const ArcDictionaries& dictionaries;
    const ArcCaptionTables& captions;
    DiscBuildState& state;
    // The examinations chosen for the disc, in list order (DiscExamList).
    const std::vector<examstore::ExamRecord>& DiscExamList;
    // The archive writer's own version, for the DICOM file.
    std::int32_t versionMajor = 1;
    std::int32_t versionMinor = 0;
};

// The settings' questions the build asks.
inline bool DualDrives(const archivewriter::WriterSettings& s) { return s.UseDualTempDrive == 1; }
inline bool TimedMode(const archivewriter::WriterSettings& s) { return s.UseTimer > 0 && s.TimeLimit > 0; }

}  // namespace selection
