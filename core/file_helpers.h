#pragma once
// File and folder helpers whose results every subsystem tests the same way. Paths are in
// the stored (Windows or POSIX) form. Handles are those of the helper library's handle
// table: above 0 valid, -1 invalid; the caller closes them with FfClose.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace core {

// 1 when the file opens for reading with others reading too, -1 otherwise (also for a
// folder, and while another station holds the file for writing).
int FileExists(std::string_view path);
// Size of the first entry matching the pattern as a signed 32-bit number (low 32 bits;
// a folder gives 0), -1 when nothing matches.
std::int32_t FileSizeOrMissing(std::string_view pattern);
// 1 when a probe file can be created and read back in the folder, else 0 (also for an
// empty or blank path, which touches nothing).
int FolderWritable(std::string_view folder);
// Creates an empty file; an existing file is left as it is.
void CreateEmptyFile(std::string_view path);
// 1 when WorkPath\IXO holds an entry matching *.ixo, -1 otherwise.
int AnyImageFilesPresent(const AppContext& ctx);

int OpenFileRead(std::string_view path);     // existing file, others may read
int CreateFileWrite(std::string_view path);  // new file only, others may read
// Clears read-only and deletes the file: 1 when deleted, 0 otherwise.
int DeleteFileForce(std::string_view path);

// Result codes: 1 created, 0 a plain folder stood there, 2 a file in the way was replaced,
// 3 a folder's extra attributes were cleared, -1 they could not be (repair) or are there
// (inspect), -2 not created, -3 a file stands there (inspect), -5 path under 4 characters,
// -6 a network path that could not be created. Messages go through ctx.messages.
int CreateFolder(const AppContext& ctx, std::string_view path, bool inspectOnly);

// Zero-terminated single-byte text in the station's code page ('?' for a character it
// lacks). 1, or -1 when the text and its 0 byte do not fit (nothing is written then).
int TextToAnsiBytes(const AppContext& ctx, std::string_view text, std::span<std::uint8_t> bytes);
// The text before the first 0 byte. 1, or -1 when the buffer holds no 0 byte (the text
// then holds every byte of the buffer); nothing is read beyond the buffer.
int AnsiBytesToText(const AppContext& ctx, std::span<const std::uint8_t> bytes, std::string& text);

}  // namespace core
