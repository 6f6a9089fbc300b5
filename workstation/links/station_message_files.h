#pragma once
// A console message: <WorkPath>\Mes_Cn<NN>.rtf (the text with its voice clips) and
// <WorkPath>\Mes_Cn<NN>.txt (the sender's two-digit number), NN the receiving station. No
// Qt here: the window (form_message.h) shows what these functions read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "platform/ui/rtf_document.h"

namespace links {

// A message above this is not shown: no message of a few clips comes near it.
inline constexpr std::size_t kMessageSizeLimit = 16u * 1024 * 1024;
// The number file is read no further than this.
inline constexpr std::size_t kSenderFileLimit = 16;

std::string MessageRtfPath(const core::AppContext& ctx, int station);
std::string MessageTxtPath(const core::AppContext& ctx, int station);

// The sender's number: exactly two digits, 01 … consoleNum, after blanks at both ends are
// dropped; nothing for anything else.
std::optional<int> ParseSenderNumber(std::string_view bytes, int consoleNum);

// Sends: the number file, then the message, each whole under its name or not at all (the
// receiver acts on the message, and then finds the number already there). False when
// either could not be written; a message written before a failure of the number file is
// not left behind.
bool WriteStationMessage(const core::AppContext& ctx, int toStation, int fromStation, std::string_view rtf);

struct ReceivedMessage {
    platform::rtf::Document document;
    std::optional<int> sender;  // nothing when the number file is missing or not a station
    int droppedObjects = 0;     // objects that were no PCM wave clip, dropped
};

// The message as its bytes hold it: nothing when it is larger than the limit or not
// readable RTF (`why` says which); of its objects only the PCM wave clips are kept. The
// number file's bytes (nothing when it is missing) name the sender.
std::optional<ReceivedMessage> ParseStationMessage(std::string_view rtf, std::optional<std::string_view> number,
                                                   int consoleNum, std::string* why = nullptr);

enum class ReceiveResult { None, Shown, Damaged };

// Takes the message for `station`: reads it, deletes both files and keeps of its objects
// only the PCM wave clips. A message that cannot be read as RTF, or is larger than the
// limit, is put aside into <AppPath>\Error and logged (Damaged). None when there is none,
// or when it cannot be opened yet (another station writes it).
ReceiveResult TakeStationMessage(const core::AppContext& ctx, int station, int consoleNum, ReceivedMessage& out);

// Drops every object of the document but the PCM wave clips whose chunks lie inside them
// (a clip keeps no picture of its own: the box shows its speaker). The number dropped.
int KeepOnlyWaveClips(platform::rtf::Document& doc);

// <AppPath>\Temp\tmp.wav (the empty template, made once) and the recorder's file
// <AppPath>\Temp\mes_tmp.wav, a fresh copy of it.
std::string MessageTemplateWav(const core::AppContext& ctx);
std::string MessageClipWav(const core::AppContext& ctx);
// СоздатьMesTmpWav: the recorder's file emptied for the next clip. False when it could not.
bool СоздатьMesTmpWav(const core::AppContext& ctx);

}  // namespace links
