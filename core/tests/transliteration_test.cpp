/*
 * Writes table slots and the LangTrans switch into ini files, loads them and checks the texts that
 * come back. Loading takes a snapshot into the context, so each test writes its settings first and
 * calls LoadTransliteration before it transliterates.
 */
#include "core/transliteration.h"

#include <gtest/gtest.h>

#include "core/tests/program_folder_fixture.h"

namespace core::testing {
namespace {

class Transliteration : public ProgramFolder {
  protected:
    fs::path Table() const { return App() / "Rus.eng"; }
    void Slot(std::string_view key, std::string_view value) { WriteIni(Table(), "Lang", key, value); }
    void LangTrans(std::string_view v) { WriteIni(ctx.MainIniPath, "Network", "LangTrans", v); }
};

TEST_F(Transliteration, NoTableLeavesTextsAlone) {
    // The table is now sought as Eng.eng, which the Slot helper never writes, so LangTrans = 1
    // alone switches nothing on.
    ctx.LangCode = "Eng";
    LangTrans("1");
    LoadTransliteration(ctx);
    EXPECT_FALSE(ctx.Transliteration.TranslitTableLoaded);
    EXPECT_FALSE(ctx.Transliteration.TranslitEnabled);
    EXPECT_EQ(TransliterateIfEnabled(ctx, "  Снимок "), "Снимок");
}

TEST_F(Transliteration, SlotsReplaceRemoveAndLengthen) {
    Slot("000", "А A");
    Slot("100", "а-a");
    Slot("001", "Ъ ");       // no replacement: the character goes
    Slot("002", "Щ=SHCHH");  // only four characters count
    Slot("003", "Ж ZH");
    // Key 101 lands in slot 36 and key 003 in slot 3; the search runs upwards, so "ZH" is found
    // first.
    Slot("101", "Ж X");  // a lower slot wins
    LangTrans("1");
    LoadTransliteration(ctx);
    ASSERT_TRUE(ctx.Transliteration.TranslitEnabled);

    EXPECT_EQ(TransliterateIfEnabled(ctx, " Аа "), "Aa");
    EXPECT_EQ(TransliterateText(ctx, "ЪАЪ"), "A");
    EXPECT_EQ(TransliterateText(ctx, "Щ"), "SHCH");
    EXPECT_EQ(TransliterateText(ctx, "Ж"), "ZH");
    EXPECT_EQ(TransliterateText(ctx, "x 1,Б"), "x 1,Б");
    EXPECT_EQ(TransliterateText(ctx, ""), "");
    EXPECT_EQ(TransliterateChar(ctx, "Аа"), "");
    EXPECT_EQ(TransliterateChar(ctx, " "), " ");
}

TEST_F(Transliteration, SwitchedOffOnlyTrims) {
    Slot("000", "А A");
    LangTrans("0");
    LoadTransliteration(ctx);
    EXPECT_TRUE(ctx.Transliteration.TranslitTableLoaded);
    EXPECT_FALSE(ctx.Transliteration.TranslitEnabled);
    EXPECT_EQ(TransliterateIfEnabled(ctx, " А "), "А");
    // The switch is read only by TransliterateIfEnabled; a direct call uses the loaded table
    // regardless.
    EXPECT_EQ(TransliterateText(ctx, "А"), "A");
}

}  // namespace
}  // namespace core::testing
