/*
 * Converts between worklist data sets and the forms the program works with: an answer into a row
 * of UTF-8 texts, key values into a query, and a data set into wire bytes and back. For a row, the
 * character set is settled first, then each attribute is decoded, trimmed, given its date or time
 * form where it has one, and cut to its field size. WorklistTable supplies those sizes, so its
 * field order and the row indexes must change together.
 */
#include "platform/dicom/worklist_answer.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcistrmb.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dcsequen.h>

#include <algorithm>

#include "platform/dicom/charset.h"
#include "platform/dicom/declared_lengths.h"

namespace platform::dicom {

namespace {

using platform::db::FieldDef;
using platform::db::FieldType;

// Covers code points up to 0xFFFF, enough for the callers, whose highest is 0x2116. As an example,
// 0xE9 is written as the two bytes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Bytes of the declared set as UTF-8; a byte the set does not define becomes "?".
std::string DecodeText(std::string_view bytes, CharacterSet set) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += char(b);
            continue;
        }
        switch (set) {
            case CharacterSet::Latin1:
                // In Latin-1 the byte is the code point itself; 0x80 to 0x9F are control codes
                // there and become "?".
                if (b >= 0xA0) AppendUtf8(out, b); else out += '?';
                break;
            case CharacterSet::Cyrillic:
                // Most letters lie at a fixed distance of 0x360 from their code points: 0xB0
                // becomes 0x410, the capital А. The four bytes tested before that rule do not
                // follow it.
                if (b == 0xA0 || b == 0xAD) AppendUtf8(out, b);
                else if (b == 0xF0) AppendUtf8(out, 0x2116);
                else if (b == 0xFD) AppendUtf8(out, 0x00A7);
                else if (b > 0xA0) AppendUtf8(out, 0x360 + b);
                else out += '?';
                break;
            case CharacterSet::Utf8: {
                // Whole sequences only; a broken one is one "?".
                std::size_t n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
                // The length is tested before the following bytes are read, so a sequence cut off
                // at the end of the text is not read past.
                bool ok = n > 0 && i + n <= bytes.size();
                for (std::size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
                if (ok) {
                    out.append(bytes.substr(i, n));
                    // The loop adds one more itself, so together they step over the whole
                    // sequence.
                    i += n - 1;
                } else {
                    out += '?';
                }
                break;
            }
            case CharacterSet::Ascii: out += '?'; break;
        }
    }
    return out;
}


// DICOM pads values to an even length with a blank or a zero byte, so both are taken off the end.
std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    std::size_t k = 0;
    while (k < s.size() && s[k] == ' ') ++k;
    return s.substr(k);
}

// YYYYMMDD as YYYY/MM/DD; anything else as it came.
std::string DateForm(const std::string& d) {
    if (d.size() == 8 && d.find_first_not_of("0123456789") == std::string::npos)
        return d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
    return d;
}

// HHMMSS[.frac] (or with colons) as HH:MM:SS.f, the fraction 0 when none was sent.
std::string TimeForm(std::string t) {
    std::string digits, fraction = "0";
    const std::size_t dot = t.find('.');
    if (dot != std::string::npos) {
        if (dot + 1 < t.size()) fraction = t.substr(dot + 1);
        t.resize(dot);
    }
    for (char c : t)
        if (c != ':') digits += c;
    // An empty time stays empty instead of becoming midnight.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.empty()) return t;
    while (digits.size() < 6) digits += "0";
    // Missing minutes and seconds were filled with zeros: 0905 gives 09:05:00.0, and 090507.25
    // gives 09:05:07.25.
    return digits.substr(0, 2) + ":" + digits.substr(2, 2) + ":" + digits.substr(4, 2) + "." + fraction;
}

}  // namespace

const platform::db::TableDef& WorklistTable() {
    // Built on the first call and shared by later ones, so the reference stays valid while the
    // program runs. A field's position here is also its index in WorklistRow.
    static const platform::db::TableDef table{
        "WORKLIST",
        {FieldDef{"WKLST_ITEM", FieldType::Integer16}, FieldDef{"STATUS", FieldType::Integer16},
         FieldDef{"PATIENT_NAME", FieldType::Text, 64}, FieldDef{"PATIENT_ID", FieldType::Text, 64},
         FieldDef{"PATIENT_BIRTH_DATE", FieldType::Text, 16}, FieldDef{"PATIENT_SEX", FieldType::Text, 16},
         FieldDef{"PATIENT_ADDRESS", FieldType::Text, 64}, FieldDef{"PATIENT_OCCUPATION", FieldType::Text, 16},
         FieldDef{"PATIENT_ALERTS", FieldType::Text, 255}, FieldDef{"PATIENT_ALLERGIES", FieldType::Text, 255},
         FieldDef{"ISR_ACCESSION_NUMBER", FieldType::Text, 16}, FieldDef{"ISR_REF_PHYS_NAME", FieldType::Text, 64},
         FieldDef{"SPS_START_DATE", FieldType::Text, 16}, FieldDef{"SPS_START_TIME", FieldType::Text, 16},
         FieldDef{"SPS_STATION_AE_TITLE", FieldType::Text, 255}, FieldDef{"SPS_DESCRIPTION", FieldType::Text, 64},
         FieldDef{"SPS_ID", FieldType::Text, 16}, FieldDef{"SPS_MODALITY", FieldType::Text, 16},
         FieldDef{"SPS_CONTRAST_AGENT", FieldType::Text, 64}, FieldDef{"RP_STUDY_UID", FieldType::Text, 64},
         FieldDef{"RP_ID", FieldType::Text, 16}, FieldDef{"RP_DESCRIPTION", FieldType::Text, 64},
         FieldDef{"WORKLIST_STREAM", FieldType::LongBinary}}};
    return table;
}

WorklistRow WorklistRowFromAnswer(DcmItem& answer, CharacterSet undeclared) {
    OFString term;
    answer.findAndGetOFStringArray(DCM_SpecificCharacterSet, term);
    // Only the first term matters for the single-byte sets the stations use.
    std::string first(term.c_str());
    // When the first term is empty, as in a value that starts with a backslash, the answer counts
    // as one that declares no set.
    if (const auto bs = first.find('\\'); bs != std::string::npos) first.resize(bs);
    const bool declared = !Trim(first).empty();
    const CharacterSet set = declared ? CharacterSetFromTerm(Trim(first)) : CharacterSet::Utf8;
    DcmItem* step = nullptr;
    // If the sequence is missing, step stays null and the step's fields come out as empty texts.
    answer.findAndGetSequenceItem(DCM_ScheduledProcedureStepSequence, step, 0);
    const auto text = [&](DcmItem* item, const DcmTagKey& key) {
        OFString value;
        if (item) item->findAndGetOFStringArray(key, value);
        const std::string bytes(value.c_str(), value.length());
        std::string decoded = DecodeText(bytes, set);
        // Decoding as UTF-8 changes the bytes only where it puts a "?" for a broken sequence, so a
        // difference means the text is not UTF-8. "M\xFCller" differs and is read again as
        // Latin-1, giving "Müller". The choice is made for each attribute, not once for the
        // answer.
        if (!declared && decoded != bytes) decoded = DecodeText(bytes, undeclared);
        return Trim(decoded);
    };
    WorklistRow row;
    row[2] = text(&answer, DCM_PatientName);
    row[3] = text(&answer, DCM_PatientID);
    row[4] = DateForm(text(&answer, DCM_PatientBirthDate));
    row[5] = text(&answer, DCM_PatientSex);
    row[6] = text(&answer, DCM_PatientAddress);
    row[7] = text(&answer, DCM_Occupation);
    row[8] = text(&answer, DCM_MedicalAlerts);
    row[9] = text(&answer, DCM_Allergies);
    row[10] = text(&answer, DCM_AccessionNumber);
    row[11] = text(&answer, DCM_ReferringPhysicianName);
    row[12] = DateForm(text(step, DCM_ScheduledProcedureStepStartDate));
    row[13] = TimeForm(text(step, DCM_ScheduledProcedureStepStartTime));
    row[14] = text(step, DCM_ScheduledStationAETitle);
    row[15] = text(step, DCM_ScheduledProcedureStepDescription);
    row[16] = text(step, DCM_ScheduledProcedureStepID);
    row[17] = text(step, DCM_Modality);
    row[18] = text(step, DCM_RequestedContrastAgent);
    row[19] = text(&answer, DCM_StudyInstanceUID);
    row[20] = text(&answer, DCM_RequestedProcedureID);
    row[21] = text(&answer, DCM_RequestedProcedureDescription);
    const auto& fields = WorklistTable().fields;
    // The cut comes after decoding and counts in the UTF-8 text, as the sizes apply to what the
    // table stores.
    for (int i = 2; i <= 21; ++i) row[std::size_t(i)] = FirstCharacters(row[std::size_t(i)], std::size_t(fields[std::size_t(i)].size));
    return row;
}

namespace {

// Items of the scheduled step live in its sequence; the rest at the top.
bool InStepSequence(std::uint32_t tag) {
    const Uint16 group = Uint16(tag >> 16), element = Uint16(tag & 0xFFFF);
    // Modality is the one step item outside group 0040: 0x00080060 and 0x00400002 go into the
    // step, 0x00100020 stays at the top.
    if (group == 0x0008 && element == 0x0060) return true;
    return group == 0x0040 && element >= 0x0001 && element <= 0x0012;
}

// DICOM dates have no separators; the workstation's keys write YYYY/MM/DD.
std::string KeyValue(std::uint32_t tag, std::string value) {
    // Only the step's start date is changed. The hyphen of a range survives: 2024/03/01-2024/03/07
    // becomes 20240301-20240307.
    if (tag == 0x00400002) value.erase(std::remove(value.begin(), value.end(), '/'), value.end());
    return value;
}

}  // namespace

std::unique_ptr<DcmDataset> WorklistQuery(const std::vector<std::pair<std::uint32_t, std::string>>& keys) {
    auto query = std::make_unique<DcmDataset>();
    for (const DcmTagKey& t : {DCM_SpecificCharacterSet, DCM_AccessionNumber, DCM_ReferringPhysicianName,
                               DCM_PatientName, DCM_PatientID, DCM_PatientBirthDate, DCM_PatientSex,
                               DCM_PatientAddress, DCM_Occupation, DCM_MedicalAlerts, DCM_Allergies,
                               DCM_StudyInstanceUID, DCM_RequestedProcedureID, DCM_RequestedProcedureDescription})
        query->insertEmptyElement(t);
    DcmItem* step = nullptr;
    // The item number -2 appends a new item. The query owns it, so step must not be used after the
    // query is gone.
    query->findOrCreateSequenceItem(DCM_ScheduledProcedureStepSequence, step, -2);
    if (!step) return nullptr;
    for (const DcmTagKey& t : {DCM_ScheduledStationAETitle, DCM_ScheduledProcedureStepStartDate,
                               DCM_ScheduledProcedureStepStartTime, DCM_Modality,
                               DCM_ScheduledProcedureStepDescription, DCM_ScheduledProcedureStepID,
                               DCM_RequestedContrastAgent})
        step->insertEmptyElement(t);
    // An empty element asks the server to return the attribute without matching on it; a key given
    // here replaces it with a value to match. The order matters, because inserting the empty
    // elements afterwards would wipe the values.
    for (const auto& [tag, value] : keys) {
        const DcmTagKey key(Uint16(tag >> 16), Uint16(tag & 0xFFFF));
        DcmItem& where = InStepSequence(tag) ? *step : static_cast<DcmItem&>(*query);
        where.putAndInsertString(key, KeyValue(tag, value).c_str());
    }
    return query;
}

std::string AnswerBytes(DcmDataset& answer) {
    const E_TransferSyntax ts = EXS_LittleEndianExplicit;
    // DCMTK keeps the progress of a transfer inside the data set, so each write or read needs
    // transferInit before it and transferEnd after it.
    answer.transferInit();
    const Uint32 length = answer.calcElementLength(ts, EET_ExplicitLength);
    // The stream writes straight into this string, so it must keep its size until flushBuffer has
    // told how much was used. The computed length plus 1024 bytes leaves spare room, which the
    // last resize cuts off.
    std::string bytes(length + 1024, '\0');
    DcmOutputBufferStream out(bytes.data(), offile_off_t(bytes.size()));
    answer.write(out, ts, EET_ExplicitLength, nullptr);
    answer.transferEnd();
    void* written = nullptr;
    offile_off_t size = 0;
    out.flushBuffer(written, size);
    bytes.resize(std::size_t(size));
    return bytes;
}

bool AnswerFromBytes(std::string_view bytes, DcmDataset& answer, bool explicitVr) {
    // Checked before DCMTK sees the bytes, so that a length reaching beyond the input is refused
    // without a read.
    if (!DeclaredLengthsFit(bytes, explicitVr)) return false;
    DcmInputBufferStream in;
    in.setBuffer(bytes.data(), offile_off_t(bytes.size()));
    // Marks the buffer as the whole input; otherwise the reader would expect further bytes to
    // follow.
    in.setEos();
    answer.transferInit();
    // After a failure the data set may already hold the elements read up to that point, so a
    // caller should use it only when the result is true.
    const OFCondition c = answer.read(in, explicitVr ? EXS_LittleEndianExplicit : EXS_LittleEndianImplicit, EGL_noChange, 65536);
    answer.transferEnd();
    return c.good();
}

}  // namespace platform::dicom
