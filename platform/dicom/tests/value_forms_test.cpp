// The value texts of the workstation's data sets against what each value representation
// may hold.
#include <gtest/gtest.h>

#include "platform/dicom/charset.h"
#include "platform/dicom/data_set.h"
#include "platform/dicom/uid.h"
#include "platform/dicom/value_forms.h"

namespace platform::dicom {
namespace {

// The tag is group and element in one number: 0x00100030 is (0010,0030). The stored text is
// compared for accepted values; in refused rows it is a mere filler.
struct Case {
    std::uint32_t tag;
    const char* text;
    std::int32_t code;
    const char* stored;  // as the data set holds it
};

TEST(ValueForms, EachRepresentationTakesTheWorkstationsFormsAndRefusesWhatItCannotHold) {
    // 65 characters, one more than LO may hold. The table keeps a pointer into this string, so it
    // must live as long as the table.
    const std::string tooLongForLo(65, 'x');
    // The separator decides the order of a date: with slashes the month comes first, so 13/01/1970
    // is refused, not read as 13 January. A third colon in a time starts the fraction. "Hand+wrist
    // (left)" has 17 characters; its plus sign and brackets become "_" and the 17th character is
    // cut, whereas an SH of 18 characters is refused whole.
    const Case cases[] = {
        {0x00100030, "03/07/1970", kValueAccepted, "19700307"},   // MM/DD/YYYY
        {0x00100030, "07.03.1970", kValueAccepted, "19700307"},   // DD.MM.YYYY
        {0x00100030, "19700307", kValueAccepted, "19700307"},
        {0x00100030, "", kValueAccepted, ""},
        {0x00100030, "13/01/1970", kMalformedValue, ""},
        {0x00100030, "01/01/70", kMalformedValue, ""},
        {0x00080030, "09:05:00:000000", kValueAccepted, "090500.000000"},
        {0x00080033, "14:10:07:120000", kValueAccepted, "141007.120000"},
        {0x00080030, "09:05:00", kValueAccepted, "090500"},
        {0x00080030, "12", kValueAccepted, "12"},
        {0x00080030, "25:00:00", kMalformedValue, ""},
        {0x0018115E, "12,5", kValueAccepted, "12.5"},              // DS with a decimal comma
        {0x00280030, "0.1852\\0.1852", kValueAccepted, "0.1852\\0.1852"},
        {0x00281050, "127,5", kValueAccepted, "127.5"},
        {0x00181152, "12.5", kMalformedValue, ""},                 // IS never holds a fraction
        {0x0018115E, "0x10", kMalformedValue, ""},                 // nor DS a hexadecimal number
        {0x0018115E, "inf", kMalformedValue, ""},
        {0x00181153, "12500", kValueAccepted, "12500"},
        {0x00200013, "14100700", kValueAccepted, "14100700"},
        {0x00180015, "Chest pa", kValueAccepted, "CHEST PA"},      // CS upper-cased
        {0x00180015, "Hand+wrist (left)", kValueAccepted, "HAND_WRIST _LEFT"},  // "_" and cut to 16
        {0x00200020, "0", kValueAccepted, ""},                     // no orientation is no value
        {0x00200020, "A\\F", kValueAccepted, "A\\F"},
        {0x00100040, "f", kValueAccepted, "F"},
        {0x0020000D, "12a.3", kMalformedValue, ""},
        {0x0020000D, "1.2.03", kMalformedValue, ""},
        {0x0020000D, "1.2.840.10008.1", kValueAccepted, "1.2.840.10008.1"},
        {0x00100020, tooLongForLo.c_str(), kValueTooLong, ""},  // LO: 64
        {0x00081010, "Tarvix Cam", kValueAccepted, "Tarvix Cam"},
        {0x00081010, "Station of room 12", kValueTooLong, ""},    // SH: 16
        {0x00280010, "2048", kValueAccepted, "2048"},
        {0x00280010, "70000", kMalformedValue, ""},                // US
        {0x00280010, "-1e300", kMalformedValue, ""},               // beyond every integer
        {0x00099999, "x", kUnknownTag, ""},
    };
    for (const Case& c : cases) {
        // A fresh set for each row, so that Has() being false shows that the refused value left no
        // element behind.
        DataSet set;
        EXPECT_EQ(set.SetTagValue(c.text, c.tag), c.code) << std::hex << c.tag << " " << c.text;
        if (c.code == kValueAccepted) EXPECT_EQ(set.Value(c.tag), c.stored) << std::hex << c.tag << " " << c.text;
        else EXPECT_FALSE(set.Has(c.tag)) << std::hex << c.tag;
    }
}

// The second value must win outright, without being appended or ignored because the element
// already exists.
TEST(ValueForms, ALaterValueReplacesTheEarlierOne) {
    DataSet set;
    set.SetTagValue("0", 0x0020000E);
    set.SetTagValue("1.2.3.0", 0x0020000E);
    EXPECT_EQ(set.Value(0x0020000E), "1.2.3.0");
}

TEST(CharacterSets, TextsGoOutInTheDeclaredSetWithQuestionMarksForTheRest) {
    const std::string name = "Иванов Ёж №1 Müller";
    // "№" is the single byte F0 in ISO 8859-5. The literal is split after it because a hexadecimal
    // escape would otherwise take in the following "1".
    EXPECT_EQ(EncodeText(name, CharacterSet::Cyrillic),
              "\xB8\xD2\xD0\xDD\xDE\xD2 \xA1\xD6 \xF0" "1 M?ller");
    // One question mark stands for one character, not for one UTF-8 byte: the six letters of
    // "Иванов" give six, although they take 12 bytes.
    EXPECT_EQ(EncodeText(name, CharacterSet::Latin1), "?????? ?? ?1 M\xFCller");
    EXPECT_EQ(EncodeText(name, CharacterSet::Utf8), name);
    EXPECT_EQ(EncodeText(name, CharacterSet::Ascii), "?????? ?? ?1 M?ller");
    EXPECT_EQ(CharacterSetFromTerm("ISO_IR 144"), CharacterSet::Cyrillic);
    EXPECT_EQ(CharacterSetFromTerm("ISO_IR 6"), CharacterSet::Ascii);
}

// The prefix 2.25. is the DICOM root for UIDs made from a UUID written as a decimal number. Equal
// names must give equal UIDs, here for two names that differ in the last digit alone.
TEST(Uids, NameBasedUidsRepeatAndNewOnesDiffer) {
    const std::string a = UidFromName("00120250308141000000");
    EXPECT_EQ(a, UidFromName("00120250308141000000"));
    EXPECT_NE(a, UidFromName("00120250308141000001"));
    EXPECT_NE(NewUid(), NewUid());
    for (const std::string& uid : {a, NewUid()}) {
        EXPECT_TRUE(uid.starts_with("2.25.")) << uid;
        EXPECT_TRUE(IsValidUid(uid)) << uid;
    }
}

}  // namespace
}  // namespace platform::dicom
