#include "workstation/examstore/store_paths.h"

#include <gtest/gtest.h>

namespace {

// Identifiers from a list file name an examination's files only inside their folder.
TEST(ExamFilePath, IdentifiersFromAFileStayInTheirFolder) {
    struct Case {
        const char* id;
        const char* path;  // "" refused
    } cases[] = {
        {"0012025030410203040", "W:\\IXO\\m0012025030410203040.bmp"},
        {"0012025030410203040\x01junk", "W:\\IXO\\m0012025030410203040.bmp"},
        {"..\\..\\Lumbra", ""},
        {"../../etc/passwd\x01", ""},
        {"C:\\Windows\\x", ""},
        {"\\\\server\\share", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(examstore::ExamFilePath("W:\\IXO", c.id, "m", ".bmp"), c.path) << c.id;
}

}  // namespace
