#include "workstation/examstore/exam_header_block.h"

#include <algorithm>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/text_field.h"

namespace examstore {
namespace {

// Decimal text, left-aligned and blank-filled; a longer text keeps its leftmost characters.
std::string Num(std::int64_t value, std::size_t width) { return FitText(std::to_string(value), width); }

std::string Text(std::string_view value, std::size_t width) {
    return FitText(core::TrimAtControl(value), width);
}

// Copied as stored, except that control characters become blanks.
std::string AsStored(std::string_view value, std::size_t width) {
    std::string s(value);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return FitText(s, width);
}

std::vector<std::uint8_t> AnsiZ(const core::AppContext& ctx, std::string_view text) {
    std::vector<std::uint8_t> bytes(text.size() + 1, 0);
    core::TextToAnsiBytes(ctx, text, bytes);
    return bytes;
}

}  // namespace

std::string BuildExamHeaderBlock(const ExamRecord& r) {
    std::string b;
    b.reserve(kExamHeaderBlockLength + 16);
    b += Num(r.organNumber, 3);
    b += Num(r.projectionNumber, 2);
    b += Num(r.kv, 4);
    b += Num(r.mas, 4);
    b += Num(r.masTenths, 1);
    b += Num(r.radiographerCode, 4);
    b += Text(r.surname, 30);
    b += Text(r.firstName, 30);
    b += Text(r.secondName, 30);
    b += Text(r.birthDay, 2);
    b += Text(r.birthMonth, 2);
    b += Text(r.birthYear, 4);
    b += Num(r.sex, 1);
    b += Num(r.referringCode, 4);
    b += Num(r.supposedDiagCode, 5);
    b += Num(r.referredToCode, 4);
    b += Num(r.finalDiagCode, 5);
    b += Text(r.diagDate, 8);
    b += Text(r.diagTime, 4);
    b += Num(r.physicianCode, 4);
    b += Text(r.additionalData, 10);
    b += AsStored(r.historyNumber, 10);
    b += Text(r.imageNumber, 4);
    b += Text(r.extraText, 4);
    b += Num(r.contingent, 1);
    b += Text(r.occupation, 20);
    b += Text(r.address, 20);
    b += Text(r.telephone, 15);
    b += Num(r.analysisResult, 1);
    b += "EndPacExam";
    return b;
}

std::string ПолучитьСтрокуДанныхСнимкаДляЗаголовкаIXO(const ExamStore& store, std::int32_t index) {
    if (index < 0 || index > store.ExamCount - 1 || std::size_t(index) >= store.ExamList.size()) return {};
    return BuildExamHeaderBlock(store.ExamList[std::size_t(index)]);
}

std::int32_t WriteExamHeaderText(const core::AppContext& ctx, std::string_view imagePath, std::string_view text) {
    return platform::IxoSetString(imagePath, kPatExamSection, kPatExamKey, platform::ToAnsi(text, ctx.codePage));
}

std::int32_t ReadExamHeaderText(const core::AppContext& ctx, std::string_view imagePath, std::string& text) {
    text.clear();
    char buffer[256] = {};
    std::int32_t length = sizeof buffer;
    const std::int32_t r = platform::IxoGetString(imagePath, kPatExamSection, kPatExamKey, buffer, length);
    if (r > 0 && length > 0)
        text = platform::FromAnsi(std::string_view(buffer, std::size_t(std::min<std::int32_t>(length, 255))),
                                  ctx.codePage);
    return r;
}

PatExamNames ПодготовитьПрочиеКонстанты(const core::AppContext& ctx) {
    return {AnsiZ(ctx, kPatExamSection), AnsiZ(ctx, kPatExamKey)};
}

std::string ОтдатьСтрокуПоНомеруПоля(const ExamStore& store, int field, std::int32_t index) {
    if (index < 0 || std::size_t(index) >= store.ExamList.size()) return {};
    const ExamRecord& r = store.ExamList[std::size_t(index)];
    auto entry = [](std::int32_t code, const DictionaryList& list, std::int32_t count) {
        return core::TrimAtControl(ListEntryText(code, list, count));
    };
    switch (field) {
        case 1:
            return core::TrimAtControl(r.historyNumber);
        case 2:
            return entry(r.referringCode, store.DepInList, store.DepInCount);
        case 3:
            return core::TrimAtControl(r.department);
        case 4:
            return core::TrimAtControl(r.ward);
        case 5:
            return core::TrimAtControl(r.additionalData);
        case 6:
            return core::TrimAtControl(r.medicalAlerts);
        case 7:
            return core::TrimAtControl(r.complaints);
        case 8:
            return core::TrimAtControl(r.anamnesis);
        case 9:
            return entry(r.supposedDiagCode, store.DiagList, store.DiagCount);
        case 10:
            return entry(r.referredToCode, store.DepOutList, store.DepOutCount);
        case 11:
            return entry(r.finalDiagCode, store.DiagList, store.DiagCount);
        case 12:
            return core::TrimAtControl(r.occupation);
        case 13:
            return core::TrimAtControl(r.address);
        case 14:
            return core::TrimAtControl(r.telephone);
        default:
            return {};
    }
}

}  // namespace examstore
