/*
 * Values reach the DCMTK data set in two ways: SetTagValue has a text shaped for its VR and stores
 * it at once, while pixels go through SetPixels, directly or by way of SetImageData. Text
 * attributes are also kept as UTF-8 in texts_, which Value reads first and Finish encodes from.
 * SetImageData and Samples depend on rows and columns already being in the data set, so those must
 * be set before. Finish comes last, just before the data set is written or sent.
 */
#include "platform/dicom/data_set.h"

#include <dcmtk/dcmdata/dctk.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/dicom/charset.h"
#include "platform/dicom/value_forms.h"

namespace platform::dicom {

namespace {

// The upper 16 bits are the group and the lower 16 the element: 0x00100020 becomes (0010,0020).
DcmTagKey Key(std::uint32_t tag) { return DcmTagKey(Uint16(tag >> 16), Uint16(tag & 0xFFFF)); }

// Binary numbers are put one by one; every other value as its text.
bool PutValue(DcmDataset& ds, const DcmTagKey& key, DcmEVR vr, const std::string& value) {
    const bool binary = vr == EVR_US || vr == EVR_SS || vr == EVR_UL || vr == EVR_SL || vr == EVR_FL || vr == EVR_FD;
    if (!binary) return ds.putAndInsertOFStringArray(key, value.c_str()).good();
    // Numbers are put by position, so an old, longer list would keep its tail: putting 4\5 over
    // 1\2\3 would leave 4\5\3.
    ds.findAndDeleteElement(key);
    if (value.empty()) return ds.insertEmptyElement(key).good();
    unsigned long pos = 0;
    // The bound includes the size itself, so a part after a trailing backslash still counts; being
    // empty, it is stored as 0. With "10\20" the parts start at 0 and 3, and the next start, 6,
    // ends the loop.
    for (std::size_t start = 0; start <= value.size(); ++pos) {
        const std::size_t end = std::min(value.find('\\', start), value.size());
        const std::string v = value.substr(start, end - start);
        const double d = std::strtod(v.c_str(), nullptr);
        OFCondition c;
        switch (vr) {
            case EVR_US: c = ds.putAndInsertUint16(key, Uint16(d), pos); break;
            case EVR_SS: c = ds.putAndInsertSint16(key, Sint16(d), pos); break;
            case EVR_UL: c = ds.putAndInsertUint32(key, Uint32(d), pos); break;
            case EVR_SL: c = ds.putAndInsertSint32(key, Sint32(d), pos); break;
            case EVR_FL: c = ds.putAndInsertFloat32(key, Float32(d), pos); break;
            default: c = ds.putAndInsertFloat64(key, d, pos); break;
        }
        if (c.bad()) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

DataSet::DataSet() : file_(std::make_unique<DcmFileFormat>()) {}
// Destructor and moves are defined here because the header only declares DcmFileFormat, and
// unique_ptr needs the full type to delete it.
DataSet::~DataSet() = default;
DataSet::DataSet(DataSet&&) noexcept = default;
DataSet& DataSet::operator=(DataSet&&) noexcept = default;

std::int32_t DataSet::SetTagValue(std::string_view text, std::uint32_t tag) {
    DcmTag dcmTag(Key(tag));
    if (dcmTag.getEVR() == EVR_UNKNOWN || std::strcmp(dcmTag.getTagName(), DcmTag_ERROR_TagName) == 0)
        return kUnknownTag;
    const DcmEVR vr = dcmTag.getEVR();
    // Pixel data does not come in as text; SetImageData and SetPixels are its ways in.
    if (Key(tag) == DCM_PixelData) return kUnsupportedVr;
    std::string value;
    const std::int32_t code = ValueForVr(vr, tag, text, value);
    if (code != kValueAccepted) return code;
    if (IsTextVr(vr)) {
        texts_[tag] = value;
        // The encoded value is put in at Finish; until then the element holds the UTF-8 text.
    }
    if (!PutValue(*file_->getDataset(), Key(tag), vr, value)) {
        // Without this, Value would report, and Finish would put in again, a text that the data
        // set refused.
        texts_.erase(tag);
        return kNotStored;
    }
    return kValueAccepted;
}

std::int32_t DataSet::SetImageData(const std::uint8_t* pixels, std::int64_t bytes) {
    Uint16 rows = 0, columns = 0;
    DcmDataset* ds = file_->getDataset();
    // With rows or columns missing, a call with 0 bytes passes as "no image"; any other count
    // cannot be checked and is refused.
    if (ds->findAndGetUint16(DCM_Rows, rows).bad() || ds->findAndGetUint16(DCM_Columns, columns).bad())
        return bytes == 0 ? std::int32_t(kValueAccepted) : std::int32_t(kNoImageSize);
    // The cast comes first so that the product is formed in 64 bits; 65535 × 65535 × 2 would
    // overflow 32. An image of 2 rows and 3 columns needs exactly 12 bytes.
    if (bytes != std::int64_t(rows) * columns * 2) return kWrongByteCount;
    if (bytes == 0) return kValueAccepted;
    // The negative bits stored tell SetPixels to leave the description attributes as the caller
    // set them.
    return SetPixels(rows, columns, 16, -1, -1, pixels) == kValueAccepted ? kValueAccepted : kNotStored;
}

std::int32_t DataSet::SetPixels(std::int32_t rows, std::int32_t columns, std::int32_t bitsAllocated,
                                std::int32_t bitsStored, std::int32_t highBit, const std::uint8_t* pixels) {
    DcmDataset* ds = file_->getDataset();
    const std::size_t count = std::size_t(rows) * std::size_t(columns);
    if (rows <= 0 || columns <= 0 || rows > 65535 || columns > 65535 || !pixels) return kNoImageSize;
    OFCondition c;
    if (bitsAllocated == 8) {
        c = ds->putAndInsertUint8Array(DCM_PixelData, pixels, unsigned(count));
    } else {
        // The element belongs to this function until insert hands it to the data set, so a failed
        // allocation has to delete it here. The second argument of insert replaces pixels set
        // earlier.
        auto* element = new DcmPolymorphOBOW(DCM_PixelData);
        Uint16* words = nullptr;
        c = element->createUint16Array(Uint32(count), words);
        if (c.good()) {
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(words, pixels, count * 2);
            } else {
                // The low byte comes first whatever the host: bytes 0x34, 0x12 make 0x1234.
                for (std::size_t i = 0; i < count; ++i) words[i] = Uint16(pixels[2 * i] | (pixels[2 * i + 1] << 8));
            }
            c = ds->insert(element, true);
        } else {
            delete element;
        }
    }
    if (c.bad()) return kNotStored;
    // The description is written after the pixels are stored, so a failed store leaves the earlier
    // description alone. The photometric interpretation is filled in only where the caller gave
    // none.
    if (bitsStored >= 0) {
        ds->putAndInsertUint16(DCM_Rows, Uint16(rows));
        ds->putAndInsertUint16(DCM_Columns, Uint16(columns));
        ds->putAndInsertUint16(DCM_BitsAllocated, Uint16(bitsAllocated));
        ds->putAndInsertUint16(DCM_BitsStored, Uint16(bitsStored));
        ds->putAndInsertUint16(DCM_HighBit, Uint16(highBit));
        ds->putAndInsertUint16(DCM_SamplesPerPixel, 1);
        ds->putAndInsertUint16(DCM_PixelRepresentation, 0);
        if (!ds->tagExists(DCM_PhotometricInterpretation))
            ds->putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    }
    return kValueAccepted;
}

bool DataSet::HasPixels() const { return file_->getDataset()->tagExistsWithValue(DCM_PixelData); }

// The outputs are touched only on success, when the word count equals rows × columns. The samples
// are copied because the pointer leads into the data set's own memory.
bool DataSet::Samples(std::int32_t& rows, std::int32_t& columns, std::vector<std::uint16_t>& samples) const {
    DcmDataset* ds = file_->getDataset();
    Uint16 r = 0, c = 0;
    const Uint16* words = nullptr;
    unsigned long count = 0;
    if (ds->findAndGetUint16(DCM_Rows, r).bad() || ds->findAndGetUint16(DCM_Columns, c).bad() || r == 0 || c == 0 ||
        ds->findAndGetUint16Array(DCM_PixelData, words, &count).bad() || count != std::size_t(r) * c)
        return false;
    rows = r;
    columns = c;
    samples.assign(words, words + count);
    return true;
}

bool DataSet::Has(std::uint32_t tag) const { return file_->getDataset()->tagExists(Key(tag)); }

std::string DataSet::Value(std::uint32_t tag) const {
    // The held text comes first because after Finish the data set contains encoded bytes, no
    // longer UTF-8.
    if (const auto t = texts_.find(tag); t != texts_.end()) return t->second;
    OFString v;
    if (file_->getDataset()->findAndGetOFStringArray(Key(tag), v).bad()) return {};
    return v.c_str();
}

DcmDataset& DataSet::Finish() {
    DcmDataset* ds = file_->getDataset();
    OFString term;
    ds->findAndGetOFStringArray(DCM_SpecificCharacterSet, term);
    const CharacterSet set = CharacterSetFromTerm(term.c_str());
    // texts_ keeps its UTF-8, so a second Finish encodes from the source again and does not encode
    // twice; it also picks up a character set changed in between.
    for (const auto& [tag, utf8] : texts_) ds->putAndInsertOFStringArray(Key(tag), EncodeText(utf8, set).c_str());
    return *ds;
}

}  // namespace platform::dicom
